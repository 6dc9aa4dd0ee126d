#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Body.h"

namespace tessilon {

/// The notifications of the message banners, shared by the command and mediator bases.
class MessageEffects {
 public:
  using Send = std::pair<std::string, platform::mvc::Body>;
  /// {message, duration in seconds}
  [[nodiscard]] static Send error(const std::string& message, double duration);
  [[nodiscard]] static Send info(const std::string& message, double duration);
  /// the bare text
  [[nodiscard]] static Send busy(const std::string& message);
  /// no body
  [[nodiscard]] static Send hideBusy();
};

}  // namespace tessilon
