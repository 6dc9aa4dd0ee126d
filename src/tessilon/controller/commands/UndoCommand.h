#pragma once

#include <string>

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class GameProxy;
class PlayerProxy;

/// "ACTION_UNDO": takes back the newest drop of the turn: the tile goes back to the
/// hand, the field is emptied to its layout type, the points, the chain multiplier,
/// the statistics and (in time attack) the 5 seconds are taken back. The lucky
/// charm and the highest drop stay. A paid undo overrides isAllowedToUndo.
class UndoCommand : public BaseCommand {
 public:
  explicit UndoCommand(std::string name = "UndoCommand") : BaseCommand(std::move(name)) {}
  void execute(platform::mvc::Notification& notification) override;

 protected:
  /// The current player holds the token and the free undo right.
  [[nodiscard]] virtual bool isAllowedToUndo(PlayerProxy& player, GameProxy& game);
};

}  // namespace tessilon
