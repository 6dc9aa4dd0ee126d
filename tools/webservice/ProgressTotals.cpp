/*
 * Keeps one account's progress as an array of doubles, with a table giving each slot its key,
 * kind, merge rule and default. parseChanges() first checks a request into a separate
 * ProgressChanges, merge() then applies that to the totals, and the two JSON methods write the
 * totals out. Index i means the same field in the table, the changes and the totals, so the
 * table's order ties the steps together. Mission levels travel beside the array in maps keyed by
 * mission id.
 */
#include "webservice/ProgressTotals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessilon::tools::webservice {

using nlohmann::json;
using nlohmann::ordered_json;

// The row order also sets the key order of the reply. A new row needs PROGRESS_FIELD_COUNT raised
// with it: too many rows do not compile, while too few leave entries with a null key, which the
// lookups below would use.
const std::array<ProgressField, PROGRESS_FIELD_COUNT> PROGRESS_FIELDS = {{
    {"level", FieldKind::INT, MergeRule::MAX, 1},
    {"tessilons", FieldKind::REAL, MergeRule::SUM, 0},
    {"isPro", FieldKind::FLAG, MergeRule::OR, 0},
    {"pointsMultiplier", FieldKind::REAL, MergeRule::MAX, 1},
    {"finishRoundBonus", FieldKind::INT, MergeRule::MAX, 100},
    {"changesPerRound", FieldKind::INT, MergeRule::MAX, 3},
    {"timeAttackTime", FieldKind::INT, MergeRule::MAX, 60},
    {"hasGameTypeEasy", FieldKind::FLAG, MergeRule::OR, 1},
    {"hasGameTypeNormal", FieldKind::FLAG, MergeRule::OR, 0},
    {"hasGameTypeHard", FieldKind::FLAG, MergeRule::OR, 0},
    {"hasGameTypeTimeAttack", FieldKind::FLAG, MergeRule::OR, 0},
    {"missionSlots", FieldKind::INT, MergeRule::MAX, 1},
    {"pointsCollected", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWon", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonEasy", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonMedium", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonHard", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonVelmoth", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonClassic", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonMinimal", FieldKind::INT, MergeRule::SUM, 0},
    {"gamesWonExtended", FieldKind::INT, MergeRule::SUM, 0},
    {"finishedRounds", FieldKind::INT, MergeRule::SUM, 0},
    {"specialFieldsUsed", FieldKind::INT, MergeRule::SUM, 0},
    {"combo2x", FieldKind::INT, MergeRule::SUM, 0},
    {"combo3x", FieldKind::INT, MergeRule::SUM, 0},
    {"combo4x", FieldKind::INT, MergeRule::SUM, 0},
    {"multipliersUsed", FieldKind::INT, MergeRule::SUM, 0},
    {"missionsCompleted", FieldKind::INT, MergeRule::SUM, 0},
    {"timeAttackEnded", FieldKind::INT, MergeRule::SUM, 0},
    {"highestDrop", FieldKind::INT, MergeRule::MAX, 0},
    {"droppedNumbers", FieldKind::INT, MergeRule::SUM, 0},
}};

namespace {

constexpr double INT_MIN_VALUE = std::numeric_limits<std::int32_t>::min();
constexpr double INT_MAX_VALUE = std::numeric_limits<std::int32_t>::max();

// Guards the later casts to int, which are undefined for a double out of range. 3.0 passes; 3.5,
// 2147483648 and NaN do not.
bool isInt32(double v) {
  return std::isfinite(v) && std::floor(v) == v && v >= INT_MIN_VALUE && v <= INT_MAX_VALUE;
}

// A JSON number as a double, also when nlohmann holds it as an integer type.
std::optional<double> numberOf(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

ProgressTotals::ProgressTotals() {
  for (std::size_t i = 0; i < PROGRESS_FIELD_COUNT; ++i) _values[i] = PROGRESS_FIELDS[i].defaultValue;
}

// Gives the table position that value() and setValue() take as their field, or nullopt for an
// unknown key.
std::optional<std::size_t> ProgressTotals::fieldIndex(const std::string& key) {
  for (std::size_t i = 0; i < PROGRESS_FIELD_COUNT; ++i) {
    if (key == PROGRESS_FIELDS[i].key) return i;
  }
  return std::nullopt;
}

// The first bad entry ends the parse with nullopt, so a caller gets the complete set of changes or
// none and no total is touched by a request that is partly wrong.
std::optional<ProgressChanges> ProgressTotals::parseChanges(const json& progress, std::string* error) {
  const auto reject = [error](std::string why) -> std::optional<ProgressChanges> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!progress.is_object()) return reject("progress is not an object");
  ProgressChanges changes;
  for (std::size_t i = 0; i < PROGRESS_FIELD_COUNT; ++i) {
    const ProgressField& field = PROGRESS_FIELDS[i];
    const auto it = progress.find(field.key);
    // An absent or null key leaves its optional empty and merge() skips it, unlike a sent 0, which
    // takes part in the merge.
    if (it == progress.end() || it->is_null()) continue;
    if (field.kind == FieldKind::FLAG) {
      if (it->is_boolean()) {
        changes.values[i] = it->get<bool>() ? 1.0 : 0.0;
      } else if (const auto number = numberOf(*it)) {
        // Numbers are taken as flags too: 0 is false, and another value such as 2 or -1 is stored
        // as 1.0.
        changes.values[i] = *number != 0 ? 1.0 : 0.0;
      } else {
        return reject(std::string(field.key) + " is not a flag");
      }
      continue;
    }
    const auto number = numberOf(*it);
    if (!number) return reject(std::string(field.key) + " is not a number");
    // REAL fields skip this test, so fractions pass for them.
    if (field.kind == FieldKind::INT && !isInt32(*number)) {
      return reject(std::string(field.key) + " is not a 32-bit integer");
    }
    changes.values[i] = *number;
  }
  if (const auto it = progress.find("missionLevels"); it != progress.end() && !it->is_null()) {
    if (!it->is_array()) return reject("missionLevels is not a list");
    for (const json& entry : *it) {
      if (!entry.is_object() || !entry.contains("id") || !entry.contains("level")) {
        return reject("a mission level needs id and level");
      }
      const auto id = numberOf(entry["id"]);
      const auto level = numberOf(entry["level"]);
      if (!id || !level || !isInt32(*id) || !isInt32(*level))
        return reject("a mission level is not an integer");
      // A new id starts at 0 here, so repeated ids keep their highest level: 2, 5 and 3 for one id
      // give 5, and a lone -1 gives 0.
      int& kept = changes.missionLevels[static_cast<int>(*id)];
      kept = std::max(kept, static_cast<int>(*level));
    }
  }
  return changes;
}

// Not repeatable without effect: merging the same changes again adds the SUM fields again, while
// maxima, flags and mission levels stay as they are.
void ProgressTotals::merge(const ProgressChanges& changes) {
  for (std::size_t i = 0; i < PROGRESS_FIELD_COUNT; ++i) {
    if (!changes.values[i]) continue;
    const double change = *changes.values[i];
    const ProgressField& field = PROGRESS_FIELDS[i];
    double& total = _values[i];
    switch (field.rule) {
      case MergeRule::SUM:
        // Two 32-bit values add exactly in a double, so the clamp sees the true sum: 2147483640 +
        // 100 is 2147483740 and becomes 2147483647.
        total += change;
        // the client keeps counters as 32-bit integers: saturate rather than wrap
        if (field.kind == FieldKind::INT) total = std::clamp(total, INT_MIN_VALUE, INT_MAX_VALUE);
        // A REAL sum can overflow to infinity, which JSON cannot express; it becomes the largest
        // finite double of the same sign.
        if (!std::isfinite(total)) total = std::copysign(std::numeric_limits<double>::max(), total);
        break;
      case MergeRule::MAX:
        total = std::max(total, change);
        break;
      case MergeRule::OR:
        total = (total != 0 || change != 0) ? 1.0 : 0.0;
        break;
    }
  }
  for (const auto& [id, level] : changes.missionLevels) {
    const auto it = _missionLevels.find(id);
    // A mission seen for the first time takes the level as given, without a comparison against a
    // default of 0.
    if (it == _missionLevels.end()) {
      _missionLevels.emplace(id, level);
    } else {
      it->second = std::max(it->second, level);
    }
  }
}

ordered_json ProgressTotals::progressJson() const {
  ordered_json out = ordered_json::object();
  for (std::size_t i = 0; i < PROGRESS_FIELD_COUNT; ++i) {
    const ProgressField& field = PROGRESS_FIELDS[i];
    switch (field.kind) {
      case FieldKind::INT:
        // The cast makes JSON show 5 where the stored double would appear as 5.0.
        out[field.key] = static_cast<std::int64_t>(_values[i]);
        break;
      case FieldKind::REAL:
        out[field.key] = _values[i];
        break;
      case FieldKind::FLAG:
        out[field.key] = _values[i] != 0;
        break;
    }
  }
  return out;
}

ordered_json ProgressTotals::missionLevelsJson() const {
  ordered_json out = ordered_json::array();
  // The id is called "missionid" here but "id" in the request. The map yields the entries in
  // ascending id order, and each braced list of pairs becomes one JSON object.
  for (const auto& [id, level] : _missionLevels) out.push_back({{"missionid", id}, {"level", level}});
  return out;
}

}  // namespace tessilon::tools::webservice
