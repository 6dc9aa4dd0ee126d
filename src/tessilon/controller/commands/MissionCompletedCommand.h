#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "MISSION_COMPLETED" (body the IMission whose current level is fulfilled): pays
/// the level's reward, shows the mission card, moves the mission one level up and,
/// when that level is fulfilled already, completes it again at once (nested, so a
/// jump over several requirements pays each level, deepest first). A mission whose
/// last level was paid stops being tested. Each paid level counts one
/// "missionsCompleted". Nothing is saved here.
class MissionCompletedCommand : public BaseCommand {
 public:
  MissionCompletedCommand() : BaseCommand("MissionCompletedCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
