/*
 * Pairs five requirements with five rewards; the current level selects from both, and progress is
 * the watched statistic itself.
 */
#pragma once

#include <array>
#include <cstdint>

#include "tessilon/model/vo/missions/BaseMissionVO.h"

namespace tessilon {

/// Watches drops with exactly two equations.
class MissionCombo2 : public BaseMissionVO {
 public:
  static constexpr std::int32_t ID = 12;
  static constexpr std::array<double, 5> REQUIREMENTS = {8, 80, 240, 480, 800};
  // Matched to REQUIREMENTS by position: level 3 needs 240 and pays 3000.
  static constexpr std::array<std::int32_t, 5> REWARDS = {250, 1000, 3000, 5000, 5000};

  explicit MissionCombo2(const UserProxy& user);

  [[nodiscard]] double currentValue() const override { return watchedValue(); }
  [[nodiscard]] double requiredValue() const override { return requirementOf(REQUIREMENTS); }
  [[nodiscard]] std::int32_t reward() const override { return rewardOf(REWARDS); }
};

}  // namespace tessilon
