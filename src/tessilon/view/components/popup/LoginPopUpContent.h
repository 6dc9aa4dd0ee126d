#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/TextInput.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/ILoginPopUpContent.h"

namespace tessilon {

/// The login screen: a mascot with a speech bubble over a row of four account buttons
/// (social network, game centre, e-mail account, no account); the e-mail account button
/// grows the e-mail form, whose cancel button goes back to the row.
///
/// The two text inputs sit in the form only while it stands at full size: they go in
/// when it has grown and on showInput, and out at every transition, on hideInput and on
/// close. They keep their text until a logout empties them. Tab goes from one to the
/// other; Enter in either logs in.
class LoginPopUpContent : public PopUpContent, public ILoginPopUpContent {
 public:
  // the account row
  static constexpr double ROW_Y = 240;
  static constexpr std::array<double, 4> ROW_X = {60, 267, 474, 681};
  static constexpr double BUTTON_START_X = 960;  ///< where the entrance slides them in from
  static constexpr double SLIDE_SECONDS = 0.5;
  static constexpr double FIRST_SLIDE_DELAY = 0.4;
  static constexpr double SLIDE_DELAY_STEP = 0.1;
  static constexpr double OFF_LEFT_X = -300;  ///< where the form sends the left two buttons
  // the bubble
  static constexpr double GROW_SECONDS = 1;
  static constexpr double BUBBLE_DELAY = 0.3;
  static constexpr double TEXT_DELAY = 0.6;
  static constexpr double TEXT_FADE_SECONDS = 0.3;
  // the form, unscaled top-left in the content
  static constexpr double FORM_X = 18;
  static constexpr double FORM_Y = 184;
  static constexpr std::size_t MAX_CHARS = 256;

  enum class Button { Facebook, GameCenter, User, Local };

  LoginPopUpContent();
  ~LoginPopUpContent() override;

  // IPopUpContent
  [[nodiscard]] std::string title() const override;
  void prepareBeforeShow() override;
  void cleanUpOnClose() override;

  // ILoginPopUpContent
  void setFacebookAvailable(bool value) override;
  void setGameCenterAvailable(bool value) override;
  [[nodiscard]] std::string email() const override { return _emailInput->text(); }
  [[nodiscard]] std::string password() const override { return _passwordInput->text(); }
  void showInput() override;
  void hideInput() override;
  void clearInput() override;

  // parts and state, for tests
  [[nodiscard]] bool formShown() const { return _formShown; }
  [[nodiscard]] const platform::ui::TextInputPtr& emailInput() const { return _emailInput; }
  [[nodiscard]] const platform::ui::TextInputPtr& passwordInput() const { return _passwordInput; }
  [[nodiscard]] const ExtendedButtonPtr& accountButton(Button which) const {
    return _buttons[static_cast<std::size_t>(which)];
  }
  [[nodiscard]] const ExtendedButtonPtr& loginButton() const { return _loginButton; }
  [[nodiscard]] const ExtendedButtonPtr& cancelButton() const { return _cancelButton; }
  [[nodiscard]] const ExtendedButtonPtr& forgotPasswordButton() const { return _forgotButton; }
  [[nodiscard]] const platform::display::SpritePtr& form() const { return _form; }
  [[nodiscard]] const platform::display::TextFieldPtr& bubbleText() const { return _bubbleText; }
  [[nodiscard]] const platform::display::ImagePtr& mascot() const { return _monster; }

 protected:
  void createChildren() override;

 private:
  void buildForm();
  [[nodiscard]] ExtendedButtonPtr makeAccountButton(const platform::display::TexturePtr& texture,
                                                    const std::string& labelKey);
  void select(const char* choice);
  /// Every step starts here: no tweens, no children, no inputs.
  void clearAll();
  /// Mascot, bubble and text grow in; part of every transition.
  void bubbleEntrance(const std::string& textKey);
  void playEntrance();
  void showForm();
  void hideForm();
  void stopTweens();

  std::array<ExtendedButtonPtr, 4> _buttons;
  platform::display::ImagePtr _monster, _bubble;
  platform::display::TextFieldPtr _bubbleText;
  platform::display::SpritePtr _form;
  platform::display::TextFieldPtr _emailLabel, _passwordLabel;
  platform::ui::TextInputPtr _emailInput, _passwordInput;
  ExtendedButtonPtr _forgotButton, _loginButton, _cancelButton;
  bool _formShown = false;
  bool _facebookAvailable = true;  ///< kept for a screen built later
  bool _gameCenterAvailable = true;
};

}  // namespace tessilon
