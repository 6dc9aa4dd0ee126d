#pragma once

#include <memory>

#include "platform/display/Point.h"
#include "platform/display/TouchPhase.h"

namespace tessilon::platform::display {

class DisplayObject;

/// One finger (or the mouse) at one moment, in stage coordinates.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Hover;
  Point global;                         ///< where it is now
  Point previousGlobal;                 ///< where it was at the last event of this touch
  std::weak_ptr<DisplayObject> target;  ///< the object it began on (hover: the object under it)

  [[nodiscard]] Point getLocation(const DisplayObject& space) const;
  [[nodiscard]] Point getPreviousLocation(const DisplayObject& space) const;
  /// The move since the last event, in the coordinates of `space`.
  [[nodiscard]] Point getMovement(const DisplayObject& space) const;
  /// True when the target is `object` or one of its descendants.
  [[nodiscard]] bool isTouching(const DisplayObject& object) const;
};

}  // namespace tessilon::platform::display
