/*
 * Picks out the touches of an event by target and, when one is given, by phase.
 */
#include "platform/display/TouchEvent.h"

namespace tessilon::platform::display {

// The result points into this event's own list, so it must not be kept beyond the event;
// getTouches returns copies.
const Touch* TouchEvent::getTouch(const DisplayObject& target, std::optional<TouchPhase> phase) const {
  for (const Touch& touch : _touches) {
    if ((!phase || touch.phase == *phase) && touch.isTouching(target)) return &touch;
  }
  return nullptr;
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject& target,
                                          std::optional<TouchPhase> phase) const {
  std::vector<Touch> result;
  for (const Touch& touch : _touches) {
    if ((!phase || touch.phase == *phase) && touch.isTouching(target)) result.push_back(touch);
  }
  return result;
}

}  // namespace tessilon::platform::display
