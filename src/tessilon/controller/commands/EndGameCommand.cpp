/*
 * Closes a match along one of two paths, chosen by whether the notification carries an online
 * record. The current match is ended, all rights are revoked and the reward is worked out; one
 * closure then pays it, counts the missions and requests the end screen, at once for a local match
 * and after a successful save for an online one. For a record the other player has ended, the
 * booked result is read first, then the record is deleted, then the reward is paid. The callbacks
 * hold the command through shared_from_this(), so it must be owned by a shared_ptr.
 */
#include "tessilon/controller/commands/EndGameCommand.h"

#include <cmath>

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/commands/MatchTimers.h"
#include "tessilon/controller/online/OnlineGameCommand.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"

namespace tessilon {

double EndGameCommand::calculateRewardPercentage(std::int32_t gameMode) {
  switch (gameMode) {
    case GameMode::CLASSIC:
      return 16;
    case GameMode::EXTENDED:
      return 10;
    case GameMode::MINIMAL:
      return 20;
    default:
      return 0;
  }
}

// The winner is compared by pointer, so both arguments must come from the same match object.
// Without a winner the factor is 1.
double EndGameCommand::calculdateBonusMutliplier(const PlayerPtr& winner, const PlayerPtr& myPlayer,
                                                 std::int32_t gameType) {
  const bool alone = gameType == GameType::SINGLE_PLAYER || gameType == GameType::TIME_ATTACK;
  return winner && winner == myPlayer && !alone ? WIN_BONUS_MULTIPLIER : 1;
}

// Example: 130 points in classic mode after a win give 130 x 0.16 x 1.5 = 31.2, so 31 is paid.
std::int32_t EndGameCommand::calculateReward(const PlayerPtr& myPlayer, double percentage,
                                             double multiplier) {
  if (!myPlayer) return 0;
  return PlayerVO::toInt32(std::trunc(myPlayer->points * (percentage / 100) * multiplier));
}

void EndGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const platform::mvc::Body onlineGame = notification.body()["onlineGame"];
  if (!onlineGame.isNone()) {
    endOnlineGame(onlineGame, notification.body()["showEndDialog"].asBool());
    return;
  }
  endCurrentGame(notification.name() == Notifications::END_GAME_TIME_ATTACK);
}

void EndGameCommand::endCurrentGame(bool isTimeAttack) {
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  auto user = TessilonFacade::userProxy();
  // A second end (the clock running out while the board fills) closes nothing twice.
  if (!game->vo() || game->vo()->state == GameVO::STATE_ENDED) return;

  // Ending comes before the rights are revoked, so the clock and a running drag are stopped before
  // the current player is switched from seat to seat.
  endGame(isTimeAttack);
  // Must run before myPlayer() is read below: on a shared device this call may choose another
  // local human as the own player, and bonus, reward and end screen depend on that choice.
  const PlayerPtr winner = revokePlayerRights();
  // A tutorial match stops here, after its rights are gone, and so pays no reward and counts no
  // mission.
  if (user->tutorialActive()) {
    sendNotification(TutorialNotifications::GAME_ENDED);
    return;
  }
  const PlayerPtr myPlayer = player->myPlayer();
  const std::int32_t gameType = game->gameType();
  const std::int32_t gameMode = game->gameMode();
  const double multiplier = calculdateBonusMutliplier(winner, myPlayer, gameType);
  const double percentage = calculateRewardPercentage(gameMode);
  const std::int32_t reward = calculateReward(myPlayer, percentage, multiplier);

  // The online path finishes in a later callback, so the closure holds a shared pointer to keep
  // the command alive until then.
  auto self = shared_from_this();
  // The figures are captured by value, so payment and end screen show the result as it stood at
  // the end, even if the proxies hold another match by the time this runs.
  auto finishing = [self, winner, myPlayer, gameMode, multiplier, percentage, reward, isTimeAttack] {
    self->grantReward(reward);
    self->increaseMissionValues(winner, myPlayer, isTimeAttack);
    self->showEndGameDialog(myPlayer, gameMode, multiplier, reward, percentage);
  };
  // Online, nothing is paid until the backend has stored the end. If loading or saving fails, this
  // closure is not called and reward, missions and end screen are left out.
  if (gameType == GameType::ONLINE) {
    checkOnlineGame(finishing);
  } else {
    finishing();
  }
}

