#pragma once

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// The reminder, after a new match, that mission slots are free: the guide points at
/// the menu button over the open game. From 500 ms on, the end of a touch (which also
/// reaches the game) dismisses it; it then removes itself and the overlay.
class TutorialMediatorInactiveMissions : public BaseTutorialMediator {
 public:
  static constexpr std::int64_t ARM_DELAY_MS = 500;

  explicit TutorialMediatorInactiveMissions(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  /// Makes, registers and activates the reminder on the root view's overlay, unless a
  /// tutorial mediator is registered already.
  static void start();

  void activate() override;
  void deactivate() override;
};

}  // namespace tessilon
