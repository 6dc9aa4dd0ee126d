#pragma once

#include <memory>
#include <optional>

#include "platform/display/Point.h"
#include "platform/display/Touch.h"

namespace tessilon::platform::display {

class Stage;
class DisplayObject;

/// Turns pointer input (stage coordinates) into touch events on the display list.
/// The mouse is the single touch, id 0.
///
/// - Down: the topmost visible, touchable object under the point becomes the target
///   (the stage itself over empty space; nothing outside the stage) and gets Began.
/// - Move while pressed: the same target gets Moved, wherever the pointer is.
/// - Up: the same target gets Ended, even when released elsewhere or when the target
///   has left the stage meanwhile (its own listeners still run; it bubbles from there).
/// - Move while not pressed: the object under the pointer gets Hover; when that object
///   changes, the former one first gets a hover event whose touch targets the new one
///   (getTouch(former) is nullptr: the pointer has left it).
/// - Scroll (a wheel or two-finger scroll): the topmost touchable object under the point
///   gets a ScrollEvent, pressed or not; it bubbles, so the nearest container that can
///   scroll takes it.
/// Every event bubbles from the target to the root as DisplayObject::dispatchEvent says.
/// Touches hold their targets weakly, so objects (the stage too) must live in shared_ptrs;
/// an object that is not gets no touches.
class TouchProcessor {
 public:
  explicit TouchProcessor(Stage& stage) : _stage(stage) {}

  void pointerDown(Point stagePoint);
  void pointerMove(Point stagePoint);
  void pointerUp(Point stagePoint);
  /// Ends a pressed touch where it last was (the window lost focus, say).
  void cancel();
  /// A wheel or two-finger scroll over a point; deltas as ScrollEvent has them.
  void scroll(Point stagePoint, double deltaX, double deltaY);

  [[nodiscard]] bool pressed() const { return _touch.has_value(); }

 private:
  void send(const std::shared_ptr<DisplayObject>& target, const Touch& touch);
  Stage& _stage;                              ///< not owned; outlives the processor
  std::optional<Touch> _touch;                ///< the pressed touch
  std::weak_ptr<DisplayObject> _hoverTarget;  ///< under the pointer while not pressed
  Point _last;                                ///< last pointer position
};

}  // namespace tessilon::platform::display
