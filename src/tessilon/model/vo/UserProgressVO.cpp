/*
 * Holds a user's progress and opens it by text key, from server data and in its stored AMF3 form.
 * field turns a key into a typed pointer to a member, and value, add, updateFromServer and
 * unfitServerValue all choose their conversion by that pointer's type. A key added to field
 * therefore works with value and add at once, while the server methods also need it in
 * SYNCHED_KEYS. Mission levels stay apart as a list of loose objects with a reader and a writer of
 * their own.
 */
#include "tessilon/model/vo/UserProgressVO.h"

#include <cmath>
#include <limits>

#include "platform/amf3/Fields.h"
#include "platform/amf3/Object.h"
#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

namespace {

using P = UserProperties;

// Cuts a number to 32 bits by clamping, where a plain cast would be undefined: 3e9 gives
// 2147483647, -3e9 gives -2147483648 and 2.9 gives 2.
std::int32_t saturate(double value) {
  // Tested first because every comparison with not-a-number is false, so it would slip past both
  // limits to the cast.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(value));
}

// A whole number that fits, or none: an entry with anything else is unreadable.
std::optional<std::int32_t> intMember(const platform::amf3::Object& object, std::string_view name) {
  return object.get(name).asInt();
}

}  // namespace

// Puts back the starting values: level 1, one mission slot and only the easy game type open, with
// a neutral points multiplier.
void UserProgressVO::clear() {
  level = 1;
  tessilons = 0;
  isPro = false;
  pointsMultiplier = 1;
  finishRoundBonus = 100;
  changesPerRound = 3;
  timeAttackTime = 60;
  hasGameTypeEasy = true;
  hasGameTypeNormal = false;
  hasGameTypeHard = false;
  hasGameTypeTimeAttack = false;
  missionSlots = 1;
  // These counters start at 0 and share one type, so a list of pointers resets them together. A
  // new counter has to be added here, or it keeps its old value through a clear.
  for (std::int32_t* counter :
       {&gamesWon,          &pointsCollected, &gamesWonEasy,    &gamesWonMedium,   &gamesWonHard,
        &gamesWonVelmoth,   &gamesWonClassic, &gamesWonMinimal, &gamesWonExtended, &finishedRounds,
        &specialFieldsUsed, &combo2x,         &combo3x,         &combo4x,          &multipliersUsed,
        &missionsCompleted, &timeAttackEnded, &highestDrop,     &droppedNumbers,   &gamesPlayed})
    *counter = 0;
  missionLevels = {};
}

// The pointer leads into this object, so it must not outlive it, and writing through it changes
// the progress directly. An unknown key gives none. gamesPlayed and missionLevels have no key here
// and are reached only as members.
std::optional<UserProgressVO::FieldRef> UserProgressVO::field(std::string_view key) {
  if (key == P::LEVEL) return FieldRef(&level);
  if (key == P::TESSILONS) return FieldRef(&tessilons);
  if (key == P::IS_PRO) return FieldRef(&isPro);
  if (key == P::POINTS_MULTIPLIER) return FieldRef(&pointsMultiplier);
  if (key == P::FINISH_ROUND_BONUS) return FieldRef(&finishRoundBonus);
  if (key == P::CHANGES_PER_ROUND) return FieldRef(&changesPerRound);
  if (key == P::TIME_TIMEATTACK) return FieldRef(&timeAttackTime);
  if (key == P::HAS_GAMETYPE_EASY) return FieldRef(&hasGameTypeEasy);
  if (key == P::HAS_GAMETYPE_NORMAL) return FieldRef(&hasGameTypeNormal);
  if (key == P::HAS_GAMETYPE_HARD) return FieldRef(&hasGameTypeHard);
  if (key == P::HAS_GAMETYPE_TIMEATTACK) return FieldRef(&hasGameTypeTimeAttack);
  if (key == P::MISSION_SLOTS) return FieldRef(&missionSlots);
  if (key == P::POINTS_COLLECTED) return FieldRef(&pointsCollected);
  if (key == P::GAMES_WON_TOTAL) return FieldRef(&gamesWon);
  if (key == P::GAMES_WON_EASY) return FieldRef(&gamesWonEasy);
  if (key == P::GAMES_WON_MEDIUM) return FieldRef(&gamesWonMedium);
  if (key == P::GAMES_WON_HARD) return FieldRef(&gamesWonHard);
  if (key == P::GAMES_WON_VELMOTH) return FieldRef(&gamesWonVelmoth);
  if (key == P::GAMES_WON_CLASSIC) return FieldRef(&gamesWonClassic);
  if (key == P::GAMES_WON_MINIMAL) return FieldRef(&gamesWonMinimal);
  if (key == P::GAMES_WON_EXTENDED) return FieldRef(&gamesWonExtended);
  if (key == P::FINISHED_ROUNDS) return FieldRef(&finishedRounds);
  if (key == P::SPECIAL_FIELDS_USED) return FieldRef(&specialFieldsUsed);
  if (key == P::COMBO_2X) return FieldRef(&combo2x);
  if (key == P::COMBO_3X) return FieldRef(&combo3x);
  if (key == P::COMBO_4X) return FieldRef(&combo4x);
  if (key == P::MULTIPLIERS_USED) return FieldRef(&multipliersUsed);
  if (key == P::MISSIONS_COMPLETED) return FieldRef(&missionsCompleted);
  if (key == P::TIME_ATTACK_ENDED) return FieldRef(&timeAttackEnded);
  if (key == P::HIGHEST_DROP) return FieldRef(&highestDrop);
  if (key == P::DROPPED_NUMBERS) return FieldRef(&droppedNumbers);
  return std::nullopt;
}

