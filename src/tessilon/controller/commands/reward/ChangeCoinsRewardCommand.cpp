/*
 * Runs the inherited tile change as a paid one. The item is held in a field while the inherited
 * run is under way, because the two overrides that check and charge take no argument for it.
 * Outside that run the field is null, which refuses authorization and charges nothing.
 */
#include "tessilon/controller/commands/reward/ChangeCoinsRewardCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

// The null test must stay first, as the price is read through the pointer.
bool ChangeCoinsRewardCommand::isAuthorized() {
  return _powerUp && TessilonFacade::playerProxy()->hasToken() &&
         TessilonFacade::userProxy()->tessilons() >= _powerUp->costs;
}

void ChangeCoinsRewardCommand::applyCosts() {
  if (!_powerUp) return;
  TessilonFacade::userProxy()->removeTessilons(_powerUp->costs);
  sendNotification(EffectNotifications::COST_POWER_UP);
}

void ChangeCoinsRewardCommand::execute(platform::mvc::Notification& notification) {
  const PowerUpPtr item = RewardsUtil::itemOf(notification.body());
  if (!item) {
    BaseCommand::execute(notification);  // NOLINT(bugprone-parent-virtual-call): the log line only
    return;
  }
  auto player = TessilonFacade::playerProxy();
  sendNotification(Notifications::HIDE_POWER_UPS);
  auto properties = RewardsUtil::purchaseProperties();
  (*properties)["coins"] = player->numCoins();
  // Logged ahead of the balance check, so requests refused below are counted too.
  tracker().logEvent("reward_change", properties);
  if (TessilonFacade::userProxy()->tessilons() < item->costs || !player->currentPlayer()) {
    BaseCommand::execute(notification);  // NOLINT(bugprone-parent-virtual-call): the log line only
    return;
  }

  // the whole hand goes, whatever the sender listed
  platform::mvc::BodyList hand;
  for (const auto& coin : player->currentPlayer()->coins) hand.emplace_back(coin);
  // The new body holds the tiles in place of the item, which therefore travels in _powerUp.
  platform::mvc::Notification change(notification.name(), platform::mvc::Body(std::move(hand)));
  _powerUp = item;
  ChangeCoinsCommand::execute(change);
  _powerUp = nullptr;
}

}  // namespace tessilon
