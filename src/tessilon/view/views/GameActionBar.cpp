/*
 * Builds the action buttons once, in createChildren, and turns their presses into named events
 * dispatched from the bar itself, so a listener need not know the buttons. The enable setters
 * store a flag and touch the button only if it exists, so they may run before the children are
 * built; createChildren applies the stored flags near its end. place() derives the positions from
 * the last rectangle given to updateLayout and moves children only once initialized is set. Two
 * groups share the space, the five-button container and the CHAT, LOBBY, REFRESH trio with its
 * waiting text, and setRefreshButtonVisible swaps them.
 */
#include "tessilon/view/views/GameActionBar.h"

#include <algorithm>

#include "platform/display/Scale3Image.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::display::Event;

GameActionBar::GameActionBar() : TessilonSprite("GameActionBar") {}

GameActionBar::~GameActionBar() {
  // The callout is not a child of this bar, and the two buttons in it have listeners that capture
  // this, so it is closed before the bar goes.
  if (_callout) _callout->close();
}

// The listener keeps the event pointer, not a copy of the text, so the name must outlive the
// button; the callers here pass TessilonEvent constants. The button gets no parent here.
std::shared_ptr<ActionButton> GameActionBar::makeButton(const platform::display::TexturePtr& icon,
                                                        const std::string& text, const char* event,
                                                        double fontSize, double iconWidth) {
  auto button = std::make_shared<ActionButton>(
      bitmapProvider->actionButtonSkin(), bitmapProvider->getSizedFont(20), icon, text, fontSize, iconWidth);
  button->addEventListener(Event::TRIGGERED, [this, event](Event& e) {
    // Stops the button's own TRIGGERED from bubbling on, so that the bar's named event is what
    // listeners further up receive.
    e.stopPropagation();
    dispatchEventWith(event);
  });
  return button;
}

