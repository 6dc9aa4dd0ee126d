#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "LOAD_SAVEGAME": puts the saved match back in place with its saved own and
/// current player, the current player holding the turn and a time attack's clock
/// running on. Without a readable saved match that is still running it creates a
/// match of the user's last created kind (single-player classic when none).
class LoadSaveGameCommand : public BaseCommand {
 public:
  LoadSaveGameCommand() : BaseCommand("LoadSaveGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
