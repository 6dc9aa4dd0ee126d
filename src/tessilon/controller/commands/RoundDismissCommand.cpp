/*
 * Ends a turn by passing. Everything that concerns the outgoing player happens before the final
 * notification, since PassToNextPlayerCommand makes another player current and resets the per-turn
 * flags.
 */
#include "tessilon/controller/commands/RoundDismissCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/constants/notifications/Notifications.h"

namespace tessilon {

void RoundDismissCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  if (!game->vo() || !player->currentPlayer()) return;

  player->setHasToken(false);
  player->updatePointHistory();
  // PROVIDE_COINS fills the current hand, so it must be sent before the turn moves. With a limit
  // of 5 and 3 tiles in hand it asks for 2; a full hand sends nothing.
  if (player->numCoins() < Constants::PLAYER_MAX_COINS) {
    sendNotification(Notifications::PROVIDE_COINS,
                     platform::mvc::BodyMap{{"quantity", Constants::PLAYER_MAX_COINS - player->numCoins()}});
  }
  // Has to be read here, as the next turn starts by setting hasInteracted back to false.
  if (!player->hasInteracted()) player->setIsReadyToFold(true);
  player->setStatus(PlayerStatus::PASSED);
  player->setHintsUsedInRound(0);
  game->resetLastMoves();
  sendNotification(Notifications::PASS_TO_NEXT_PLAYER);
}

}  // namespace tessilon
