#pragma once

#include <optional>
#include <string>

namespace tessilon::tools::webservice {

/// The text cipher both ends of the web services share: UTF-8 text in, Base64 text
/// out, and back. The server holds one for its whole run.
class ICipher {
 public:
  virtual ~ICipher() = default;

  /// Base64 text of the enciphered bytes of `text`.
  [[nodiscard]] virtual std::string encrypt(const std::string& text) const = 0;
  /// The text `base64` was made from; nullopt when it is not Base64, not whole
  /// cipher blocks or its padding is wrong (another key, or no cipher text at all).
  [[nodiscard]] virtual std::optional<std::string> decrypt(const std::string& base64) const = 0;
};

}  // namespace tessilon::tools::webservice
