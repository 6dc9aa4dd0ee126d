#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tessilon/model/vo/missions/IMission.h"

namespace tessilon {

class UserProxy;

/// The common part of every mission: id, watched key, level (from 1), activity,
/// completion and texts. A mission class adds its requirement and reward tables.
class BaseMissionVO : public IMission {
 public:
  /// `user` is not owned; it owns the mission and outlives it.
  BaseMissionVO(std::int32_t id, std::string affectedProperty, std::int32_t maxLevel, const UserProxy& user);

  [[nodiscard]] std::int32_t level() const override { return _level; }
  void setLevel(std::int32_t value) override { _level = value; }
  [[nodiscard]] std::int32_t maxLevel() const override { return _maxLevel; }
  [[nodiscard]] bool active() const override { return _active; }
  void setActive(bool value) override { _active = value; }
  [[nodiscard]] std::int32_t id() const override { return _id; }
  [[nodiscard]] bool isCompleted() const override;
  [[nodiscard]] double currentValue() const override { return 0; }
  [[nodiscard]] double requiredValue() const override { return 0; }
  [[nodiscard]] std::string title() const override;
  /// "mission.description.<id>" with {0} the requirement, formatted without decimals.
  [[nodiscard]] std::string description() const override;
  [[nodiscard]] std::int32_t reward() const override { return 0; }
  [[nodiscard]] bool canBePaused() const override { return true; }
  [[nodiscard]] const std::string& affectedProperty() const override { return _affectedProperty; }
  [[nodiscard]] bool isAffected(const std::string& property) const override {
    return property == _affectedProperty;
  }
  [[nodiscard]] bool check() const override;
  void upgrade() override { ++_level; }

 protected:
  /// The merged value of the watched statistic.
  [[nodiscard]] double watchedValue() const;
  /// The table entry of the current level; NaN outside the table.
  [[nodiscard]] double requirementOf(std::span<const double> table) const;
  /// The table entry of the current level; 0 outside the table.
  [[nodiscard]] std::int32_t rewardOf(std::span<const std::int32_t> table) const;

  std::int32_t _id;
  bool _active = false;
  std::int32_t _level = 1;
  std::int32_t _maxLevel;
  const UserProxy* _user;  ///< not owned
  std::string _affectedProperty;
};

}  // namespace tessilon
