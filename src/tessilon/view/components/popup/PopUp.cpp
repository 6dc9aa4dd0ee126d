/*
 * Draws the modal frame and hosts one content at a time, with a busy notice that slides over it.
 * Content, bounds and blend mode may be set before createChildren runs: they are kept in fields
 * and applied at the end of the build. A new content goes through applyData, which sets the title,
 * lays the content out, adds it and clears the notice. The notice is an overlay and a group, moved
 * by tweens on the shared ScreenJuggler; running ones are stopped before others start. The content
 * getters build on demand and keep the instance.
 */
#include "tessilon/view/components/popup/PopUp.h"

#include <algorithm>
#include <numbers>

#include "platform/display/Event.h"
#include "platform/tween/Ease.h"
#include "tessilon/view/components/popup/AboutPopUpContent.h"
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"
#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"
#include "tessilon/view/components/popup/GameEndPopUpContent.h"
#include "tessilon/view/components/popup/HighscorePopUpContent.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/components/popup/UpdatesPopUpContent.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/messages/MessagesPopUpContent.h"
#include "tessilon/view/online/OnlinePopupContent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::BlendMode;
using platform::display::HAlign;
using platform::display::Image;
using platform::display::TextField;
using platform::display::VAlign;
namespace Ease = platform::tween::Ease;

PopUp::PopUp() : TessilonSprite("PopUp") {}

// The tweens live in the shared juggler, not in the frame, so they are taken out here. The parts
// are null when createChildren never ran, hence the checks.
PopUp::~PopUp() {
  auto& juggler = ScreenJuggler::get();
  if (_busyOverlay) juggler.removeTweens(_busyOverlay.get());
  if (_busyGroup) juggler.removeTweens(_busyGroup.get());
  if (_spinner) juggler.removeTweens(_spinner.get());
}

void PopUp::createChildren() {
  TessilonSprite::createChildren();
  const auto& p = *bitmapProvider;
  _background =
      std::make_shared<platform::display::Scale9Image>(p.popUpBackground(), Rectangle{19, 88, 198, 51});
  _background->setTouchable(false);
  addChild(_background);

  _closeButton = std::make_shared<ExtendedButton>(p.popUpCloseButtonSkin());
  _closeButton->setScaleWhenDown(0.8);
  // The frame does not close itself: it swallows the button's event and dispatches POPUP_CLOSE in
  // its own name for a listener to act on.
  _closeListener = _closeButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    dispatchEventWith(TessilonEvent::POPUP_CLOSE);
  });
  addChild(_closeButton);

  _title = std::make_shared<TextField>(800, 52, "", p.getSizedFont(48), 48, 0xffffff);
  _title->setHAlign(HAlign::Left);
  _title->setVAlign(VAlign::Top);
  _title->setAutoScale(true);
  _title->setPosition(27, 22);
  _title->setTouchable(false);
  addChild(_title);

  // made once, only added and removed afterwards
  _busyOverlay = Image::make(p.getColoredPixel("000000_20"));
  // Starts invisible, so that the first show fades it in from 0.
  _busyOverlay->setAlpha(0);
  _busyGroup = std::make_shared<platform::display::Sprite>();
  // Touches on the notice pass through the group; the overlay beneath stays touchable and takes
  // them.
  _busyGroup->setTouchable(false);
  _busyBackground = Image::make(p.busyBackground());
  _busyGroup->addChild(_busyBackground);
  _spinner = Image::make(p.loadingAnimation());
  // The pivot makes the image turn about its point (34, 34), and the position below places that
  // point in the group.
  _spinner->setPivotX(34);
  _spinner->setPivotY(34);
  _spinner->setPosition(52, 49);
  _busyGroup->addChild(_spinner);
  _busyText = std::make_shared<TextField>(490, 36, "", p.getGreenFont(32), 32, 0xffffff);
  _busyText->setAutoScale(true);
  _busyText->setHAlign(HAlign::Left);
  _busyText->setVAlign(VAlign::Top);
  _busyText->setPosition(95, 31);
  _busyGroup->addChild(_busyText);

  // Has to be set before the calls below: updateLayout and hideBusyMessage return early while it
  // is false, and the parts would stay unplaced.
  initialized = true;
  setBackgroundBlendMode(_blendMode);
  updateLayout(_bounds);
  applyData();
}

// Runs at the end of the build and on each later change of content. The busy notice belongs to the
// previous content, so it goes at once, without animation.
void PopUp::applyData() {
  if (!_content) return;
  _title->setText(_content->title());
  _content->updateLayout(_contentBounds);
  addChild(_content->displayObject());
  hideBusyMessage(false);
}

