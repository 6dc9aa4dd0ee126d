#pragma once

#include "platform/display/Point.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Opens the power-ups screen on the easy opponent's unlock, topping the balance up to its
/// price, and points at the activate button. Done when a game type is unlocked.
class TutorialMediatorActivateReward : public BaseTutorialMediator {
 public:
  /// Content point of the turned finger's picture: its tip then lies on the activate button.
  static constexpr platform::display::Point FINGER{707, 376};

  explicit TutorialMediatorActivateReward(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  [[nodiscard]] double completeDelay() const override { return 2.4; }
  void activate() override;
  void deactivate() override;

 protected:
  void initializeNotifications() override;
};

}  // namespace tessilon
