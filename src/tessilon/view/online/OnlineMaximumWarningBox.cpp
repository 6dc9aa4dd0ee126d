/*
 * Shows the limit and the price of one more slot, and sends the refused request on when the player
 * accepts. setUser() and setCanActivate() store their values and call applyTexts(), which writes
 * them into the controls once those exist. The two can therefore come in either order, and before
 * the box has been shown.
 */
#include "tessilon/view/online/OnlineMaximumWarningBox.h"

#include "tessilon/model/UserProxy.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

using platform::mvc::Body;

namespace {
constexpr double TEXT_WIDTH = 460;
constexpr double TEXT_HEIGHT = 90;
constexpr double ICON_X = 40;
constexpr std::uint32_t RED = 0xd0342c;
}  // namespace

OnlineMaximumWarningBox::OnlineMaximumWarningBox() = default;

void OnlineMaximumWarningBox::initialize() {
  const auto& p = *TessilonSprite::bitmapProvider;
  _back = addBackButton("Back", PopUpEvent::ONLINE_BACK_TO_GAME_MODES);
  _powerBar = std::make_shared<PowerBar>();
  addChild(_powerBar);
  _errorIcon = platform::display::Image::make(p.errorIcon());
  _infoIcon = platform::display::Image::make(p.infoIcon());
  for (const auto& icon : {_errorIcon, _infoIcon}) {
    icon->setTouchable(false);
    addChild(icon);
  }
  _warning = addText(TEXT_WIDTH, TEXT_HEIGHT, 32, false, RED);
  _offer = addText(TEXT_WIDTH, TEXT_HEIGHT, 32);
  for (const auto& field : {_warning, _offer}) field->setHAlign(platform::display::HAlign::Left);
  _create = OnlineButton::make("Create game", p.buttonIconWhiteActivateReward());
  // _data is read at the time of the tap, so the event carries the request of the latest
  // setData(). The isEnabled() check keeps an offer the player cannot take from being sent.
  _create->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event& e) {
    e.stopPropagation();
    if (_create->isEnabled()) dispatchPopUpEvent(PopUpEvent::ONLINE_ACTIVATE_GAME_SLOT, _data);
  });
  addChild(_create);
  applyTexts();
}

void OnlineMaximumWarningBox::update() {
  const double w = actualWidth();
  // The bar is centred on a point 71 from the right edge and 44 from the top. With w = 800 and a
  // bar of 120 x 60 it stands at x = 658 + 11 = 669, y = 14.
  const double h = actualHeight();
  // the bar's group of 142 x 88 in the top right corner
  _powerBar->setPosition(w - 142 + (142 - _powerBar->width()) / 2, (88 - _powerBar->height()) / 2);
  // The wider icon sets the column, so both texts start at the same x: icons of 48 and 40 give 40
  // + 48 + 20 = 108. Each icon is centred vertically on its text's line, 50 above or below the
  // middle.
  const double textX = ICON_X + std::max(_errorIcon->width(), _infoIcon->width()) + 20;
  _errorIcon->setPosition(ICON_X, h / 2 - 50 - _errorIcon->height() / 2);
  _warning->setPosition(textX, h / 2 - 50 - TEXT_HEIGHT / 2);
  _infoIcon->setPosition(ICON_X, h / 2 + 50 - _infoIcon->height() / 2);
  _offer->setPosition(textX, h / 2 + 50 - TEXT_HEIGHT / 2);
  _create->setPosition((w - _create->actualWidth()) / 2, h - 20 - _create->actualHeight());
}

void OnlineMaximumWarningBox::setData(Body data) { _data = std::move(data); }

// Copies the numbers instead of keeping the proxy, so a later change of the balance shows only
// after another call.
void OnlineMaximumWarningBox::setUser(const UserProxy& user) {
  _allowed = user.allowedActiveGamesAndChallenges();
  _level = user.level();
  _points = static_cast<std::int32_t>(user.tessilons());
  _hasUser = true;
  applyTexts();
}

// The decision whether the balance suffices is the caller's; here it only switches the button.
void OnlineMaximumWarningBox::setCanActivate(const PowerUpVO& powerUp, bool value) {
  _costs = powerUp.costs;
  _canActivate = value;
  _hasOffer = true;
  applyTexts();
}

void OnlineMaximumWarningBox::applyTexts() {
  // The controls are null before initialize(), so an early call must leave the values in the
  // fields.
  if (!isInitialized()) return;
  // The flags tell values that were supplied from the zeros the fields start with; without them
  // the texts could show a limit or a price of 0.
  if (_hasUser) {
    _warning->setText(Log::format(WARNING_TEXT, {Body(_allowed)}));
    _powerBar->setLevel(_level);
    _powerBar->setPoints(_points);
  }
  if (_hasOffer) {
    _create->setEnabled(_canActivate);
    _create->setAlpha(_canActivate ? 1.0 : 0.5);
    _offer->setText(Log::format(OFFER_TEXT, {Body(formatNumber(_costs))}));
  }
}

}  // namespace tessilon
