/*
 * Builds the whole game screen and controls what lies on top of what. The board, bars, rack and
 * buttons sit in _baseLayer, which is the content of _drawer; the effect and drag layers lie above
 * it, and the tutorial and popup layers join when needed. initialize() must run before most
 * setters have an effect, and it ends with a first layout. Code that brings a layer forward calls
 * raiseOverlays() afterwards, so effects and dragged objects stay on top. While a popup covers the
 * screen completely, the drawer is taken off the stage.
 */
#include "tessilon/view/views/Tessilon.h"

#include <utility>

#include "platform/tween/Ease.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/PopUp.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::BlendMode;
using platform::display::DisplayObjectPtr;
using platform::display::Event;
using platform::display::Rectangle;
namespace Ease = platform::tween::Ease;

Tessilon::Tessilon() : TessilonSprite("Tessilon") {}

Tessilon::~Tessilon() {
  // The juggler is shared beyond this screen, so a popup fade still running is removed here.
  if (_popUpLayer) ScreenJuggler::get().removeTweens(_popUpLayer.get());
}

void Tessilon::initialize() {
  // A second call would build and add all the layers again.
  if (_initialized) return;
  _initialized = true;
  const auto& p = *bitmapProvider;

  _baseLayer = platform::ui::LayoutGroup::make();
  _background = platform::display::Image::make(p.getColoredPixel("f3f3f3"));
  _background->setBlendMode(BlendMode::None);
  _background->setTouchable(false);
  _background->setWidth(WIDTH);
  _background->setHeight(HEIGHT);
  _boardBackground =
      std::make_shared<platform::display::Scale9Image>(p.background(), Rectangle{12, 12, 76, 64});
  _boardBackground->setBlendMode(BlendMode::None);
  _boardBackground->setTouchable(false);
  _board = std::make_shared<Board>();
  _gameActionBar = std::make_shared<GameActionBar>();
  _scoreBar = std::make_shared<ScoreBar>();
  _store = std::make_shared<Store>();

  _menuButton = std::make_shared<ExtendedButton>(p.mainMenuButtonSkin(), getString("button.action.menu"));
  _menuButton->setTextBounds({0, 67, 125, 31});
  _menuButton->setFontName(p.getSizedFont(28));
  _menuButton->setFontSize(28);
  _menuButton->setFontBold(true);
  _menuButton->setFontColor(0xC0DAA5);
  // _drawer does not exist yet at this point; the listener reads it when the button is triggered.
  _menuButton->addEventListener(Event::TRIGGERED, [this](Event& e) {
    e.stopPropagation();
    _drawer->toggleLeftDrawer();
  });

  _accountButton = std::make_shared<ExtendedButton>(p.loginButton(), getString("button.account.login"));
  _accountButton->setTextBounds({55, 3, 102, 42});
  _accountButton->setFontName(p.getSizedFont(24));
  _accountButton->setFontSize(24);
  _accountButton->setFontColor(0xFFFFFF);
  _accountButton->addEventListener(Event::TRIGGERED, [this](Event& e) {
    e.stopPropagation();
    dispatchEventWith(TessilonEvent::LOGIN_LOGOUT_CLICKED);
  });

  // The list order is the drawing order, back to front, so the backgrounds must stay at the head.
  for (const DisplayObjectPtr& child :
       {DisplayObjectPtr(_background), DisplayObjectPtr(_boardBackground), DisplayObjectPtr(_board),
        DisplayObjectPtr(_gameActionBar), DisplayObjectPtr(_scoreBar), DisplayObjectPtr(_store),
        DisplayObjectPtr(_menuButton), DisplayObjectPtr(_accountButton)}) {
    _baseLayer->addChild(child);
  }

  _generalActionBar = std::make_shared<GeneralActionBar>();
  // Built here but not added; setSkipButtonVisible puts it on the base layer.
  _skipButton =
      std::make_shared<ExtendedButton>(p.quickSkipButtonSkin(), getString("button.board.fastforward"));
  _skipButton->setTextBounds({6, 4, 370, 52});
  _skipButton->setFontName(p.getGreenFont(32));
  _skipButton->setFontSize(32);
  _skipButton->setFontColor(0xFFFFFF);
  _skipButton->setPosition(249, 60);
  _skipButton->addEventListener(Event::TRIGGERED, [this](Event& e) {
    e.stopPropagation();
    dispatchEventWith(TessilonEvent::FAST_FORWARD_CLICKED);
  });

  _drawer = platform::ui::DrawerContainer::make(ScreenJuggler::shared());
  _drawer->setContent(_baseLayer);
  _drawer->setLeftDrawer(_generalActionBar);
  addChild(_drawer);

  // the overlay keeps itself untouchable except while it shows a prompt
  if (!_effectLayerView) _effectLayerView = IEffectLayer::create();
  _effectLayer = _effectLayerView->displayObject();
  addChild(_effectLayer);
  _dragLayer = std::make_shared<DragLayer>();
  addChild(_dragLayer);

  if (!_popUp) _popUp = std::make_shared<PopUp>();
  // Stays off the stage until showPopUp adds it.
  _popUpLayer = std::make_shared<platform::display::Sprite>();
  _popUpBackground = platform::display::Image::make(p.getColoredPixel("cccccc"));
  _popUpBackground->setWidth(WIDTH);
  _popUpBackground->setHeight(HEIGHT);
  // the backdrop takes every touch the frame leaves, so nothing reaches the game below
  _popUpLayer->addChild(_popUpBackground);
  if (_popUp) _popUpLayer->addChild(_popUp->displayObject());

  // Gives the parts their first positions, so it has to come after all of them are built.
  updateLayout({0, 0, WIDTH, HEIGHT});
}

