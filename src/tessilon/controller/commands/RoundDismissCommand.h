#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTION_ROUND_DISMISS", the pass: refills the hand to five, makes a player who
/// did not drop in the turn ready to fold, and hands the turn on. The token is
/// not checked: only its holder can send this.
class RoundDismissCommand : public BaseCommand {
 public:
  RoundDismissCommand() : BaseCommand("RoundDismissCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
