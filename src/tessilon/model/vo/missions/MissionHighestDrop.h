/*
 * Supplies six levels of requirements and rewards, both looked up by the current level, with the
 * watched statistic as progress.
 */
#pragma once

#include <array>
#include <cstdint>

#include "tessilon/model/vo/missions/BaseMissionVO.h"

namespace tessilon {

/// Watches the best single-drop score.
class MissionHighestDrop : public BaseMissionVO {
 public:
  static constexpr std::int32_t ID = 18;
  static constexpr std::array<double, 6> REQUIREMENTS = {80, 120, 250, 500, 1000, 2000};
  // Needs an entry per requirement, since a level beyond this table pays 0. Level 3 needs 250 and
  // pays 1000.
  static constexpr std::array<std::int32_t, 6> REWARDS = {50, 500, 1000, 1750, 3000, 5000};

  explicit MissionHighestDrop(const UserProxy& user);

  [[nodiscard]] double currentValue() const override { return watchedValue(); }
  [[nodiscard]] double requiredValue() const override { return requirementOf(REQUIREMENTS); }
  [[nodiscard]] std::int32_t reward() const override { return rewardOf(REWARDS); }
};

}  // namespace tessilon
