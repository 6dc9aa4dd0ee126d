/*
 * Holds the logical size, broadcasts frame time to the tree and closes off hit testing at the
 * root.
 */
#include "platform/display/Stage.h"

namespace tessilon::platform::display {

void Stage::setStageSize(double width, double height) {
  _stageWidth = width;
  _stageHeight = height;
  markDamaged();
  // Sent after both fields are stored, so listeners read the new size.
  dispatchEventWith(Event::RESIZE, false, Point{width, height});
}

void Stage::advanceTime(double seconds) {
  Event frame(Event::ENTER_FRAME, false, seconds);
  broadcast(frame);
}

DisplayObject* Stage::hitTest(Point local, bool forTouch) {
  // Visibility and touchability matter only for touches; other hit tests ignore the stage's own
  // flags.
  if (forTouch && (!visible() || !touchable())) return nullptr;
  if (!Rectangle{0, 0, _stageWidth, _stageHeight}.contains(local)) return nullptr;
  if (DisplayObject* hit = DisplayObjectContainer::hitTest(local, forTouch)) return hit;
  return this;
}

}  // namespace tessilon::platform::display
