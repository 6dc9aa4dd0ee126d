#pragma once

#include <string>
#include <vector>

#include "platform/push/IPushService.h"

namespace tessilon::platform::push {

/// A push service for tests: supported or not as the test says; the test answers
/// registrations and delivers notifications itself.
///
///   FakePush push;
///   proxy.registerPushNotifications(true);   // asks push.registerDevice(...)
///   push.answerRegistration("<ab cd>");     // the token handler runs
///   push.deliver(R"({"messagetype":21})");  // the notification handler runs
class FakePush final : public IPushService {
 public:
  explicit FakePush(bool supported = true) : _supported(supported) {}

  [[nodiscard]] bool isSupported() const override { return _supported; }
  void registerDevice(const std::string& senderId, TokenHandler onToken, ErrorHandler onError) override;
  void setHandlers(NotificationHandler onNotification, ErrorHandler onError) override;

  // driving
  void setSupported(bool supported) { _supported = supported; }
  /// Answers the oldest open registration; false when none is open.
  bool answerRegistration(const std::string& token);
  bool failRegistration(const std::string& message);
  /// Hands a notification to the receiver; false when none is set.
  bool deliver(const std::string& payload);
  bool deliverError(const std::string& message);

  // inspection
  [[nodiscard]] const std::vector<std::string>& registrations() const { return _senderIds; }
  [[nodiscard]] int handlerChanges() const { return _handlerChanges; }

 private:
  struct Open {
    TokenHandler onToken;
    ErrorHandler onError;
  };
  bool _supported;
  std::vector<std::string> _senderIds;  ///< every registration asked for, in order
  std::vector<Open> _open;
  NotificationHandler _onNotification;
  ErrorHandler _onError;
  int _handlerChanges = 0;
};

}  // namespace tessilon::platform::push
