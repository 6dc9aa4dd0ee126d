#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_HANDLE_TIMED_OUT_GAME" (a running match whose 48 hours ran out, alone
/// or with a callback): on the own move the record is closed as timed out and
/// handed over, and the loss booked; on the other player's move the win is booked
/// once (the record stays: only its owner may write it).
class HandleOnlineGameTimeOutCommand : public OnlineGameCommand {
 public:
  HandleOnlineGameTimeOutCommand() : OnlineGameCommand("HandleOnlineGameTimeOutCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// Books the result of the time-out; `callback` (may be none) gets whether it was booked.
  static void applyEloPenalty(const OnlineGamePtr& onlineGame, bool isMyGame,
                              const OnlineCallbackPtr& callback);
};

}  // namespace tessilon
