#include "tessilon/support/VisibleText.h"

#include <sstream>
#include <string>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace tessilon::test {
namespace {

using namespace platform::display;

// How many glyphs the text would draw if nothing were cut: characters the font has a
// picture for.
std::size_t drawableGlyphs(TextField& field) {
  auto font = TextField::getBitmapFont(field.fontName());
  if (field.bold()) {
    if (auto bold = TextField::getBitmapFont(field.fontName() + "_bold")) font = bold;
  }
  if (!font) return 0;
  std::size_t count = 0;
  for (const char32_t c : BitmapFont::decodeUtf8(field.text())) {
    const auto* glyph = font->glyph(c);
    if (glyph && glyph->region.width > 0 && glyph->region.height > 0) ++count;
  }
  return count;
}

void walk(const DisplayObject& object, std::ostringstream& faults) {
  if (!object.visible() || object.alpha() <= 0) return;
  if (auto* field = dynamic_cast<TextField*>(const_cast<DisplayObject*>(&object))) {
    const std::size_t wanted = drawableGlyphs(*field);
    const std::size_t drawn = field->layout().chars.size();
    if (wanted > 0 && drawn < wanted) {
      const auto at = field->localToGlobal({0, 0});
      faults << "\n  \"" << field->text() << "\" (" << field->fontName() << " " << field->fontSize() << " in "
             << field->width() << " x " << field->height() << " at " << at.x << ", " << at.y << ") draws "
             << drawn << " of " << wanted << " glyphs";
    }
  }
  if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children()) walk(*child, faults);
  }
}

}  // namespace

::testing::AssertionResult everyShownTextDraws(const DisplayObject& root) {
  std::ostringstream faults;
  walk(root, faults);
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shown texts that do not draw whole:" << faults.str();
}

}  // namespace tessilon::test
