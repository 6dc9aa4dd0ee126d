/*
 * Sells a larger number of mission slots. Unlike a missing item, which ends the run quietly, a
 * short balance tells the player the price. After the purchase the user record is changed and
 * saved first, and then the views are told.
 */
#include "tessilon/controller/commands/reward/ActivateMissionSlotCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void ActivateMissionSlotCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  auto user = TessilonFacade::userProxy();
  if (user->tessilons() < item->costs) {
    showErrorMessageEffect(getString("error.missions.tessilons", {formatNumber(item->costs)}), 5);
    return;
  }

  const std::int32_t slots = item->purchaseBody.asInt();
  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["slots"] = slots;
  tracker().logEvent("reward_mission_slot", properties);
  // The parameter is the new total, not an addition: a 3 makes the count 3, whatever it was
  // before. Slots and charge both precede the save, so the saved statistics cover the two
  // together.
  user->setMissionSlots(slots);
  user->removeTessilons(item->costs);
  user->saveLocalStatistics();
  sendNotification(EffectNotifications::COST_REWARD);
  sendNotification(Notifications::UPDATE_MISSIONS_VIEW, false);
}

}  // namespace tessilon
