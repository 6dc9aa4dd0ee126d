#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace tessilon::platform::ui {

class Check;
using CheckPtr = std::shared_ptr<Check>;

/// A check box: a toggle button whose icon is the box (unchecked: the Up icon, checked:
/// the selected Up icon) with the label to its right. A tap flips the selection and
/// dispatches CHANGE.
class Check : public Button {
 public:
  Check(display::DisplayObjectPtr uncheckedIcon, display::DisplayObjectPtr checkedIcon);
  [[nodiscard]] static CheckPtr make(display::DisplayObjectPtr uncheckedIcon,
                                     display::DisplayObjectPtr checkedIcon) {
    return std::make_shared<Check>(std::move(uncheckedIcon), std::move(checkedIcon));
  }
};

}  // namespace tessilon::platform::ui