// The rack's column takes the left edge and the action bar's column the right; the score bar and
// board share the width between them. Extra width therefore goes to the middle.
void Tessilon::updateLayout(const Rectangle& size) {
  const double w = size.width, h = size.height;
  _bounds = {0, 0, w, h};
  if (!_initialized) return;
  const double rack = Store::WIDTH, column = GameActionBar::WIDTH;
  _background->setWidth(w);
  _background->setHeight(h);
  _store->updateLayout({0, RACK_TOP, rack, h - RACK_TOP});
  _scoreBar->updateLayout({rack, 0, w - rack - column, TOP_STRIP});
  _accountButton->setPosition(w - column, 0);
  _gameActionBar->updateLayout({w - column, TOP_STRIP, column, h - TOP_STRIP});
  _boardBackground->setPosition(rack, TOP_STRIP);
  _boardBackground->setWidth(w - rack - column);
  _boardBackground->setHeight(h - TOP_STRIP);
  _board->updateLayout({rack, TOP_STRIP, w - rack - column, h - TOP_STRIP});
  _drawer->setSize(w, h);
  _generalActionBar->setScrollerHeight(h);
  if (_effectLayerView) _effectLayerView->updateLayout({0, 0, w, h});
  _popUpBackground->setWidth(w);
  _popUpBackground->setHeight(h);
  // The popup keeps its design size and is centred, while its backdrop covers the full area. On a
  // screen 100 wider than WIDTH it starts at x 50.
  if (_popUp) _popUp->updateLayout({(w - WIDTH) / 2, (h - HEIGHT) / 2, WIDTH, HEIGHT});
  if (_tutorialLayer) _tutorialLayer->updateLayout({0, 0, w, h});
}

std::shared_ptr<ITutorialLayer> Tessilon::tutorialLayer() {
  if (!_tutorialLayer) {
    _tutorialLayer = std::make_shared<TutorialLayer>();
    // A layer made after the last updateLayout has missed it, so it takes the saved bounds here.
    // It is not on the stage yet.
    _tutorialLayer->updateLayout(_bounds);
  }
  return _tutorialLayer;
}

void Tessilon::setTutorialLayerVisible(bool value) {
  if (value) {
    (void)tutorialLayer();
    if (_tutorialLayer->parent() == this) {
      bringToFront(_tutorialLayer.get());
    } else {
      addChild(_tutorialLayer);
    }
    raiseOverlays();
    return;
  }
  if (!_tutorialLayer || _tutorialLayer->parent() != this) return;
  // The member is cleared first, so a later tutorialLayer() makes a fresh layer; the local pointer
  // keeps this one alive through dispose().
  const auto leaving = std::exchange(_tutorialLayer, nullptr);
  leaving->removeFromParent();
  leaving->dispose();
  raiseOverlays();
}

// Dims and blocks the drawer with all it contains. The layers beside it, such as effects and
// popups, are not touched.
void Tessilon::setModal(bool value) {
  if (!_drawer) return;
  _drawer->setTouchable(!value);
  _drawer->setAlpha(value ? MODAL_ALPHA : 1.0);
}

void Tessilon::setSkipButtonVisible(bool value) {
  // The base layer is made before the button in initialize(), so this check covers both.
  if (!_skipButton) return;
  if (value) {
    _baseLayer->addChild(_skipButton);
  } else {
    _skipButton->removeFromParent();
  }
}

void Tessilon::setLoginButtonEnabled(bool value) {
  if (_accountButton) _accountButton->setEnabled(value);
}

void Tessilon::setMenuButtonEnabled(bool value) {
  if (_menuButton) _menuButton->setEnabled(value);
}

void Tessilon::hideMenu() {
  if (_drawer) _drawer->closeLeftDrawer(0);
}

