#pragma once

#include "tessilon/controller/commands/reward/UpgradeCommand.h"

namespace tessilon {

/// "REWARD_UPDATE_FINISH_ROUND" (body the item, its parameter the bonus): sets the finish bonus, charges and
/// saves.
class UpdateFinishBonusCommand : public UpgradeCommand {
 public:
  UpdateFinishBonusCommand() : UpgradeCommand("UpdateFinishBonusCommand") {}

 protected:
  [[nodiscard]] const char* eventName() const override { return "reward_updatefinish"; }
  [[nodiscard]] const char* valueProperty() const override { return "bonus"; }
  void apply(UserProxy& user, std::int32_t value) override;
};

}  // namespace tessilon
