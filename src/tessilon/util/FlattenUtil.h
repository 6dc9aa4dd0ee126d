#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace tessilon {

/// Flattens a container at the first moment that is safe: now when it is on the
/// stage, else right after it is first added. A failure goes to the tracker and
/// leaves the container as it was.
class FlattenUtil {
 public:
  static void safeFlatten(const std::shared_ptr<platform::display::Sprite>& sprite);
};

}  // namespace tessilon
