/*
 * Supplies five levels of requirements and rewards, both looked up by the current level, with the
 * watched statistic as progress.
 */
#pragma once

#include <array>
#include <cstdint>

#include "tessilon/model/vo/missions/BaseMissionVO.h"

namespace tessilon {

/// Watches drops on double and triple fields.
class MissionMultipliers : public BaseMissionVO {
 public:
  static constexpr std::int32_t ID = 15;
  static constexpr std::array<double, 5> REQUIREMENTS = {4, 40, 120, 240, 400};
  // Matched to REQUIREMENTS by position: level 4 needs 240 and pays 3000.
  static constexpr std::array<std::int32_t, 5> REWARDS = {50, 500, 1500, 3000, 5000};

  explicit MissionMultipliers(const UserProxy& user);

  [[nodiscard]] double currentValue() const override { return watchedValue(); }
  [[nodiscard]] double requiredValue() const override { return requirementOf(REQUIREMENTS); }
  [[nodiscard]] std::int32_t reward() const override { return rewardOf(REWARDS); }
};

}  // namespace tessilon
