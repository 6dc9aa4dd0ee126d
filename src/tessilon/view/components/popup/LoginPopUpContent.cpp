/*
 * Runs a login screen that switches between a row of four account buttons and an email and
 * password form. playEntrance, showForm and hideForm each start with clearAll, which stops the
 * running tweens and empties the screen, then add back the parts they need and animate them. The
 * outcome leaves through select() as a bubbling POPUP_SELECT event carrying one of the choice
 * constants. The parts are built once in createChildren and reused for later transitions, so their
 * position and scale carry over unless a transition resets them.
 */
#include "tessilon/view/components/popup/LoginPopUpContent.h"

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/tween/Ease.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::Image;
using platform::mvc::Body;
namespace Ease = platform::tween::Ease;

namespace {

constexpr std::uint32_t WHITE = 0xffffff;
constexpr std::uint32_t BUBBLE_TEXT_COLOR = 0x555555;
constexpr std::uint32_t LABEL_COLOR = 0x777777;
constexpr std::uint32_t INPUT_COLOR = 0x333333;
constexpr std::uint32_t PROMPT_COLOR = 0xaaaaaa;
// the mascot and its bubble, above the account row
constexpr double MONSTER_X = 70, MONSTER_Y = 14;
constexpr double BUBBLE_X = 270, BUBBLE_Y = 36;
// Added to the bubble's corner, this puts the text at 316, 61 on the screen.
constexpr double BUBBLE_TEXT_X = 46, BUBBLE_TEXT_Y = 25;  // inside the bubble
// the form's rows, in the form
constexpr double LABEL_X = 30, INPUT_X = 262;
constexpr double EMAIL_ROW_Y = 26, PASSWORD_ROW_Y = 106, INPUT_HEIGHT = 62;
constexpr double EMAIL_WIDTH = 570, PASSWORD_WIDTH = 492;
constexpr double FORGOT_GAP = 16;
constexpr double BUTTON_ROW_Y = 196;
// LOGIN_RIGHT is the gap between the login button's right edge and that of the form's box.
constexpr double CANCEL_X = 262, LOGIN_RIGHT = 32;

}  // namespace

// The inputs are made here and not with the other children, so hideInput and clearInput can run
// before the screen is built.
LoginPopUpContent::LoginPopUpContent()
    : PopUpContent("LoginPopUpContent"),
      _emailInput(platform::ui::TextInput::make()),
      _passwordInput(platform::ui::TextInput::make()) {
  for (const auto& input : {_emailInput, _passwordInput}) {
    input->setMaxChars(MAX_CHARS);
    input->setPromptColor(PROMPT_COLOR);
    // Enter in either field is the login button, as in a desktop form
    input->addEventListener(platform::ui::TextInput::ENTER,
                            [this](platform::display::Event&) { select(SELECT_USER); });
  }
  _emailInput->setKeyboardKind(platform::ui::KeyboardKind::Email);
  _passwordInput->setKeyboardKind(platform::ui::KeyboardKind::Default);
  _passwordInput->setDisplayAsPassword(true);
}

// Tween callbacks capture this, and the juggler is shared and lives on, so tweens still waiting
// must go before the object does.
LoginPopUpContent::~LoginPopUpContent() { stopTweens(); }

std::string LoginPopUpContent::title() const { return getString("popup.login.title"); }

// Sets only y. The x position belongs to the transitions, which slide the buttons along the row.
ExtendedButtonPtr LoginPopUpContent::makeAccountButton(const platform::display::TexturePtr& texture,
                                                       const std::string& labelKey) {
  const auto& p = *bitmapProvider;
  auto button = std::make_shared<ExtendedButton>(texture, getString(labelKey));
  button->setFontName(p.getSizedFont(28));
  button->setFontSize(28);
  button->setFontColor(WHITE);
  button->setTextBounds({6, 160, 157, 53});
  button->setY(ROW_Y);
  return button;
}

