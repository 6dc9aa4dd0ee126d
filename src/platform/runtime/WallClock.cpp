/*
 * Reads the system clock and cuts its time since the epoch down to whole milliseconds.
 */
#include "platform/runtime/WallClock.h"

#include <chrono>

namespace tessilon::platform::runtime {

WallClock::~WallClock() = default;

std::int64_t SystemWallClock::epochMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace tessilon::platform::runtime
