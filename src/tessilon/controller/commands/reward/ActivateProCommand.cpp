/*
 * Turns the user into a Pro user in exchange for the price of the item. The checks come first,
 * then the log event, the change of the user record and its save, and last the notifications.
 */
#include "tessilon/controller/commands/reward/ActivateProCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void ActivateProCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  auto user = TessilonFacade::userProxy();
  if (user->tessilons() < item->costs) return;

  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["level"] = user->level();
  tracker().logEvent("reward_activatepro", properties);
  // Pro state and charge are both set before the save, so neither is saved without the other.
  user->setIsPro(true);
  user->removeTessilons(item->costs);
  user->saveLocalStatistics();
  sendNotification(Notifications::HIDE_POWER_UPS);
  sendNotification(EffectNotifications::COST_POWER_UP);
  sendNotification(EffectNotifications::BECOME_PRO);
}

}  // namespace tessilon
