#pragma once

#include <cstdint>
#include <vector>

#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The power-ups screen: helpers and features with their prices, the details of the
/// selected item and its activate button, and the power bar. Reports the item to buy
/// through "popupSelect" (bubbling) with the PowerUpPtr.
class IPowerUpsPopUpContent : public virtual IPopUpContent {
 public:
  static constexpr int HELPERS_STATE = 0;
  static constexpr int FEATURES_STATE = 1;

  ~IPowerUpsPopUpContent() override = default;
  virtual void setHelpers(std::vector<PowerUpPtr> items) = 0;
  virtual void setFeatures(std::vector<PowerUpPtr> items) = 0;
  virtual void setLevel(std::int32_t level) = 0;
  virtual void setPoints(std::int32_t points) = 0;
  /// Stage points: the power bar's centre and the price icon's centre.
  [[nodiscard]] virtual Point powerBarCenter() const = 0;
  [[nodiscard]] virtual Point costIconCenter() const = 0;
  /// Shows the helpers (features) tab with `preset` selected when it is listed, else
  /// the first item.
  virtual void displayPowerUps(const PowerUpPtr& preset = nullptr) = 0;
  virtual void displayRewards(const PowerUpPtr& preset = nullptr) = 0;
};

}  // namespace tessilon
