#pragma once

namespace tessilon::platform::tween {

/// The numeric properties a tween can animate.
enum class TweenProperty { X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height, PivotX, PivotY };

/// Anything whose numeric properties tweens animate (display objects implement it).
/// A property an object does not have reads 0 and ignores writes.
class Tweenable {
 public:
  virtual ~Tweenable() = default;
  [[nodiscard]] virtual double tweenGet(TweenProperty property) const = 0;
  virtual void tweenSet(TweenProperty property, double value) = 0;
};

}  // namespace tessilon::platform::tween
