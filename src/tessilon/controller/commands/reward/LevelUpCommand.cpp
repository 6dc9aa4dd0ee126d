/*
 * Sells a level: the parameter of the item becomes the user's level, and the points multiplier is
 * derived from it. Level, multiplier and charge are all set before the save, and the views are
 * told afterwards.
 */
#include "tessilon/controller/commands/reward/LevelUpCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void LevelUpCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  auto user = TessilonFacade::userProxy();
  if (user->tessilons() < item->costs) return;

  const std::int32_t level = item->purchaseBody.asInt();
  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["level"] = level;
  tracker().logEvent("reward_levelup", properties);
  user->removeTessilons(item->costs);
  user->setLevel(level);
  // The 100.0 keeps the division in floating point: level 25 gives 1.25, while a whole-number
  // division would give 1 for each level from 0 to 99.
  user->setPointsMultiplier(1 + level / 100.0);
  user->saveLocalStatistics();
  sendNotification(EffectNotifications::GAIN_LEVEL, level);
  sendNotification(EffectNotifications::COST_REWARD);
  sendNotification(Notifications::REFRESH_FEATURE_POWER_UPS);
}

}  // namespace tessilon
