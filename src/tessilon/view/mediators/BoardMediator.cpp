/*
 * Applies match notifications to the board's tiles and reports the finger's way over the board
 * while a coin is dragged. A drag start puts a touch listener on the stage, onStageTouch() sends
 * what lies under the finger, and the drag end takes the listener off again. The marks of recent
 * drops are kept in _markedCoins; _unmarkCoinsOnNextDrop postpones their removal until the next
 * number lands. Listeners on the board itself last from onRegister() to onRemove().
 */
#include "tessilon/view/mediators/BoardMediator.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::mvc::Body;

BoardMediator::BoardMediator(std::shared_ptr<IBoard> board) : BaseMediator(NAME), _board(std::move(board)) {}

// The stage listener captures this, so it must not outlive the mediator, even when the mediator
// goes during a drag without onRemove().
BoardMediator::~BoardMediator() { removeStageListener(); }

void BoardMediator::onRegister() {
  BaseMediator::onRegister();
  _viewListeners.push_back(_board->addEventListener(TessilonEvent::NEW_GAME_CLICKED, [this](auto&) {
    sendNotification(ActionNotifications::DISPLAY_NEW_GAME_DIALOG);
  }));
  _viewListeners.push_back(
      _board->addEventListener(TessilonEvent::RESTART_GAME_CLICKED, [this](auto&) { onRestartGame(); }));
  _viewListeners.push_back(_board->addEventListener(TessilonEvent::RESYNC_CLICKED, [this](auto&) {
    // Button and board are changed before the send, so that a failure reported while it runs can
    // show the button again without being overwritten here.
    _board->setResyncButtonVisible(false);
    _board->freeze();
    sendNotification(OnlineNotifications::PASS_TO_NEXT_PLAYER);
  }));
}

void BoardMediator::onRemove() {
  for (auto id : _viewListeners) _board->removeEventListener(id);
  _viewListeners.clear();
  removeStageListener();
  BaseMediator::onRemove();
}

std::shared_ptr<IBoardCoin> BoardMediator::getCoinAt(int row, int column) const {
  return _board->getCoinAt(row, column);
}

void BoardMediator::initializeNotifications() {
  addNotificationHandler(Notifications::CLEAR_UI, [this] {
    _board->clear();
    removeAllMarks();
  });
  addNotificationHandler(Notifications::FREEZE_BOARD, [this] { _board->freeze(); });
  addNotificationHandler(GameNotifications::GAME_ENDED, [this] {
    _board->setRestartGameButtonVisible(false);
    _board->setNewGameButtonVisible(true);
    _board->freeze();
  });
  addNotificationHandler(GameNotifications::BOARD_CREATED, [this] { onBoardCreated(); });
  addNotificationHandler(
      GameNotifications::COIN_UPDATED_ON_BOARD,
      [this](const Body& body) {
        if (auto coin = body.as<CoinVO>()) onCoinUpdated(coin);
      },
      true);
  addNotificationHandler(
      GameNotifications::COIN_DROP_ENABLED_CHANGED,
      [this](const Body& body) {
        auto coin = body.as<CoinVO>();
        if (!coin) return;
        if (auto tile = _board->getCoinAt(coin->row, coin->column)) {
          tile->setTouchable(coin->dropEnabled);
          tile->setAlpha(coin->dropEnabled ? 1.0 : 0.1);
        }
      },
      true);
  // Only the flag is set: the marks of the turn just played stay visible until the next number
  // lands.
  addNotificationHandler(GameNotifications::CURRENT_PLAYER_CHANGED,
                         [this] { _unmarkCoinsOnNextDrop = true; });
  addNotificationHandler(CoinNotifications::DRAG_START, [this] {
    // The offer to restart ends with the first drag.
    if (_board->restartGameButtonVisible()) {
      _board->setRestartGameButtonVisible(false);
      _board->freeze();
    }
    auto* stage = _board->stage();
    if (!stage) return;
    // A second start without an end in between would otherwise overwrite the listener's id and
    // leave the old listener on the stage.
    removeStageListener();
    _listenedStage = stage;
    _listenedStageRef = stage->ptr();
    _stageListener = stage->addListener<TouchEvent>(
        TouchEvent::TOUCH, std::function<void(TouchEvent&)>([this](TouchEvent& e) { onStageTouch(e); }));
  });
  addNotificationHandler(CoinNotifications::DRAG_END, [this] {
    removeStageListener();
    _lastTouchedCoin.reset();
  });
  addNotificationHandler(OnlineNotifications::SYNC_GAME_FAILED, [this] {
    _board->setResyncButtonVisible(true);
    _board->freeze();
  });
}

// An id of 0 means that no listener is set, so repeated calls from the drag end, onRemove() and
// the destructor do no harm. The raw stage pointer is used only while the weak reference shows
// that the stage still exists.
void BoardMediator::removeStageListener() {
  // the stage may be gone before us (tests, shutdown): only a live one is touched
  if (_stageListener != 0 && !_listenedStageRef.expired())
    _listenedStage->removeEventListener(_stageListener);
  _stageListener = 0;
  _listenedStage = nullptr;
  _listenedStageRef.reset();
}

