#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTION_FOLD": the current player folds; when every player has folded the match
/// ends ("END_GAME"), otherwise the turn goes on. Whether the player may fold is
/// the sender's test.
class FoldCommand : public BaseCommand {
 public:
  FoldCommand() : BaseCommand("FoldCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
