/*
 * Turns hex text into bytes and back for tests; toHex() writes upper-case pairs with single
 * spaces, a form that hex() reads back to the same bytes.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessilon::platform::amf3::test {

/// Bytes from hex digits, spaces ignored: "04 01" -> {0x04, 0x01}.
inline std::vector<std::uint8_t> hex(std::string_view digits) {
  std::vector<std::uint8_t> out;
  // The first digit of a pair waits here, -1 when none does; a lone digit at the end gives no
  // byte.
  int high = -1;
  for (char c : digits) {
    int v = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    // Any character that is not a hex digit is skipped, even between the two digits of a pair.
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

inline std::string toHex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace tessilon::platform::amf3::test
