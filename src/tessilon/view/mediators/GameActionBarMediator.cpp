/*
 * Two flows meet here. Presses on the bar arrive as events, are checked against the proxies and
 * leave as action notifications; changes of turn, rights or game state arrive as notifications and
 * are turned into enabled, visible and star states on the bar. Undo and change follow the same
 * scheme in both directions: a free right comes first, then an offer to pay, then nothing. A
 * refresh of an online match spans an asynchronous load, during which its button stays disabled
 * and the modal state is on.
 */
#include "tessilon/view/mediators/GameActionBarMediator.h"

#include "platform/backend/BackendError.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/messages/ChatTextUtil.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

GameActionBarMediator::GameActionBarMediator(std::shared_ptr<IGameActionBar> bar)
    : BaseMediator(NAME), _bar(std::move(bar)) {
  // the match's record on the game backend, by id
  _loader = [](const std::string& gameId, const std::function<void(Body)>& result,
               const std::function<void()>& failure) {
    GameBackend::backend().load(
        OnlineGameVO::KIND, gameId,
        [result, failure](const platform::backend::EntityPtr& record) {
          // A null record or one of another type ends in failure, so the result callback can rely
          // on getting a match.
          if (auto game = std::dynamic_pointer_cast<OnlineGameVO>(record)) {
            result(Body(game));
          } else {
            failure();
          }
        },
        [failure](const platform::backend::BackendError&) { failure(); });
  };
}

void GameActionBarMediator::listen(const char* event, std::function<void()> action) {
  // The ids are kept because the listeners capture this mediator, and onRemove needs them to
  // detach from a bar that may live on.
  _listeners.push_back(_bar->addEventListener(event, [action = std::move(action)](auto&) { action(); }));
}

void GameActionBarMediator::onRegister() {
  BaseMediator::onRegister();
  listen(TessilonEvent::PASS_CLICKED, [this] { sendNotification(ActionNotifications::ROUND_DISMISS); });
  listen(TessilonEvent::FOLD_CLICKED, [this] {
    // The turn and the right to fold are checked again at the press, whatever state the button
    // shows.
    if (isMePlaying() && playerProxy->isReadyToFold()) sendNotification(ActionNotifications::FOLD);
  });
  listen(TessilonEvent::UNDO_CLICKED, [this] {
    if (!isMePlaying()) return;
    // Logged before the rights are checked, so a press that leads to no action is counted too.
    tracker().logEvent("action_undo");
    if (playerProxy->isAllowedToUndo()) {
      sendNotification(ActionNotifications::UNDO);
    } else if (const auto item = RewardsUtil::undoReward(); affordable(item)) {
      sendNotification(Notifications::ASK_FOR_POWERUP_USAGE, item);
    }
  });
  listen(TessilonEvent::CHANGE_CLICKED, [this] {
    if (!isMePlaying()) return;
    tracker().logEvent("action_change", std::make_shared<BodyMap>(
                                            BodyMap{{"availableChanges", playerProxy->availableChanges()}}));
    if (playerProxy->isAllowedToChange()) {
      // The coins go into a list of their own, so receivers don't work on the player's own
      // container.
      BodyList coins;
      for (const auto& coin : playerProxy->currentPlayer()->coins) coins.emplace_back(coin);
      sendNotification(ActionNotifications::CHANGE_COINS, coins);
    } else if (const auto item = RewardsUtil::changeReward(); affordable(item)) {
      sendNotification(Notifications::ASK_FOR_POWERUP_USAGE, item);
    }
  });
  listen(TessilonEvent::HINT_CLICKED, [this] {
    // This opens the callout and requests no hint yet. The choice made there comes back as
    // HINT_POINTS_CLICKED or HINT_TESSILONS_CLICKED; the flag says whether the second can be paid
    // for.
    if (isMePlaying()) _bar->showHintCallout(affordable(RewardsUtil::hintReward()));
  });
  listen(TessilonEvent::HINT_POINTS_CLICKED, [this] {
    if (!isMePlaying()) return;
    tracker().logEvent("action_hint",
                       std::make_shared<BodyMap>(BodyMap{{"usedHints", playerProxy->hintsUsedInRound()}}));
    sendNotification(ActionNotifications::REQUEST_HINT);
  });
  listen(TessilonEvent::HINT_TESSILONS_CLICKED, [this] {
    // The balance is tested again because it may have changed since the callout was opened.
    if (const auto item = RewardsUtil::hintReward(); affordable(item)) {
      sendNotification(Notifications::ASK_FOR_POWERUP_USAGE, item);
    }
  });
  listen(TessilonEvent::REMAINING_COINS_CLICKED,
         [this] { sendNotification(ActionNotifications::DISPLAY_POWER_UPS); });
  listen(TessilonEvent::LOBBY_CLICKED, [this] {
    if (gameProxy->isOnline()) sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY);
  });
  listen(TessilonEvent::CHAT_CLICKED, [this] {
    const auto& players = gameProxy->players();
    // Both of the first two entries may be read below, so fewer than two players must end here.
    if (!gameProxy->isOnline() || players.size() < 2) return;
    // The opponent is whichever of the first two players is not me; further players are not
    // considered.
    const auto& enemy = playerProxy->isMe(*players[0]) ? players[1] : players[0];
    sendNotification(ActionNotifications::DISPLAY_MESSAGES,
                     BodyMap{{"enemyId", enemy->id}, {"enemyName", enemy->name}});
  });
  listen(TessilonEvent::REFRESH_CLICKED, [this] {
    if (gameProxy->isOnline()) refresh();
  });
  // These buttons start disabled and wait for the notifications about turn and rights to switch
  // them on.
  _bar->setPassEnabled(false);
  _bar->setFoldEnabled(false);
  _bar->setHintEnabled(false);
  _bar->setUndoEnabled(false);
  _bar->setChangeEnabled(false);
}

