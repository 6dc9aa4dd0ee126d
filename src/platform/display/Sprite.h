#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace tessilon::platform::display {

/// The plain container that views derive from. flatten() marks it as a unit that
/// changes rarely; the renderer may cache it, and drawing stays correct either way.
class Sprite : public DisplayObjectContainer {
 public:
  void flatten() { _flattened = true; }
  void unflatten() { _flattened = false; }
  [[nodiscard]] bool isFlattened() const { return _flattened; }

 private:
  bool _flattened = false;
};

}  // namespace tessilon::platform::display
