/*
 * Enciphers and deciphers texts and byte buffers under one key held in a service slot. Each of the
 * four operations first asks key(), which reads the setting on first use, and fails with NO_KEY if
 * there is none. The text pair adds Base64 and a UTF-8 check around the cipher; the byte pair
 * works on the raw buffer.
 */
#include "tessilon/util/CryptUtil.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/DesEcb.h"
#include "platform/runtime/Settings.h"

namespace tessilon {

namespace {

using platform::Result;
using platform::crypto::Base64;
using platform::crypto::DesEcb;
using platform::crypto::DesKey;

struct KeyState {
  // Kept apart from the key so that a missing or unusable setting is remembered too and not read
  // again at each call.
  bool loaded = false;
  std::optional<DesKey> key;
};

constinit platform::runtime::ServiceSlot<KeyState> cipherKey("the cipher key");

KeyState& keyState() { return cipherKey.get(); }

const std::optional<DesKey>& key() {
  auto& state = keyState();
  if (!state.loaded) {
    state.loaded = true;
    const auto text = platform::runtime::Settings::global().get(CryptUtil::KEY_SETTING);
    state.key = text ? DesEcb::keyFromText(*text) : std::nullopt;
  }
  return state.key;
}

constexpr const char* NO_KEY = "no usable cipher key: the setting cipher.key must be 8 characters";

bool isUtf8(const CryptUtil::Bytes& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t c = bytes[i];
    std::size_t extra = 0;
    // The smallest code point that needs this many bytes; a lower result means an overlong form.
    std::uint32_t min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      min = 0x10000;
    } else {
      return false;
    }
    // The sequence must end inside the buffer, so a text cut off in mid-character is refused.
    if (i + extra >= bytes.size()) return false;
    // The shift leaves the payload bits of the lead byte: 5, 4 or 3 for 1, 2 or 3 further bytes.
    // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    std::uint32_t code = c & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    // Refuses overlong forms such as C0 80, which yields 0, values beyond Unicode's range, and
    // surrogates.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

Result<std::string> CryptUtil::encrypt(const std::string& data) {
  const auto& k = key();
  if (!k) return Result<std::string>::failure(NO_KEY);
  const Bytes plain(data.begin(), data.end());
  return Base64::encode(DesEcb::encrypt(*k, plain));
}

Result<std::string> CryptUtil::decrypt(const std::string& data) {
  const auto& k = key();
  if (!k) return Result<std::string>::failure(NO_KEY);
  auto cipher = Base64::decode(data);
  if (!cipher) return Result<std::string>::failure(cipher.error());
  auto plain = DesEcb::decrypt(*k, *cipher);
  if (!plain) return Result<std::string>::failure(plain.error());
  if (!isUtf8(*plain)) return Result<std::string>::failure("deciphered bytes are not UTF-8 text");
  return std::string(plain->begin(), plain->end());
}

bool CryptUtil::encryptBytes(Bytes& bytes, std::string* error) {
  const auto& k = key();
  if (!k) {
    if (error) *error = NO_KEY;
    return false;
  }
  // The padding makes the buffer longer, by a full block when its size is already a multiple of 8.
  bytes = DesEcb::encrypt(*k, bytes);
  return true;
}

bool CryptUtil::decryptBytes(Bytes& bytes, std::string* error) {
  const auto& k = key();
  if (!k) {
    if (error) *error = NO_KEY;
    return false;
  }
  // Unlike decrypt, this makes no UTF-8 check, since the bytes need not be text.
  auto plain = DesEcb::decrypt(*k, bytes);
  if (!plain) {
    if (error) *error = plain.error();
    return false;
  }
  bytes = std::move(*plain);
  return true;
}

bool CryptUtil::setKey(const std::string& text) {
  auto k = DesEcb::keyFromText(text);
  if (!k) return false;
  // Marked as loaded, or key() would overwrite it with the setting on the next use.
  keyState() = KeyState{true, k};
  return true;
}

void CryptUtil::resetKey() { keyState() = KeyState{}; }

platform::runtime::ServiceScope CryptUtil::make() { return cipherKey.open(); }

}  // namespace tessilon
