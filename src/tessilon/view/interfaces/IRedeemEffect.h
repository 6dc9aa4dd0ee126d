#pragma once

#include <cstdint>

#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The card of weekly records turned into currency. Setters only store; updateDisplay()
/// shows the stored values (once built).
class IRedeemEffect : public virtual IEffect {
 public:
  ~IRedeemEffect() override = default;
  virtual void setRecords(std::int32_t value) = 0;
  virtual void setReward(double value) = 0;
  virtual void setLevel(std::int32_t value) = 0;
  virtual void setTessilons(double value) = 0;
  /// Stage points, read now: where the reward's images start (the reward icon) and end
  /// (the power bar).
  [[nodiscard]] virtual Point rewardSource() const = 0;
  [[nodiscard]] virtual Point rewardTarget() const = 0;
  virtual void updateDisplay() = 0;
};

}  // namespace tessilon
