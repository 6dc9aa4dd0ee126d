#pragma once

#include <memory>

#include "tessilon/view/interfaces/IViewMediators.h"

namespace tessilon {

/// The view layer's mediators as the commands start them: the nine start-up mediators,
/// the tutorial's steps and its stand-alone reminder.
class ViewMediators : public IViewMediators {
 public:
  void registerStartupMediators(const std::shared_ptr<ITessilon>& root) override;
  void startTutorial() override;
  void showInactiveMissionsReminder() override;
  [[nodiscard]] std::shared_ptr<ITutorialStep> makeTutorialStep(int step, TutorialLayerPtr layer) override;
};

}  // namespace tessilon
