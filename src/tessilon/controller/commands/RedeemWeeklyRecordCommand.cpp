/*
 * Converts a count of weekly records into currency, then announces the payment.
 */
#include "tessilon/controller/commands/RedeemWeeklyRecordCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"

namespace tessilon {

void RedeemWeeklyRecordCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const int count = notification.body().asInt();
  // Zero shows no card, and a negative count must not turn the reward into a deduction.
  if (count <= 0) return;
  // Multiplying as double keeps a large count from overflowing an int. The card below gets the
  // count and the reward per record, not this total.
  TessilonFacade::userProxy()->addTessilons(static_cast<double>(count) * Constants::WEEKLY_RECORD_REWARD);
  sendNotification(EffectNotifications::REDEEM_WEEKLY_RECORD_EFFECT,
                   platform::mvc::BodyMap{{"count", count}, {"reward", Constants::WEEKLY_RECORD_REWARD}});
}

}  // namespace tessilon
