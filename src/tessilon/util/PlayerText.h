#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessilon {

/// Text that another player chose (a nickname, a real name) made safe to draw on one
/// line: control characters (line breaks and tabs among them) and malformed UTF-8 are
/// dropped, and the text is cut to at most `maxChars` characters. The server keeps
/// nicknames short, but a client of another player may store anything.
class PlayerText {
 public:
  static constexpr std::size_t MAX_CHARS = 40;

  [[nodiscard]] static std::string oneLine(std::string_view text, std::size_t maxChars = MAX_CHARS);
};

}  // namespace tessilon
