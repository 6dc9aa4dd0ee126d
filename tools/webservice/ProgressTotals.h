#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tessilon::tools::webservice {

/// How a sent change enters an account's total.
enum class MergeRule {
  SUM,  // the change is added (counters, currency)
  MAX,  // the larger value stays (level, upgrades, best drop)
  OR,   // a flag once set stays set (Pro, unlocked game types)
};

enum class FieldKind { INT, REAL, FLAG };

/// One synced progress key, in the order the client knows them.
struct ProgressField {
  const char* key;
  FieldKind kind;
  MergeRule rule;
  double defaultValue;
};

inline constexpr std::size_t PROGRESS_FIELD_COUNT = 31;
extern const std::array<ProgressField, PROGRESS_FIELD_COUNT> PROGRESS_FIELDS;

/// The changes of one sync request: a value per key that the request names, and
/// the mission levels reached on the device.
struct ProgressChanges {
  std::array<std::optional<double>, PROGRESS_FIELD_COUNT> values;
  std::map<int, int> missionLevels;  // mission id -> level
};

/// One account's progress on the server: the merged totals of every sync.
class ProgressTotals {
 public:
  /// Defaults of a fresh record (level 1, Easy unlocked, ...).
  ProgressTotals();

  /// Reads the "progress" object of a sync request. nullopt (with `error` set)
  /// when it is not an object or a named key has the wrong type or range;
  /// unknown keys ("gamesPlayed" among them) are ignored.
  [[nodiscard]] static std::optional<ProgressChanges> parseChanges(const nlohmann::json& progress,
                                                                   std::string* error = nullptr);

  /// Merges sent changes: sums (32-bit counters saturate), maxima, flags, and per
  /// mission the higher level.
  void merge(const ProgressChanges& changes);

  // values
  [[nodiscard]] double value(std::size_t field) const { return _values.at(field); }
  void setValue(std::size_t field, double value) { _values.at(field) = value; }
  [[nodiscard]] const std::map<int, int>& missionLevels() const { return _missionLevels; }
  void setMissionLevel(int missionId, int level) { _missionLevels[missionId] = level; }
  [[nodiscard]] static std::optional<std::size_t> fieldIndex(const std::string& key);

  /// The reply's "progress" object: every synced key with its JSON type.
  [[nodiscard]] nlohmann::ordered_json progressJson() const;
  /// The reply's "missionLevels" list: {missionid, level} per mission.
  [[nodiscard]] nlohmann::ordered_json missionLevelsJson() const;

 private:
  std::array<double, PROGRESS_FIELD_COUNT> _values;  // ints and flags held exactly as doubles
  std::map<int, int> _missionLevels;                 // mission id -> highest level
};

}  // namespace tessilon::tools::webservice
