#pragma once

#include <string>

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class PlayerProxy;

/// "ACTION_REQUEST_HINT": shows the best drop of the current hand as the hardest
/// computer ranks it ("HINT_EFFECT" with its first hit), or "NO_MORE_MOVES_EFFECT";
/// either costs 20 points. The paid and the tutorial hints override the hooks.
class RequestHintCommand : public BaseCommand {
 public:
  explicit RequestHintCommand(std::string name = "RequestHintCommand") : BaseCommand(std::move(name)) {}
  void execute(platform::mvc::Notification& notification) override;

 protected:
  /// One more hint in this turn (the proxy keeps it at 4 at most).
  virtual void increaseHintCounter(PlayerProxy& player);
  /// 20 points off and "LOSE_POINTS_BY_HINT_EFFECT" (-20).
  virtual void costValidHint(PlayerProxy& player);
  /// The same price as a hint that finds a move.
  virtual void costInvalidHint(PlayerProxy& player);
};

}  // namespace tessilon