std::optional<double> UserProgressVO::value(std::string_view key) const {
  // The cast lets a const method share the lookup in field; it holds because the pointer is only
  // read from below.
  auto ref = const_cast<UserProgressVO*>(this)->field(key);
  if (!ref) return std::nullopt;
  // Flags come out as 1 or 0, so every known key has a numeric value.
  return std::visit([](auto* member) { return static_cast<double>(*member); }, *ref);
}

// Returns false for an unknown key and also for a flag, which cannot be added to; in both cases
// nothing changes.
bool UserProgressVO::add(std::string_view key, double amount) {
  auto ref = field(key);
  if (!ref) return false;
  if (auto** number = std::get_if<double*>(&*ref)) {
    **number += amount;
    return true;
  }
  // The sum is formed as a double, where two 32-bit values cannot overflow, and then clamped:
  // 2147483647 plus 1 stays 2147483647. A fraction is cut from the result, so 10 plus 2.7 gives
  // 12.
  if (auto** integer = std::get_if<std::int32_t*>(&*ref)) {
    **integer = saturate(static_cast<double>(**integer) + amount);
    return true;
  }
  return false;
}

// Overwrites the synched fields with the server's values. A key that is absent or has an
// unsuitable type leaves its field alone, so partial data is fine, and data that is not a map
// changes nothing.
void UserProgressVO::updateFromServer(const platform::mvc::Body& data) {
  auto members = data.map();
  if (!members) return;
  for (std::string_view key : UserProperties::SYNCHED_KEYS) {
    auto found = members->find(std::string(key));
    if (found == members->end()) continue;
    const platform::mvc::Body& value = found->second;
    // The result is used without a test below, so each key in SYNCHED_KEYS must be one that field
    // knows.
    auto ref = field(key);
    std::visit(
        [&value](auto* member) {
          using T = std::remove_pointer_t<decltype(member)>;
          if constexpr (std::is_same_v<T, bool>) {
            // A flag may arrive as a true boolean or as a number, where anything but 0 means true.
            if (value.isBool())
              *member = value.asBool();
            else if (value.isNumber())
              *member = value.asDouble() != 0;
          } else if constexpr (std::is_same_v<T, double>) {
            if (value.isNumber()) *member = value.asDouble();
          } else {
            // cut to a whole number; one out of range changes nothing
            if (value.isNumber()) *member = value.asInt(*member);
          }
        },
        *ref);
  }
}

