#pragma once

#include "platform/push/IPushService.h"

namespace tessilon::platform::push {

/// Push on a platform that has none (the Linux desktop): it reports itself
/// unsupported, answers every registration with an error and never delivers a
/// notification, so the game polls for messages instead.
class UnsupportedPush final : public IPushService {
 public:
  /// Runs a call on a later step of the application's loop (EventLoop::post).
  using Post = std::function<void(std::function<void()>)>;
  static constexpr const char* NOT_SUPPORTED = "push notifications are not supported on this platform";

  explicit UnsupportedPush(Post post) : _post(std::move(post)) {}

  [[nodiscard]] bool isSupported() const override { return false; }
  void registerDevice(const std::string& senderId, TokenHandler onToken, ErrorHandler onError) override;
  void setHandlers(NotificationHandler, ErrorHandler) override {}

 private:
  Post _post;
};

}  // namespace tessilon::platform::push
