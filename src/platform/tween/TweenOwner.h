#pragma once

#include "platform/tween/Tweenable.h"

namespace tessilon::platform::tween {

/// Tweens nothing of its own: it names a widget's animations in a shared juggler, so that
/// removing the owner's tweens stops them and leaves every other tween running.
class TweenOwner final : public Tweenable {
 public:
  [[nodiscard]] double tweenGet(TweenProperty) const override { return 0; }
  void tweenSet(TweenProperty, double) override {}
};

}  // namespace tessilon::platform::tween