void GameActionBarMediator::onRemove() {
  // Must run while the ids are still held; clearing them afterwards lets a later onRegister start
  // with an empty list.
  for (auto id : _listeners) _bar->removeEventListener(id);
  _listeners.clear();
  BaseMediator::onRemove();
}

platform::display::Point GameActionBarMediator::powerUpButtonCenter() const {
  const auto button = _bar->powerUpButton();
  if (!button) return {};
  return button->globalCenter();
}

bool GameActionBarMediator::isMePlaying() const { return playerProxy->isMePlaying(); }

bool GameActionBarMediator::affordable(const PowerUpPtr& powerUp) const {
  // An exact match is enough: a cost of 5 with a balance of 5 passes. A missing power-up is not
  // affordable, so callers needn't test for null.
  return powerUp && powerUp->costs <= userProxy->tessilons();
}

void GameActionBarMediator::initializeNotifications() {
  addNotificationHandler(Notifications::CLEAR_UI, [this] {
    _bar->setFoldButtonVisible(false);
    _bar->setPassEnabled(false);
    _bar->setFoldEnabled(false);
    _bar->setHintEnabled(false);
    _bar->setUndoEnabled(false);
    _bar->setChangeEnabled(false);
    _bar->setUndoStarVisible(false);
    _bar->setChangeStarVisible(false);
    _bar->setRefreshButtonVisible(false);
    _bar->setWaitingText("");
  });
  addNotificationHandler(PlayerNotifications::TOKEN_CHANGED, [this] {
    // The token alone is not enough, as it matters here only when the current player is me. Undo
    // is not set in this handler; it follows its own notifications through applyUndoRule.
    if (!isMePlaying()) {
      disableTurnButtons();
      return;
    }
    const bool token = playerProxy->hasToken();
    _bar->setPassEnabled(token);
    _bar->setFoldEnabled(token);
    _bar->setHintEnabled(token && playerProxy->isAllowedToRequestHint());
    applyChangeRule();
    _bar->setPowerUpsEnabled(token && !userProxy->tutorialActive());
  });
  addNotificationHandler(PlayerNotifications::CHANGE_ALLOWED_CHANGED, [this] {
    if (isMePlaying()) applyChangeRule();
  });
  addNotificationHandler(PlayerNotifications::UNDO_ALLOWED_CHANGED, [this] {
    if (isMePlaying()) applyUndoRule();
  });
  addNotificationHandler(PlayerNotifications::REQUEST_HINT_ALLOWED_CHANGED, [this] {
    if (isMePlaying()) _bar->setHintEnabled(playerProxy->isAllowedToRequestHint());
  });
  addNotificationHandler(PlayerNotifications::READY_TO_FOLD_CHANGED, [this] {
    if (isMePlaying()) _bar->setFoldButtonVisible(playerProxy->isReadyToFold());
  });
  addNotificationHandler(PlayerNotifications::MY_PLAYER_CHANGED, [this] {
    // Reads my own player rather than the current one, so it applies during another player's turn
    // as well.
    const auto me = playerProxy->myPlayer();
    if (!me) return;
    _bar->setFoldButtonVisible(me->isReadyToFold);
    _bar->setAvailableChanges(me->availableChanges);
  });
  addNotificationHandler(GameNotifications::CURRENT_PLAYER_CHANGED, [this] {
    // the rules above run only for my local player: whoever else moves gets no buttons
    if (!isMePlaying()) disableTurnButtons();
    // Refreshing makes sense while waiting for someone else's move, so the button hides on my own
    // turn. Offline games leave it as it is.
    if (gameProxy->isOnline()) _bar->setRefreshButtonVisible(!isMePlaying());
    showWaiting();
  });
  addNotificationHandler(OnlineNotifications::LIVE_UPDATES_CHANGED, [this] { showWaiting(); });
  // All three endings get the same cleanup. Undo is switched off separately because
  // disableTurnButtons leaves it alone.
  for (const char* end :
       {Notifications::END_GAME, Notifications::END_GAME_TIME_ATTACK, GameNotifications::GAME_ENDED}) {
    addNotificationHandler(end, [this] {
      disableTurnButtons();
      _bar->setUndoEnabled(false);
      _bar->setUndoStarVisible(false);
      _bar->setWaitingText("");  // nobody is waited for any more
    });
  }
  addNotificationHandler(GameNotifications::LAST_MOVES_AVAILABLE_CHANGED, [this] {
    if (isMePlaying()) applyUndoRule();
  });
  addNotificationHandler(
      PlayerNotifications::AVAILABLE_CHANGES_CHANGED,
      [this](const Body& body) {
        _bar->setAvailableChanges(body.asInt());
        if (isMePlaying()) applyChangeRule();
      },
      true);
  // The tutorial handlers set the states directly, past the rules, so the next notification about
  // turn or rights may override them.
  addNotificationHandler(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS, [this] {
    _bar->setPassEnabled(false);
    _bar->setChangeEnabled(false);
    _bar->setUndoEnabled(false);
    _bar->setHintEnabled(false);
    _bar->setPowerUpsEnabled(false);
  });
  addNotificationHandler(TutorialNotifications::TUTORIAL_ALLOW_ALL_ACTIONS, [this] {
    _bar->setPassEnabled(true);
    _bar->setChangeEnabled(true);
    _bar->setHintEnabled(true);
    // Undo stays off even when everything else is allowed, and power-ups wait until the tutorial
    // is no longer active.
    _bar->setUndoEnabled(false);
    _bar->setPowerUpsEnabled(!userProxy->tutorialActive());
  });
  addNotificationHandler(TutorialNotifications::TUTORIAL_ALLOW_PASS, [this] { _bar->setPassEnabled(true); });
  addNotificationHandler(OnlineNotifications::REFRESH_CURRENT_GAME, [this] {
    // The enabled state doubles as a lock: refresh() turns it off until the load has ended, so
    // requests arriving meanwhile are dropped.
    if (_bar->refreshButtonEnabled()) refresh();
  });
}

