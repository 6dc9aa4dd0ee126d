#include "webservice/WeekUtil.h"

namespace tessilon::tools::webservice {

std::int64_t WeekUtil::weekStartMs(std::int64_t epochMs) {
  // floor division, so times before 1970 fall into the right day too
  std::int64_t day = epochMs / DAY_MS;
  if (epochMs % DAY_MS < 0) --day;
  // 1 January 1970 was a Thursday: day 0 is weekday 3 counting Monday as 0
  std::int64_t weekday = (day + 3) % 7;
  if (weekday < 0) weekday += 7;
  return (day - weekday) * DAY_MS;
}

}  // namespace tessilon::tools::webservice