void Tessilon::setNumberOfMessages(std::int32_t count) {
  _numberOfMessages = count;
  if (!_baseLayer) return;
  // Zero or less takes the icon away but keeps the object for the next message.
  if (count > 0) {
    if (!_messagesIcon) {
      _messagesIcon = std::make_shared<MessageIcon>();
      _messagesIcon->setPosition(97, 22);
    }
    if (_messagesIcon->parent() != _baseLayer.get()) _baseLayer->addChild(_messagesIcon);
    _messagesIcon->setNumberOfMessages(count);
    auto& juggler = ScreenJuggler::get();
    juggler.removeTweens(_messagesIcon.get());
    // An interrupted pulse may have left the icon enlarged; without this the next one would start
    // from that size.
    _messagesIcon->setScale(1);
    juggler.tween(_messagesIcon, 0.5, {.scale = 1.2}).repeatCount(2).reverse();
  } else if (_messagesIcon) {
    _messagesIcon->removeFromParent();
  }
}

void Tessilon::setAccountState(bool loggedIn) {
  if (!_accountButton) return;
  const auto texture = loggedIn ? bitmapProvider->logoutButton() : bitmapProvider->loginButton();
  // Both states get the new picture, or the button would change back to the other one while
  // pressed.
  _accountButton->setUpState(texture);
  _accountButton->setDownState(texture);
  _accountButton->setText(getString(loggedIn ? "button.account.logout" : "button.account.login"));
}

void Tessilon::bringToFront(const platform::display::DisplayObject* child) {
  // Does nothing for null or for a child of another parent, so callers can pass layers that may be
  // off the stage.
  if (child && child->parent() == this) setChildIndex(child, numChildren() - 1);
}

// The drag layer is raised last and so ends above the effects.
void Tessilon::raiseOverlays() {
  bringToFront(_effectLayer.get());
  bringToFront(_dragLayer.get());
}

// None draws without blending and suits a popup at full alpha; a fade needs Normal, or the game
// would not show through.
void Tessilon::setPopUpBlending(BlendMode mode) {
  if (_popUp) _popUp->setBackgroundBlendMode(mode == BlendMode::None ? "none" : "normal");
  _popUpBackground->setBlendMode(mode);
}

// Swaps the content, prepares it and then brings up the layer. POPUP_SHOW goes out at once, while
// the fade may still be running.
void Tessilon::showPopUp(const std::shared_ptr<IPopUpContent>& content) {
  if (!_popUpLayer) return;
  auto& juggler = ScreenJuggler::get();
  // Also stops a fade-out in progress, whose end would otherwise take the layer off the stage
  // again.
  juggler.removeTweens(_popUpLayer.get());
  if (_popUp) {
    // Showing the same content again must not clean it up, so it is compared first.
    if (const auto old = _popUp->content(); old && old != content) old->cleanUpOnClose();
    _popUp->setContent(content);
  }
  if (content) content->prepareBeforeShow();
  // A layer still on the stage, even one caught while fading out, goes straight to full alpha
  // without a new fade.
  if (_popUpLayer->parent() == this) {
    _popUpLayer->setAlpha(1);
    bringToFront(_popUpLayer.get());
  } else {
    _popUpLayer->setAlpha(0);
    addChild(_popUpLayer);
    setPopUpBlending(BlendMode::Normal);
    std::weak_ptr<platform::display::DisplayObject> self = ptr();
    juggler.tween(_popUpLayer, POPUP_FADE_SECONDS, {.alpha = 1}, Ease::sineOut).onComplete([this, self] {
      // The callback uses this, so it first makes sure through the weak pointer that the screen
      // still exists.
      if (!self.lock()) return;
      setPopUpBlending(BlendMode::None);
      // fully covered: the game screen is neither drawn nor hit
      _drawer->removeFromParent();
    });
  }
  raiseOverlays();
  dispatchEventWith(TessilonEvent::POPUP_SHOW);
}

// Cleans up the content and starts the fade-out. POPUP_HIDE is sent even when no popup was on the
// stage, and it does not wait for the fade to end.
void Tessilon::hidePopUp() {
  if (!_popUpLayer) {
    dispatchEventWith(TessilonEvent::POPUP_HIDE);
    return;
  }
  auto& juggler = ScreenJuggler::get();
  juggler.removeTweens(_popUpLayer.get());
  if (_popUp) {
    if (const auto content = _popUp->content()) content->cleanUpOnClose();
  }
  if (_popUpLayer->parent() == this) {
    if (_popUp) _popUp->hideBusyMessage(false);
    // The drawer is missing if the fade-in had finished. It returns at index 0, below all other
    // layers, before the popup turns transparent and uncovers it.
    if (_drawer->parent() != this) addChildAt(_drawer, 0);
    setPopUpBlending(BlendMode::Normal);
    std::weak_ptr<platform::display::DisplayObject> self = ptr();
    juggler.tween(_popUpLayer, POPUP_FADE_SECONDS, {.alpha = 0}, Ease::sineIn).onComplete([this, self] {
      // The layer leaves the stage when the fade is done, since until then it is still drawn over
      // the game.
      if (self.lock()) _popUpLayer->removeFromParent();
    });
  }
  dispatchEventWith(TessilonEvent::POPUP_HIDE);
}

}  // namespace tessilon
