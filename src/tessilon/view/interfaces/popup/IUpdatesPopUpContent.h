#pragma once

#include <cstdint>

#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The screen shown once after an update: the release notes and the thanks reward.
class IUpdatesPopUpContent : public virtual IPopUpContent {
 public:
  ~IUpdatesPopUpContent() override = default;

  /// Stage points the reward flies between: the currency icon and the reward value.
  [[nodiscard]] virtual Point rewardEffectStart() const = 0;
  [[nodiscard]] virtual Point rewardEffectEnd() const = 0;
  /// Shows the amount, formatted for the locale.
  virtual void setReward(std::int32_t amount) = 0;
};

}  // namespace tessilon
