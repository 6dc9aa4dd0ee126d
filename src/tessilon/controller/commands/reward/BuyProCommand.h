#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_BUY_PRO": opens the configured store link of the Pro edition; nothing when none is configured.
/// Charges nothing.
class BuyProCommand : public BaseCommand {
 public:
  BuyProCommand() : BaseCommand("BuyProCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
