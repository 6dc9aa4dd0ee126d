#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// Declared in the command table now; its work arrives with its own feature
/// (until then a run only logs).
class AdditionalUndoCommand : public BaseCommand {
 public:
  AdditionalUndoCommand() : BaseCommand("AdditionalUndoCommand") {}
};

}  // namespace tessilon
