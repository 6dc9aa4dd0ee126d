#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTIVATE_GAME_TYPE" (body the item, its parameter the game type): charges and unlocks the type in the
/// user record, written with the next save.
class ActivateGameTypeCommand : public BaseCommand {
 public:
  ActivateGameTypeCommand() : BaseCommand("ActivateGameTypeCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
