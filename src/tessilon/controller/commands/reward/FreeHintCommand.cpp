/*
 * Sells a hint by running the inherited hint request with tessilons as the currency. The run is
 * normally put off through the event loop, and without a loop it starts at once. The item is kept
 * in a field only around the inherited call, where the cost overrides find it.
 */
#include "tessilon/controller/commands/reward/FreeHintCommand.h"

#include "platform/runtime/EventLoop.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void FreeHintCommand::increaseHintCounter(PlayerProxy&) {}

void FreeHintCommand::costValidHint(PlayerProxy&) { costTessilons(); }

void FreeHintCommand::costInvalidHint(PlayerProxy&) { costTessilons(); }

void FreeHintCommand::costTessilons() {
  if (!_powerUp) return;
  TessilonFacade::userProxy()->removeTessilons(_powerUp->costs);
  sendNotification(EffectNotifications::COST_POWER_UP);
}

void FreeHintCommand::execute(platform::mvc::Notification& notification) {
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) {
    BaseCommand::execute(notification);  // NOLINT(bugprone-parent-virtual-call): the log line only
    return;
  }
  tracker().logEvent("reward_hint", RewardsUtil::purchaseProperties());
  sendNotification(Notifications::HIDE_POWER_UPS);

  // Copied because the delayed call may run after the notification is gone.
  const std::string name = notification.name();
  platform::runtime::EventLoop* loop = TessilonFacade::gameProxy()->eventLoop();
  if (!loop) {
    runHint(name, item);
    return;
  }
  // this object may serve the next run meanwhile; the item travels with the call
  std::weak_ptr<FreeHintCommand> self = weak_from_this();
  // The lock fails when no shared_ptr owns this command; nothing could then keep it alive for a
  // timer, so the hint runs directly.
  std::shared_ptr<FreeHintCommand> keep = self.lock();
  if (!keep) {
    runHint(name, item);
    return;
  }
  // Capturing keep holds the command alive until the call has run.
  loop->callLater(HINT_DELAY_MS, [keep, name, item] { keep->runHint(name, item); });
}

void FreeHintCommand::runHint(const std::string& name, const PowerUpPtr& item) {
  // the balance may have changed since the item was offered
  if (TessilonFacade::userProxy()->tessilons() < item->costs) return;
  // Rebuilt from the copied name and item, since the first notification is not kept.
  platform::mvc::Notification hint(name, item);
  _powerUp = item;
  RequestHintCommand::execute(hint);
  _powerUp = nullptr;
}

}  // namespace tessilon
