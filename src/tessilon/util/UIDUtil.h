#pragma once

#include <string>

#include "platform/runtime/WallClock.h"
#include "tessilon/util/IRandom.h"

namespace tessilon {

/// 36-character identifiers XXXXXXXX-XXXX-XXXX-XXXX-TTTTTTTTXXXX: upper-case hex
/// digits, random except T, the last 8 hex digits of the wall-clock milliseconds.
class UIDUtil {
 public:
  /// From the program's random source and wall clock.
  [[nodiscard]] static std::string createUID();
  [[nodiscard]] static std::string createUID(IRandom& random, const platform::runtime::WallClock& clock);
};

}  // namespace tessilon
