/*
 * Runs the purchase shared by the upgrade commands, which supply just the event name, the property
 * name and the change itself. Being final, execute keeps one order for them: check, log, apply,
 * charge, save, notify.
 */
#include "tessilon/controller/commands/reward/UpgradeCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void UpgradeCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  auto user = TessilonFacade::userProxy();
  if (user->tessilons() < item->costs) return;

  const std::int32_t value = item->purchaseBody.asInt();
  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["level"] = user->level();
  (*properties)[valueProperty()] = value;
  tracker().logEvent(eventName(), properties);
  // Applied and charged before the save, so the saved statistics hold both. The level logged above
  // is the one before this change.
  apply(*user, value);
  user->removeTessilons(item->costs);
  user->saveLocalStatistics();
  sendNotification(Notifications::REFRESH_FEATURE_POWER_UPS);
  sendNotification(EffectNotifications::COST_POWER_UP);
}

}  // namespace tessilon
