#include "platform/ui/TextRestriction.h"

#include "platform/display/BitmapFont.h"

namespace tessilon::platform::ui {

TextRestriction::TextRestriction(std::string_view pattern) {
  const std::u32string chars = display::BitmapFont::decodeUtf8(pattern);
  bool exclude = false;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == U'^') {
      exclude = !exclude;
      continue;
    }
    if (c == U'\\' && i + 1 < chars.size()) c = chars[++i];
    char32_t last = c;
    // "a-z": a range, unless the dash ends the pattern (then it is a dash)
    if (i + 2 < chars.size() && chars[i + 1] == U'-') {
      std::size_t end = i + 2;
      if (chars[end] == U'\\' && end + 1 < chars.size()) ++end;
      last = chars[end];
      i = end;
    }
    if (last < c) std::swap(c, last);
    _parts.push_back({c, last, exclude});
    if (!exclude) _hasInclude = true;
  }
}

bool TextRestriction::allows(char32_t c) const {
  if (_parts.empty()) return true;
  // The last part that names the character decides; unnamed characters are allowed
  // only when the pattern names no allowed ones.
  bool allowed = !_hasInclude;
  for (const auto& part : _parts) {
    if (c >= part.first && c <= part.last) allowed = !part.exclude;
  }
  return allowed;
}

}  // namespace tessilon::platform::ui
