/*
 * Enciphers and deciphers whole buffers with nettle's DES, block by block. The object holds just
 * the parity-adjusted key; both directions work on a copy of the input, in place, with a schedule
 * built for that call.
 */
#include "platform/crypto/DesEcb.h"

#include <nettle/des.h>

namespace tessilon::platform::crypto {

namespace {
des_ctx scheduleOf(const DesKey& key) {
  des_ctx context;
  // the result only reports a weak key, whose schedule is still set up
  (void)des_set_key(&context, key.data());
  return context;
}
}  // namespace

DesEcb::DesEcb(const DesKey& key) {
  // nettle checks parity, which DES itself ignores
  des_fix_parity(key.size(), _key.data(), key.data());
}

std::optional<DesKey> DesEcb::keyFromText(std::string_view text) {
  if (text.size() != DesKey().size()) return std::nullopt;
  DesKey key;
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(text[i]);
  return key;
}

Bytes DesEcb::encrypt(std::span<const std::uint8_t> plain) const {
  // Padding is added even to a full last block, so decrypt can rely on its last byte being a
  // count: 5 bytes get 3 more, 8 bytes get 8 more.
  std::size_t padding = BLOCK_SIZE - plain.size() % BLOCK_SIZE;
  Bytes out(plain.begin(), plain.end());
  out.insert(out.end(), padding, static_cast<std::uint8_t>(padding));
  des_ctx context = scheduleOf(_key);
  des_encrypt(&context, out.size(), out.data(), out.data());
  return out;
}

Result<Bytes> DesEcb::decrypt(std::span<const std::uint8_t> cipher) const {
  if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0)
    return Result<Bytes>::failure("cipher text length " + std::to_string(cipher.size()) +
                                  " is not a positive multiple of 8");
  Bytes out(cipher.begin(), cipher.end());
  des_ctx context = scheduleOf(_key);
  des_decrypt(&context, out.size(), out.data(), out.data());
  // The length check above guarantees a last byte to read here.
  std::uint8_t padding = out.back();
  bool good = padding >= 1 && padding <= BLOCK_SIZE;
  // A count of at most 8 keeps this index inside the buffer, which holds at least one block.
  for (std::size_t i = 0; good && i < padding; ++i) good = out[out.size() - 1 - i] == padding;
  if (!good) return Result<Bytes>::failure("bad padding: wrong key or not enciphered by us");
  out.resize(out.size() - padding);
  return out;
}

}  // namespace tessilon::platform::crypto
