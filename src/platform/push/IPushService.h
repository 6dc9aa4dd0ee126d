#pragma once

#include <functional>
#include <string>

namespace tessilon::platform::push {

/// The device's push-notification service.
///
/// A registration is answered once, later, with the device token or an error;
/// received notifications arrive with their payload as JSON text. Handlers run on
/// the application's thread, never inside the call that set them up.
class IPushService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using ErrorHandler = std::function<void(const std::string& message)>;
  using NotificationHandler = std::function<void(const std::string& payload)>;

  virtual ~IPushService() = default;

  /// Whether this device can receive pushes at all.
  [[nodiscard]] virtual bool isSupported() const = 0;
  /// Asks for a device token under the sender id (a setting).
  virtual void registerDevice(const std::string& senderId, TokenHandler onToken, ErrorHandler onError) = 0;
  /// The one receiver of notifications and of push errors; setting it again replaces it.
  virtual void setHandlers(NotificationHandler onNotification, ErrorHandler onError) = 0;
};

}  // namespace tessilon::platform::push
