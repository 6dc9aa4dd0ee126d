/*
 * Rebuilds a saved match in a fixed order: old timers stop, both proxies are cleared, the saved
 * match is installed and its seats are announced, and only then are the own player, the current
 * player and the token set. A save that cannot be used leads to a request for a new match instead.
 */
#include "tessilon/controller/commands/LoadSaveGameCommand.h"

#include <exception>

#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/commands/MatchTimers.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void LoadSaveGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  tracker().logEvent("load_savegame");

  SaveGamePtr save;
  // A missing save comes back as null, perhaps with a reason, while an unreadable one throws. Both
  // end as a null save, so the one test below handles them alike.
  try {
    std::string error;
    save = game->getSaveGame(&error);
    if (!save && !error.empty()) log("no saved match: " + error);
  } catch (const std::exception& e) {
    log(std::string("unreadable saved match: ") + e.what());
    save = nullptr;
  }

  // This branch returns before anything is stopped or cleared, so the match in place is left as it
  // was until CREATE_NEW_GAME is handled.
  if (!save || !save->game || save->game->state == GameVO::STATE_ENDED || save->game->players.empty()) {
    GameMetaPtr meta = TessilonFacade::userProxy()->lastCreatedGame();
    if (!meta) meta = std::make_shared<GameMetaVO>(0, 0);
    sendNotification(Notifications::CREATE_NEW_GAME, meta);
    return;
  }

  // Has to come before clear() and setVo(): stopAll() finds the old think timers through the match
  // the game proxy still holds.
  MatchTimers::stopAll();
  game->clear();
  player->clear();
  GamePtr match = save->game;
  game->setVo(match);
  for (const auto& controller : match->aiControllers) {
    if (auto* ai = dynamic_cast<AIController*>(controller.get())) AIFactory::configure(*ai, match->gameType);
  }
  sendNotification(GameNotifications::BOARD_CREATED);
  sendNotification(GameNotifications::GAME_CREATED);

  // Loops over a copy of the seat list, so a change to match->players during addPlayer() or a
  // notification cannot invalidate the iteration.
  for (const auto& seat : std::vector<PlayerPtr>(match->players)) {
    player->addPlayer(seat);
    sendNotification(GameNotifications::PLAYER_JOINED_GAME, seat);
  }
  for (const auto& seat : match->players) {
    if (seat->id == save->myPlayerID) player->setMyPlayer(seat);
  }
  // With seat ids 4, 7, 9 and a saved current id of 7, the index becomes 1. When no id matches,
  // the index stays as it was saved.
  for (std::size_t i = 0; i < match->players.size(); ++i) {
    if (match->players[i]->id != save->currentPlayerID) continue;
    player->setCurrentPlayer(match->players[i]);
    // The turn order goes on from the restored player.
    match->currentPlayerIndex = static_cast<std::int32_t>(i);
  }
  sendNotification(GameNotifications::CURRENT_PLAYER_CHANGED);
  game->resume();

  // The token is handed over last because PlayerTokenChangedCommand needs the current player and a
  // match that has not ended before it arms a think timer.
  player->setHasToken(false);
  player->setHasToken(true);

  if (game->isTimeAttack()) {
    sendNotification(GameNotifications::REMAINING_TIME_CHANGED, match->remainingTime);
    // The clock can only run on an event loop; without one the remaining time is still announced
    // but does not count down.
    if (game->eventLoop()) {
      game->getTimer().reset();
      game->getTimer().start();
    }
  }
}

}  // namespace tessilon
