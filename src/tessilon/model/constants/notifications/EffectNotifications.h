/*
 * Fixes the texts by which visual effects and message banners are requested; most end in
 * "_EFFECT", which keeps them distinct from state and command notifications of the same name.
 */
#pragma once

namespace tessilon {

/// Requests to the effects layer.
/// The identifier is what code writes; the value is what travels and is matched.
struct EffectNotifications {
  // Here the suffix is part of the identifier too, whereas names such as DROP_COIN carry it only
  // in the text.
  static constexpr const char* ALL_COINS_FINISHED_EFFECT = "ALL_COINS_FINISHED_EFFECT";
  static constexpr const char* HINT_EFFECT = "HINT_EFFECT";
  static constexpr const char* NO_MORE_MOVES_EFFECT = "NO_MORE_MOVES_EFFECT";
  // This text and the two for the store coins have no "_EFFECT" ending, so a test on the suffix
  // would miss them.
  static constexpr const char* SHOW_PASS_DEVICE_TEXT = "SHOW_PASS_DEVICE_TEXT";
  static constexpr const char* SHOW_STORE_COINS = "SHOW_STORE_COINS";
  static constexpr const char* HIDE_STORE_COINS = "HIDE_STORE_COINS";
  static constexpr const char* DROP_COIN = "DROP_COIN_EFFECT";
  static constexpr const char* GAIN_POINTS = "GAIN_POINTS_EFFECT";
  static constexpr const char* GAIN_REWARD = "GAIN_REWARD_EFFECT";
  static constexpr const char* COST_REWARD = "COST_REWARD_EFFECT";
  static constexpr const char* COST_POWER_UP = "COST_POWER_UP_EFFECT";
  static constexpr const char* GAIN_FINISHED_EXTRA_POINTS = "GAIN_FINISHED_EXTRA_POINTS_EFFECT";
  static constexpr const char* LOSE_POINTS_BY_UNDO = "LOSE_POINTS_BY_UNDO_EFFECT";
  static constexpr const char* LOSE_POINTS_BY_HINT = "LOSE_POINTS_BY_HINT_EFFECT";
  static constexpr const char* NEW_WORLD_RECORD_EFFECT = "NEW_WORLD_RECORD_EFFECT";
  static constexpr const char* NEW_WEEKLY_RECORD_EFFECT = "NEW_WEEKLY_RECORD_EFFECT";
  static constexpr const char* NEW_LOCAL_RECORD_EFFECT = "NEW_LOCAL_RECORD_EFFECT";
  static constexpr const char* REDEEM_WEEKLY_RECORD_EFFECT = "REDEEM_WEEKLY_RECORD_EFFECT";
  static constexpr const char* HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT = "HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT";
  static constexpr const char* HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT = "HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT";
  static constexpr const char* GAIN_SECONDS = "GAIN_SECONDS_EFFECT";
  static constexpr const char* LOSE_SECONDS = "LOSE_SECONDS_EFFECT";
  static constexpr const char* GAIN_MULTIPLIER = "GAIN_MULTIPLIER_EFFECT";
  // MessageEffects::error builds the body as a map with "message" and "duration"; the info banner
  // below takes the same shape.
  static constexpr const char* SHOW_ERROR_MESSAGE = "SHOW_ERROR_MESSAGE_EFFECT";
  static constexpr const char* SHOW_INFO_MESSAGE = "SHOW_INFO_MESSAGE_EFFECT";
  // Unlike the error and info banners, the body is the bare text with no duration, so nothing in
  // it says when the banner ends; HIDE_BUSY_MESSAGE is the separate request for that.
  static constexpr const char* SHOW_BUSY_MESSAGE = "SHOW_BUSY_MESSAGE_EFFECT";
  static constexpr const char* HIDE_BUSY_MESSAGE = "HIDE_BUSY_MESSAGE_EFFECT";
  static constexpr const char* GAIN_LEVEL = "GAIN_LEVEL_EFFECT";
  static constexpr const char* GAME_TYPE_ACTIVATED = "GAME_TYPE_ACTIVATED_EFFECT";
  static constexpr const char* BECOME_PRO = "BECOME_PRO_EFFECT";
  static constexpr const char* COIN_GLOW_FADE_OUT = "COIN_GLOW_FADE_OUT_EFFECT";
  static constexpr const char* LUCKY_CHARM = "LUCKY_CHARM_EFFECT";
  // Without the suffix this would equal Notifications::MISSION_COMPLETED, and receivers matching
  // on the text could not tell the two apart.
  static constexpr const char* MISSION_COMPLETED = "MISSION_COMPLETED_EFFECT";
  static constexpr const char* SHOW_PROMPT_DIALOG = "SHOW_PROMPT_DIALOG_EFFECT";
  static constexpr const char* HIDE_PROMPT_DIALOG = "HIDE_PROMPT_DIALOG_EFFECT";
  // The marker stands in front here, "EFFECT_SHOW_NOTIFICATION", not at the end as in the other
  // marked texts.
  static constexpr const char* SHOW_NOTIFICATION = "EFFECT_SHOW_NOTIFICATION";
};

}  // namespace tessilon
