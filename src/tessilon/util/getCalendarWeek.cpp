/*
 * Computes the week by arithmetic from the weekday of 1 January and the day of the year; the
 * timestamp form first breaks the time down into a local date.
 */
#include "tessilon/util/getCalendarWeek.h"

#include <cmath>
#include <ctime>

namespace tessilon {

int getCalendarWeek(int year, int month, int day) {
  const int leap = ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
  const int c = year / 100;
  const int y = year % 100;
  // Weekday of 1 January, 0 for Sunday.
  const int w = (5 * c + c / 4 + y + y / 4 + 6 * leap) % 7;
  int dayOfYear = 0;
  if (month == 1) {
    dayOfYear = day;
  } else if (month == 2) {
    dayOfYear = 31 + day;
  } else {
    // For March 59.5 floors to 59, the days before it in a common year.
    dayOfYear = static_cast<int>(std::floor(30.6 * month - 32.3)) + day + leap;
  }
  // Taking off w / 5 drops a week when the year opens on Friday or Saturday, as those days still
  // belong to the old year's last week: 1 January 2021 (w = 5) gives 11 / 7 - 1 = 0.
  const int week = (w + dayOfYear + 5) / 7 - w / 5;
  return (week == 0 || week == 53) ? 1 : week;
}

int getCalendarWeek(std::int64_t epochMs) {
  const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return getCalendarWeek(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tessilon