void GameActionBar::createChildren() {
  TessilonSprite::createChildren();
  const auto& p = *bitmapProvider;
  _pass = makeButton(p.buttonIconColorPass(), getString("button.action.pass"), TessilonEvent::PASS_CLICKED);
  _fold = makeButton(p.buttonIconColorFold(), getString("button.action.fold"), TessilonEvent::FOLD_CLICKED);
  _undo = makeButton(p.buttonIconColorUndo(), getString("button.action.undo"), TessilonEvent::UNDO_CLICKED);
  _hint = makeButton(p.buttonIconColorHint(), getString("button.action.hint"), TessilonEvent::HINT_CLICKED);
  _change =
      makeButton(p.buttonIconColorChange(), getString("button.action.change"), TessilonEvent::CHANGE_CLICKED);
  _powerUps = makeButton(p.buttonIconColorRewards(), getString("button.action.powerups"),
                         TessilonEvent::REMAINING_COINS_CLICKED, 22);
  _refresh = makeButton(p.buttonIconColorOnlineRefresh(), "REFRESH", TessilonEvent::REFRESH_CLICKED);
  _lobby = makeButton(p.getGameTypeIcon(GameType::ONLINE), "LOBBY", TessilonEvent::LOBBY_CLICKED, 24, 60);
  _chat = makeButton(p.buttonIconColorChat(), "CHAT", TessilonEvent::CHAT_CLICKED);
  _waitingText =
      std::make_shared<platform::display::TextField>(WIDTH - 8, 120, "", p.getGreenFont(18), 18, 0xFFFFFF);
  _waitingText->setHAlign(platform::display::HAlign::Center);
  _waitingText->setVAlign(platform::display::VAlign::Top);
  _waitingText->setWordWrap(true);
  _waitingText->setAutoScale(true);
  _waitingText->setTouchable(false);

  _container = std::make_shared<platform::display::Sprite>();
  // PASS and FOLD share the top slot: one of them is a child of the container at a time, the other
  // is held only by its member. setFoldButtonVisible relies on this.
  _container->addChild(_foldButtonVisible ? _fold : _pass);
  for (const auto& button : {_undo, _hint, _change, _powerUps}) _container->addChild(button);
  // The white font, bold, on the green face right of the icon, where the green font could
  // not be read; a count too wide for the strip shrinks.
  _changesText = std::make_shared<platform::display::TextField>(CHANGES_WIDTH, 24, "3x", p.getSizedFont(18),
                                                                18, 0xFFFFFF, true);
  _changesText->setHAlign(platform::display::HAlign::Center);
  _changesText->setAutoScale(true);
  _changesText->setTouchable(false);
  // Added after the CHANGE button so that the count is drawn over its face. It is left out while
  // the star shows, as in setChangeStarVisible.
  if (!_changeStarVisible) _container->addChild(_changesText);
  addChild(_container);

  // the two hint choices; the callout that shows them is made on each HINT press
  _calloutTessilons = std::make_shared<ActionButton>(p.actionButtonSkin(), p.getSizedFont(20),
                                                     p.buttonIconColorHintTessilons(),
                                                     getString("button.action.hint.tessilons"));
  _calloutPoints =
      std::make_shared<ActionButton>(p.actionButtonSkin(), p.getSizedFont(20), p.buttonIconColorHintPoints(),
                                     getString("button.action.hint.points"));
  // The two choices sit side by side: the second starts at 102 + 10 = 112.
  _calloutPoints->setX(ACTION_BUTTON_SIZE + MIN_GAP);
  for (auto [button, name] : {std::pair{_calloutTessilons, TessilonEvent::HINT_TESSILONS_CLICKED},
                              std::pair{_calloutPoints, TessilonEvent::HINT_POINTS_CLICKED}}) {
    // clang before 16 cannot capture a structured binding: copied by an init-capture
    button->addEventListener(Event::TRIGGERED, [this, event = name](Event& e) {
      e.stopPropagation();
      // The callout closes before the event goes out, so a listener that calls showHintCallout
      // again starts from a closed one.
      if (_callout) _callout->close();
      dispatchEventWith(event);
    });
  }
  _calloutContent = std::make_shared<platform::display::Sprite>();
  _calloutContent->addChild(_calloutTessilons);
  _calloutContent->addChild(_calloutPoints);

  const auto calloutBackground = p.calloutBackground();
  // The factory is a static of Callout, so it also serves callouts made elsewhere through it. It
  // captures the texture by value and not this, which keeps it usable after the bar is gone.
  platform::ui::Callout::calloutFactory = [calloutBackground] {
    auto callout = platform::ui::Callout::make();
    if (calloutBackground) {
      callout->setBackgroundSkin(std::make_shared<platform::display::Scale3Image>(
          calloutBackground, 18, 8, platform::display::Scale3Image::Direction::Horizontal));
    }
    callout->setPadding(20, 56, 20, 26);
    return callout;
  };

  // Catches up with setters called before the buttons existed; those could only store their flag.
  _pass->setEnabled(_passEnabled);
  _fold->setEnabled(_foldEnabled);
  _undo->setEnabled(_undoEnabled);
  _hint->setEnabled(_hintEnabled);
  _change->setEnabled(_changeEnabled);
  _powerUps->setEnabled(_powerUpsEnabled);
  // Must be set before place(), which otherwise returns after moving the bar itself and leaves the
  // children where they are.
  initialized = true;
  place();
}

void GameActionBar::setPassEnabled(bool value) {
  _passEnabled = value;
  if (_pass) _pass->setEnabled(value);
}
void GameActionBar::setFoldEnabled(bool value) {
  _foldEnabled = value;
  if (_fold) _fold->setEnabled(value);
}
void GameActionBar::setUndoEnabled(bool value) {
  _undoEnabled = value;
  if (_undo) _undo->setEnabled(value);
}
void GameActionBar::setHintEnabled(bool value) {
  _hintEnabled = value;
  if (_hint) _hint->setEnabled(value);
}
void GameActionBar::setChangeEnabled(bool value) {
  _changeEnabled = value;
  if (_change) _change->setEnabled(value);
}
void GameActionBar::setPowerUpsEnabled(bool value) {
  _powerUpsEnabled = value;
  if (_powerUps) _powerUps->setEnabled(value);
}

void GameActionBar::setUndoStarVisible(bool value) {
  if (_undo) _undo->setStarOverlayVsisible(value);
}

// Star and count exclude each other on the CHANGE button: showing one takes the other off.
void GameActionBar::setChangeStarVisible(bool value) {
  _changeStarVisible = value;
  if (!_change) return;
  _change->setStarOverlayVsisible(value);
  if (value) {
    _changesText->removeFromParent();
  } else {
    _container->addChild(_changesText);
  }
}

