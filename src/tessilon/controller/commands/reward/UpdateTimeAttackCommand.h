#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_UPDATE_TIME_ATTACK" (body the item, its parameter extra seconds): adds them to the time-attack
/// time, charges and saves.
class UpdateTimeAttackCommand : public BaseCommand {
 public:
  UpdateTimeAttackCommand() : BaseCommand("UpdateTimeAttackCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
