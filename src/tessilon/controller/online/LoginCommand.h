#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class UserProxy;

/// "ACTION_LOGIN" with {type "user", email, password}, {type "facebook"} or
/// {type "gamecenter"}: logs the player in and stores the account.
///
/// E-mail: the login service answers 0 (the account exists) or 1 (it was made for
/// this address, shown with an info banner) with the account's id; 2 (password not
/// correct) clears the account; 3, 4 or any other code leave it as it was; no
/// answer, an unreadable reply or a success without an account id clears it. Every
/// failure sends "LOGIN_FAILURE" and an error banner; success stores the account
/// (the password in memory only) and sends "LOGIN_SUCCESS" with the display name.
class LoginCommand : public BaseCommand {
 public:
  static constexpr int CODE_EXISTING = 0;
  static constexpr int CODE_CREATED = 1;
  static constexpr int CODE_PASSWORD_NOT_CORRECT = 2;

  LoginCommand() : BaseCommand("LoginCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// The display name of an e-mail account: the address up to its first "@".
  [[nodiscard]] static std::string nameOf(const std::string& email);

 private:
  void loginWithUser(const std::string& email, const std::string& password);
  void loginWithFacebook();
  void loginWithGameCenter();
};

}  // namespace tessilon