void GameActionBarMediator::showWaiting() {
  // Stays empty offline, on my own turn or without a current player, and setting the empty text
  // removes an earlier one.
  std::string text;
  const auto& current = playerProxy->currentPlayer();
  if (gameProxy->isOnline() && !isMePlaying() && current) {
    // another player's chosen name: text only, one line's worth
    text = getString(WAITING_KEY,
                     {platform::mvc::Body(ChatTextUtil::shown(current->name, MAX_NAME_CHARACTERS))});
    // Without live updates a second line is added, so the text holds at most one line break of its
    // own.
    if (!TessilonFacade::onlineProxy()->liveUpdates()) text += "\n" + getString(POLLING_KEY);
  }
  _bar->setWaitingText(text);
}

void GameActionBarMediator::disableTurnButtons() {
  _bar->setPassEnabled(false);
  _bar->setFoldEnabled(false);
  _bar->setHintEnabled(false);
  _bar->setChangeEnabled(false);
  _bar->setChangeStarVisible(false);
  _bar->setPowerUpsEnabled(false);
}

void GameActionBarMediator::applyUndoRule() {
  // The star marks an undo that has to be paid for. With no free right, a last move to take back
  // and no tutorial, a cost of 3 enables button and star at a balance of 3 and disables both at 2.
  if (playerProxy->isAllowedToUndo()) {
    _bar->setUndoEnabled(true);
    _bar->setUndoStarVisible(false);
  } else if (gameProxy->hasLastMove() && !userProxy->tutorialActive()) {
    const bool paid = affordable(RewardsUtil::undoReward());
    _bar->setUndoEnabled(paid);
    _bar->setUndoStarVisible(paid);
  } else {
    _bar->setUndoEnabled(false);
    _bar->setUndoStarVisible(false);
  }
}

