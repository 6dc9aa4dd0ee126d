#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The one cipher of the local stores and the web-service bodies: single DES in
/// ECB mode with PKCS#5 padding under the 8-character key of the setting
/// "cipher.key"; texts travel as Base64 of their UTF-8 bytes.
///
/// Deciphering fails (never crashes) for bad Base64, a wrong length, bad padding
/// or, for texts, bytes that are not UTF-8. A wrong key can still pass those
/// checks now and then, so callers must expect garbage after a success.
class CryptUtil {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr const char* KEY_SETTING = "cipher.key";

  // texts
  [[nodiscard]] static platform::Result<std::string> encrypt(const std::string& data);
  [[nodiscard]] static platform::Result<std::string> decrypt(const std::string& data);

  // bytes, in place; on failure the buffer is left as it was
  [[nodiscard]] static bool encryptBytes(Bytes& bytes, std::string* error = nullptr);
  [[nodiscard]] static bool decryptBytes(Bytes& bytes, std::string* error = nullptr);

  // key
  /// Uses this key text instead of the setting; false (key unchanged) unless 8 characters.
  [[nodiscard]] static bool setKey(const std::string& text);
  /// Reads the setting again on next use.
  static void resetKey();
  /// The key of one game lifetime (read from the setting on first use), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
