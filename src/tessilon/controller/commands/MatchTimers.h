#pragma once

namespace tessilon {

/// What runs on its own during a match: the computer players' think timers, the
/// time-attack clock and the pass-the-device overlay. A new match, a restore and the
/// end of a match stop them all, so no stale callback acts on another match.
class MatchTimers {
 public:
  /// Stops every computer controller's timer of the running match, the clock, and
  /// takes the pass-the-device overlay away.
  static void stopAll();
};

}  // namespace tessilon
