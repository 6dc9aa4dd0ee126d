#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "TUTORIAL_STEP_COMPLETED": the tutorial's state machine. Counts the steps in the
/// user record, replaces the finished step's mediator by the next one (made by the
/// view's installed mediators), activates it after the finished step's completion
/// delay, and ends the tutorial after the last step (or at once when the counter was
/// set past it).
class TutorialStepCompletedCommand : public BaseCommand {
 public:
  static constexpr int NUM_STEPS = 11;
  static constexpr const char* TIMED_EVENT = "play_tutorial";
  static constexpr const char* STEP_EVENT = "tutorial_step_complete";

  TutorialStepCompletedCommand() : BaseCommand("TutorialStepCompletedCommand") {}

  void execute(platform::mvc::Notification& notification) override;

 private:
  void end();
  void next(int step);
};

}  // namespace tessilon
