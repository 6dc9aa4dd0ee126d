/*
 * Accompanies free play with tips and closes with the reward. Player and board notifications
 * choose a tip, showTipLater() delays it briefly, and showTip() draws it and listens to the stage
 * until the closing touch. Separately, each time the token arrives evaluateToken() either starts
 * the hint timer or explains what to do without a move. The once-only flags and the single hint
 * timer are shared by these paths, and any tip shown cancels that timer. When the match ends,
 * showReward() takes over the overlay and the next touch completes the step.
 */
#include "tessilon/view/tutorial/TutorialMediatorIntroMastered.h"

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/util/getString.h"

namespace tessilon {

using platform::display::ListenerId;
using platform::display::Point;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::mvc::Body;
using platform::mvc::BodyMap;

namespace {

struct TipLook {
  const char* textKey;
  bool locks;         ///< game screen locked and the white backing on
  TouchPhase closes;  ///< the phase of the first touch that closes it
};

// Fold and Multiplier close when a touch ends, the others as soon as one begins. Multiplier alone
// locks the game screen.
TipLook look(TutorialMediatorIntroMastered::Tip tip) {
  using Tip = TutorialMediatorIntroMastered::Tip;
  switch (tip) {
    case Tip::Fold:
      return {"tutorial.step.fold", false, TouchPhase::Ended};
    case Tip::Pass:
      return {"tutorial.step.passagain", false, TouchPhase::Began};
    case Tip::Change:
      return {"tutorial.step.change", false, TouchPhase::Began};
    case Tip::Hint:
      return {"tutorial.step.hint", false, TouchPhase::Began};
    case Tip::Special:
      return {"tutorial.step.special", false, TouchPhase::Began};
    case Tip::Multiplier:
      return {"tutorial.step.multiplier", true, TouchPhase::Ended};
  }
  return {"", false, TouchPhase::Ended};
}

// The sign is put into the text of the Special tip; a type that is not one of the four operators
// gives an empty string.
std::string operatorSign(std::int32_t type) {
  switch (type) {
    case CoinType::TYPE_PLUS:
      return "+";
    case CoinType::TYPE_MINUS:
      return "-";
    case CoinType::TYPE_MULTIPLY:
      return "*";
    case CoinType::TYPE_DIVIDE:
      return "/";
    default:
      return "";
  }
}

}  // namespace

void TutorialMediatorIntroMastered::initializeNotifications() {
  addNotificationHandler(PlayerNotifications::TOKEN_CHANGED, [this] {
    if (_isActive && playerProxy->hasToken()) evaluateToken();
  });
  addNotificationHandler(PlayerNotifications::READY_TO_FOLD_CHANGED, [this] {
    if (!_hasShownFoldMessage && playerProxy->isReadyToFold()) showTipLater(Tip::Fold);
  });
  addNotificationHandler(PlayerNotifications::POINTS_MULTIPLIER_CHANGED, [this] {
    // A multiplier of 1 is the plain state, so a change back to it brings no tip.
    if (_hasShownMultiplierMessage || playerProxy->pointsMultiplier() == 1) return;
    cancelTimer(_hintTimeoutID);
    showTipLater(Tip::Multiplier);
  });
  addNotificationHandler(PlayerNotifications::CHANGE_ALLOWED_CHANGED, [this] {
    // The move search runs last, after the two cheap checks have passed.
    if (!_hasShownChangeMessage && playerProxy->isAllowedToChange() && !hasValidMove())
      showTipLater(Tip::Change);
  });
  addNotificationHandler(
      CoinNotifications::BOARD_INVALID_DROP,
      [this](const Body& body) {
        auto field = body.as<CoinVO>();
        if (_hasShownSpecialMessage || !field || !field->isSpecialArithmetic()) return;
        showTipLater(Tip::Special, operatorSign(field->type));
      },
      true);
  addNotificationHandler(TutorialNotifications::GAME_ENDED,
                         [this] { callLater(TIP_DELAY_MS, [this] { showReward(); }); });
}

void TutorialMediatorIntroMastered::activate() {
  tessilonProxy->allowedTutorialDrop = nullptr;
  tessilonProxy->allowedTutorialNumber = -1;
  // after the forbid the driver sends right after this activation
  callLater(RELEASE_DELAY_MS,
            [this] { sendNotification(TutorialNotifications::TUTORIAL_ALLOW_ALL_ACTIONS); });
  _isActive = true;
  // A token that arrived before activation was ignored by the handler above, so one already held
  // is evaluated here; otherwise the hint timer would wait for the next turn.
  if (playerProxy->hasToken()) evaluateToken();
}

void TutorialMediatorIntroMastered::deactivate() {
  view()->clear();
  _isActive = false;
  cancelTimer(_hintTimeoutID);
}

// Answers true when there is nothing to judge by: no player, an empty hand or no move search. A
// missing board gives false. Otherwise the search is pointed at the current player first, and one
// possible drop is enough.
bool TutorialMediatorIntroMastered::hasValidMove() const {
  const auto& me = playerProxy->currentPlayer();
  if (!me || me->coins.empty()) return true;
  const auto board = gameProxy->board();
  if (!board) return false;
  if (!_moveSearch) return true;
  _moveSearch->setPlayer(me);
  return !_moveSearch->calculatePossibleMoves(*board, me->coins, gameProxy->gameMode()).empty();
}

// Starts each turn with a fresh timer. With a move in a running match the 30 s wait begins.
// Without one, the Change tip comes first if it is still unseen and changing is allowed; after
// that the Pass tip appears, unless the player is ready to fold, which has its own tip.
void TutorialMediatorIntroMastered::evaluateToken() {
  cancelTimer(_hintTimeoutID);
  const bool running = gameProxy->isRunning();
  if (hasValidMove() && running) {
    _hintTimeoutID = callLater(HINT_TIMEOUT_MS, [this] {
      // The timer has fired, so its id goes back to 0 before anything else; hintTimerPending()
      // reads 0 as none pending.
      _hintTimeoutID = 0;
      hintTimerExpired();
    });
  } else if (!_hasShownChangeMessage && playerProxy->isAllowedToChange() && running) {
    showTipLater(Tip::Change);
  } else if (!playerProxy->isReadyToFold()) {
    showTipLater(Tip::Pass);
  }
}

// The first expiry shows the Hint tip and sets its flag. On a later turn another 30 s of waiting
// sends TUTORIAL_HINT instead. Only evaluateToken() starts the timer again.
void TutorialMediatorIntroMastered::hintTimerExpired() {
  if (!_isActive) return;
  if (!_hasShownHintMessage) {
    showTip(Tip::Hint, {});
  } else {
    sendNotification(Notifications::TUTORIAL_HINT);
  }
}

void TutorialMediatorIntroMastered::showTipLater(Tip tip, const std::string& sign) {
  // The sign is captured by value, because the caller's temporary string is gone by the time the
  // timer fires.
  callLater(TIP_DELAY_MS, [this, tip, sign] { showTip(tip, sign); });
}

void TutorialMediatorIntroMastered::showTip(Tip tip, const std::string& sign) {
  switch (tip) {
    case Tip::Fold:
      _hasShownFoldMessage = true;
      break;
    case Tip::Change:
      _hasShownChangeMessage = true;
      break;
    case Tip::Hint:
      _hasShownHintMessage = true;
      break;
    case Tip::Special:
      _hasShownSpecialMessage = true;
      break;
    case Tip::Multiplier:
      _hasShownMultiplierMessage = true;
      break;
    case Tip::Pass:  // shows again whenever it applies
      break;
  }
  // Keeps the hint timer from running out while this tip is on show.
  cancelTimer(_hintTimeoutID);
  const TipLook tipLook = look(tip);
  const auto& layer = view();
  setModal(tipLook.locks);
  layer->setModal(tipLook.locks);
  layer->monsterSmiling(274, 400);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString(tipLook.textKey, {Body(sign)}), 254, 85, 462, 214, 36);

