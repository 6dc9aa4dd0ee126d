/*
 * Converts a touch's stage points into an object's coordinates and tells whether its target lies
 * within that object's subtree.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace tessilon::platform::display {

Point Touch::getLocation(const DisplayObject& space) const { return space.globalToLocal(global); }

Point Touch::getPreviousLocation(const DisplayObject& space) const {
  return space.globalToLocal(previousGlobal);
}

Point Touch::getMovement(const DisplayObject& space) const {
  return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject& object) const {
  // The lock keeps the target alive during the walk up its parents; an expired target gives null
  // and so false.
  const auto held = target.lock();
  for (const DisplayObject* node = held.get(); node; node = node->parent()) {
    if (node == &object) return true;
  }
  return false;
}

}  // namespace tessilon::platform::display
