#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "PLAYER_TOKEN_CHANGED": when a local computer player has just received the token,
/// arms its controller's one-shot timer: 300 ms when fast-forwarded, otherwise
/// 700 to 1400 ms. The controller plays one move when it completes.
class PlayerTokenChangedCommand : public BaseCommand {
 public:
  static constexpr int SKIPPED_THINK_TIME = 300;  ///< ms

  PlayerTokenChangedCommand() : BaseCommand("PlayerTokenChangedCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
