#pragma once

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// The explanation of missions over the missions screen, shown once per user record.
/// The touchable white backing takes every touch; from 500 ms on, the end of one
/// dismisses it, and it removes itself and the overlay.
class TutorialMediatorMissionsHowTo : public BaseTutorialMediator {
 public:
  static constexpr std::int64_t ARM_DELAY_MS = 500;

  explicit TutorialMediatorMissionsHowTo(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  /// Makes, registers and activates the explanation on the root view's overlay, unless a
  /// tutorial mediator is registered already.
  static void start();

  void activate() override;
  void deactivate() override;
};

}  // namespace tessilon
