#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_UPDATE_CHANGES" (body the item, its parameter the changes per match): sets them, charges and
/// saves.
class UpdateAvailableChangesCommand : public BaseCommand {
 public:
  UpdateAvailableChangesCommand() : BaseCommand("UpdateAvailableChangesCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
