#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_LOAD_GAME" (a match record from the lobby, or a match id from an opened
/// push): loads the match, hands one whose 48 hours ran out to the time-out step,
/// and otherwise puts it on screen; a finished match the player owns is booked.
class LoadOnlineGameCommand : public OnlineGameCommand {
 public:
  static constexpr const char* NOT_AVAILABLE = "The game is not available anymore. Please refresh the list!";
  static constexpr const char* NOT_LOADED = "The game could not be loaded. Please try again!";

  LoadOnlineGameCommand() : OnlineGameCommand("LoadOnlineGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;
  void checkUpdatedGame(const OnlineGamePtr& onlineGame);
};

}  // namespace tessilon
