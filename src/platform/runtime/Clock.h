#pragma once

#include <chrono>
#include <cstdint>

namespace tessilon::platform::runtime {

/// A monotonic clock in milliseconds. Injected everywhere time matters, so tests
/// can use ManualClock and move time by hand.
class Clock {
 public:
  virtual ~Clock();
  /// Milliseconds since an arbitrary start; never goes backwards.
  [[nodiscard]] virtual std::int64_t nowMs() const = 0;
};

/// The real monotonic clock; zero is when the object was made.
class SystemClock : public Clock {
 public:
  SystemClock();
  [[nodiscard]] std::int64_t nowMs() const override;

 private:
  std::chrono::steady_clock::time_point _start;  ///< the zero of nowMs()
};

/// A clock that moves only when told; starts at zero.
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t startMs = 0) : _now(startMs) {}
  [[nodiscard]] std::int64_t nowMs() const override { return _now; }

  /// Moves time forward; a negative amount is ignored (the clock is monotonic).
  void advance(std::int64_t ms);
  /// Sets the time. Real clocks never go back; a test may set an earlier time to
  /// check that nothing breaks.
  void set(std::int64_t ms);

 private:
  std::int64_t _now;  ///< current time in ms
};

}  // namespace tessilon::platform::runtime
