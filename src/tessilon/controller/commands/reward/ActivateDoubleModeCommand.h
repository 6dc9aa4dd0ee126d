#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTIVATE_DOUBLE_MODE" (body the item): while the current player holds the token with chain multiplier 1
/// and the balance covers the price, charges it and doubles the multiplier for the rest of the turn.
class ActivateDoubleModeCommand : public BaseCommand {
 public:
  ActivateDoubleModeCommand() : BaseCommand("ActivateDoubleModeCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
