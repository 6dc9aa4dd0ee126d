#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tessilon {

/// One item of a wheel ring: a game type or rule mode, whether the screen may start it
/// and whether the player has it unlocked.
struct WheelItem {
  std::int32_t identifier = 0;
  bool supported = true;
  bool activated = true;
};

using WheelItemPtr = std::shared_ptr<WheelItem>;
using WheelItemList = std::vector<WheelItemPtr>;

}  // namespace tessilon
