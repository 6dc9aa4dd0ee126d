#pragma once

#include <optional>

#include "platform/render/InputEvent.h"
#include "platform/render/Viewport.h"

union SDL_Event;

namespace tessilon::platform::display {
class Stage;
class TouchProcessor;
}  // namespace tessilon::platform::display

namespace tessilon::platform::ui {
class FocusManager;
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
  /// Feeds keys and typed text to the focused text input; true when one took the event.
  /// A pointer press is told first (it may take the focus away) and is left for route().
  /// Control with A, C, X, V selects all, copies, cuts, pastes.
  static bool routeKeys(const InputEvent& event, ui::FocusManager& focus, display::Stage& stage);
};

}  // namespace tessilon::platform::render
