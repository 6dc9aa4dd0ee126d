/*
 * Tears down the running match and builds a new one from the notification's record. The order
 * carries the logic: timers stop before the proxies are cleared, the board and the pool exist
 * before players are seated, and each seat is made current before its tiles are requested. Only
 * then is the match announced, resumed and, for a time attack, given its clock. The turn is handed
 * on near the end, followed by the reminder if it is due.
 */
#include "tessilon/controller/commands/CreateGameCommand.h"

#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/ViewHooks.h"
#include "tessilon/controller/commands/MatchTimers.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/interfaces/IViewMediators.h"

namespace tessilon {

// The index counts from 0: in a two-player match index 0 is shown with the number 1, and against
// the computer index 0 is the person and any other index the AI. An unlisted game type leaves the
// name as PlayerVO sets it.
PlayerPtr CreateGameCommand::makePlayer(std::int32_t gameType, int index) {
  auto player = std::make_shared<PlayerVO>();
  switch (gameType) {
    case GameType::SINGLE_PLAYER:
    case GameType::TIME_ATTACK:
      player->name = getString("scores.name.player");
      break;
    case GameType::DUAL_PLAYER:
      player->name = getString("scores.name.player") + " " + std::to_string(index + 1);
      break;
    case GameType::AI_EASY:
    case GameType::AI_NORMAL:
    case GameType::AI_HARD:
    case GameType::AI_VELMOTH:
      player->name = getString(index == 0 ? "scores.name.player" : "scores.name.computer");
      player->isControlledByAI = index != 0;
      break;
    default:
      break;
  }
  player->isControlledLocally = true;
  player->id = TessilonFacade::gameProxy()->createPlayerId();
  player->availableChanges = player->isControlledLocally ? TessilonFacade::userProxy()->changesPerRound()
                                                         : Constants::AVAILABLE_CHANGES;
  return player;
}

bool CreateGameCommand::shouldRemindOfInactiveMissions(std::int32_t gameType) {
  auto user = TessilonFacade::userProxy();
  // The range test relies on the AI game types having consecutive values from AI_EASY to
  // AI_VELMOTH; a type inserted between them would count as an AI match.
  const bool kind = gameType == GameType::SINGLE_PLAYER ||
                    (gameType >= GameType::AI_EASY && gameType <= GameType::AI_VELMOTH);
  // With 3 slots and 2 active missions the reminder can show; with 3 active it can't.
  return !user->tutorialActive() && kind && user->missionSlots() > user->numActiveMissions() &&
         user->warnInactiveMissions();
}

void CreateGameCommand::showInactiveMissionsReminder() {
  if (auto* views = ViewHooks::mediators()) {
    views->showInactiveMissionsReminder();
  } else {
    log("no view mediators installed; no reminder");
  }
}

// A type or mode without a description is reported as an empty string, so the event still goes
// out.
void CreateGameCommand::trackAction(const GameMetaVO& game) {
  auto properties = std::make_shared<platform::mvc::BodyMap>();
  (*properties)["type"] = GameType::getDescription(game.gameType()).value_or("");
  (*properties)["mode"] = GameMode::getDescription(game.gameMode).value_or("");
  tracker().logEvent("create_game", properties);
}

void CreateGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  auto user = TessilonFacade::userProxy();

  sendNotification(Notifications::CLEAR_UI);
  MatchTimers::stopAll();
  game->clear();
  player->clear();

  // The senders pass a complete record; anything else makes the default match.
  GameMetaPtr meta = notification.body().as<GameMetaVO>();
  if (!meta) meta = std::make_shared<GameMetaVO>();
  trackAction(*meta);

  game->createGame();
  game->setGameType(meta->gameType());
  game->setGameMode(meta->gameMode);
  game->setCoinDeck(meta->coinDeckType);
  user->setLastCreatedGame(meta);

  game->createBoardLayout(meta->boardLayout);
  game->createGameCoinStore(meta->coinStore);
  sendNotification(Notifications::FREEZE_BOARD);

  // A kind read back from the user record may be damaged: one or two players, as
  // every game type has.
  const int quantity = meta->quantity >= 2 ? 2 : 1;
  // A stored quantity of 0 or below gives one seat, and 5 gives two.
  for (int i = 0; i < quantity; ++i) {
    PlayerPtr seat = makePlayer(meta->gameType(), i);
    player->addPlayer(seat);
    game->addPlayer(seat);
  }
  // Loops over a copy, so a change to the game's player list while notifications are handled can't
  // invalidate the iteration.
  for (const auto& seat : std::vector<PlayerPtr>(game->players())) {
    // The PROVIDE_COINS body names no player, so the seat has to be current before the request
    // goes out.
    player->setCurrentPlayer(seat);
    sendNotification(Notifications::PROVIDE_COINS,
                     platform::mvc::BodyMap{{"quantity", Constants::PLAYER_MAX_COINS},
                                            {"maxValue", Constants::INITIAL_MAX_NUMBER}});
  }
  sendNotification(GameNotifications::GAME_CREATED);
  game->resume();

  if (game->isTimeAttack()) {
    // The user's value is scaled by 1000: 120 is stored as 120000. The timer itself is touched
    // only when the game has an event loop.
    game->setRemainingTime(static_cast<double>(user->timeAttackTime()) * 1000);
    if (game->eventLoop()) {
      game->getTimer().reset();
      game->getTimer().start();
    }
  }
  sendNotification(Notifications::PASS_TO_NEXT_PLAYER);

  if (shouldRemindOfInactiveMissions(meta->gameType())) showInactiveMissionsReminder();
}

}  // namespace tessilon
