/*
 * Elapsed milliseconds come either from the steady clock or from a number moved by hand.
 */
#include "platform/runtime/Clock.h"

namespace tessilon::platform::runtime {

Clock::~Clock() = default;

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

// The cast truncates: 1.9 ms after construction still reads 1.
std::int64_t SystemClock::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start)
      .count();
}

void ManualClock::advance(std::int64_t ms) {
  if (ms > 0) _now += ms;
}

void ManualClock::set(std::int64_t ms) { _now = ms; }

}  // namespace tessilon::platform::runtime
