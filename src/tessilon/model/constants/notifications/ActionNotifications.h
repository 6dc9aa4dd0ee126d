/*
 * Fixes the texts that stand for what the player asks for, most of them marked with "ACTION_" so
 * that they stay apart from similarly named texts of other groups.
 */
#pragma once

namespace tessilon {

/// The player's actions and screen requests.
/// The identifier is what code writes; the value is what travels and is matched.
struct ActionNotifications {
  static constexpr const char* ROUND_DISMISS = "ACTION_ROUND_DISMISS";
  static constexpr const char* FOLD = "ACTION_FOLD";
  // The prefix matters here: RewardNotifications::CHANGE_COINS travels as plain "CHANGE_COINS", so
  // dropping it would make the two the same notification.
  static constexpr const char* CHANGE_COINS = "ACTION_CHANGE_COINS";
  static constexpr const char* REQUEST_HINT = "ACTION_REQUEST_HINT";
  // Differs from RewardNotifications::UNDO, which travels as "REWARD_UNDO".
  static constexpr const char* UNDO = "ACTION_UNDO";
  // This text has no "ACTION_" prefix, nor do those for achievements, power-ups and rewards, so
  // the prefix cannot serve to recognise the group.
  static constexpr const char* DISPLAY_NEW_GAME_DIALOG = "DISPLAY_NEW_GAME_DIALOG";
  static constexpr const char* DISPLAY_HIGHSCORE = "ACTION_DISPLAY_HIGHSCORE";
  static constexpr const char* DISPLAY_ACHIEVEMENTS = "DISPLAY_ACHIEVEMENTS";
  static constexpr const char* DISPLAY_POWER_UPS = "DISPLAY_POWER_UPS";
  static constexpr const char* DISPLAY_REWARDS = "DISPLAY_REWARDS";
  static constexpr const char* DISPLAY_ABOUT = "ACTION_DISPLAY_ABOUT";
  static constexpr const char* DISPLAY_MESSAGES = "ACTION_DISPLAY_MESSAGES";
  static constexpr const char* DISPLAY_ONLINE_LOBBY = "ACTION_DISPLAY_ONLINE_LOBBY";
  static constexpr const char* LOGIN = "ACTION_LOGIN";
  static constexpr const char* LOGOUT = "ACTION_LOGOUT";
  static constexpr const char* REQUEST_NEW_PASSWORD = "ACTION_REQUEST_NEW_PASSWORD";
  static constexpr const char* TOGGLE_MISSION = "ACTION_TOGGLE_MISSION";
  static constexpr const char* HIDE_POPUP = "ACTION_HIDE_POPUP";
};

}  // namespace tessilon
