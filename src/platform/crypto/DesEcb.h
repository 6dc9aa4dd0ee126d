#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tessilon::platform::crypto {

using Bytes = std::vector<std::uint8_t>;
using DesKey = std::array<std::uint8_t, 8>;

/// Single DES in ECB mode with PKCS#5 padding (block size 8), no IV: each 8-byte
/// block is enciphered on its own under the key.
///
/// The key's parity bits (the low bit of each byte) are ignored, as DES ignores
/// them; weak keys are accepted, since stored data may have been written with one.
/// The cipher keeps nothing between calls.
class DesEcb {
 public:
  static constexpr std::size_t BLOCK_SIZE = 8;

  // lifecycle
  explicit DesEcb(const DesKey& key);
  /// The key of an 8-character text (its character codes); nullopt for another length.
  [[nodiscard]] static std::optional<DesKey> keyFromText(std::string_view text);

  // ciphering
  /// Pads (1 to 8 bytes of value n) and enciphers: the result is a whole number of
  /// blocks, one block longer than the input when the input is a whole number of blocks.
  [[nodiscard]] Bytes encrypt(std::span<const std::uint8_t> plain) const;
  /// Deciphers and removes the padding; fails for a length that is not a positive
  /// multiple of 8 or for padding that does not check (wrong key, not ours).
  [[nodiscard]] Result<Bytes> decrypt(std::span<const std::uint8_t> cipher) const;

  // one-shot forms
  [[nodiscard]] static Bytes encrypt(const DesKey& key, std::span<const std::uint8_t> plain) {
    return DesEcb(key).encrypt(plain);
  }
  [[nodiscard]] static Result<Bytes> decrypt(const DesKey& key, std::span<const std::uint8_t> cipher) {
    return DesEcb(key).decrypt(cipher);
  }

 private:
  DesKey _key;  ///< with parity fixed; the schedule is set up per call
};

}  // namespace tessilon::platform::crypto
