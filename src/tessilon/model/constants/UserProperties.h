/*
 * Gives each progress value and statistic one text key and gathers all of these keys in a
 * compile-time array of string views, so a new key that a server reply may set needs both a
 * declaration and an entry there.
 */
#pragma once

#include <array>
#include <string_view>

namespace tessilon {

/// The key texts by which progress values and statistics travel: undo records,
/// mission definitions, addPropertyValue and the sync. Each equals the field name
/// of UserProgressVO.
struct UserProperties {
  // These are character pointers, so == between two of them compares addresses; compare the text
  // instead, for example through std::string_view, the element type of SYNCHED_KEYS.
  static constexpr const char* LEVEL = "level";
  static constexpr const char* TESSILONS = "tessilons";
  static constexpr const char* IS_PRO = "isPro";
  static constexpr const char* POINTS_MULTIPLIER = "pointsMultiplier";
  static constexpr const char* FINISH_ROUND_BONUS = "finishRoundBonus";
  static constexpr const char* CHANGES_PER_ROUND = "changesPerRound";
  // The text puts the words in another order than the identifier, so it cannot be derived from it.
  static constexpr const char* TIME_TIMEATTACK = "timeAttackTime";
  static constexpr const char* HAS_GAMETYPE_EASY = "hasGameTypeEasy";
  // Ends in "Normal" where the matching win counter ends in "Medium": swapping the prefix would
  // give "gamesWonNormal", which is no key.
  static constexpr const char* HAS_GAMETYPE_NORMAL = "hasGameTypeNormal";
  static constexpr const char* HAS_GAMETYPE_HARD = "hasGameTypeHard";
  static constexpr const char* HAS_GAMETYPE_TIMEATTACK = "hasGameTypeTimeAttack";
  static constexpr const char* MISSION_SLOTS = "missionSlots";
  static constexpr const char* POINTS_COLLECTED = "pointsCollected";
  // The total carries no suffix, and its text is the beginning of the seven keys below; match the
  // whole text, since a prefix test would also catch "gamesWonEasy".
  static constexpr const char* GAMES_WON_TOTAL = "gamesWon";
  static constexpr const char* GAMES_WON_EASY = "gamesWonEasy";
  static constexpr const char* GAMES_WON_MEDIUM = "gamesWonMedium";
  static constexpr const char* GAMES_WON_HARD = "gamesWonHard";
  static constexpr const char* GAMES_WON_VELMOTH = "gamesWonVelmoth";
  static constexpr const char* GAMES_WON_CLASSIC = "gamesWonClassic";
  static constexpr const char* GAMES_WON_MINIMAL = "gamesWonMinimal";
  static constexpr const char* GAMES_WON_EXTENDED = "gamesWonExtended";
  static constexpr const char* FINISHED_ROUNDS = "finishedRounds";
  static constexpr const char* SPECIAL_FIELDS_USED = "specialFieldsUsed";
  static constexpr const char* COMBO_2X = "combo2x";
  static constexpr const char* COMBO_3X = "combo3x";
  static constexpr const char* COMBO_4X = "combo4x";
  static constexpr const char* MULTIPLIERS_USED = "multipliersUsed";
  static constexpr const char* MISSIONS_COMPLETED = "missionsCompleted";
  static constexpr const char* TIME_ATTACK_ENDED = "timeAttackEnded";
  static constexpr const char* HIGHEST_DROP = "highestDrop";
  // The size of the array below is written by hand: a 32nd entry without raising 31 does not
  // compile, while removing an entry without lowering it leaves an empty key at the end.
  static constexpr const char* DROPPED_NUMBERS = "droppedNumbers";

  /// The keys a server reply may set, in the order they are taken over.
  static constexpr std::array<std::string_view, 31> SYNCHED_KEYS = {
      LEVEL,
      TESSILONS,
      IS_PRO,
      POINTS_MULTIPLIER,
      FINISH_ROUND_BONUS,
      CHANGES_PER_ROUND,
      TIME_TIMEATTACK,
      HAS_GAMETYPE_EASY,
      HAS_GAMETYPE_NORMAL,
      HAS_GAMETYPE_HARD,
      HAS_GAMETYPE_TIMEATTACK,
      MISSION_SLOTS,
      POINTS_COLLECTED,
      GAMES_WON_TOTAL,
      GAMES_WON_EASY,
      GAMES_WON_MEDIUM,
      GAMES_WON_HARD,
      GAMES_WON_VELMOTH,
      GAMES_WON_CLASSIC,
      GAMES_WON_MINIMAL,
      GAMES_WON_EXTENDED,
      FINISHED_ROUNDS,
      SPECIAL_FIELDS_USED,
      COMBO_2X,
      COMBO_3X,
      COMBO_4X,
      MULTIPLIERS_USED,
      MISSIONS_COMPLETED,
      TIME_ATTACK_ENDED,
      HIGHEST_DROP,
      DROPPED_NUMBERS,
  };
};

}  // namespace tessilon
