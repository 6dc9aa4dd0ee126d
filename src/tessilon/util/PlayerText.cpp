/*
 * Filters foreign text one code point at a time: sequenceAt() decodes and validates, isControl()
 * rejects, and oneLine() copies what is left until the limit is reached.
 */
#include "tessilon/util/PlayerText.h"

#include <cstdint>

namespace tessilon {

namespace {

/// The length of the well-formed UTF-8 sequence at `i` and its code point, or 0.
std::size_t sequenceAt(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xe0) == 0xc0) {
    length = 2, code = lead & 0x1fu, min = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, code = lead & 0x0fu, min = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, code = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3fu);
  }
  // Rejects overlong forms, surrogates and values beyond Unicode. The bytes C0 AF decode to 0x2f,
  // below the two-byte minimum 0x80, so they are refused.
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

bool isControl(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029 ||
         (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string PlayerText::oneLine(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size() && chars < maxChars;) {
    std::uint32_t code = 0;
    const std::size_t length = sequenceAt(text, i, code);
    if (length == 0) {
      // Skips a single byte, so a good character right after a broken lead survives: E2 41 still
      // yields "A".
      ++i;
      continue;
    }
    if (!isControl(code)) {
      out.append(text.substr(i, length));
      // Counts kept code points, not bytes; dropped ones do not use up the limit.
      ++chars;
    }
    i += length;
  }
  return out;
}

}  // namespace tessilon