void EndGameCommand::endGame(bool) {
  auto game = TessilonFacade::gameProxy();
  game->endGame();
  sendNotification(EffectNotifications::COIN_GLOW_FADE_OUT);
  sendNotification(CoinNotifications::DRAG_END);
  // The clock of a time attack, and whatever else still runs for this match.
  MatchTimers::stopAll();
}

PlayerPtr EndGameCommand::revokePlayerRights() {
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  const bool online = game->isOnline();
  PlayerPtr winner;
  // A copy of the list, so the loop does not depend on the proxy's own container while the current
  // player changes.
  const std::vector<PlayerPtr> seats = game->players();
  for (const auto& seat : seats) {
    // The setters below act on the current player, so each seat has to become current before its
    // rights can be taken.
    player->setCurrentPlayer(seat);
    player->setHasToken(false);
    player->setIsAllowedToUndo(false);
    player->setIsAllowedToChange(false);
    // Picks the best local human on a shared device: with 80 points for the present own player and
    // 95 for another local seat, that seat takes over. Equal points change nothing. Online the own
    // player is left alone.
    if (!online && seat->isLocalHuman()) {
      const PlayerPtr& me = player->myPlayer();
      if (!me || (!player->isMe(*seat) && seat->points > me->points)) player->setMyPlayer(seat);
    }
    // Only a higher score replaces the leader, so on equal points the earlier seat stays the
    // winner. With no seats the result is null, which the callers accept.
    if (!winner || seat->points > winner->points) winner = seat;
  }
  return winner;
}

void EndGameCommand::grantReward(std::int32_t reward) { TessilonFacade::userProxy()->addTessilons(reward); }

void EndGameCommand::increaseMissionValues(const PlayerPtr& winner, const PlayerPtr& myPlayer,
                                           bool isTimeAttack) {
  auto game = TessilonFacade::gameProxy();
  auto user = TessilonFacade::userProxy();
  const std::int32_t type = game->gameType();
  // Win counters are for matches against the computer only. One win raises the total and, where
  // the type and mode are listed below, one counter for the opponent and one for the rule mode.
  if (myPlayer && winner == myPlayer && game->isComputerOpponent()) {
    user->addPropertyValue(UserProperties::GAMES_WON_TOTAL, 1);
    switch (type) {
      case GameType::AI_EASY:
        user->addPropertyValue(UserProperties::GAMES_WON_EASY, 1);
        break;
      case GameType::AI_NORMAL:
        user->addPropertyValue(UserProperties::GAMES_WON_MEDIUM, 1);
        break;
      case GameType::AI_HARD:
        user->addPropertyValue(UserProperties::GAMES_WON_HARD, 1);
        break;
      case GameType::AI_VELMOTH:
        user->addPropertyValue(UserProperties::GAMES_WON_VELMOTH, 1);
        break;
      default:
        break;
    }
    switch (game->gameMode()) {
      case GameMode::CLASSIC:
        user->addPropertyValue(UserProperties::GAMES_WON_CLASSIC, 1);
        break;
      case GameMode::EXTENDED:
        user->addPropertyValue(UserProperties::GAMES_WON_EXTENDED, 1);
        break;
      case GameMode::MINIMAL:
        user->addPropertyValue(UserProperties::GAMES_WON_MINIMAL, 1);
        break;
      default:
        break;
    }
  }
  // Independent of winning: what counts is the end by the clock and the points. Exactly 300 is not
  // enough.
  if (isTimeAttack && myPlayer && myPlayer->points > TIME_ATTACK_ENDED_POINTS) {
    user->addPropertyValue(UserProperties::TIME_ATTACK_ENDED, 1);
  }
}

void EndGameCommand::showEndGameDialog(const PlayerPtr& myPlayer, std::int32_t gameMode,
                                       double bonusMultiplier, std::int32_t reward, double rewardPercentage) {
  // Without an own player the screen is still requested, with 0 points.
  sendNotification(Notifications::DISPLAY_GAME_END_DIALOG,
                   platform::mvc::BodyMap{{"points", myPlayer ? myPlayer->points : 0.0},
                                          {"gameMode", static_cast<int>(gameMode)},
                                          {"bonusMultiplier", bonusMultiplier},
                                          {"reward", static_cast<double>(reward)},
                                          {"rewardPercentage", rewardPercentage}});
}