void LoginPopUpContent::createChildren() {
  PopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  _monster = Image::make(p.popUpLoginMonster());
  _monster->setTouchable(false);
  // grows about its middle
  _monster->setPivot(_monster->width() / 2, _monster->height() / 2);
  // Adding half the size makes up for the centred pivot: at full scale the top left corner lies at
  // MONSTER_X, MONSTER_Y. The bubble and the form are placed the same way.
  _monster->setPosition(MONSTER_X + _monster->width() / 2, MONSTER_Y + _monster->height() / 2);
  _bubble = Image::make(p.popUpLoginBubble());
  _bubble->setTouchable(false);
  _bubble->setPivot(_bubble->width() / 2, _bubble->height() / 2);
  _bubble->setPosition(BUBBLE_X + _bubble->width() / 2, BUBBLE_Y + _bubble->height() / 2);
  _bubbleText = makeText(BUBBLE_X + BUBBLE_TEXT_X, BUBBLE_Y + BUBBLE_TEXT_Y, 448, 100, p.getSizedFont(30), 30,
                         BUBBLE_TEXT_COLOR, {.wrap = true});

  _buttons = {makeAccountButton(p.popUpLoginFacebookButton(), "popup.login.account.facebook"),
              makeAccountButton(p.popUpLoginGameCenterButton(), "popup.login.account.gamecenter"),
              makeAccountButton(p.popUpLoginUserButton(), "popup.login.account.user"),
              makeAccountButton(p.popUpLoginLocalButton(), "popup.login.account.local")};
  // In the order of _buttons. The null entry is the user account, whose button opens the form
  // instead of reporting a choice.
  const std::array<const char*, 4> choices = {SELECT_FACEBOOK, SELECT_GAMECENTER, nullptr, SELECT_LOCAL};
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    const char* choice = choices[i];
    _buttons[i]->addEventListener(platform::display::Event::TRIGGERED, [this, choice](auto& event) {
      // Ends the button's own event here, so that listeners further up get the POPUP_SELECT and
      // not the raw press.
      event.stopPropagation();
      if (choice) {
        select(choice);
      } else {
        showForm();
      }
    });
  }
  buildForm();
  // Must come before playEntrance, which does nothing without it. The two setters in between
  // replay availability that was set while the buttons did not exist yet.
  initialized = true;
  setFacebookAvailable(_facebookAvailable);
  setGameCenterAvailable(_gameCenterAvailable);
  playEntrance();
}