void GameActionBar::setFoldButtonVisible(bool value) {
  _foldButtonVisible = value;
  if (!_container) return;
  const auto& shown = value ? _fold : _pass;
  const auto& hidden = value ? _pass : _fold;
  // Already showing the wanted button, so there is nothing to swap and the child order stays as it
  // is.
  if (shown->parent() == _container.get()) return;
  hidden->removeFromParent();
  // Index 0 puts the button back in the place it has after createChildren, below the count in
  // drawing order.
  _container->addChildAt(shown, 0);
}

void GameActionBar::setAvailableChanges(std::int32_t value) {
  if (_changesText) _changesText->setText(std::to_string(value) + "x");
}

// Does nothing until the HINT button is on a stage, since the callout is anchored to it. Only the
// first choice can be disabled here; the points choice is left alone.
void GameActionBar::showHintCallout(bool tessilonsEnabled) {
  if (!_hint || !_hint->stage()) return;
  _calloutTessilons->setEnabled(tessilonsEnabled);
  if (_callout) _callout->close();
  // The same content sprite serves each callout, so it is detached from the old one before the new
  // one takes it.
  _calloutContent->removeFromParent();
  _callout =
      platform::ui::Callout::show(_calloutContent, *_hint, platform::ui::Callout::Direction::Left, true);
}

void GameActionBar::setRefreshButtonVisible(bool value) {
  // Ignored before the children exist and when nothing changes, so the trio is not added or
  // removed twice.
  if (!initialized || value == _refreshShown) return;
  _refreshShown = value;
  if (value) {
    for (const auto& button : {_chat, _lobby, _refresh}) addChild(button);
    addChild(_waitingText);
    // Hiding the container takes its buttons off in one step and leaves their enabled states and
    // the PASS or FOLD choice untouched.
    _container->setVisible(false);
  } else {
    for (const auto& button : {_chat, _lobby, _refresh}) button->removeFromParent();
    _waitingText->removeFromParent();
    _container->setVisible(true);
  }
}

void GameActionBar::setWaitingText(const std::string& text) {
  if (_waitingText) _waitingText->setText(text);
}

void GameActionBar::setRefreshButtonEnabled(bool value) {
  if (_refresh) _refresh->setEnabled(value);
}

void GameActionBar::updateLayout(const platform::display::Rectangle& area) {
  _bounds = area;
  place();
}

// Children are placed relative to the bar, so only the first call uses the x and y of the bounds.
void GameActionBar::place() {
  setPosition(_bounds.x, _bounds.y);
  if (!initialized) return;
  const double s = ACTION_BUTTON_SIZE;
  const double w = _bounds.width, h = _bounds.height;
  const double padding = (w - s) / 2;
  // Spreads five buttons over the height, with the side padding also kept above and below, but
  // never closer than MIN_GAP. At 160 by 594 the padding is 29 and (594 - 58 - 510) / 4 = 6.5, so
  // 10 is used; at height 800 it is 232 / 4 = 58.
  _gap = std::max((h - 2 * padding - 5 * s) / 4, MIN_GAP);
  const double step = s + _gap;
  _pass->setPosition(0, 0);
  _fold->setPosition(0, 0);
  _undo->setPosition(0, step);
  _hint->setPosition(0, 2 * step);
  _change->setPosition(0, 3 * step);
  _powerUps->setPosition(0, 4 * step);
  // Centres the count vertically on the icon of the fourth button, whose top is at 3 * step.
  _changesText->setPosition(CHANGES_X, 3 * step + ActionButton::ICON_CENTER_Y - _changesText->height() / 2);
  // Centres the column with the gap really used: at height 594 it starts at (594 - 510 - 40) / 2 =
  // 22.
  _container->setPosition(padding, (h - 5 * s - 4 * _gap) / 2);
  // The trio is centred on LOBBY and reuses the gap of the five-button column. At height 594 the
  // tops are 134, 246 and 358, each 112 apart.
  _chat->setPosition(padding, h / 2 - 1.5 * s - _gap);
  _lobby->setPosition(padding, h / 2 - s / 2);
  _refresh->setPosition(padding, h / 2 + s / 2 + _gap);
  // One gap below the bottom of REFRESH: 297 + 153 + 20 = 470 at height 594, which leaves 124 for
  // the waiting text.
  const double below = h / 2 + 1.5 * s + 2 * _gap;
  _waitingText->setPosition(4, below);
  _waitingText->setWidth(std::max(w - 8, 24.0));
  // The floor keeps the field's size positive in a low bar: at height 380 only 17 would be left,
  // so 24 is used.
  _waitingText->setHeight(std::max(h - below, 24.0));
}

}  // namespace tessilon
