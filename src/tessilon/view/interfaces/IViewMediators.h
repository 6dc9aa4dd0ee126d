#pragma once

#include <memory>

#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/interfaces/ITutorialLayer.h"
#include "tessilon/view/interfaces/ITutorialStep.h"

namespace tessilon {

/// What the commands start in the view layer: the mediators they may not make
/// themselves. The view implements it (ViewMediators); the program and the tests
/// install it from the top through ViewHooks.
class IViewMediators {
 public:
  virtual ~IViewMediators() = default;

  /// Registers the mediators of an initialised root view in their fixed order, which
  /// is also the order in which they hear a shared notification.
  virtual void registerStartupMediators(const std::shared_ptr<ITessilon>& root) = 0;
  /// Shows the tutorial overlay and starts the tutorial (the root view is in the
  /// application state by then).
  virtual void startTutorial() = 0;
  /// Shows the inactive-missions reminder over the game, unless a tutorial step or
  /// explanation is registered.
  virtual void showInactiveMissionsReminder() = 0;
  /// A new, unregistered mediator of tutorial step `step` (1 to the number of steps) on
  /// the overlay; null for any other number.
  [[nodiscard]] virtual std::shared_ptr<ITutorialStep> makeTutorialStep(int step, TutorialLayerPtr layer) = 0;
};

}  // namespace tessilon
