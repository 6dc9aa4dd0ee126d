#pragma once

namespace tessilon::platform::display {

/// The life of one touch (the mouse is one touch).
enum class TouchPhase {
  Hover,       ///< the pointer moves over an object without being pressed
  Began,       ///< pressed
  Moved,       ///< pressed and moving
  Stationary,  ///< pressed and not moving while another touch changes (never for the mouse)
  Ended,       ///< released
};

}  // namespace tessilon::platform::display
