#pragma once

#include <string>

#include "platform/display/Rectangle.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// One content of the pop-up frame. prepareBeforeShow and cleanUpOnClose may run
/// more than once for one showing.
class IPopUpContent : public virtual IDisplayObject {
 public:
  ~IPopUpContent() override = default;

  /// The frame's title while this content shows.
  [[nodiscard]] virtual std::string title() const = 0;
  virtual void prepareBeforeShow() = 0;
  virtual void cleanUpOnClose() = 0;
  /// Lays the content out in the frame's content area.
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;
};

}  // namespace tessilon
