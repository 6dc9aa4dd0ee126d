#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Animatable.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValues.h"
#include "platform/tween/Tweenable.h"

namespace tessilon::platform::tween {

/// Drives animations: the frame loop calls advance(dt) once per frame, and every object
/// on the juggler moves on by dt.
///
/// An advance works over a snapshot of the objects taken when it begins: an object added
/// during the advance is first moved by the next one; an object removed during it is not
/// moved any more, even when its turn in the snapshot is still to come. Finished tweens
/// and delayed calls take themselves off before their completion callback runs.
///
///   juggler.tween(sprite, 0.25, {.x = 120, .scaleX = 1.5}, Ease::elasticOut).onComplete(next);
class Juggler : public Animatable {
 public:
  Juggler() = default;
  ~Juggler() override;

  // objects
  /// Adds an object (taking it off another juggler first); adding it twice changes nothing.
  void add(std::shared_ptr<Animatable> object);
  void remove(const Animatable* object);
  [[nodiscard]] bool contains(const Animatable* object) const;
  /// Takes every object off.
  void purge();
  [[nodiscard]] std::size_t size() const { return _objects.size(); }

  // tweens
  /// Starts a tween of target towards values; the returned tween is configured further in
  /// place and lives until it completes or is removed.
  Tween& tween(const std::shared_ptr<Tweenable>& target, double duration, const TweenValues& values,
               EaseFunction ease = Ease::easeOut);
  /// Starts a tween of a plain value handed to setter on every update.
  Tween& tweenValue(double from, double to, double duration, Tween::Setter setter,
                    EaseFunction ease = Ease::easeOut);
  /// A value tween that belongs to owner (see Tween): removeTweens(owner) removes it too.
  Tween& tweenValue(const std::shared_ptr<Tweenable>& owner, double from, double to, double duration,
                    Tween::Setter setter, EaseFunction ease = Ease::easeOut);
  /// Removes every tween of target at once, without their callbacks.
  void removeTweens(const Tweenable* target);
  void removeTweens(const std::shared_ptr<Tweenable>& target) { removeTweens(target.get()); }
  [[nodiscard]] bool containsTweens(const Tweenable* target) const;

  // delayed calls
  DelayedCall& delayCall(double delaySeconds, DelayedCall::Call call);

  // time
  void advance(double seconds);
  void advanceTime(double seconds) override { advance(seconds); }
  [[nodiscard]] double elapsedTime() const { return _elapsed; }
  /// While any of its objects animates (a tween or delayed call runs, a particle system
  /// emits or shows particles).
  [[nodiscard]] bool isAnimating() const override;
  /// While it animates and everything that animates on it is a decoration.
  [[nodiscard]] bool isDecoration() const override;

 private:
  std::vector<std::shared_ptr<Animatable>> _objects;  ///< in the order they were added
  double _elapsed = 0.0;                              ///< total seconds advanced
};

}  // namespace tessilon::platform::tween