void GameActionBarMediator::applyChangeRule() {
  // A change needs at least as many coins in the game's count as in the player's: 4 against 5
  // blocks the paid change as well as the free one.
  const bool poolCovers = gameProxy->numCoins() >= playerProxy->numCoins();
  const bool hasToken = playerProxy->hasToken();
  // The free change needs the token, the right and a remaining count. If just the right or the
  // count is missing, the next branch can still offer a paid change.
  if (hasToken && playerProxy->isAllowedToChange() && playerProxy->availableChanges() > 0 && poolCovers) {
    _bar->setChangeEnabled(true);
    _bar->setChangeStarVisible(false);
  } else if (hasToken && poolCovers && !userProxy->tutorialActive()) {
    const bool paid = affordable(RewardsUtil::changeReward());
    _bar->setChangeEnabled(paid);
    _bar->setChangeStarVisible(paid);
  } else {
    _bar->setChangeEnabled(false);
    _bar->setChangeStarVisible(false);
  }
}

void GameActionBarMediator::refresh() {
  // Disabled first, so that a second refresh can't start through REFRESH_CURRENT_GAME while this
  // one runs.
  _bar->setRefreshButtonEnabled(false);
  tessilonProxy->setModalState(true);
  showBusyMessageEffect(REFRESH_BUSY_TEXT);
  const auto game = gameProxy->vo();
  // Shared by both outcomes, so the modal state and the busy message set above are undone however
  // the load ends.
  auto done = [this] {
    tessilonProxy->setModalState(false);
    hideBusyMessageEffect();
  };
  auto failure = [this, done] {
    // The busy message is taken down before the error message goes up.
    done();
    showErrorMessageEffect(REFRESH_ERROR_TEXT, 3);
    _bar->setRefreshButtonEnabled(true);
  };
  // An early stop goes through the same failure path, because the modal state and the busy message
  // are already on by now.
  if (!_loader || !game || !game->id) {
    failure();
    return;
  }
  _loader(
      *game->id,
      [this, done](Body record) {
        // The bar and the modal state are restored before the record is sent on, so its receivers
        // start from a normal screen.
        done();
        _bar->setRefreshButtonEnabled(true);
        sendNotification(OnlineNotifications::REFRESH_GAME, std::move(record));
      },
      failure);
}

}  // namespace tessilon
