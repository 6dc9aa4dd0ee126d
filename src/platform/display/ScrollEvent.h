#pragma once

#include "platform/display/Event.h"
#include "platform/display/Point.h"

namespace tessilon::platform::display {

/// The bubbling event "wheel": a mouse wheel or a touchpad's two-finger scroll over a
/// point, dispatched on the topmost touchable object under it. Deltas are in wheel
/// steps (fractions from precise touchpads); a positive deltaY is the wheel turned away
/// from the user, towards the top of the content, and a positive deltaX towards its
/// right. A container that scrolls by it stops its propagation, so an outer one stays
/// put; one already at its end in that direction lets it bubble on.
class ScrollEvent final : public Event {
 public:
  static constexpr const char* WHEEL = "wheel";
  /// Points a content moves for one wheel step.
  static constexpr double POINTS_PER_STEP = 48;

  ScrollEvent(Point global, double deltaX, double deltaY)
      : Event(WHEEL, true), _global(global), _deltaX(deltaX), _deltaY(deltaY) {}

  [[nodiscard]] Point global() const { return _global; }
  [[nodiscard]] double deltaX() const { return _deltaX; }
  [[nodiscard]] double deltaY() const { return _deltaY; }

 private:
  Point _global;
  double _deltaX;
  double _deltaY;
};

}  // namespace tessilon::platform::display