// Setting the content already shown does nothing, so it is neither laid out again nor is its busy
// notice cleared. Before the build the content is only stored, and createChildren applies it.
void PopUp::setContent(std::shared_ptr<IPopUpContent> content) {
  if (content == _content) return;
  if (_content) _content->displayObject()->removeFromParent();
  _content = std::move(content);
  if (initialized) applyData();
}

// "none" turns blending off and every other string means normal blending. The mode is kept so that
// createChildren can apply it to a background built later.
void PopUp::setBackgroundBlendMode(const std::string& mode) {
  _blendMode = mode;
  if (_background) _background->setBlendMode(mode == "none" ? BlendMode::None : BlendMode::Normal);
}

void PopUp::setCloseButtonEnabled(bool value) {
  if (_closeButton) _closeButton->setEnabled(value);
}

// Leaves the spinner alone: show and hide stop its tween themselves. The parts must exist, so
// callers check initialized first.
void PopUp::stopBusyTweens() {
  auto& juggler = ScreenJuggler::get();
  juggler.removeTweens(_busyOverlay.get());
  juggler.removeTweens(_busyGroup.get());
}

void PopUp::showBusyMessage(const std::string& text) {
  if (!initialized) return;
  _busyText->setText(text);
  // A notice already up only changes its text. The overlay jumps to full alpha and the group is
  // not sent back to the edge to slide in again.
  if (_busyShown) {
    _busyOverlay->setAlpha(1);
    return;
  }
  stopBusyTweens();
  auto& juggler = ScreenJuggler::get();
  // Overlay first, then group: added in this order after the content, they lie above it, with the
  // text over the overlay.
  addChild(_busyOverlay);
  juggler.tween(_busyOverlay, BUSY_FADE_SECONDS, {.alpha = 1}, Ease::linear);
  // Starts just below the frame's bottom edge and slides up to its resting place.
  _busyGroup->setY(_bounds.height);
  addChild(_busyGroup);
  juggler.tween(_busyGroup, BUSY_SLIDE_SECONDS, {.y = busyRestingY()}, Ease::easeOut);
  // stopBusyTweens does not cover the spinner, so an older turn is removed here before the new one
  // starts from angle 0.
  juggler.removeTweens(_spinner.get());
  _spinner->setRotation(0);
  juggler.tween(_spinner, SPINNER_SECONDS, {.rotation = std::numbers::pi}, Ease::linear).repeatCount(0);
  _busyShown = true;
}

// With a content area at y 102 and 506 high, the notice rests at 102 + (506 - 96) / 2 = 307.
double PopUp::busyRestingY() const { return _contentBounds.y + (_contentBounds.height - BUSY_HEIGHT) / 2; }

// An animated hide lets the parts leave by tween, and their callbacks take them off the stage. A
// hide without animation, or one that meets a hide still running, removes them at once.
void PopUp::hideBusyMessage(bool animated) {
  if (!initialized) return;
  // A hide still running has its tweens stopped below: finish it, or the overlay stays
  // over the content and takes every later touch.
  const bool hiding = !_busyShown && (_busyOverlay->parent() || _busyGroup->parent());
  stopBusyTweens();
  if (!_busyShown && !hiding) return;
  if (animated && _busyShown) {
    auto& juggler = ScreenJuggler::get();
    // The callbacks hold their own pointers to the parts and do not use the frame.
    juggler.tween(_busyOverlay, BUSY_FADE_SECONDS, {.alpha = 0}, Ease::linear)
        .onComplete([overlay = _busyOverlay] { overlay->removeFromParent(); });
    // tweens of the group, so that a new show or hide stops them all
    auto slideOut = [group = _busyGroup, bottom = _bounds.height](double delay) {
      ScreenJuggler::get()
          .tween(group, BUSY_SLIDE_SECONDS, {.y = bottom}, Ease::easeIn)
          .delay(delay)
          .onComplete([group] { group->removeFromParent(); });
    };
    // An answer that comes while the notice still rises (a near server) would show it
    // only half above the window's edge: it rises all the way and is read first.
    const double restingY = busyRestingY();
    // Half a pixel of tolerance counts a notice that has all but arrived as resting.
    if (_busyGroup->y() > restingY + 0.5) {
      // The share of the way still to go shortens the rise. In a frame 640 high with the rest at
      // 307, a notice caught at 473.5 has 166.5 / 333 = 0.5 left and takes 0.2 of the 0.4 seconds.
      // The max keeps the divisor at 1 or more in a very low frame.
      const double rest = (_busyGroup->y() - restingY) / std::max(1.0, _bounds.height - restingY);
      juggler.tween(_busyGroup, BUSY_SLIDE_SECONDS * std::min(1.0, rest), {.y = restingY}, Ease::easeOut)
          .onComplete([slideOut] { slideOut(BUSY_READ_SECONDS); });
    } else {
      slideOut(0);
    }
  } else {
    _busyOverlay->setAlpha(0);
    _busyOverlay->removeFromParent();
    _busyGroup->removeFromParent();
  }
  ScreenJuggler::get().removeTweens(_spinner.get());
  _spinner->setRotation(0);
  // False as soon as the hide starts, while the parts may still be sliding out; that is why the
  // check at the top looks at their parents.
  _busyShown = false;
}

