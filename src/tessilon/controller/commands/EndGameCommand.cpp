#include "tessilon/controller/commands/EndGameCommand.h"

#include <cmath>

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/commands/MatchTimers.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"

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

double EndGameCommand::calculdateBonusMutliplier(const PlayerPtr& winner, const PlayerPtr& myPlayer,
                                                 std::int32_t gameType) {
  const bool alone = gameType == GameType::SINGLE_PLAYER || gameType == GameType::TIME_ATTACK;
  return winner && winner == myPlayer && !alone ? WIN_BONUS_MULTIPLIER : 1;
}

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

  endGame(isTimeAttack);
  const PlayerPtr winner = revokePlayerRights();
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

  auto finishing = [this, winner, myPlayer, gameMode, multiplier, percentage, reward, isTimeAttack] {
    grantReward(reward);
    increaseMissionValues(winner, myPlayer, isTimeAttack);
    showEndGameDialog(myPlayer, gameMode, multiplier, reward, percentage);
  };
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
  const std::vector<PlayerPtr> seats = game->players();
  for (const auto& seat : seats) {
    player->setCurrentPlayer(seat);
    player->setHasToken(false);
    player->setIsAllowedToUndo(false);
    player->setIsAllowedToChange(false);
    if (!online && seat->isLocalHuman()) {
      const PlayerPtr& me = player->myPlayer();
      if (!me || (!player->isMe(*seat) && seat->points > me->points)) player->setMyPlayer(seat);
    }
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
  if (isTimeAttack && myPlayer && myPlayer->points > TIME_ATTACK_ENDED_POINTS) {
    user->addPropertyValue(UserProperties::TIME_ATTACK_ENDED, 1);
  }
}

void EndGameCommand::showEndGameDialog(const PlayerPtr& myPlayer, std::int32_t gameMode,
                                       double bonusMultiplier, std::int32_t reward, double rewardPercentage) {
  sendNotification(Notifications::DISPLAY_GAME_END_DIALOG,
                   platform::mvc::BodyMap{{"points", myPlayer ? myPlayer->points : 0.0},
                                          {"gameMode", static_cast<int>(gameMode)},
                                          {"bonusMultiplier", bonusMultiplier},
                                          {"reward", static_cast<double>(reward)},
                                          {"rewardPercentage", rewardPercentage}});
}

void EndGameCommand::checkOnlineGame(std::function<void()>) {
  log("checkOnlineGame - no game backend client; the online match stays open there");
  showErrorMessageEffect("The game could not be ended. Please try again!");
}

void EndGameCommand::endOnlineGame(const platform::mvc::Body&, bool) {
  log("endOnlineGame - no game backend client");
  showErrorMessageEffect("The game could not be ended. Please try again!");
}

}  // namespace tessilon
