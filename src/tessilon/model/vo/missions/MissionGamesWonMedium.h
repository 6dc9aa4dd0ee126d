/*
 * Supplies five levels of requirements and rewards, both looked up by the current level, and
 * reports the watched statistic unchanged as progress.
 */
#pragma once

#include <array>
#include <cstdint>

#include "tessilon/model/vo/missions/BaseMissionVO.h"

namespace tessilon {

/// Watches matches won against the normal computer.
class MissionGamesWonMedium : public BaseMissionVO {
 public:
  static constexpr std::int32_t ID = 4;
  static constexpr std::array<double, 5> REQUIREMENTS = {2, 20, 60, 120, 200};
  // Matched to REQUIREMENTS by position: level 2 needs 20 and pays 700.
  static constexpr std::array<std::int32_t, 5> REWARDS = {70, 700, 2100, 4200, 5000};

  explicit MissionGamesWonMedium(const UserProxy& user);

  [[nodiscard]] double currentValue() const override { return watchedValue(); }
  [[nodiscard]] double requiredValue() const override { return requirementOf(REQUIREMENTS); }
  [[nodiscard]] std::int32_t reward() const override { return rewardOf(REWARDS); }
};

}  // namespace tessilon
