#pragma once

#include "tessilon/controller/commands/reward/UpgradeCommand.h"

namespace tessilon {

/// "REWARD_UPDATE_TIME_ATTACK" (body the item, its parameter extra seconds): adds them to the time-attack
/// time, charges and saves.
class UpdateTimeAttackCommand : public UpgradeCommand {
 public:
  UpdateTimeAttackCommand() : UpgradeCommand("UpdateTimeAttackCommand") {}

 protected:
  [[nodiscard]] const char* eventName() const override { return "reward_timeattack"; }
  [[nodiscard]] const char* valueProperty() const override { return "time"; }
  void apply(UserProxy& user, std::int32_t value) override;
};

}  // namespace tessilon