// The bounds are stored even before the build, which calls this again with them. The content area
// is computed from the size alone, so it is relative to the frame.
void PopUp::updateLayout(const Rectangle& area) {
  _bounds = area;
  platform::display::Sprite::setPosition(area.x, area.y);
  _contentBounds = IPopUp::contentArea(area.width, area.height);
  if (!initialized) return;
  _background->setWidth(area.width);
  _background->setHeight(area.height);
  _closeButton->setPosition(area.width - CLOSE_RIGHT, 7);
  // The overlay reaches 18 beyond the content area on each side: an area at (30, 102) of 900 x 506
  // gives an overlay at (12, 84) of 936 x 542.
  _busyOverlay->setPosition(_contentBounds.x - BUSY_GROW, _contentBounds.y - BUSY_GROW);
  _busyOverlay->setWidth(_contentBounds.width + 2 * BUSY_GROW);
  _busyOverlay->setHeight(_contentBounds.height + 2 * BUSY_GROW);
  _busyGroup->setX(_contentBounds.x + (_contentBounds.width - BUSY_WIDTH) / 2);
  if (_content) _content->updateLayout(_contentBounds);
}

// This getter and those below return the same instance on every call, so a content keeps its state
// between showings, and setContent can recognise it by its pointer.
std::shared_ptr<IGameEndPopUpContent> PopUp::gameEndContent() {
  if (!_gameEndContent) _gameEndContent = std::make_shared<GameEndPopUpContent>();
  return _gameEndContent;
}

std::shared_ptr<AchievementsPopUpContent> PopUp::achievementsContent() {
  if (!_achievementsContent) _achievementsContent = std::make_shared<AchievementsPopUpContent>();
  return _achievementsContent;
}

std::shared_ptr<CreateNewGamePopUpContent> PopUp::createNewGameContent() {
  if (!_createNewGameContent) _createNewGameContent = std::make_shared<CreateNewGamePopUpContent>();
  return _createNewGameContent;
}

std::shared_ptr<PowerUpsPopUpContent> PopUp::powerUpsContent() {
  if (!_powerUpsContent) _powerUpsContent = std::make_shared<PowerUpsPopUpContent>();
  return _powerUpsContent;
}

std::shared_ptr<MessagesPopUpContent> PopUp::messagesContent() {
  if (!_messagesContent) _messagesContent = std::make_shared<MessagesPopUpContent>();
  return _messagesContent;
}

std::shared_ptr<HighscorePopUpContent> PopUp::highscoreContent() {
  if (!_highscoreContent) _highscoreContent = std::make_shared<HighscorePopUpContent>();
  return _highscoreContent;
}

std::shared_ptr<OnlinePopupContent> PopUp::onlineContent() {
  if (!_onlineContent) _onlineContent = std::make_shared<OnlinePopupContent>();
  return _onlineContent;
}

std::shared_ptr<AboutPopUpContent> PopUp::aboutContent() {
  if (!_aboutContent) _aboutContent = std::make_shared<AboutPopUpContent>();
  return _aboutContent;
}

std::shared_ptr<UpdatesPopUpContent> PopUp::updatesContent() {
  if (!_updatesContent) _updatesContent = std::make_shared<UpdatesPopUpContent>();
  return _updatesContent;
}

// Keeping the instance also keeps what was typed into the login form when the screen is opened
// again.
std::shared_ptr<LoginPopUpContent> PopUp::loginContent() {
  if (!_loginContent) _loginContent = std::make_shared<LoginPopUpContent>();
  return _loginContent;
}

}  // namespace tessilon
