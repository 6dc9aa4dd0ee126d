#pragma once

#include "tessilon/controller/commands/reward/UpgradeCommand.h"

namespace tessilon {

/// "REWARD_UPDATE_CHANGES" (body the item, its parameter the changes per match): sets them, charges and
/// saves.
class UpdateAvailableChangesCommand : public UpgradeCommand {
 public:
  UpdateAvailableChangesCommand() : UpgradeCommand("UpdateAvailableChangesCommand") {}

 protected:
  [[nodiscard]] const char* eventName() const override { return "reward_updatechanges"; }
  [[nodiscard]] const char* valueProperty() const override { return "changes"; }
  void apply(UserProxy& user, std::int32_t value) override;
};

}  // namespace tessilon
