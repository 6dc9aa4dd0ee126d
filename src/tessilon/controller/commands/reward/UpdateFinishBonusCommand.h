#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_UPDATE_FINISH_ROUND" (body the item, its parameter the bonus): sets the finish bonus, charges and
/// saves.
class UpdateFinishBonusCommand : public BaseCommand {
 public:
  UpdateFinishBonusCommand() : BaseCommand("UpdateFinishBonusCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
