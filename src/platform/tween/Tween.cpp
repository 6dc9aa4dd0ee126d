/*
 * Moves properties, or one value given to a setter, along an eased path as time is fed in. The
 * setup methods fill channels and timing, and advanceTime() then drives everything: it waits out
 * the delay, reads the start values once, applies the eased position and handles repeats and
 * completion. A single signed clock covers both delay and run, with negative values meaning that a
 * wait is still on. Properties have to be set up before the start, since start values are not read
 * again later.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

namespace tessilon::platform::tween {
namespace {

// De Casteljau: repeated linear interpolation between neighbouring points.
double bezierAt(std::vector<double> points, double t) {
  // Works in place on its own copy and needs at least one point. With {0, 110, 100} at t = 0.5 the
  // first pass leaves 55 and 105, the second 80.
  for (std::size_t n = points.size(); n > 1; --n) {
    for (std::size_t i = 0; i + 1 < n; ++i) points[i] += (points[i + 1] - points[i]) * t;
  }
  return points.front();
}

}  // namespace

Tween::Tween(std::weak_ptr<Tweenable> target, double duration, EaseFunction ease)
    : _target(std::move(target)),
      _hasTarget(true),
      _duration(std::max(0.0, duration)),
      _ease(std::move(ease)) {
  if (auto locked = _target.lock()) _targetId = locked.get();
  // advanceTime() calls the ease without checking it, so an empty function is replaced here and in
  // ease().
  if (!_ease) _ease = Ease::easeOut;
}

Tween::Tween(double from, double to, double duration, Setter setter, EaseFunction ease)
    : _isValue(true),
      _setter(std::move(setter)),
      _valueFrom(from),
      _valueTo(to),
      _duration(std::max(0.0, duration)),
      _ease(std::move(ease)) {
  if (!_ease) _ease = Ease::easeOut;
}

Tween::Tween(std::weak_ptr<Tweenable> owner, double from, double to, double duration, Setter setter,
             EaseFunction ease)
    : Tween(from, to, duration, std::move(setter), std::move(ease)) {
  // With an owner the tween is both a value tween and bound to a target: the owner is only checked
  // for being alive, while the values still go to the setter.
  _target = std::move(owner);
  _hasTarget = true;
  if (auto locked = _target.lock()) _targetId = locked.get();
}

// Returns a cleared channel for the property, so the last setup call wins: animate() after
// bezier() drops the control points. The reference holds only until the next call, which may grow
// the vector.
Tween::Channel& Tween::channel(TweenProperty property) {
  auto it = std::find_if(_channels.begin(), _channels.end(),
                         [&](const Channel& c) { return c.property == property; });
  if (it == _channels.end()) {
    _channels.push_back(Channel{property, 0.0, {}});
    return _channels.back();
  }
  *it = Channel{property, 0.0, {}};
  return *it;
}

Tween& Tween::animate(TweenProperty property, double endValue) {
  channel(property).end = endValue;
  return *this;
}

Tween& Tween::to(const TweenValues& v) {
  const std::pair<const std::optional<double>*, TweenProperty> members[] = {
      {&v.x, TweenProperty::X},
      {&v.y, TweenProperty::Y},
      {&v.scaleX, TweenProperty::ScaleX},
      {&v.scaleY, TweenProperty::ScaleY},
      {&v.rotation, TweenProperty::Rotation},
      {&v.alpha, TweenProperty::Alpha},
      {&v.width, TweenProperty::Width},
      {&v.height, TweenProperty::Height},
      {&v.pivotX, TweenProperty::PivotX},
      {&v.pivotY, TweenProperty::PivotY},
  };
  // The shared scale fills in only the axis that was not given: scale 3 with scaleX 2 ends at 2
  // and 3.
  if (v.scale && !v.scaleX) animate(TweenProperty::ScaleX, *v.scale);
  if (v.scale && !v.scaleY) animate(TweenProperty::ScaleY, *v.scale);
  for (const auto& [value, property] : members) {
    if (value->has_value()) animate(property, **value);
  }
  return *this;
}

Tween& Tween::bezier(TweenProperty property, double endValue, std::vector<double> controlPoints) {
  Channel& c = channel(property);
  c.end = endValue;
  c.controls = std::move(controlPoints);
  return *this;
}

Tween& Tween::through(TweenProperty property, double middle, double endValue) {
  Channel& c = channel(property);
  c.end = endValue;
  c.through = middle;
  c.passThrough = true;
  return *this;
}

Tween& Tween::delay(double seconds) {
  // Restarts the whole delay when called again before the start, and has no effect afterwards.
  if (!_started) _currentTime = -std::max(0.0, seconds);
  return *this;
}

Tween& Tween::repeatCount(int count) {
  _repeatCount = std::max(0, count);
  return *this;
}

Tween& Tween::repeatDelay(double seconds) {
  _repeatDelay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::reverse(bool value) {
  _reverse = value;
  return *this;
}

Tween& Tween::ease(EaseFunction ease) {
  _ease = ease ? std::move(ease) : EaseFunction(Ease::easeOut);
  return *this;
}

Tween& Tween::onStart(Callback callback) {
  _onStart = std::move(callback);
  return *this;
}
Tween& Tween::onUpdate(Callback callback) {
  _onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::onRepeat(Callback callback) {
  _onRepeat = std::move(callback);
  return *this;
}
Tween& Tween::onComplete(Callback callback) {
  _onComplete = std::move(callback);
  return *this;
}

double Tween::progress() const {
  // Avoids dividing by zero: a tween without length is at 0 until it starts and at 1 from then on.
  if (_duration <= 0.0) return _started ? 1.0 : 0.0;
  return std::clamp(_currentTime / _duration, 0.0, 1.0);
}

void Tween::apply(Tweenable* target, double eased) {
  if (_isValue) {
    if (_setter) _setter(_valueFrom + (_valueTo - _valueFrom) * eased);
    return;
  }
  for (const Channel& c : _channels) {
    double value;
    if (c.passThrough) {
      // The control point of a quadratic curve that passes `through` at t = 0.5.
      const double control = 2.0 * c.through - (c.start + c.end) / 2.0;
      // From 0 over 80 to 100 the control point is 160 - 50 = 110, and the curve at 0.5 is 55 + 25
      // = 80. That is half of the eased progress, which an ease-out reaches before half the time.
      value = bezierAt({c.start, control, c.end}, eased);
    } else if (!c.controls.empty()) {
      std::vector<double> points;
      points.reserve(c.controls.size() + 2);
      points.push_back(c.start);
      points.insert(points.end(), c.controls.begin(), c.controls.end());
      points.push_back(c.end);
      value = bezierAt(std::move(points), eased);
    } else {
      value = c.start + (c.end - c.start) * eased;
    }
    target->tweenSet(c.property, value);
  }
}

void Tween::advanceTime(double seconds) {
  if (_complete || !(seconds > 0.0)) return;
  std::shared_ptr<Tweenable> held;
  if (_hasTarget) {
    // The lock is kept for the whole advance, so a callback that drops the last other reference
    // cannot destroy the target before it is written to.
    held = _target.lock();
    if (!held) {
      endSilently();
      return;
    }
  }
  Juggler* const owner = juggler();
  // A callback that took the tween off its juggler ends this advance.
  auto cancelled = [&] { return _complete || (owner != nullptr && juggler() != owner); };

  double remaining = seconds;
  while (true) {
    // The rest includes any delay still to run, and time beyond it is carried into the next run.
    // With duration 1, repeat delay 0.5 and an advance of 2.2 from 0, the first run leaves 1.2,
    // and the second pass ends at -0.5 + 1.2 = 0.7.
    const double rest = _duration - _currentTime;
    double carry = 0.0;
    if (remaining >= rest) {
      carry = remaining - rest;
      _currentTime = _duration;
    } else {
      _currentTime += remaining;
    }
    if (_currentTime < 0.0 || (_currentTime == 0.0 && _duration > 0.0)) return;  // still in the delay

    if (!_started) {
      _started = true;
      if (!_isValue) {
        // Read once and not per repeat, so repeated runs cover the same distance instead of
        // starting from where the last one ended.
        for (Channel& c : _channels) c.start = held->tweenGet(c.property);
      }
      if (_onStart) _onStart();
      if (cancelled()) return;
    }

    const double ratio = _duration > 0.0 ? _currentTime / _duration : 1.0;
    // Odd cycles feed the ease mirrored progress, retracing the same curve. Two runs with reverse
    // therefore finish at the start value.
    const bool backwards = _reverse && (_cycle % 2 == 1);
    apply(held.get(), _ease(backwards ? 1.0 - ratio : ratio));
    if (_onUpdate) _onUpdate();
    if (cancelled()) return;

    if (_currentTime < _duration) return;
    ++_cycle;
    if (_repeatCount != 0 && _cycle >= _repeatCount) {
      finish();
      return;
    }
    _currentTime = -_repeatDelay;
    if (_onRepeat) _onRepeat();
    if (cancelled()) return;
    // A zero-length endless loop runs once per advance instead of spinning here.
    if (carry <= 0.0 || (_duration <= 0.0 && _repeatDelay <= 0.0)) return;
    remaining = carry;
  }
}

void Tween::finish() {
  // Marked complete before the callback runs, so a nested advance of this tween returns at once.
  _complete = true;
  detachFromJuggler();
  if (_onComplete) {
    Callback callback = _onComplete;  // the callback may replace it or drop the last owner
    callback();
  }
}

void Tween::endSilently() {
  _complete = true;
  detachFromJuggler();
}

}  // namespace tessilon::platform::tween
