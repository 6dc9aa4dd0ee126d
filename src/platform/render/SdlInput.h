#pragma once

#include <optional>

#include "platform/render/InputEvent.h"
#include "platform/render/Viewport.h"

union SDL_Event;

namespace tessilon::platform::display {
class TouchProcessor;
}

namespace tessilon::platform::render {

/// The edge between SDL's events and the program's plain input values.
class SdlInput {
 public:
  /// The input value of an SDL event, or nullopt for events the program does not use
  /// (other buttons, touch-screen fingers: SDL also reports those as the mouse).
  [[nodiscard]] static std::optional<InputEvent> translate(const SDL_Event& event, const Viewport& viewport);
  /// Feeds pointer input to a touch processor; true when the event was pointer input.
  /// Losing focus ends a pressed touch.
  static bool route(const InputEvent& event, display::TouchProcessor& touches);
};

}  // namespace tessilon::platform::render
