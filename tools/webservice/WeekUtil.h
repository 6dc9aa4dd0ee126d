#pragma once

#include <cstdint>

namespace tessilon::tools::webservice {

/// The high-score week: an ISO week, from Monday 00:00 UTC to the next Monday.
class WeekUtil {
 public:
  static constexpr std::int64_t DAY_MS = 86'400'000;
  static constexpr std::int64_t WEEK_MS = 7 * DAY_MS;

  /// Start, in Unix milliseconds, of the week that holds `epochMs`.
  [[nodiscard]] static std::int64_t weekStartMs(std::int64_t epochMs);
};

}  // namespace tessilon::tools::webservice