// Returns the first synched key whose number does not fit its field, or none when all fit or the
// data is not a map. It changes nothing, so it can be asked before updateFromServer, which by
// itself skips an out-of-range whole number without a word.
std::optional<std::string> UserProgressVO::unfitServerValue(const platform::mvc::Body& data) {
  auto members = data.map();
  if (!members) return std::nullopt;
  // Only the types of this throwaway record's fields matter; their values are never read.
  UserProgressVO probe;
  for (std::string_view key : UserProperties::SYNCHED_KEYS) {
    auto found = members->find(std::string(key));
    // Absent and non-numeric members are not reported, only numbers that do not fit.
    if (found == members->end() || !found->second.isNumber()) continue;
    const platform::mvc::Body& value = found->second;
    const bool fits = std::visit(
        [&value](auto* member) {
          using T = std::remove_pointer_t<decltype(member)>;
          // Whole-number fields need a value that converts to 32 bits. The other types must be
          // finite and within 2147483647 either way, so 3e9 is unfit for a double field too.
          if constexpr (std::is_same_v<T, std::int32_t>) return value.toInt().has_value();
          const double number = value.asDouble();
          return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<std::int32_t>::max();
        },
        *probe.field(key));
    if (!fits) return std::string(key);
  }
  return std::nullopt;
}

// Gives the readable entries in list order. An entry lacking a usable id or level is left out of
// the result but stays in missionLevels, and duplicates are not merged.
std::vector<UserProgressVO::MissionLevel> UserProgressVO::missionLevelEntries() const {
  std::vector<MissionLevel> out;
  for (const auto& entry : missionLevels) {
    if (!entry) continue;
    auto id = intMember(*entry, "id");
    // The second name is tried only when "id" is missing or not a whole number that fits.
    if (!id) id = intMember(*entry, "missionid");
    auto reached = intMember(*entry, "level");
    if (id && reached) out.push_back({*id, *reached});
  }
  return out;
}

// Sets the level of a mission, adding an entry when no match is found. The new level is not
// compared with the old one, so a lower value replaces a higher one.
void UserProgressVO::setMissionLevel(std::int32_t missionId, std::int32_t reached) {
  for (const auto& entry : missionLevels) {
    // An unreadable id is an empty optional, which never equals a number, so such entries are
    // passed over.
    if (entry && intMember(*entry, "id") == missionId) {
      // Changing the object in place keeps its other members. Only the first match is updated.
      entry->set("level", reached);
      return;
    }
  }
  auto entry = platform::amf3::Object::make();
  entry->set("id", missionId);
  entry->set("level", reached);
  missionLevels.push_back(std::move(entry));
}

void UserProgressVO::describe(platform::amf3::Fields& f) {
  // The texts are the stored names. They are written out separately from the keys field uses, so a
  // change to one set does not carry over to the other, and changing a text here parts the field
  // from data already saved.
  f("level", level)("tessilons", tessilons)("isPro", isPro)("pointsMultiplier", pointsMultiplier)(
      "finishRoundBonus", finishRoundBonus)("changesPerRound", changesPerRound)(
      "timeAttackTime", timeAttackTime)("hasGameTypeEasy", hasGameTypeEasy)(
      "hasGameTypeNormal", hasGameTypeNormal)("hasGameTypeHard", hasGameTypeHard)(
      "hasGameTypeTimeAttack", hasGameTypeTimeAttack)("missionSlots", missionSlots)("gamesWon", gamesWon)(
      "pointsCollected", pointsCollected)("gamesWonEasy", gamesWonEasy)("gamesWonMedium", gamesWonMedium)(
      "gamesWonHard", gamesWonHard)("gamesWonVelmoth", gamesWonVelmoth)("gamesWonClassic", gamesWonClassic)(
      "gamesWonMinimal", gamesWonMinimal)("gamesWonExtended", gamesWonExtended)(
      "finishedRounds", finishedRounds)("specialFieldsUsed", specialFieldsUsed)("combo2x", combo2x)(
      "combo3x", combo3x)("combo4x", combo4x)("multipliersUsed", multipliersUsed)(
      "missionsCompleted", missionsCompleted)("timeAttackEnded", timeAttackEnded)("highestDrop", highestDrop)(
      "droppedNumbers", droppedNumbers);
  f.array("missionLevels", missionLevels);
  f("gamesPlayed", gamesPlayed);
  // The mission methods test for null themselves as well, so they do not depend on this step.
  if (f.reading()) {
    // entries that are not objects would only get in the way
    std::erase(missionLevels, nullptr);
  }
}

}  // namespace tessilon
