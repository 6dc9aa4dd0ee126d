#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTION_TOGGLE_MISSION" (body the IMission whose play or pause control was
/// pressed): starts an inactive mission when a slot is free, else shows
/// "error.missions.full" for 5 s; pauses an active one at once, or, once a tile
/// was dropped in the running match, only after a prompt whose accept starts a
/// new match of the same kind. A mission that cannot be paused is ignored, and a
/// completed one (its last level paid) is not started again.
class ToggleMissionCommand : public BaseCommand {
 public:
  static constexpr double FULL_MESSAGE_DURATION = 5;  ///< seconds

  ToggleMissionCommand() : BaseCommand("ToggleMissionCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