// Builds the form without adding it to the screen. The inputs are styled and placed here but left
// out of the form: showInput adds them once it has grown to full size.
void LoginPopUpContent::buildForm() {
  const auto& p = *bitmapProvider;
  _form = std::make_shared<platform::display::Sprite>();
  auto box = Image::make(p.popUpLoginDataEntryBox());
  _form->addChild(box);
  const double w = box->width(), h = box->height();
  _form->setPivot(w / 2, h / 2);
  _form->setPosition(FORM_X + w / 2, FORM_Y + h / 2);

  _emailLabel =
      makeText(LABEL_X, EMAIL_ROW_Y + (INPUT_HEIGHT - 42) / 2, 228, 42, p.getSizedFont(36), 36, LABEL_COLOR);
  _emailLabel->setText(getString("popup.login.label.email"));
  _form->addChild(_emailLabel);
  _passwordLabel = makeText(LABEL_X, PASSWORD_ROW_Y + (INPUT_HEIGHT - 42) / 2, 228, 42, p.getSizedFont(36),
                            36, LABEL_COLOR);
  _passwordLabel->setText(getString("popup.login.label.password"));
  _form->addChild(_passwordLabel);

  const std::array<std::pair<platform::ui::TextInputPtr, const char*>, 2> inputs = {
      std::pair{_emailInput, "popup.login.label.email"},
      std::pair{_passwordInput, "popup.login.label.password"}};
  for (const auto& [input, key] : inputs) {
    input->setBackgroundSkin(Image::make(p.popUpGameEndInput()));
    input->setFont(p.getSizedFont(26), 26, INPUT_COLOR);
    input->setPrompt(getString(key));
    input->setPadding(12, 12, 12, 12);
  }
  _emailInput->setPosition(INPUT_X, EMAIL_ROW_Y);
  _emailInput->setSize(EMAIL_WIDTH, INPUT_HEIGHT);
  _passwordInput->setPosition(INPUT_X, PASSWORD_ROW_Y);
  _passwordInput->setSize(PASSWORD_WIDTH, INPUT_HEIGHT);

  _forgotButton = std::make_shared<ExtendedButton>(p.popUpLoginForgotPasswordButton());
  // Follows the password field at x 262 + 492 + 16 = 770, centred on its height.
  _forgotButton->setPosition(INPUT_X + PASSWORD_WIDTH + FORGOT_GAP,
                             PASSWORD_ROW_Y + (INPUT_HEIGHT - _forgotButton->height()) / 2);
  _forgotButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    select(SELECT_FORGOT_PASSWORD);
  });
  _form->addChild(_forgotButton);

  _cancelButton = std::make_shared<ExtendedButton>(p.popUpLoginCancelButton());
  _cancelButton->setPosition(CANCEL_X, BUTTON_ROW_Y);
  _cancelButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    hideForm();
  });
  _form->addChild(_cancelButton);

  _loginButton =
      std::make_shared<ExtendedButton>(p.popUpLoginLoginButton(), getString("popup.login.button.login"));
  _loginButton->setFontName(p.getSizedFont(48));
  _loginButton->setFontSize(48);
  _loginButton->setFontColor(WHITE);
  // Right-aligned, so its x depends on the widths of both the box and the button.
  _loginButton->setPosition(w - LOGIN_RIGHT - _loginButton->width(), BUTTON_ROW_Y);
  _loginButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    select(SELECT_USER);
  });
  _form->addChild(_loginButton);
}

// Replays the entrance when the screen is shown again. Before the children exist there is nothing
// to play, and createChildren starts the first entrance itself.
void LoginPopUpContent::prepareBeforeShow() {
  PopUpContent::prepareBeforeShow();
  if (initialized) playEntrance();
}

void LoginPopUpContent::cleanUpOnClose() {
  PopUpContent::cleanUpOnClose();
  hideInput();
}

// The flag is kept for createChildren, since the button may still be null at this point.
void LoginPopUpContent::setFacebookAvailable(bool value) {
  _facebookAvailable = value;
  // dimmed, not disabled: a tap on it explains why it does not work here
  if (const auto& button = _buttons[0])
    button->contents()->setAlpha(value ? 1.0 : button->alphaWhenDisabled());
}

void LoginPopUpContent::setGameCenterAvailable(bool value) {
  _gameCenterAvailable = value;
  // Really disabled, unlike the dimmed button above.
  if (const auto& button = _buttons[1]) button->setEnabled(value);
}

void LoginPopUpContent::showInput() {
  if (!_form) return;
  _form->addChild(_emailInput);
  _form->addChild(_passwordInput);
}

// Takes the inputs off the form but leaves their text, so what was typed is still there when the
// form opens again. Emptying them is up to clearInput.
void LoginPopUpContent::hideInput() {
  for (const auto& input : {_emailInput, _passwordInput}) {
    // typing must not go on into an input that is not on the screen
    if (input->hasFocus()) input->clearFocus();
    input->removeFromParent();
  }
}

void LoginPopUpContent::clearInput() {
  for (const auto& input : {_emailInput, _passwordInput}) input->setText("");
}

// The event carries just the choice. The typed email and password are not in it, so a listener has
// to read them from the inputs.
void LoginPopUpContent::select(const char* choice) {
  dispatchEventWith(TessilonEvent::POPUP_SELECT, true, Body(choice));
}

// The null checks matter when the screen is destroyed before its children were ever built.
void LoginPopUpContent::stopTweens() {
  auto& juggler = ScreenJuggler::get();
  for (const auto& button : _buttons) {
    if (button) juggler.removeTweens(button.get());
  }
  const platform::display::DisplayObject* parts[] = {_monster.get(), _bubble.get(), _bubbleText.get(),
                                                     _form.get()};
  for (const auto* part : parts) {
    if (part) juggler.removeTweens(part);
  }
}

