/*
 * Splits a duration by integer division, dropping the seconds: 5459999 ms is 90 whole minutes,
 * shown as "01h 30m".
 */
#include "tessilon/util/formatTime.h"

#include <cstdio>

namespace tessilon {

std::string formatTime(std::int64_t milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  const long long hours = milliseconds / 3600000;
  const long long minutes = milliseconds / 60000 % 60;
  char text[48];
  std::snprintf(text, sizeof text, "%02lldh %02lldm", hours, minutes);
  return text;
}

}  // namespace tessilon
