/*
 * Sells the unlocking of one game type, whose number comes from the purchase parameter of the
 * item. A missing item or a short balance ends the run before any change. The charge and the
 * unlock both happen before the first notification, so receivers that read the user record find
 * the new state.
 */
#include "tessilon/controller/commands/reward/ActivateGameTypeCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void ActivateGameTypeCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  auto user = TessilonFacade::userProxy();
  if (user->tessilons() < item->costs) return;

  const std::int32_t type = item->purchaseBody.asInt();
  // A type without a description is still sold: only the logged text falls back, while the unlock
  // uses the number.
  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["type"] = GameType::getDescription(type).value_or("");
  tracker().logEvent("reward_gametype", properties);
  user->removeTessilons(item->costs);
  user->setActivatedGameType(type, true);
  sendNotification(EffectNotifications::GAME_TYPE_ACTIVATED, type);
  sendNotification(EffectNotifications::COST_REWARD);
  sendNotification(Notifications::REFRESH_FEATURE_POWER_UPS);
}

}  // namespace tessilon
