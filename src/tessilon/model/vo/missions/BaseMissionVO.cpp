/*
 * Answers a mission's questions from its current level: the level picks an entry in the tables a
 * subclass passes in, and the watched statistic is read from the user on each call, so no progress
 * is stored here.
 */
#include "tessilon/model/vo/missions/BaseMissionVO.h"

#include <cmath>
#include <limits>

#include "tessilon/model/UserProxy.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"

namespace tessilon {

BaseMissionVO::BaseMissionVO(std::int32_t id, std::string affectedProperty, std::int32_t maxLevel,
                             const UserProxy& user)
    : _id(id), _maxLevel(maxLevel), _user(&user), _affectedProperty(std::move(affectedProperty)) {}

// Being on the last level is not enough, its requirement must be met too. With a five-entry table,
// level 6 yields a NaN requirement and so reads as not completed.
bool BaseMissionVO::isCompleted() const { return _level >= _maxLevel && check(); }

// NaN compares false: a level without a requirement is never fulfilled.
bool BaseMissionVO::check() const { return currentValue() >= requiredValue(); }

std::string BaseMissionVO::title() const { return getString("mission.title." + std::to_string(_id)); }

std::string BaseMissionVO::description() const {
  const double required = requiredValue();
  // A NaN requirement leaves the placeholder empty instead of being formatted.
  const std::string amount = std::isfinite(required) ? formatNumber(required, 0) : std::string();
  return getString("mission.description." + std::to_string(_id), {amount});
}

double BaseMissionVO::watchedValue() const { return _user->propertyValue(_affectedProperty); }

// Levels count from 1, so level 3 reads index 2.
double BaseMissionVO::requirementOf(std::span<const double> table) const {
  if (_level < 1 || static_cast<std::size_t>(_level) > table.size())
    return std::numeric_limits<double>::quiet_NaN();
  return table[static_cast<std::size_t>(_level - 1)];
}

std::int32_t BaseMissionVO::rewardOf(std::span<const std::int32_t> table) const {
  if (_level < 1 || static_cast<std::size_t>(_level) > table.size()) return 0;
  return table[static_cast<std::size_t>(_level - 1)];
}

}  // namespace tessilon
