#include "tessilon/model/messages/ChatTextUtil.h"

#include <algorithm>

#include "platform/display/BitmapFont.h"
#include "platform/ui/TextEditBuffer.h"

namespace tessilon {

bool ChatTextUtil::isAllowed(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF) || c == 0x201C || c == 0x201D || c == 0x201E ||
         c == 0x20AC;
}

std::string ChatTextUtil::restrict(std::string_view text) {
  std::u32string kept;
  for (const char32_t c : platform::display::BitmapFont::decodeUtf8(text)) {
    if (isAllowed(c)) kept.push_back(c);
  }
  return platform::ui::encodeUtf8(kept);
}

std::string ChatTextUtil::shown(std::string_view text, std::size_t maxCharacters) {
  // Most texts are plain printable ASCII and short enough: they are shown as they are,
  // without the round trip through code points (a long chat's scrolling pays it per bubble).
  if (text.size() <= maxCharacters &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
    return std::string(text);
  std::u32string kept;
  for (const char32_t c : platform::display::BitmapFont::decodeUtf8(text)) {
    // a line break would let one message stand in for several
    const char32_t shownAs = (c == U'\n' || c == U'\r' || c == U'\t') ? U' ' : c;
    if (!isAllowed(shownAs)) continue;
    if (kept.size() == maxCharacters) {
      if (maxCharacters >= 3) kept.replace(maxCharacters - 3, 3, U"...");
      break;
    }
    kept.push_back(shownAs);
  }
  return platform::ui::encodeUtf8(kept);
}

}  // namespace tessilon
