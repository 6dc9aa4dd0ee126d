/*
 * Turns bytes into Base64 text and back, holding no state but two constant tables. Encoding cuts
 * the input into groups of three bytes, each packed into a 24-bit number and read out as four
 * 6-bit digits; decoding runs the same packing backwards. The reverse table is built from the
 * alphabet at compile time, so the two directions cannot disagree.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace tessilon::platform::crypto {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> decodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  // The cast keeps the index within 0 to 255 where char is signed; entries left at -1 mark
  // characters that are no digit.
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto DECODE = decodeTable();
}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += ALPHABET[n >> 18 & 63];
    out += ALPHABET[n >> 12 & 63];
    out += ALPHABET[n >> 6 & 63];
    out += ALPHABET[n & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes remain, and absent ones count as zero bits: "Ma" gives n = 0x4D6100, digits
    // 19, 22 and 4, hence "TWE=".
    std::uint32_t n = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += ALPHABET[n >> 18 & 63];
    out += ALPHABET[n >> 12 & 63];
    out += rest == 2 ? ALPHABET[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::encode(std::string_view text) {
  return encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
  using Out = Result<std::vector<std::uint8_t>>;
  // Empty text passes this check, skips the loop and decodes to no bytes.
  if (text.size() % 4 != 0)
    return Out::failure("Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::uint32_t n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      // Only the counted "=" at the end read as zero; one anywhere else finds -1 in the table and
      // fails.
      bool pad = last && j >= 4 - padding;
      std::int8_t digit = pad ? std::int8_t{0} : DECODE[static_cast<unsigned char>(text[i + j])];
      if (digit < 0) return Out::failure("Base64 text has a bad character at " + std::to_string(i + j));
      n = n << 6 | static_cast<std::uint32_t>(digit);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    // Each "=" drops one byte of the last group, so "TWE=" yields two bytes.
    if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8 & 0xFF));
    if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
  }
  return out;
}

}  // namespace tessilon::platform::crypto