// Looks at the first touch only. Moving within one field reports it once; going from field A to B
// sends a fade-out and then B. Leaving the board forgets the field, so coming back to A reports A
// again. A finger lifted where there is no field with data sends no BOARD_DROP.
void BoardMediator::onStageTouch(TouchEvent& event) {
  if (event.touches().empty()) return;
  const auto& touch = event.touches().front();
  const auto coin = _board->coinUnderStagePoint(touch.global);
  if (!coin || !coin->data()) {
    if (_lastTouchedCoin) {
      sendNotification(EffectNotifications::COIN_GLOW_FADE_OUT);
      _lastTouchedCoin.reset();
    }
    return;
  }
  if (touch.phase == TouchPhase::Moved) {
    if (coin == _lastTouchedCoin) return;
    sendNotification(EffectNotifications::COIN_GLOW_FADE_OUT);
    _lastTouchedCoin = coin;
    sendNotification(CoinNotifications::DRAG_BOARD_OVER, coin->data());
  } else if (touch.phase == TouchPhase::Ended) {
    // The glow and the remembered field are cleared before the drop is reported, so its handlers
    // find no field still under the finger.
    sendNotification(EffectNotifications::COIN_GLOW_FADE_OUT);
    _lastTouchedCoin.reset();
    sendNotification(CoinNotifications::BOARD_DROP, coin->data());
  }
}

void BoardMediator::onCoinUpdated(const CoinPtr& coin) {
  auto tile = _board->getCoinAt(coin->row, coin->column);
  if (!tile) return;
  tile->setData(coin);
  if (coin->type == CoinType::TYPE_BOARD_NUMBER) {
    // Old marks go before the new one is set; the other way round, the new mark could be wiped
    // with them.
    if (_unmarkCoinsOnNextDrop) removeAllMarks();
    tile->setMarked(true);
    coin->marked = true;
    // The same field can be updated more than once, but its tile is listed once.
    if (std::find(_markedCoins.begin(), _markedCoins.end(), tile) == _markedCoins.end())
      _markedCoins.push_back(tile);
    // In these two types each number sets the flag again, so just the latest drop is marked. In
    // the others the flag waits for a change of player: three drops in one turn stay marked
    // together, and the next player's first drop clears all three.
    const auto type = gameProxy->gameType();
    if (type == GameType::SINGLE_PLAYER || type == GameType::TIME_ATTACK) _unmarkCoinsOnNextDrop = true;
  } else {
    tile->setMarked(false);
    std::erase(_markedCoins, tile);
  }
}

// Resets both the tile and the coin record behind it, since onBoardCreated() rebuilds the marks of
// an online game from the records.
void BoardMediator::removeAllMarks() {
  for (const auto& tile : _markedCoins) {
    tile->setMarked(false);
    if (tile->data()) tile->data()->marked = false;
  }
  _markedCoins.clear();
  _unmarkCoinsOnNextDrop = false;
}

void BoardMediator::onBoardCreated() {
  const auto game = gameProxy->vo();
  const auto type = gameProxy->gameType();
  // A restart is offered only before play has begun, outside the tutorial, and in none of the four
  // game types listed here.
  const bool offered = game && game->state == GameVO::STATE_INITIAL && !userProxy->tutorialActive() &&
                       type != GameType::DUAL_PLAYER && type != GameType::DUAL_P2P &&
                       type != GameType::DUAL_BATTLE && type != GameType::ONLINE;
  _board->setRestartGameButtonVisible(offered);
  _board->setData(gameProxy->board());
  // every tile takes part again; the drop rules decide what a drop does
  if (const auto board = gameProxy->board()) {
    for (const auto& field : board->coins) {
      if (!field) continue;
      if (auto tile = _board->getCoinAt(field->row, field->column)) tile->setTouchable(true);
    }
  }
  if (type == GameType::ONLINE) {
    // Only the list is emptied. removeAllMarks() would also reset the marked flag in the records
    // behind the tiles, which the loop below needs to read.
    _markedCoins.clear();
    if (const auto board = gameProxy->board()) {
      for (const auto& field : board->coins) {
        if (!field || !field->marked) continue;
        if (auto tile = _board->getCoinAt(field->row, field->column)) {
          tile->setMarked(true);
          _markedCoins.push_back(tile);
        }
      }
    }
    // The restored marks show until the next number lands, which then clears them.
    _unmarkCoinsOnNextDrop = true;
  }
  _board->freeze();
}

void BoardMediator::onRestartGame() {
  tracker().logEvent("restart_game_at_start");
  const auto player = playerProxy->currentPlayer();
  if (!player) return;
  // A copy, not a reference: the coins are needed again at the end, after they have been removed
  // from the player.
  const std::vector<CoinPtr> oldCoins = player->coins;
  playerProxy->removeCoins(oldCoins);
  sendNotification(Notifications::PROVIDE_COINS,
                   platform::mvc::BodyMap{{"quantity", Constants::PLAYER_MAX_COINS},
                                          {"maxValue", Constants::INITIAL_MAX_NUMBER}});
  // The old coins are handed to the game last, so the request for new ones is sent before they are
  // back.
  for (const auto& coin : oldCoins) gameProxy->addCoin(coin);
}

}  // namespace tessilon