namespace {
constexpr const char* NOT_ENDED = "The game could not be ended. Please try again!";
}  // namespace

void EndGameCommand::checkOnlineGame(const std::function<void()>& done) {
  auto self = shared_from_this();
  auto app = TessilonFacade::tessilonProxy();
  // The match is held from here on, so the load callback writes this one to the record even if the
  // proxy has moved on to another.
  const GamePtr game = TessilonFacade::gameProxy()->vo();
  app->setModalState(true);
  showBusyMessageEffect("Ending your online game...");
  // Every outcome below calls this exactly once; a branch that left it out would keep the modal
  // state and the busy message on.
  auto closed = [self, app] {
    app->setModalState(false);
    self->hideBusyMessageEffect();
  };
  GameBackend::backend().load(
      OnlineGameVO::KIND, game ? game->id.value_or("") : std::string(),
      [self, game, done, closed](const platform::backend::EntityPtr& loaded) {
        auto online = TessilonFacade::onlineProxy();
        auto record = std::dynamic_pointer_cast<OnlineGameVO>(loaded);
        // The freshly loaded record decides, not the local match: it must still be running and
        // belong to this player. Otherwise an end already stored by the other side could be
        // overwritten.
        if (!record || record->status != OnlineGameVO::STATUS_RUNNING || !online->isMyId(record->ownerId)) {
          closed();
          self->showErrorMessageEffect("It is not your turn to end this game! Please refresh the game.");
          return;
        }
        // Status and owner are set after the match data is copied in, so the copy cannot replace
        // them.
        record->fromValueObject(*game);
        record->status = OnlineGameVO::STATUS_ENDED;
        // The new owner is the one who has to close the record: the ownership check above then
        // turns this client away if it tries again.
        record->ownerId = online->getEnemyId(*record);
        GameBackend::backend().save(
            record,
            [self, record, done, closed](const platform::backend::EntityPtr&) {
              // Runs only after the save succeeded. grantELO() gets no callback here, so reward
              // and end screen do not wait for the rating and appear even if it could not be read.
              TessilonFacade::onlineProxy()->removeGame(record);
              self->grantELO(record, true, false);
              closed();
              done();
            },
            [self, closed](const platform::backend::BackendError&) {
              closed();
              self->showErrorMessageEffect(NOT_ENDED);
            });
      },
      [self, closed](const platform::backend::BackendError& error) {
        closed();
        // A record that is gone cannot be ended by trying again, so this case has its own message
        // and does not give the token back.
        if (error.status == platform::backend::BackendError::NOT_FOUND) {
          self->showErrorMessageEffect("The game is not available anymore! You cannot end this game.");
          return;
        }
        TessilonFacade::playerProxy()->setHasToken(true);
        self->showErrorMessageEffect(NOT_ENDED);
      });
}

