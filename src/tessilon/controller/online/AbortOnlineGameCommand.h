#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_DELETE_GAME" (a running match record): after the player confirms,
/// gives the match up on the own move, books the loss and hands the record to the
/// other player, who books the win.
class AbortOnlineGameCommand : public OnlineGameCommand {
 public:
  static constexpr const char* NOT_ABORTED = "The game could not be aborted. Please try again!";

  AbortOnlineGameCommand() : OnlineGameCommand("AbortOnlineGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  void abortGame(const OnlineGamePtr& record);
  static void applyEloPenalty(const OnlineGamePtr& record);
};

}  // namespace tessilon
