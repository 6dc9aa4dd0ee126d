#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/EventLoop.h"

namespace tessilon::platform::runtime {

/// A repeating timer on an EventLoop: calls onTimer every delay() ms, repeatCount()
/// times (0 = until stopped), then onComplete once.
///
/// currentCount() is raised before each onTimer call; when it reaches
/// repeatCount() the timer stops and onComplete runs after that onTimer. The timer
/// may be stopped, reset, restarted or destroyed from inside its own callbacks;
/// one stopped in its last onTimer does not call onComplete.
/// Changing the delay of a running timer restarts its interval from now. After a
/// stall it catches up at most EventLoop::MAX_CATCH_UP calls per step.
/// Must not outlive its loop.
class Timer {
 public:
  Timer(EventLoop& loop, std::int64_t delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // control
  /// Starts ticking; does nothing if running. A finished timer that is started
  /// again ticks once more and completes again, as its count is past the end.
  void start();
  void stop();
  /// Stops and sets currentCount to 0.
  void reset();
  [[nodiscard]] bool running() const;
  [[nodiscard]] int currentCount() const;

  // settings
  [[nodiscard]] std::int64_t delay() const;
  /// At least 1 ms.
  void setDelay(std::int64_t delayMs);
  [[nodiscard]] int repeatCount() const;
  /// A running timer whose count already reached the new value stops at once
  /// (without onComplete).
  void setRepeatCount(int repeatCount);

  // callbacks
  void onTimer(std::function<void()> fn);
  void onComplete(std::function<void()> fn);

 private:
  struct State;
  static void tick(const std::shared_ptr<State>& state);
  static void schedule(const std::shared_ptr<State>& state);

  std::shared_ptr<State> _state;  ///< shared with the loop's callback, which outlives us while it runs
};

}  // namespace tessilon::platform::runtime
