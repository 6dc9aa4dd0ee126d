#pragma once

#include <cstdint>
#include <string>

#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The card of a completed mission level. Setters only store; updateDisplay() shows the
/// stored values (once built).
class IMissionCompletedEffect : public virtual IEffect {
 public:
  ~IMissionCompletedEffect() override = default;
  virtual void setTitle(const std::string& value) = 0;
  virtual void setLevel(std::int32_t value) = 0;
  virtual void setReward(std::int32_t value) = 0;
  /// Stage point, read now: where the reward's images start (the reward line).
  [[nodiscard]] virtual Point rewardSource() const = 0;
  virtual void updateDisplay() = 0;
};

}  // namespace tessilon
