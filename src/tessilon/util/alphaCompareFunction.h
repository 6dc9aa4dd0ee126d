#pragma once

#include "platform/display/DisplayObject.h"

namespace tessilon {

/// Sort order by alpha, most opaque first: -1 when a is more opaque than b, 1 when less, 0 when equal.
[[nodiscard]] int alphaCompareFunction(const platform::display::DisplayObject& a,
                                       const platform::display::DisplayObject& b);

}  // namespace tessilon
