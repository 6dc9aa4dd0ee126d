#pragma once

#include "tessilon/controller/commands/ChangeCoinsCommand.h"
#include "tessilon/model/vo/PowerUpVO.h"

namespace tessilon {

/// "CHANGE_COINS" (body the item): the tile change of the match for the whole
/// hand, paid with tessilons; the free changes left stay as they are.
class ChangeCoinsRewardCommand : public ChangeCoinsCommand {
 public:
  ChangeCoinsRewardCommand() : ChangeCoinsCommand("ChangeCoinsRewardCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 protected:
  /// The current player holds the token and the balance covers the price.
  [[nodiscard]] bool isAuthorized() override;
  /// Charges the price ("COST_POWER_UP_EFFECT").
  void applyCosts() override;

 private:
  PowerUpPtr _powerUp;  ///< the item, from the start of a run to the charge
};

}  // namespace tessilon
