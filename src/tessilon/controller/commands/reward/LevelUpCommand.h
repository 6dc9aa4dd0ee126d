#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_LEVEL_UP" (body the item, its parameter the new level L): charges, sets the level to L and the
/// points multiplier to 1 + L / 100, and saves.
class LevelUpCommand : public BaseCommand {
 public:
  LevelUpCommand() : BaseCommand("LevelUpCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
