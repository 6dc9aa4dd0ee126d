/*
 * Leads the player to the configured store page and logs the request with the user's level. The
 * notification body is not read, so no item is needed.
 */
#include "tessilon/controller/commands/reward/BuyProCommand.h"

#include "platform/runtime/Browser.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void BuyProCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const std::string& link = Constants::system().proDownloadLink;
  if (link.empty()) return;

  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["level"] = TessilonFacade::userProxy()->level();
  // Logged before the link is opened, so the event counts attempts, including those where opening
  // fails.
  tracker().logEvent("reward_buypro", properties);
  if (!platform::runtime::openUrl(link)) log("execute - the store link could not be opened");
}

}  // namespace tessilon
