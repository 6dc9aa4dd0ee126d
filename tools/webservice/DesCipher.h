#pragma once

#include <optional>
#include <string>

#include "platform/crypto/DesEcb.h"
#include "webservice/ICipher.h"

namespace tessilon::tools::webservice {

/// The game's text cipher on the platform crypto layer: DES-ECB with PKCS#5
/// padding under an 8-character key, Base64 text.
class DesCipher final : public ICipher {
 public:
  /// nullopt unless `keyText` is 8 characters.
  [[nodiscard]] static std::optional<DesCipher> fromKeyText(const std::string& keyText);

  [[nodiscard]] std::string encrypt(const std::string& text) const override;
  [[nodiscard]] std::optional<std::string> decrypt(const std::string& base64) const override;

 private:
  explicit DesCipher(const platform::crypto::DesKey& key) : _des(key) {}

  platform::crypto::DesEcb _des;
};

}  // namespace tessilon::tools::webservice
