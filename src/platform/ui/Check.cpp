/*
 * Configures a toggle button through Button's setters alone; drawing, touch handling and selection
 * all stay in Button.
 */
#include "platform/ui/Check.h"

namespace tessilon::platform::ui {

Check::Check(display::DisplayObjectPtr uncheckedIcon, display::DisplayObjectPtr checkedIcon) {
  setToggle(true);
  setIconPosition(IconPosition::Left);
  setHorizontalAlign(HorizontalAlign::Left);
  setIcon(State::Up, std::move(uncheckedIcon));
  setSelectedIcon(State::Up, std::move(checkedIcon));
}

}  // namespace tessilon::platform::ui
