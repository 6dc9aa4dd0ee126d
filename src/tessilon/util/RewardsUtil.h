#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/ServiceSlot.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

/// The catalogue of everything bought with tessilons: 32 items made once, on
/// first use, with the texts of the locale in force then; the same objects are
/// handed out every time.
///
/// Every getter applies the Pro price rule first: while the user is Pro an
/// item's `costs` is four fifths of its list price (cut to a whole number),
/// otherwise the list price. Mission slots and the two Pro items always cost
/// their list price.
class RewardsUtil {
 public:
  static constexpr std::int32_t COSTS_UNDO = 250;
  static constexpr std::int32_t COSTS_HINT = 500;
  static constexpr std::int32_t COSTS_CHANGE = 1500;
  static constexpr std::int32_t COSTS_DOUBLE = 2000;
  static constexpr std::int32_t COSTS_LEVEL_UP = 2000;  ///< per level
  static constexpr std::int32_t COSTS_AI_EASY = 200;
  static constexpr std::int32_t COSTS_AI_NORMAL = 2000;
  static constexpr std::int32_t COSTS_AI_HARD = 8000;
  static constexpr std::int32_t COSTS_TIME_ATTACK = 2000;
  static constexpr std::int32_t COSTS_FINSH_120 = 6000;
  static constexpr std::int32_t COSTS_FINSH_150 = 12500;
  static constexpr std::int32_t COSTS_TIME_5 = 6000;
  static constexpr std::int32_t COSTS_TIME_10 = 12500;
  static constexpr std::int32_t COSTS_CHANGES_4 = 12500;
  static constexpr std::int32_t COSTS_ACTIVATE_PRO = 25000;
  static constexpr std::int32_t COSTS_ONLINE_GAME_SLOT = 2500;
  static constexpr std::int32_t FIRST_LEVEL_ITEM = 2;
  static constexpr std::int32_t LAST_LEVEL_ITEM = 14;

  // single items
  [[nodiscard]] static PowerUpPtr undoReward();
  [[nodiscard]] static PowerUpPtr hintReward();
  [[nodiscard]] static PowerUpPtr changeReward();
  [[nodiscard]] static PowerUpPtr doubleReward();
  [[nodiscard]] static PowerUpPtr onlineGameSlot();
  /// The item raising the mission slots to `slots` (2, 3 or 4); none otherwise.
  [[nodiscard]] static PowerUpPtr getMissionSlot(std::int32_t slots);
  /// The unlock of game type 2, 3, 4 or 9; none otherwise.
  [[nodiscard]] static PowerUpPtr getGameTypePowerUp(std::int32_t type);
  /// The item for level 2 to 14; none otherwise.
  [[nodiscard]] static PowerUpPtr getLevelReward(std::int32_t level);

  // lists
  /// The in-match helpers offered now: only while the match is paused and the own
  /// local human is the current player; undo, hint, change, double in this order,
  /// each under its condition.
  [[nodiscard]] static std::vector<PowerUpPtr> getHelperRewards();
  /// The upgrades offered now: next level, game-type unlocks, finish bonus,
  /// time-attack time, 4 changes, and for a user without Pro the two Pro items.
  [[nodiscard]] static std::vector<PowerUpPtr> getFeatureRewards();
  /// All 32 items, in catalogue order (tests and screens that list everything).
  [[nodiscard]] static std::vector<PowerUpPtr> catalogue();

  // for the reward commands
  /// The item a reward notification carries; none when the body is no item.
  [[nodiscard]] static PowerUpPtr itemOf(const platform::mvc::Body& body);
  /// Tracker properties with the balance before the charge under "tessilons".
  [[nodiscard]] static TrackerProperties purchaseProperties();
  /// Builds the items again, with the texts of the locale then current, on their next use
  /// (tests, a locale change).
  static void rebuild();
  /// The catalogue of one game lifetime (built on first use), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();

 private:
  static void applyPrice(const PowerUpPtr& item);
};

}  // namespace tessilon
