#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Animatable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenValues.h"
#include "platform/tween/Tweenable.h"

namespace tessilon::platform::tween {

/// Moves numeric properties of a target from the values they have when the tween starts
/// to the given end values, over a duration, after an optional delay.
///
/// Timeline: the delay runs first; the first advance past it reads the start values and
/// calls onStart; every advance then sets the properties and calls onUpdate. At the end
/// of a run the tween either repeats (onRepeat; with reverse every second run goes
/// backwards) or completes: the end values are set, the tween detaches from its juggler,
/// and onComplete is called last, so it may start a new tween on the same target.
///
/// The target is held weakly: when it is gone the tween ends silently, without callbacks.
/// A value tween has no target; it passes the current value to a setter instead.
class Tween : public Animatable {
 public:
  using Callback = std::function<void()>;
  using Setter = std::function<void(double)>;

  // lifecycle
  /// A tween of properties of target; the default ease is quadratic ease-out.
  Tween(std::weak_ptr<Tweenable> target, double duration, EaseFunction ease = Ease::easeOut);
  /// A tween of one value from `from` to `to`, handed to setter on every update.
  Tween(double from, double to, double duration, Setter setter, EaseFunction ease = Ease::easeOut);
  /// The same, belonging to an owner: it ends silently when the owner is gone, and
  /// removing the owner's tweens removes it (a custom property of a view).
  Tween(std::weak_ptr<Tweenable> owner, double from, double to, double duration, Setter setter,
        EaseFunction ease = Ease::easeOut);

  // what moves
  /// Animates the property to endValue in a straight line (after easing).
  Tween& animate(TweenProperty property, double endValue);
  /// Animates every set member of values.
  Tween& to(const TweenValues& values);
  /// Animates the property along the Bezier curve from its start value over the control
  /// points to endValue: one control point gives a quadratic curve, two a cubic one.
  Tween& bezier(TweenProperty property, double endValue, std::vector<double> controlPoints);
  /// A quadratic curve from the start value to endValue that passes `middle` at half
  /// the eased progress.
  Tween& through(TweenProperty property, double middle, double endValue);

  // timing
  Tween& delay(double seconds);
  /// The number of runs; 0 repeats for ever. Default 1.
  Tween& repeatCount(int count);
  Tween& repeatDelay(double seconds);
  /// Every second run goes backwards (back and forth).
  Tween& reverse(bool value = true);
  Tween& ease(EaseFunction ease);

  // callbacks
  Tween& onStart(Callback callback);
  Tween& onUpdate(Callback callback);
  Tween& onRepeat(Callback callback);
  Tween& onComplete(Callback callback);

  // state
  [[nodiscard]] bool isComplete() const { return _complete; }
  /// An endless tween (repeat count 0) is a decoration.
  [[nodiscard]] bool isDecoration() const override { return _repeatCount == 0 && !_complete; }
  [[nodiscard]] double duration() const { return _duration; }
  /// Seconds into the current run; negative while a delay runs.
  [[nodiscard]] double currentTime() const { return _currentTime; }
  /// Linear progress of the current run, 0 to 1.
  [[nodiscard]] double progress() const;
  /// The target (or a value tween's owner), or null when there is none or it is gone.
  [[nodiscard]] std::shared_ptr<Tweenable> target() const { return _target.lock(); }
  /// Whether this tween was made for that object (compares identity; works after it is gone).
  [[nodiscard]] bool isTweening(const Tweenable* object) const {
    return object != nullptr && _targetId == object;
  }

  void advanceTime(double seconds) override;

 private:
  struct Channel {
    TweenProperty property;
    double end;
    std::vector<double> controls;  ///< Bezier control points between start and end
    double through = 0.0;          ///< the value passed at half progress, when passThrough
    bool passThrough = false;
    double start = 0.0;
  };

  Channel& channel(TweenProperty property);
  bool startIfNeeded(Tweenable* target);
  void apply(Tweenable* target, double ratio);
  void finish();
  void endSilently();

  std::weak_ptr<Tweenable> _target;      ///< not owning: the object may go first
  const Tweenable* _targetId = nullptr;  ///< identity for removeTweens, never dereferenced
  bool _hasTarget = false;               ///< a target or owner must stay alive
  bool _isValue = false;                 ///< the value goes to the setter, not to properties
  Setter _setter;                        ///< value tweens only
  double _valueFrom = 0.0;
  double _valueTo = 0.0;
  std::vector<Channel> _channels;
  double _duration = 0.0;
  EaseFunction _ease;
  double _currentTime = 0.0;  ///< starts at -delay
  double _repeatDelay = 0.0;
  int _repeatCount = 1;
  int _cycle = 0;  ///< runs finished so far
  bool _reverse = false;
  bool _started = false;
  bool _complete = false;
  Callback _onStart, _onUpdate, _onRepeat, _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace tessilon::platform::tween
