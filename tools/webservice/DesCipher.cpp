/*
 * Wraps a DES cipher so that callers deal only in strings, with plain text on one side and Base64
 * on the other.
 */
#include "webservice/DesCipher.h"

#include <cstdint>
#include <span>

#include "platform/crypto/Base64.h"

namespace tessilon::tools::webservice {

namespace crypto = platform::crypto;

// Key text that yields no key gives nullopt instead of a cipher.
std::optional<DesCipher> DesCipher::fromKeyText(const std::string& keyText) {
  const auto key = crypto::DesEcb::keyFromText(keyText);
  if (!key) return std::nullopt;
  return DesCipher(*key);
}

std::string DesCipher::encrypt(const std::string& text) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return crypto::Base64::encode(_des.encrypt(std::span<const std::uint8_t>(bytes, text.size())));
}

// Undoes encrypt in reverse order; nullopt means either that the Base64 did not decode or that the
// cipher refused the bytes.
std::optional<std::string> DesCipher::decrypt(const std::string& base64) const {
  const auto cipherBytes = crypto::Base64::decode(base64);
  if (!cipherBytes) return std::nullopt;
  const auto plain = _des.decrypt(*cipherBytes);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

}  // namespace tessilon::tools::webservice
