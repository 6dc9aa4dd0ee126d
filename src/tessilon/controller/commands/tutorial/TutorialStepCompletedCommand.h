#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/view/interfaces/ITutorialLayer.h"

namespace tessilon {

class BaseTutorialMediator;

/// "TUTORIAL_STEP_COMPLETED": the tutorial's state machine. Counts the steps in the
/// user record, replaces the finished step's mediator by the next one, activates it
/// after the finished step's completion delay, and ends the tutorial after the last
/// step (or at once when the counter was set past it).
class TutorialStepCompletedCommand : public BaseCommand {
 public:
  static constexpr int NUM_STEPS = 11;
  static constexpr const char* TIMED_EVENT = "play_tutorial";
  static constexpr const char* STEP_EVENT = "tutorial_step_complete";

  using StepMaker = std::function<std::shared_ptr<BaseTutorialMediator>(std::shared_ptr<ITutorialLayer>)>;

  TutorialStepCompletedCommand();

  void execute(platform::mvc::Notification& notification) override;

  /// The makers of steps 1 to 11, in order.
  [[nodiscard]] static std::vector<StepMaker> stepList();

 private:
  void end();
  void next(int step);

  std::vector<StepMaker> _steps;  ///< built once with the pooled command object
};

}  // namespace tessilon
