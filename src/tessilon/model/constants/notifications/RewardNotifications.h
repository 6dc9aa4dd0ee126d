#pragma once

namespace tessilon {

/// Power-up purchases; each is the purchase notification of a power-up item, sent with the item as body.
/// The identifier is what code writes; the value is what travels and is matched.
struct RewardNotifications {
  static constexpr const char* UNDO = "REWARD_UNDO";
  static constexpr const char* FREE_HINT = "REWARD_FREE_HINT";
  static constexpr const char* CHANGE_COINS = "CHANGE_COINS";
  static constexpr const char* ACTIVATE_DOUBLE_MODE = "ACTIVATE_DOUBLE_MODE";
  static constexpr const char* BUY_PRO = "REWARD_BUY_PRO";
  static constexpr const char* ACTIVATE_PRO = "REWARD_ACTIVATE_PRO";
  static constexpr const char* LEVEL_UP = "REWARD_LEVEL_UP";
  static constexpr const char* ACTIVATE_GAME_TYPE = "ACTIVATE_GAME_TYPE";
  static constexpr const char* UPDATE_CHANGES = "REWARD_UPDATE_CHANGES";
  static constexpr const char* UPDATE_FINISH_ROUND = "REWARD_UPDATE_FINISH_ROUND";
  static constexpr const char* MISSION_SLOT = "REWARD_MISSION_SLOT";
  static constexpr const char* UPDATE_TIME_ATTACK = "REWARD_UPDATE_TIME_ATTACK";
  static constexpr const char* ACTIVATE_ONLINE_GAME = "REWARD_ACTIVATE_ONLINE_GAME";
};

}  // namespace tessilon
