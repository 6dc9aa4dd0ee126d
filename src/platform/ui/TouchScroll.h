#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/tween/Tweenable.h"

namespace tessilon::platform::ui {

/// What the scrolling widgets (List, ScrollContainer) keep of a touch scroll: the finger's
/// recent positions, which give its speed when it lets go, and the identity their own
/// scroll tweens run under in the juggler.
///
/// The speed is measured from the oldest sample of the last SPEED_WINDOW seconds to the
/// point of release, so a finger that rested longer than that before letting go has none;
/// a release at MIN_THROW_SPEED or more throws the content on.
///
/// The tween owner belongs to this object alone: removing its tweens stops the widget's
/// scroll animation and leaves every other tween alone, and when the widget (and this
/// object with it) goes, its tweens end silently.
class TouchScroll {
 public:
  static constexpr double SPEED_WINDOW = 0.1;    ///< seconds of samples that make the release speed
  static constexpr double MIN_THROW_SPEED = 50;  ///< points per second

  TouchScroll();
  TouchScroll(const TouchScroll&) = delete;  // a copy would share the tween owner
  TouchScroll& operator=(const TouchScroll&) = delete;

  // samples (time in seconds, y in stage points)
  /// A touch began: the samples of any earlier touch are dropped.
  void begin(double time, double y);
  /// The finger moved; samples older than the window go (the newest two always stay).
  void move(double time, double y);
  /// Points per second from the oldest sample inside the window to the release; 0 when no
  /// sample is inside it or no time has passed since.
  [[nodiscard]] double releaseSpeed(double time, double y) const;
  /// Whether a release at `speed` (either way) throws the content on.
  [[nodiscard]] static bool isThrow(double speed) { return std::abs(speed) >= MIN_THROW_SPEED; }

  // tweens
  /// The owner to start the widget's scroll tweens with and to remove them by.
  [[nodiscard]] const std::shared_ptr<tween::Tweenable>& tweenOwner() const { return _tweenOwner; }

 private:
  struct Sample {
    double time, y;
  };
  std::vector<Sample> _samples;                   ///< oldest first
  std::shared_ptr<tween::Tweenable> _tweenOwner;  ///< identity only; holds no value
};

}  // namespace tessilon::platform::ui
