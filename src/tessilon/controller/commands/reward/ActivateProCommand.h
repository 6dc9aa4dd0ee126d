#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// Declared in the command table now; its work arrives with its own feature
/// (until then a run only logs).
class ActivateProCommand : public BaseCommand {
 public:
  ActivateProCommand() : BaseCommand("ActivateProCommand") {}
};

}  // namespace tessilon
