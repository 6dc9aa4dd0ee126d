/*
 * Turns pointer positions into events for a single touch. A press stores the touch with its
 * target; moves and the release then go to that target without a new hit test, while an unpressed
 * pointer is tested at each move. Listeners run inside send and may call back into the processor.
 */
#include "platform/display/TouchProcessor.h"

#include "platform/display/ScrollEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace tessilon::platform::display {
namespace {

DisplayObjectPtr objectAt(Stage& stage, Point p) {
  DisplayObject* hit = stage.hitTest(p, true);
  return hit ? hit->ptr() : nullptr;
}

}  // namespace

void TouchProcessor::send(const DisplayObjectPtr& target, const Touch& touch) {
  // Weak targets that have expired lock to null, so their events are dropped here.
  if (!target) return;
  TouchEvent event({touch});
  target->dispatchEvent(event);
}

void TouchProcessor::scroll(Point p, double deltaX, double deltaY) {
  if (deltaX == 0 && deltaY == 0) return;
  const DisplayObjectPtr target = objectAt(_stage, p);
  if (!target) return;
  ScrollEvent event(p, deltaX, deltaY);
  target->dispatchEvent(event);
}

void TouchProcessor::pointerDown(Point p) {
  if (_touch) pointerUp(_last);  // a release we never saw
  DisplayObjectPtr target = objectAt(_stage, p);
  if (auto former = _hoverTarget.lock(); former && former != target) {
    send(former, Touch{0, TouchPhase::Hover, p, _last, target});  // the pointer left it
  }
  _hoverTarget.reset();
  _last = p;
  // A press that hits nothing leaves _touch empty: later moves count as hovering and the release
  // sends nothing.
  if (!target) return;
  _touch = Touch{0, TouchPhase::Began, p, p, target};
  send(target, *_touch);
}

void TouchProcessor::pointerMove(Point p) {
  const Point previous = _last;
  _last = p;
  if (_touch) {
    _touch->phase = TouchPhase::Moved;
    _touch->previousGlobal = _touch->global;
    _touch->global = p;
    // A copy is sent because a listener may release the pointer during the event, which resets
    // _touch.
    const Touch touch = *_touch;
    send(touch.target.lock(), touch);
    return;
  }
  DisplayObjectPtr target = objectAt(_stage, p);
  const Touch hover{0, TouchPhase::Hover, p, previous, target};
  // When the pointer is over nothing, the former object still hears that it was left, and the
  // second send does nothing.
  if (auto former = _hoverTarget.lock(); former && former != target) send(former, hover);
  _hoverTarget = target;
  send(target, hover);
}

void TouchProcessor::pointerUp(Point p) {
  _last = p;
  if (!_touch) return;
  Touch touch = *_touch;
  _touch.reset();  // listeners may press again
  touch.phase = TouchPhase::Ended;
  touch.previousGlobal = touch.global;
  touch.global = p;
  send(touch.target.lock(), touch);
}

void TouchProcessor::cancel() {
  if (_touch) pointerUp(_touch->global);
}

}  // namespace tessilon::platform::display
