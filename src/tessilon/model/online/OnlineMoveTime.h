#pragma once

#include <cstdint>

#include "tessilon/model/constants/Constants.h"

namespace tessilon {

/// The time allowed for one online move: `Constants::TIME_PER_ONLINE_MOVE` from the
/// match record's last save (`updatedAt`), measured by the server's clock. The
/// server enforces the same window when a move or a time-out is stored; the client
/// works it out to list, open and pass a match.
///
///   remaining(t, t)                          == TIME_PER_ONLINE_MOVE
///   remaining(t, t + TIME_PER_ONLINE_MOVE)   == 0      (ran out)
///   remaining(0, now)                        is NaN    (no save time: unknown, not run out)
struct OnlineMoveTime {
  /// What the time left is right after this client's own save.
  static constexpr double FULL = static_cast<double>(Constants::TIME_PER_ONLINE_MOVE);

  /// Milliseconds left: `updatedAt` + the move time − `serverTime`. A server clock
  /// behind the save gives more than the move time, one ahead gives less. NaN when
  /// either time is unknown: not a finite time after 1970.
  [[nodiscard]] static double remaining(double updatedAt, std::int64_t serverTime);
  /// Whether the move's time ran out: a known time left of 0 or less. An unknown
  /// time never runs out here; the server judges the match when it is next stored.
  [[nodiscard]] static bool ranOut(double remaining) { return remaining <= 0; }
};

}  // namespace tessilon