// Tweens stop first, as a callback still waiting could add a button or the inputs to the screen
// just cleared. The inputs are children of the form, so removeChildren alone would leave them
// inside it.
void LoginPopUpContent::clearAll() {
  stopTweens();
  hideInput();
  removeChildren();
}

// Expects a cleared screen. The order of adding puts the text above its bubble, and the start
// values of 0 keep the delayed parts unseen until their tweens begin.
void LoginPopUpContent::bubbleEntrance(const std::string& textKey) {
  auto& juggler = ScreenJuggler::get();
  _bubbleText->setText(getString(textKey));
  addChild(_monster);
  addChild(_bubble);
  addChild(_bubbleText);
  _monster->setScale(0);
  juggler.tween(_monster, GROW_SECONDS, {.scale = 1}, Ease::elasticOut);
  _bubble->setScale(0);
  juggler.tween(_bubble, GROW_SECONDS, {.scale = 1}, Ease::elasticOut).delay(BUBBLE_DELAY);
  _bubbleText->setAlpha(0);
  juggler.tween(_bubbleText, TEXT_FADE_SECONDS, {.alpha = 1}, Ease::linear).delay(TEXT_DELAY);
}

void LoginPopUpContent::playEntrance() {
  if (!initialized) return;
  clearAll();
  // The form itself went with clearAll; its scale is left alone, because showForm resets it.
  _formShown = false;
  bubbleEntrance("popup.login.bubble.account");
  auto& juggler = ScreenJuggler::get();
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    const auto& button = _buttons[i];
    button->setX(BUTTON_START_X);
    // a delayed button shows when it starts to move
    juggler.tween(button, SLIDE_SECONDS, {.x = ROW_X[i]}, Ease::expoOut)
        .delay(FIRST_SLIDE_DELAY + SLIDE_DELAY_STEP * static_cast<double>(i))
        .onStart([this, button] { addChild(button); });
  }
}

void LoginPopUpContent::showForm() {
  clearAll();
  _formShown = true;
  bubbleEntrance("popup.login.bubble.user");
  auto& juggler = ScreenJuggler::get();
  // Without a stage there is no width to ask for, so the entrance's start position serves as the
  // right-hand target.
  const double displayWidth = stage() ? stage()->stageWidth() : BUTTON_START_X;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    addChild(_buttons[i]);
    // The first two buttons leave to the left, the other two to the right, clearing the middle for
    // the form.
    juggler.tween(_buttons[i], SLIDE_SECONDS, {.x = i < 2 ? OFF_LEFT_X : displayWidth}, Ease::expoIn);
  }
  addChild(_form);
  _form->setScale(0);
  // The inputs join after the growth is complete. If another transition starts before that, its
  // clearAll removes this tween and they stay out.
  juggler.tween(_form, SLIDE_SECONDS, {.scale = 1}, Ease::expoIn).onComplete([this] { showInput(); });
}

// Reverse of showForm. clearAll has taken the form and the buttons off the screen, so both are
// added again, and they move from wherever the last transition left them, since neither scale nor
// x is reset. The inputs are already gone when the form starts to shrink.
void LoginPopUpContent::hideForm() {
  clearAll();
  _formShown = false;
  bubbleEntrance("popup.login.bubble.account");
  auto& juggler = ScreenJuggler::get();
  addChild(_form);
  // The form stays on the screen while it shrinks and is removed at the end.
  juggler.tween(_form, SLIDE_SECONDS, {.scale = 0}, Ease::expoOut).onComplete([this] {
    _form->removeFromParent();
  });
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    addChild(_buttons[i]);
    juggler.tween(_buttons[i], SLIDE_SECONDS, {.x = ROW_X[i]}, Ease::expoOut);
  }
}

}  // namespace tessilon
