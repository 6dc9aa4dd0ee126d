/*
 * On a selected button set to stay on tap, only announces the trigger; other taps toggle through
 * Button.
 */
#include "platform/ui/ToggleButton.h"

#include "platform/display/Event.h"

namespace tessilon::platform::ui {

void ToggleButton::trigger() {
  if (!(_stayOnTap && isSelected())) return Button::trigger();
  auto keepAlive = ptr();
  dispatchEventWith(display::Event::TRIGGERED);
}

}  // namespace tessilon::platform::ui
