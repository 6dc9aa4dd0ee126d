#include "tessilon/support/VisibleText.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollContainer.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"

namespace tessilon::test {
namespace {

using namespace platform::display;

// Antialiased glyph edges and rounding: a text may touch an edge by this much.
constexpr double TOLERANCE = 1.0;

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

/// A local rectangle of `object` as the stage sees it (the bounds of its corners).
Rectangle onStage(const DisplayObject& object, const Rectangle& local) {
  const Matrix m = object.transformationMatrixTo(nullptr);
  const Point corners[] = {m.transform({local.x, local.y}), m.transform({local.right(), local.y}),
                           m.transform({local.x, local.bottom()}),
                           m.transform({local.right(), local.bottom()})};
  double left = corners[0].x, top = corners[0].y, right = left, bottom = top;
  for (const Point& p : corners) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
         inner.right() <= outer.right() + TOLERANCE && inner.bottom() <= outer.bottom() + TOLERANCE;
}

bool overlaps(const Rectangle& a, const Rectangle& b) {
  return std::min(a.right(), b.right()) - std::max(a.x, b.x) > TOLERANCE &&
         std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y) > TOLERANCE;
}

Rectangle intersection(const Rectangle& a, const Rectangle& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const double right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

struct Clip {
  Rectangle area;  ///< on the stage
  bool scrolls;    ///< a list's or scroller's
};

// Skins round their corners: a text that stands in a corner square of this many points
// (in the button's own coordinates) sits half off the drawn face.
constexpr double CORNER = 8;

/// A shown button's box on the stage, and the four corner squares of its drawn face.
struct Box {
  Rectangle area;
  std::vector<Rectangle> corners;
  const DisplayObject* button;
  std::string text;
};

/// The box of a button with the face it draws (a skin that fills it, or none).
Box boxOf(const DisplayObject& button, double w, double h, bool faceFills, std::string text) {
  std::vector<Rectangle> corners;
  if (faceFills && w > 3 * CORNER && h > 3 * CORNER) {
    for (const Point at :
         {Point{0, 0}, Point{w - CORNER, 0}, Point{0, h - CORNER}, Point{w - CORNER, h - CORNER}})
      corners.push_back(onStage(button, {at.x, at.y, CORNER, CORNER}));
  }
  return {onStage(button, {0, 0, w, h}), std::move(corners), &button, std::move(text)};
}

struct Shown {
  TextField* field;
  Rectangle glyphs;         ///< on the stage
  std::vector<Clip> clips;  ///< of its ancestors
  std::size_t order = 0;    ///< in drawing order, among texts and panels
};

/// An opaque panel (a dialog's background) drawn over what came before it.
struct Panel {
  Rectangle area;  ///< on the stage, without its rounded corners
  std::size_t order = 0;
};

bool opaque(const DisplayObject& object) {
  for (const DisplayObject* p = &object; p; p = p->parent())
    if (p->alpha() < 1) return false;
  return true;
}

void collect(const DisplayObject& object, std::vector<Clip> clips, std::vector<Shown>& texts,
             std::vector<Box>& boxes, std::vector<Panel>& panels) {
  if (!object.visible() || object.alpha() <= 0) return;
  if (const auto* panel = dynamic_cast<const platform::display::Scale9Image*>(&object);
      panel && opaque(*panel)) {
    const auto bounds = panel->localBounds();
    const Rectangle inner{bounds.x + CORNER, bounds.y + CORNER, std::max(0.0, bounds.width - 2 * CORNER),
                          std::max(0.0, bounds.height - 2 * CORNER)};
    panels.push_back({onStage(*panel, inner), texts.size() + panels.size()});
  }
  if (const auto* button = dynamic_cast<const platform::ui::Button*>(&object)) {
    const double w = button->actualWidth(), h = button->actualHeight();
    const auto& skin = button->currentSkin();
    const bool fills = skin && skin->width() >= 0.9 * w && skin->height() >= 0.9 * h;
    boxes.push_back(boxOf(*button, w, h, fills, button->text()));
  } else if (const auto* game = dynamic_cast<const ExtendedButton*>(&object)) {
    // its face is the background picture; its box the picture's
    if (const auto& face = game->background()) {
      Box box = boxOf(*face, face->localBounds().width, face->localBounds().height, true, game->text());
      box.button = game;
      boxes.push_back(std::move(box));
    }
  }
  if (auto* field = dynamic_cast<TextField*>(const_cast<DisplayObject*>(&object))) {
    const auto& laid = field->layout();
    const std::size_t order = texts.size() + panels.size();
    if (!laid.chars.empty())
      texts.push_back({field, onStage(*field, laid.textBounds), clips, order});
    else
      texts.push_back({field, {}, clips, order});
  }
  if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    if (const auto& clip = container->clipRect()) {
      const bool scrolls = dynamic_cast<const platform::ui::List*>(container) ||
                           dynamic_cast<const platform::ui::ScrollContainer*>(container);
      clips.push_back({onStage(*container, *clip), scrolls});
    }
    for (const auto& child : container->children()) collect(*child, clips, texts, boxes, panels);
  }
}

bool isAncestor(const DisplayObject& ancestor, const DisplayObject& object) {
  for (const DisplayObject* p = object.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

std::string describe(TextField& field) {
  const auto at = field.localToGlobal({0, 0});
  std::ostringstream out;
  out << "\n  \"" << field.text() << "\" (" << field.fontName() << " " << field.fontSize() << " in "
      << field.width() << " x " << field.height() << " at " << at.x << ", " << at.y << ")";
  return out.str();
}

std::string describe(const Rectangle& r) {
  std::ostringstream out;
  out << r.x << ", " << r.y << " to " << r.right() << ", " << r.bottom();
  return out.str();
}

}  // namespace

::testing::AssertionResult everyShownTextDraws(const DisplayObject& root) {
  std::vector<Shown> texts;
  std::vector<Box> boxes;
  std::vector<Panel> panels;
  collect(root, {}, texts, boxes, panels);
  std::optional<Rectangle> window;
  if (const Stage* stage = root.stage()) window = Rectangle{0, 0, stage->stageWidth(), stage->stageHeight()};
  std::ostringstream faults;
  for (const Shown& shown : texts) {
    TextField& field = *shown.field;
    const std::size_t wanted = drawableGlyphs(field);
    const std::size_t drawn = field.layout().chars.size();
    if (wanted > 0 && drawn < wanted) {
      faults << describe(field) << " draws " << drawn << " of " << wanted << " glyphs";
      continue;
    }
    if (drawn == 0) continue;
    // wholly off the window or outside a clip it is not shown (a drawer slid out, a row
    // scrolled away); only a part of it cut is a fault
    const bool hidden = (window && !overlaps(shown.glyphs, *window)) ||
                        std::any_of(shown.clips.begin(), shown.clips.end(),
                                    [&](const Clip& clip) { return !overlaps(shown.glyphs, clip.area); });
    // nor is a text wholly under a panel drawn over it (the form behind a dialog)
    const bool covered = std::any_of(panels.begin(), panels.end(), [&](const Panel& panel) {
      return panel.order > shown.order && inside(shown.glyphs, panel.area);
    });
    if (hidden || covered) continue;
    // scrolled content (in a list or scroller) is cut at the top and bottom wherever it
    // is scrolled to: only its sides count
    const bool scrolled =
        std::any_of(shown.clips.begin(), shown.clips.end(), [](const Clip& clip) { return clip.scrolls; });
    auto cut = [&](const Rectangle& area) {
      if (!scrolled) return !inside(shown.glyphs, area);
      return shown.glyphs.x < area.x - TOLERANCE || shown.glyphs.right() > area.right() + TOLERANCE;
    };
    if (window && cut(*window)) {
      faults << describe(field) << " leaves the window: its glyphs cover " << describe(shown.glyphs);
      continue;
    }
    for (const Clip& clip : shown.clips) {
      if (!cut(clip.area)) continue;
      faults << describe(field) << " is clipped: its glyphs cover " << describe(shown.glyphs) << ", the clip "
             << describe(clip.area);
      break;
    }
    // a text on a button stays on it; a text off a button does not reach onto it (as far
    // as it is drawn: scrolled text is cut by its scroller)
    Rectangle drawnPart = shown.glyphs;
    for (const Clip& clip : shown.clips) drawnPart = intersection(drawnPart, clip.area);
    for (const Box& box : boxes) {
      const bool own = isAncestor(*box.button, field);
      const bool inCorner = std::any_of(box.corners.begin(), box.corners.end(),
                                        [&](const Rectangle& corner) { return overlaps(drawnPart, corner); });
      const bool fits =
          own ? inside(drawnPart, box.area) : !overlaps(drawnPart, box.area) || inside(drawnPart, box.area);
      if (fits && !inCorner) continue;
      faults << describe(field)
             << (!fits ? (own ? " leaves its button" : " reaches half onto a button")
                       : " stands in a corner of a button")
             << ": its glyphs cover " << describe(shown.glyphs) << ", the button " << describe(box.area)
             << (box.text.empty() ? "" : " (\"" + box.text + "\")");
      break;
    }
  }
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shown texts that do not draw whole:" << faults.str();
}

}  // namespace tessilon::test
