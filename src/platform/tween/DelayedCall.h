#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Animatable.h"

namespace tessilon::platform::tween {

/// Calls a function once the delay has passed, optionally several times at that interval.
/// It detaches from its juggler before the last call, so the call may add a new one.
class DelayedCall : public Animatable {
 public:
  using Call = std::function<void()>;

  DelayedCall(double delaySeconds, Call call);

  /// The number of calls; 0 repeats for ever. Default 1.
  DelayedCall& repeatCount(int count);

  [[nodiscard]] bool isComplete() const { return _complete; }
  [[nodiscard]] double delay() const { return _delay; }
  /// Seconds since the last call (or since the start).
  [[nodiscard]] double currentTime() const { return _currentTime; }

  void advanceTime(double seconds) override;

 private:
  double _delay;
  Call _call;
  double _currentTime = 0.0;
  int _repeatCount = 1;
  int _calls = 0;
  bool _complete = false;
};

using DelayedCallPtr = std::shared_ptr<DelayedCall>;

}  // namespace tessilon::platform::tween
