#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "PROVIDE_COINS" ({quantity, maxValue}): draws up to `quantity` tiles from the pool
/// into the current hand, each below `maxValue` when that is given and above 0.
/// The hand gets its list also when the pool is empty (then an empty one).
class ProvideCoinsCommand : public BaseCommand {
 public:
  ProvideCoinsCommand() : BaseCommand("ProvideCoinsCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
