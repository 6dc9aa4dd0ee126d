#include "tessilon/model/online/OnlineMoveTime.h"

#include <cmath>
#include <limits>

namespace tessilon {

double OnlineMoveTime::remaining(double updatedAt, std::int64_t serverTime) {
  // a record without its save time (or a clock that gave none) would otherwise read as
  // 48 hours after 1970, long run out
  if (!std::isfinite(updatedAt) || updatedAt <= 0 || serverTime <= 0)
    return std::numeric_limits<double>::quiet_NaN();
  return updatedAt + FULL - static_cast<double>(serverTime);
}

}  // namespace tessilon
