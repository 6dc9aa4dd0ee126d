#pragma once

#include <cstdint>

#include "tessilon/util/facebook/IFacebook.h"

namespace tessilon::platform::runtime {
class EventLoop;
}

namespace tessilon {

/// The connector where there is no social network: reports itself unsupported,
/// answers login, logout and the profile with fixed values after a short delay,
/// and does nothing else. Never touches the network.
class DebugFacebook : public IFacebook {
 public:
  static constexpr std::int64_t ANSWER_DELAY = 2000;   ///< ms, login, logout, profile
  static constexpr std::int64_t PICTURE_DELAY = 1000;  ///< ms

  /// `loop` is not owned and must outlive the pending answers; without one no answer comes.
  explicit DebugFacebook(platform::runtime::EventLoop* loop) : _loop(loop) {}

  [[nodiscard]] bool isSupported() const override { return false; }
  void initFacebook(const std::string&) override {}
  [[nodiscard]] std::string getAccessToken() const override { return ""; }
  [[nodiscard]] double getExpirationTimestamp() const override { return 0; }
  [[nodiscard]] bool isLoggedIn() const override { return false; }
  [[nodiscard]] bool isLoggedOut() const override { return false; }
  /// `result` with nothing after ANSWER_DELAY.
  void login(const Texts& permissions, ResponderPtr responder) override;
  /// With a responder: `result` with nothing after ANSWER_DELAY.
  void logout(ResponderPtr responder = nullptr) override;
  void askForMorePermissions(const Texts&) override {}
  /// `result` with the sample profile after ANSWER_DELAY.
  void getUserInfo(ResponderPtr responder, const Texts& customFields = {}) override;
  /// Never answers.
  void getFriends(ResponderPtr, const Texts& = {}) override {}
  void postOpenGraphAction(const std::string&, const std::string&, const platform::mvc::Body&) override {}
  /// With a responder: `result` with the sample picture after PICTURE_DELAY.
  void requestProfilePicture(ResponderPtr responder = nullptr) override;
  void postWithGraphApi(const platform::mvc::Body&, const std::string& = "") override {}
  void inviteFriends(const std::string&, const Texts& = {}, ResponderPtr = nullptr,
                     const platform::mvc::Body& = {}) override {}
  void post(const std::string&, const std::string&, const std::string&, const std::string&,
            const std::string&, const std::string&, const std::string& = "",
            ResponderPtr = nullptr) override {}
  /// Outside the interface; nothing to extend here.
  void extendAccessTokenIfNeeded() {}

  /// The fixed profile getUserInfo answers with.
  [[nodiscard]] static platform::mvc::Body sampleProfile();
  /// The fixed picture record requestProfilePicture answers with.
  [[nodiscard]] static platform::mvc::Body samplePicture();

 private:
  void answerLater(std::int64_t delayMs, ResponderPtr responder, platform::mvc::Body data);

  platform::runtime::EventLoop* _loop;  ///< not owned
};

}  // namespace tessilon
