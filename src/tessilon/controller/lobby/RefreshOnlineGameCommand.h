#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_REFRESH_GAME" (the freshly loaded record of the match on screen): when
/// the player owns it, a newer running match replaces the one on screen and a
/// finished one goes to its booking or its end.
class RefreshOnlineGameCommand : public OnlineGameCommand {
 public:
  RefreshOnlineGameCommand() : OnlineGameCommand("RefreshOnlineGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
