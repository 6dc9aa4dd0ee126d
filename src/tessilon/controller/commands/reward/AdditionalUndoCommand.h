#pragma once

#include "tessilon/controller/commands/UndoCommand.h"

namespace tessilon {

/// "REWARD_UNDO" (body the item): the undo of the match, paid with tessilons
/// instead of the free undo right. Charged only when a move was taken back.
class AdditionalUndoCommand : public UndoCommand {
 public:
  AdditionalUndoCommand() : UndoCommand("AdditionalUndoCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 protected:
  /// The current player holds the token and the undo stack is not empty.
  [[nodiscard]] bool isAllowedToUndo(PlayerProxy& player, GameProxy& game) override;
};

}  // namespace tessilon
