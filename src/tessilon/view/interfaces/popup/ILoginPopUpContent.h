#pragma once

#include <string>

#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The login screen: the account choice (social network, game centre, e-mail account,
/// no account) and the e-mail form. Reports by "popupSelect" with the choice text.
class ILoginPopUpContent : public virtual IPopUpContent {
 public:
  static constexpr const char* SELECT_FACEBOOK = "facebook";
  static constexpr const char* SELECT_GAMECENTER = "gamecenter";
  static constexpr const char* SELECT_LOCAL = "local";
  static constexpr const char* SELECT_FORGOT_PASSWORD = "forgot_password";
  static constexpr const char* SELECT_USER = "user";

  ~ILoginPopUpContent() override = default;

  /// False dims the social-network button; it stays tappable either way.
  virtual void setFacebookAvailable(bool value) = 0;
  /// False disables the game-centre button.
  virtual void setGameCenterAvailable(bool value) = 0;
  /// The inputs' texts as typed.
  [[nodiscard]] virtual std::string email() const = 0;
  [[nodiscard]] virtual std::string password() const = 0;
  /// Puts the two text inputs into the form, or takes them out.
  virtual void showInput() = 0;
  virtual void hideInput() = 0;
  /// Empties both inputs (after a logout the next player starts on an empty form).
  virtual void clearInput() = 0;
};

}  // namespace tessilon
