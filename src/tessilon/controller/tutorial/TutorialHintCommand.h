#pragma once

#include "tessilon/controller/commands/RequestHintCommand.h"

namespace tessilon {

/// "TUTORIAL_HINT": the hint of RequestHintCommand, free and not counted, for
/// the guide's demonstration.
class TutorialHintCommand : public RequestHintCommand {
 public:
  TutorialHintCommand() : RequestHintCommand("TutorialHintCommand") {}

 protected:
  void increaseHintCounter(PlayerProxy&) override {}
  void costValidHint(PlayerProxy&) override {}
  void costInvalidHint(PlayerProxy&) override {}
};

}  // namespace tessilon
