#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// One levelled mission on one statistic of the user record. Travels as the body
/// of "MISSION_COMPLETED" and "ACTION_TOGGLE_MISSION".
class IMission : public platform::mvc::Record {
 public:
  // level
  [[nodiscard]] virtual std::int32_t level() const = 0;
  virtual void setLevel(std::int32_t value) = 0;
  [[nodiscard]] virtual std::int32_t maxLevel() const = 0;

  // activity
  [[nodiscard]] virtual bool active() const = 0;
  /// Only the flag; UserProxy::setMissionActivity books it.
  virtual void setActive(bool value) = 0;

  // what it is
  [[nodiscard]] virtual std::int32_t id() const = 0;
  /// The last level is reached and fulfilled.
  [[nodiscard]] virtual bool isCompleted() const = 0;
  /// The merged value of the watched statistic.
  [[nodiscard]] virtual double currentValue() const = 0;
  /// The requirement of the current level; NaN outside the table, so such a level
  /// is never fulfilled.
  [[nodiscard]] virtual double requiredValue() const = 0;
  [[nodiscard]] virtual std::string title() const = 0;
  [[nodiscard]] virtual std::string description() const = 0;
  /// The currency paid for the current level; 0 outside the table.
  [[nodiscard]] virtual std::int32_t reward() const = 0;
  [[nodiscard]] virtual bool canBePaused() const = 0;
  /// The watched UserProperties key.
  [[nodiscard]] virtual const std::string& affectedProperty() const = 0;
  [[nodiscard]] virtual bool isAffected(const std::string& property) const = 0;

  // progress
  /// The current level is fulfilled.
  [[nodiscard]] virtual bool check() const = 0;
  /// One level up.
  virtual void upgrade() = 0;
};

using MissionPtr = std::shared_ptr<IMission>;

}  // namespace tessilon
