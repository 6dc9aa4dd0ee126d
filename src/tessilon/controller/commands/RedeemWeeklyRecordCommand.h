#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REDEEM_WEEKLY_RECORD" (body the number of unredeemed weekly records): pays
/// WEEKLY_RECORD_REWARD for each (within the currency cap) and shows the redeem
/// card. Not saved here: the balance reaches the disk with the next save.
class RedeemWeeklyRecordCommand : public BaseCommand {
 public:
  RedeemWeeklyRecordCommand() : BaseCommand("RedeemWeeklyRecordCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
