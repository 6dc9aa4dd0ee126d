#include "tessilon/controller/commands/reward/AdditionalUndoCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

bool AdditionalUndoCommand::isAllowedToUndo(PlayerProxy& player, GameProxy& game) {
  return player.hasToken() && game.hasLastMove();
}

void AdditionalUndoCommand::execute(platform::mvc::Notification& notification) {
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) {
    BaseCommand::execute(notification);  // NOLINT(bugprone-parent-virtual-call): the log line only
    return;
  }
  auto user = TessilonFacade::userProxy();
  tracker().logEvent("reward_undo", RewardsUtil::purchaseProperties());
  if (user->tessilons() < item->costs) {
    BaseCommand::execute(notification);  // NOLINT(bugprone-parent-virtual-call): the log line only
    return;
  }
  sendNotification(Notifications::HIDE_POWER_UPS);

  // Whether the undo took a move back shows in the undo stack: the newest move,
  // one that set a tile, is gone afterwards.
  auto game = TessilonFacade::gameProxy();
  const auto& vo = game->vo();
  const std::size_t movesBefore = vo ? vo->lastMoves.size() : 0;
  const bool newestSetATile = movesBefore > 0 && vo->lastMoves.back() && vo->lastMoves.back()->setCoin;
  UndoCommand::execute(notification);
  const std::size_t movesAfter = game->vo() == vo && vo ? vo->lastMoves.size() : movesBefore;
  if (newestSetATile && movesAfter < movesBefore) {
    user->removeTessilons(item->costs);
    sendNotification(EffectNotifications::COST_POWER_UP);
  }
}

}  // namespace tessilon