void EndGameCommand::endOnlineGame(const platform::mvc::Body& body, bool showEndDialog) {
  auto record = body.as<OnlineGameVO>();
  if (!record) {
    showErrorMessageEffect(NOT_ENDED);
    return;
  }
  auto self = shared_from_this();
  auto online = TessilonFacade::onlineProxy();
  // the result is booked already (a time-out of the other player): only the record goes
  if (online->hasAppliedTimeOut(record->id)) {
    // No rating is read and no reward is paid on this branch. The booked mark is dropped only once
    // the record is closed, so a failed attempt comes back to this branch next time.
    OnlineGameCommand::closeMatch(
        record,
        [self, record] {
          OnlineGameCommand::forgetBooked(record->id);
          TessilonFacade::onlineProxy()->removeGame(record);
          self->sendNotification(OnlineNotifications::DELETE_GAME_SUCCESS);
        },
        [self](const platform::backend::BackendError&) { self->showErrorMessageEffect(NOT_ENDED); });
    return;
  }
  showBusyMessageEffect("Ending your online game...");
  // Works on a match object built from the record, not on the one in the game proxy, since the
  // ended match need not be the one on screen.
  const GamePtr game = record->toValueObject();
  PlayerPtr first = game->players.size() > 0 ? game->players[0] : nullptr;
  PlayerPtr second = game->players.size() > 1 ? game->players[1] : nullptr;
  const PlayerPtr winner = first && second && first->points > second->points ? first : second;
  // The own seat is found by id. If the first player is not this user, the second is taken without
  // a further check.
  const PlayerPtr myPlayer = first && online->isMyId(first->id) ? first : second;
  // Multiplier and percentage only explain the result on the end screen here; the amount paid is
  // the reward that grantELO() hands to the callback.
  const double multiplier = winner && winner == myPlayer ? WIN_BONUS_MULTIPLIER : 1;
  const double percentage = calculateRewardPercentage(record->gameMode);
  const std::int32_t gameMode = record->gameMode;
  // Booked and marked first, then deleted: a failed delete is repeated later
  // without a second booking, and a failed booking leaves the record to try again.
  grantELO(
      record, false, true,
      [self, record, showEndDialog, myPlayer, gameMode, multiplier, percentage](bool booked, int reward) {
        if (!booked) {
          self->hideBusyMessageEffect();
          self->showErrorMessageEffect(NOT_ENDED);
          return;
        }
        // Shared by the two good outcomes of the deletion. The reward is paid in here and not
        // before, so a deletion that fails and is repeated does not pay twice.
        auto finish = [self, record, showEndDialog, myPlayer, gameMode, multiplier, reward, percentage] {
          OnlineGameCommand::forgetBooked(record->id);
          self->hideBusyMessageEffect();
          self->grantReward(reward);
          if (showEndDialog) self->showEndGameDialog(myPlayer, gameMode, multiplier, reward, percentage);
          TessilonFacade::onlineProxy()->removeGame(record);
          self->sendNotification(OnlineNotifications::DELETE_GAME_SUCCESS);
        };
        OnlineGameCommand::closeMatch(record, finish,
                                      [self, finish](const platform::backend::BackendError& error) {
                                        // A record that no longer exists has reached the goal of
                                        // the deletion, so it counts as success. Other errors
                                        // leave reward and record untouched.
                                        if (error.status == platform::backend::BackendError::NOT_FOUND)
                                          return finish();
                                        self->hideBusyMessageEffect();
                                        self->showErrorMessageEffect(NOT_ENDED);
                                      });
      });
}

// Computes no rating itself: it takes names and points from the record and the rating changes from
// the booked result.
void EndGameCommand::grantELO(const OnlineGamePtr& onlineGame, bool sendMessage, bool,
                              const std::function<void(bool booked, int reward)>& done) {
  auto [own, other] = OnlineGameCommand::ownAndOther(*onlineGame);
  // A missing key gives an empty text, and below 0 points, so an incomplete record still produces
  // a message instead of failing.
  auto text = [](const OnlineGameVO::Packed& packed, const char* key) {
    auto found = packed.find(key);
    return found == packed.end() ? std::string() : found->second.asString();
  };
  const std::string otherName = text(other, "n");
  const std::string otherId = text(other, "id");
  auto points = [](const OnlineGameVO::Packed& packed) {
    auto found = packed.find("p");
    return found == packed.end() ? 0.0 : found->second.asDouble();
  };
  // Seen from the receiver of the message, and strict: on equal points the other player is told
  // that the game was not won.
  const bool otherWon = points(own) < points(other);
  auto self = shared_from_this();
  // the server booked both players when the match ended; this reads the result
  OnlineGameCommand::readResult(
      onlineGame, false,
      [self, onlineGame, sendMessage, otherName, otherId, otherWon, done](
          bool booked, const OnlineGameCommand::BookedResult& result) {
        if (booked) {
          if (sendMessage) {
            // Name and rating change point in opposite directions: the receiver gets this player's
            // name as the opponent, but the receiver's own rating change.
            self->sendNotification(
                OnlineNotifications::SEND_GAME_ENDED_MESSAGE,
                platform::mvc::BodyMap{{"gameId", onlineGame->id},
                                       {"playerId", otherId},
                                       {"enemyName", TessilonFacade::onlineProxy()->player()->name},
                                       {"rating", OnlineGameCommand::signedChange(result.otherChange)},
                                       {"won", otherWon}});
          }
          self->showInfoMessageEffect(
              (result.won ? "You won your game against " : "You lost your game against ") + otherName +
                  "! Rating: " + OnlineGameCommand::signedChange(result.change),
              4);
        } else {
          self->showErrorMessageEffect(OnlineGameCommand::NOT_BOOKED);
        }
        // Called for a failed booking too, so the caller can take down its busy message; it has to
        // test `booked` before using the reward.
        if (done) done(booked, result.reward);
      });
}

}  // namespace tessilon
