#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/mvc/Body.h"

namespace tessilon::platform::amf3 {
class Fields;
class Object;
}  // namespace tessilon::platform::amf3

namespace tessilon {

/// One progress record of the user: `UserProxy` keeps the changes made on this
/// device since the last sync (local) and the totals of the last sync (remote),
/// and merges the two on every read. Fields are named by their UserProperties key.
class UserProgressVO : public platform::mvc::Record {
 public:
  static constexpr const char* ALIAS = "com.kestrowain.tessilon.model.vo.UserProgressVO";

  /// A field by its key; none for a key that names no field of the synced list.
  using FieldRef = std::variant<std::int32_t*, double*, bool*>;
  /// One reached mission level. Local entries are stored with the members `id` and
  /// `level`, remote ones as the service returned them, with `missionid` and `level`.
  struct MissionLevel {
    std::int32_t missionId = 0;
    std::int32_t level = 0;
  };

  UserProgressVO() { clear(); }

  // state
  /// Every field back to its default; `missionLevels` a new empty list.
  void clear();
  /// Takes over each synced key that `data` (a map body) has, converted to the
  /// field's type; keys it lacks, and values of an unfitting kind, change nothing.
  void updateFromServer(const platform::mvc::Body& data);
  /// The first synced key of `data` whose number the field cannot hold as it is:
  /// for a whole-number field one that is not finite, not whole or outside its
  /// range; for any other field one that is not finite or beyond the range of
  /// int32. None when every number fits. A reply with such a number is refused.
  [[nodiscard]] static std::optional<std::string> unfitServerValue(const platform::mvc::Body& data);

  // fields by key
  [[nodiscard]] std::optional<FieldRef> field(std::string_view key);
  /// The value of a field as a number (flags 0 or 1); none for an unknown key.
  [[nodiscard]] std::optional<double> value(std::string_view key) const;
  /// Adds to a numeric field (integers wrap nowhere: they saturate); false for an unknown or flag key.
  bool add(std::string_view key, double amount);

  // mission levels
  /// The readable entries of `missionLevels`, in order, whichever member names their id.
  [[nodiscard]] std::vector<MissionLevel> missionLevelEntries() const;
  /// Sets the level of the local entry with that id, else appends {id, level}.
  void setMissionLevel(std::int32_t missionId, std::int32_t level);

  void describe(platform::amf3::Fields& fields);

  std::int32_t level = 1;
  double tessilons = 0;  ///< negative in the local record after spending
  bool isPro = false;
  double pointsMultiplier = 1;
  std::int32_t finishRoundBonus = 100;
  std::int32_t changesPerRound = 3;
  std::int32_t timeAttackTime = 60;  ///< seconds
  bool hasGameTypeEasy = true;       ///< a cleared record has Easy unlocked
  bool hasGameTypeNormal = false;
  bool hasGameTypeHard = false;
  bool hasGameTypeTimeAttack = false;
  std::int32_t missionSlots = 1;
  std::int32_t gamesWon = 0;
  std::int32_t pointsCollected = 0;
  std::int32_t gamesWonEasy = 0;
  std::int32_t gamesWonMedium = 0;
  std::int32_t gamesWonHard = 0;
  std::int32_t gamesWonVelmoth = 0;
  std::int32_t gamesWonClassic = 0;
  std::int32_t gamesWonMinimal = 0;
  std::int32_t gamesWonExtended = 0;
  std::int32_t finishedRounds = 0;
  std::int32_t specialFieldsUsed = 0;
  std::int32_t combo2x = 0;
  std::int32_t combo3x = 0;
  std::int32_t combo4x = 0;
  std::int32_t multipliersUsed = 0;
  std::int32_t missionsCompleted = 0;
  std::int32_t timeAttackEnded = 0;
  std::int32_t highestDrop = 0;
  std::int32_t droppedNumbers = 0;
  std::vector<std::shared_ptr<platform::amf3::Object>> missionLevels;  ///< small anonymous records
  std::int32_t gamesPlayed = 0;  ///< never read; kept for the stored form
};

using UserProgressPtr = std::shared_ptr<UserProgressVO>;

}  // namespace tessilon
