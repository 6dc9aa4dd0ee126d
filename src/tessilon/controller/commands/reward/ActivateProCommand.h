#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_ACTIVATE_PRO" (body the item): makes the user Pro, charges and saves.
class ActivateProCommand : public BaseCommand {
 public:
  ActivateProCommand() : BaseCommand("ActivateProCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
