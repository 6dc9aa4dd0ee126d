#pragma once

#include <memory>

#include "tessilon/controller/commands/RequestHintCommand.h"
#include "tessilon/model/vo/PowerUpVO.h"

namespace tessilon {

/// "REWARD_FREE_HINT" (body the item): closes the power-ups and, 300 ms later
/// (so the hint shows on the uncovered board), runs the hint of the match paid
/// with tessilons instead of points. A hint that finds no move is charged too;
/// a paid hint is not counted. When the balance no longer covers the price at
/// that moment, no hint runs and nothing is charged.
class FreeHintCommand : public RequestHintCommand, public std::enable_shared_from_this<FreeHintCommand> {
 public:
  static constexpr std::int64_t HINT_DELAY_MS = 300;

  FreeHintCommand() : RequestHintCommand("FreeHintCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 protected:
  void increaseHintCounter(PlayerProxy& player) override;
  void costValidHint(PlayerProxy& player) override;
  void costInvalidHint(PlayerProxy& player) override;

 private:
  void runHint(const std::string& name, const PowerUpPtr& item);
  void costTessilons();

  PowerUpPtr _powerUp;  ///< the item, from the start of a hint to the charge
};

}  // namespace tessilon
