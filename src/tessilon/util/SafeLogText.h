#pragma once

#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// Log text of a notification send that never shows a secret: map members whose
/// key names a password, secret, key or token are masked, and so are the whole
/// bodies of names that carry a credential (the push device token).
class SafeLogText {
 public:
  static constexpr const char* MASK = "***";

  /// "sendNotification - " + name, and " - " + the body's text when there is a body.
  [[nodiscard]] static std::string sendLine(const std::string& name, const platform::mvc::Body& body);
  /// The body as text with secrets masked.
  [[nodiscard]] static std::string bodyText(const platform::mvc::Body& body);
  [[nodiscard]] static bool isSecretKey(const std::string& key);
};

}  // namespace tessilon
