#pragma once

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/GameProxy.h"

namespace tessilon {

/// "ACTION_FOLD": the current player folds; when every player has folded the match
/// ends ("END_GAME"), otherwise the turn goes on. Whether the player may fold is
/// the sender's test.
class FoldCommand : public BaseCommand {
 public:
  static constexpr double FOLD_MESSAGE_SECONDS = 5;

  FoldCommand() : BaseCommand("FoldCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  /// Whether a computer player of this device has not folded yet.
  [[nodiscard]] static bool computerPlaysOn(const GameProxy& game);
};

}  // namespace tessilon
