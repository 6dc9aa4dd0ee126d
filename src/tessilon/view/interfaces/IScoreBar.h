#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "tessilon/view/interfaces/IDisplayObject.h"
#include "tessilon/view/interfaces/IScoreDisplay.h"

namespace tessilon {

/// The strip on top: two score panels, the game-mode icon, the time-attack clock.
class IScoreBar : public virtual IDisplayObject {
 public:
  ~IScoreBar() override = default;

  virtual void setTimeDisplayVisible(bool value) = 0;
  /// Remaining milliseconds; the clock must have been shown before.
  virtual void setTime(std::int32_t milliseconds) = 0;
  virtual void setGameMode(std::int32_t mode) = 0;
  virtual void addDisplay(const std::shared_ptr<IScoreDisplay>& display) = 0;
  virtual void removeDisplay(const std::shared_ptr<IScoreDisplay>& display) = 0;
  /// The panel of place 0 (left) or 1 (right).
  [[nodiscard]] virtual std::shared_ptr<IScoreDisplay> getDisplay(int index) const = 0;
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;
};

}  // namespace tessilon
