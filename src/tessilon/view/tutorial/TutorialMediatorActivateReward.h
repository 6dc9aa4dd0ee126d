#pragma once

#include "platform/display/Point.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Opens the power-ups screen on the easy opponent's unlock, topping the balance up to its
/// price, and points at the activate button. Done when a game type is unlocked.
class TutorialMediatorActivateReward : public BaseTutorialMediator {
 public:
  // content points, for the power-ups screen centred in the 960 x 640 content
  static constexpr platform::display::Point MONSTER{-20, 440};
  static constexpr platform::display::Point BUBBLE{40, 318};
  static constexpr double BUBBLE_SCALE = 0.8;  ///< the small bubble fits the list's width
  static constexpr platform::display::Point TEXT{52, 352};
  static constexpr double TEXT_WIDTH = 416, TEXT_HEIGHT = 130;
  /// The turned finger's picture: its tip then touches the activate button's right end,
  /// beside the label.
  static constexpr platform::display::Point FINGER{803, 476};
  static constexpr double FINGER_ROTATION = -90;

  explicit TutorialMediatorActivateReward(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  [[nodiscard]] double completeDelay() const override { return 2.4; }
  void activate() override;
  void deactivate() override;

 protected:
  void initializeNotifications() override;
};

}  // namespace tessilon
