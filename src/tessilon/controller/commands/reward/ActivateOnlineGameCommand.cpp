/*
 * Marks a pending online request as having a bought game slot and sends it on. The balance is only
 * checked here, so this command takes nothing from it and sends no cost effect. The request passes
 * through unopened apart from the one mark, whichever of its two forms it has.
 */
#include "tessilon/controller/commands/reward/ActivateOnlineGameCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/interfaces/IGameSlotRequest.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void ActivateOnlineGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) return;
  if (TessilonFacade::userProxy()->tessilons() < item->costs) return;

  tracker().logEvent("reward_activate_online_game", RewardsUtil::purchaseProperties());
  // the request is a record of the online part, or a plain map of its members
  const platform::mvc::Body request = item->purchaseBody;
  // The cast gives null for an empty record or one of another type, and the map is tried next. The
  // mark has to be set before the notification below carries the request away.
  if (auto record = std::dynamic_pointer_cast<IGameSlotRequest>(request.asRecord())) {
    record->setBoughtGameSlot(true);
  } else if (auto members = request.map()) {
    (*members)["boughtGameSlot"] = true;
  }
  sendNotification(OnlineNotifications::GAME_SLOT_ACTIVATED, request);
}

}  // namespace tessilon
