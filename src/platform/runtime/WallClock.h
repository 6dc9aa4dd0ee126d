#pragma once

#include <cstdint>

namespace tessilon::platform::runtime {

/// Wall-clock time (milliseconds since the Unix epoch, UTC) for dates,
/// identifiers and calendar weeks. May jump; use Clock for durations.
class WallClock {
 public:
  virtual ~WallClock();
  [[nodiscard]] virtual std::int64_t epochMs() const = 0;
};

/// The system's real-time clock.
class SystemWallClock : public WallClock {
 public:
  [[nodiscard]] std::int64_t epochMs() const override;
};

/// A wall clock for tests: shows whatever it was set to.
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t epochMs = 0) : _epochMs(epochMs) {}
  [[nodiscard]] std::int64_t epochMs() const override { return _epochMs; }

  void set(std::int64_t epochMs) { _epochMs = epochMs; }
  void advance(std::int64_t ms) { _epochMs += ms; }

 private:
  std::int64_t _epochMs;  ///< the time shown
};

}  // namespace tessilon::platform::runtime
