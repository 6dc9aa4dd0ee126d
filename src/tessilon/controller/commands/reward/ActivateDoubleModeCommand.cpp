/*
 * Sells a doubled chain multiplier to the current player. Item, player state and balance are
 * checked before anything changes, and a refused purchase ends without a log event, a charge or a
 * notification from this command. Past the checks, the event is logged, the price taken and the
 * multiplier set before the views are told.
 */
#include "tessilon/controller/commands/reward/ActivateDoubleModeCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void ActivateDoubleModeCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  auto user = TessilonFacade::userProxy();
  auto player = TessilonFacade::playerProxy();
  // Since only a multiplier of 1 passes, the fixed 2 below cannot lower a higher one, nor be
  // charged twice while it stands.
  if (!player->currentPlayer() || !player->hasToken() || player->pointsMultiplier() != 1) return;
  if (user->tessilons() < item->costs) return;

  tracker().logEvent("reward_doublemode", RewardsUtil::purchaseProperties());
  user->removeTessilons(item->costs);
  player->setPointsMultiplier(2);
  sendNotification(EffectNotifications::COST_POWER_UP);
  sendNotification(Notifications::HIDE_POWER_UPS);
  sendNotification(EffectNotifications::GAIN_MULTIPLIER,
                   platform::mvc::BodyMap{{"source", {}}, {"multiplier", 2}});
}

}  // namespace tessilon
