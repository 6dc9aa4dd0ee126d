#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_MISSION_SLOT" (body the item, its parameter the new slot count): raises the mission slots, charges
/// and saves; a short balance shows "error.missions.tessilons" for 5 seconds.
class ActivateMissionSlotCommand : public BaseCommand {
 public:
  ActivateMissionSlotCommand() : BaseCommand("ActivateMissionSlotCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
