/*
 * Closes the outgoing turn, moves to the next seat and opens the incoming turn. Most setters act
 * on whoever is current, so the order around setCurrentPlayer() decides which player they affect.
 */
#include "tessilon/controller/commands/PassToNextPlayerCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/commands/PassDeviceOverlay.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"

namespace tessilon {

void PassToNextPlayerCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  if (!game->vo() || game->players().empty()) return;

  bool foldPassesOn = false;
  if (player->currentPlayer()) {
    player->setHasToken(false);
    player->setIsAllowedToUndo(false);
    player->setIsAllowedToChange(false);
    player->setIsAllowedToRequestHint(false);
    // Read while the outgoing player is still current and applied to the incoming one at the end.
    // Having folded counts as well as being ready to; with no current player, as before a first
    // turn, nothing is passed on.
    foldPassesOn = player->isReadyToFold() || player->hasFolded();
  }

  PlayerPtr incoming = game->nextPlayer();
  player->setCurrentPlayer(incoming);

  if (game->gameType() == GameType::DUAL_PLAYER) {
    player->setMyPlayer(incoming);
    PassDeviceOverlay::show();
  }

  player->setHasInteracted(false);
  player->setIsAllowedToUndo(false);
  player->setDidFinishLastRound(false);
  // Changing tiles is offered only while the incoming player has changes left.
  player->setIsAllowedToChange(player->availableChanges() > 0);
  player->setIsAllowedToRequestHint(true);
  player->setStatus(PlayerStatus::PLAYING);
  player->setHintsUsedInRound(0);
  // A remaining time of exactly 0 counts as run out. The turn still moves on, but no token is
  // granted, so a computer player gets no think timer.
  const bool clockRanOut = game->isTimeAttack() && !(game->remainingTime() > 0);
  if (!clockRanOut) player->setHasToken(true);

  if (foldPassesOn) player->setIsReadyToFold(true);

  if (game->isOnline()) sendNotification(OnlineNotifications::PASS_TO_NEXT_PLAYER);
}

}  // namespace tessilon
