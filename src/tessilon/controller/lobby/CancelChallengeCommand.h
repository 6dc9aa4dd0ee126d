#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_CANCEL_CHALLENGE" (the challenge): withdraws the player's own challenge
/// or declines one addressed to the player; one already gone counts as done.
class CancelChallengeCommand : public OnlineGameCommand {
 public:
  CancelChallengeCommand() : OnlineGameCommand("CancelChallengeCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
