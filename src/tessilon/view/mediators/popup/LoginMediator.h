#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tessilon/view/interfaces/popup/ILoginPopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// Mediator of the login screen: checks the e-mail form, asks for the login or a new
/// password, keeps the frame's busy message up while they run and closes the screen
/// (or hands on to the caller that asked for it) once logged in.
class LoginMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "LoginMediator";
  static constexpr double SUCCESS_MESSAGE_SECONDS = 3;
  static constexpr const char* FORGOT_PASSWORD_MESSAGE =
      "If you forgot your password, you can get a new one via email!";
  static constexpr const char* FORGOT_PASSWORD_ACCEPT = "Get a new password!";
  static constexpr const char* REQUESTING_PASSWORD = "Requesting a new password...";

  explicit LoginMediator(std::shared_ptr<ILoginPopUpContent> content);
  ~LoginMediator() override;

  /// `data`: none, or {caller: the notification to send after a successful login}.
  void beforeShow(const platform::mvc::Body& data) override;
  /// A login that never finished leaves no half account behind.
  void beforeHide() override;
  /// After a logout: the form starts empty, so the last player's address is not
  /// offered (and typed onto) and no password stays behind.
  void accountLoggedOut() { _loginContent->clearInput(); }

  /// Whether the whole text has the form of an e-mail address (lower case only).
  [[nodiscard]] static bool isEmailAddress(const std::string& text);
  [[nodiscard]] const std::optional<std::string>& caller() const { return _caller; }

 protected:
  void initializeNotifications() override;

 private:
  void selected(const std::string& choice);
  /// The lower-cased address of the e-mail input, or none after its error banner.
  [[nodiscard]] std::optional<std::string> checkedEmail();
  void loginWithUser();
  void askForNewPassword();
  void loginSucceeded(const std::string& name);

  std::shared_ptr<ILoginPopUpContent> _loginContent;
  std::optional<std::string> _caller;  ///< sent after a successful login instead of closing
  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
