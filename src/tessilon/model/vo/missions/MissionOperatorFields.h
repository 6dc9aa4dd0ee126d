#pragma once

#include <array>
#include <cstdint>

#include "tessilon/model/vo/missions/BaseMissionVO.h"

namespace tessilon {

/// Watches drops on operator fields (the file is named after them; the class keeps its
/// established name).
class MissionSpecialFields : public BaseMissionVO {
 public:
  static constexpr std::int32_t ID = 11;
  /// The last step is a leap: 5000, not 500.
  static constexpr std::array<double, 5> REQUIREMENTS = {5, 50, 150, 300, 5000};
  static constexpr std::array<std::int32_t, 5> REWARDS = {50, 500, 1500, 3000, 5000};

  explicit MissionSpecialFields(const UserProxy& user);

  [[nodiscard]] double currentValue() const override { return watchedValue(); }
  [[nodiscard]] double requiredValue() const override { return requirementOf(REQUIREMENTS); }
  [[nodiscard]] std::int32_t reward() const override { return rewardOf(REWARDS); }
};

}  // namespace tessilon
