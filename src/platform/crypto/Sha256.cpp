/*
 * Hashes the given bytes in one pass with nettle and returns the digest as 64 lowercase hex
 * characters.
 */
#include "platform/crypto/Sha256.h"

#include <nettle/sha2.h>

#include <array>
#include <cstdint>

namespace tessilon::platform::crypto {

std::string Sha256::hex(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    // The high four bits go first, so byte 0xAF becomes "af" and leading zeros are kept.
    out.push_back(DIGITS[byte >> 4]);
    out.push_back(DIGITS[byte & 0x0f]);
  }
  return out;
}

}  // namespace tessilon::platform::crypto
