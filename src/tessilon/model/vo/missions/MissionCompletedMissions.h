#pragma once

#include <array>
#include <cstdint>

#include "tessilon/model/vo/missions/BaseMissionVO.h"

namespace tessilon {

/// The completed-missions mission: counts completed mission levels.
class MissionCompletedMissions : public BaseMissionVO {
 public:
  static constexpr std::int32_t ID = 16;
  static constexpr std::array<double, 6> REQUIREMENTS = {5, 15, 30, 50, 100, 200};
  static constexpr std::array<std::int32_t, 6> REWARDS = {200, 500, 1000, 2000, 5000, 10000};

  explicit MissionCompletedMissions(const UserProxy& user);

  [[nodiscard]] double currentValue() const override { return watchedValue(); }
  [[nodiscard]] double requiredValue() const override { return requirementOf(REQUIREMENTS); }
  [[nodiscard]] std::int32_t reward() const override { return rewardOf(REWARDS); }
  /// Always runs: reads true, ignores writes, and takes no slot.
  [[nodiscard]] bool active() const override { return true; }
  void setActive(bool) override {}
  [[nodiscard]] bool canBePaused() const override { return false; }
};

}  // namespace tessilon
