#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/ListItemRenderer.h"
#include "tessilon/model/vo/PowerUpVO.h"

namespace tessilon {

/// A row of the power-ups list, 80 high: the item's icon, its title and, at the right,
/// its price, in the green font; a light green band while selected, a light grey line
/// at the foot. The record of a row is a PowerUpPtr.
class PowerUpItemRenderer : public platform::ui::ListItemRenderer {
 public:
  static constexpr double HEIGHT = 80;

  PowerUpItemRenderer();
  [[nodiscard]] static std::shared_ptr<PowerUpItemRenderer> make() {
    return std::make_shared<PowerUpItemRenderer>();
  }

  /// The row's item, or nullptr.
  [[nodiscard]] PowerUpPtr item() const;
  [[nodiscard]] const platform::ui::LabelPtr& priceLabel() const { return _price; }

 private:
  platform::ui::LabelPtr _price;
};

}  // namespace tessilon