  // Special and Multiplier have no button to point at, so they show no finger; neither does a tip
  // whose action bar or button is absent.
  std::shared_ptr<IButton> button;
  if (auto bar = gameActionBar()) {
    if (tip == Tip::Fold) button = bar->foldButton();
    if (tip == Tip::Pass) button = bar->passButton();
    if (tip == Tip::Change) button = bar->changeButton();
    if (tip == Tip::Hint) button = bar->hintButton();
  }
  if (button) {
    const Point at = button->globalCenter();
    layer->clickFinger(at.x, at.y, 0.6, 0);
  }
  if (tip == Tip::Multiplier) {
    callLater(BADGE_DELAY_MS, [this] {
      // The step may have been left during the 300 ms, and the badge must not appear on an overlay
      // that was cleared.
      if (!_isActive) return;
      _doubleModeEffect = view()->doubleModeEffect(464, 53);
      _doubleModeEffect->start();
    });
  }

  // The listener has to remove itself, but its id is known only once listenToStage() returns. Both
  // therefore share this cell, and a touch arriving while it still holds 0 is ignored.
  auto id = std::make_shared<ListenerId>(0);
  const bool multiplier = tip == Tip::Multiplier;
  *id = listenToStage([this, id, closes = tipLook.closes, multiplier](TouchEvent& event) {
    const auto& touches = event.touches();
    // Only the first touch counts, and only in the tip's closing phase: a Began leaves the
    // Multiplier tip open until the Ended, but closes the Change tip at once.
    if (*id == 0 || touches.empty() || touches.front().phase != closes) return;
    stopListening(*id);
    if (multiplier && _doubleModeEffect) {
      _doubleModeEffect->stop();
      _doubleModeEffect.reset();
    }
    setModal(false);
    view()->setModal(false);
    view()->clear();
  });
}

void TutorialMediatorIntroMastered::showReward() {
  cancelTimer(_hintTimeoutID);
  setModal(true);
  userProxy->addTessilons(REWARD);
  const auto& layer = view();
  const Point offset = layer->contentOffset();
  // The overlay's content points are shifted by its offset for the effect: with an offset of (100,
  // 0) the first point becomes (434, 484).
  const platform::mvc::BodyList points{Body(BodyMap{{"x", 334 + offset.x}, {"y", 484 + offset.y}}),
                                       Body(BodyMap{{"x", 492 + offset.x}, {"y", 104 + offset.y}})};
  sendNotification(EffectNotifications::GAIN_REWARD, Body(points));
  layer->setModal(true);
  layer->monsterCheering(221, 317);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.step.08"), 261, 132, 462, 153, 32);
  layer->powerBar(421, 39);
  completeOnTouchEnd([this] { completeStep(); });
}

}  // namespace tessilon
