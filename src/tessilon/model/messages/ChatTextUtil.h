#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessilon {

/// The characters a chat may hold, and how text from another player is made fit to
/// show: only those characters (no control characters, no markup that could mean
/// anything to a text field), and a length that a bubble or a banner can hold.
class ChatTextUtil {
 public:
  /// The chat characters as a typing restriction: the blank and "!" to "~", the
  /// Latin-1 characters 0xA1 to 0xFF (no no-break space), the three typographic
  /// quotes and the euro sign.
  static constexpr const char* ALLOWED_CHARACTERS = " -~\u00a1-\u00ff\u201c\u201d\u201e\u20ac";
  /// More than a bubble can usefully show; beyond it a received text is cut.
  static constexpr std::size_t MAX_SHOWN_CHARACTERS = 20000;
  /// A banner line.
  static constexpr std::size_t MAX_BANNER_CHARACTERS = 160;

  [[nodiscard]] static bool isAllowed(char32_t c);
  /// The text (UTF-8) without every character outside the chat characters; broken
  /// UTF-8 counts as outside.
  [[nodiscard]] static std::string restrict(std::string_view text);
  /// A received text as it may be shown: restricted, line breaks and tabs as blanks,
  /// at most `maxCharacters` characters ("..." marks a cut).
  [[nodiscard]] static std::string shown(std::string_view text,
                                         std::size_t maxCharacters = MAX_SHOWN_CHARACTERS);
};

}  // namespace tessilon
