#pragma once

#include <cstdint>

namespace tessilon {

/// The week number of a date (month 1 to 12) as the weekly records show it: the
/// ISO 8601 week, except that a result of 0 (days in the previous year's last
/// week) or 53 is given as 1.
[[nodiscard]] int getCalendarWeek(int year, int month, int day);
/// The same for a wall-clock time, taken as a local date.
[[nodiscard]] int getCalendarWeek(std::int64_t epochMs);

}  // namespace tessilon
