#pragma once

#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// One player's score panel: player type, five digits, chain-multiplier badge, status.
class IScoreDisplay : public virtual IDisplayObject {
 public:
  ~IScoreDisplay() override = default;

  /// 0 a person on this device, 1 the computer, 2 an online opponent.
  virtual void setPlayerType(std::int32_t type) = 0;
  /// Counts the digits to the value (after a wait of 1.8 s, at once for 0).
  virtual void setPoints(std::int32_t value) = 0;
  /// A PlayerStatus; NONE hides the status image.
  virtual void setStatus(std::int32_t status) = 0;
  /// Fades to full (true) or half (false) opacity.
  virtual void setActive(bool value) = 0;
  [[nodiscard]] virtual platform::display::Point statusGlobalCenter() const = 0;
  [[nodiscard]] virtual platform::display::Point multiplierGlobalCenter() const = 0;
  [[nodiscard]] virtual platform::display::Point pointsGlobalCenter() const = 0;
  /// Any value but 1 goes to the badge; 1 changes nothing.
  virtual void setMultiplier(std::int32_t value) = 0;
  virtual void setMultiplierVisible(bool value) = 0;
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;
  /// The name under the panel (an online opponent's nickname); "" shows none.
  virtual void setPlayerName(const std::string& name) { (void)name; }
};

}  // namespace tessilon
