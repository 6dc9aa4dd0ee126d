/*
 * Fixes the texts for application-wide requests and their outcomes; each text equals its
 * identifier, with no group prefix, so a new one must be checked against the texts of the other
 * groups.
 */
#pragma once

namespace tessilon {

/// General notifications between commands, proxies and mediators.
/// The identifier is what code writes; the value is what travels and is matched.
struct Notifications {
  static constexpr const char* START_UP = "START_UP";
  static constexpr const char* STAGE_RESIZED = "STAGE_RESIZED";
  static constexpr const char* LOAD_SAVEGAME = "LOAD_SAVEGAME";
  static constexpr const char* CREATE_NEW_GAME = "CREATE_NEW_GAME";
  // Three similar texts exist: "END_GAME" here, "GAME_ENDED" in GameNotifications and
  // "TUTORIAL_GAME_ENDED" in TutorialNotifications. They are matched separately.
  static constexpr const char* END_GAME = "END_GAME";
  static constexpr const char* END_GAME_TIME_ATTACK = "END_GAME_TIME_ATTACK";
  static constexpr const char* PROVIDE_COINS = "PROVIDE_COINS";
  // The online counterpart has the same identifier but travels as "ONLINE_PASS_TO_NEXT_PLAYER", so
  // the struct named in front decides which one is sent.
  static constexpr const char* PASS_TO_NEXT_PLAYER = "PASS_TO_NEXT_PLAYER";
  static constexpr const char* SAVE_HIGHSCORE = "SAVE_HIGHSCORE";
  static constexpr const char* CLEAR_UI = "CLEAR_UI";
  static constexpr const char* MODAL_STATE_CHANGED = "MODAL_STATE_CHANGED";
  static constexpr const char* BRING_TO_FRONT = "BRING_TO_FRONT";
  static constexpr const char* DISPLAY_GAME_END_DIALOG = "DISPLAY_GAME_END_DIALOG";
  // The "ONLINE_" at the front does not make this one of the OnlineNotifications; a test on that
  // prefix would take in these three score texts as well.
  static constexpr const char* ONLINE_SCORES_LOADING_CHANGED = "ONLINE_SCORES_LOADING_CHANGED";
  static constexpr const char* ONLINE_SCORES_LOADING_SUCCESS = "ONLINE_SCORES_LOADING_SUCCESS";
  static constexpr const char* ONLINE_SCORES_LOADING_FAILURE = "ONLINE_SCORES_LOADING_FAILURE";
  static constexpr const char* SAVE_HIGHSCORE_SUCCESS = "SAVE_HIGHSCORE_SUCCESS";
  static constexpr const char* SAVE_HIGHSCORE_FAILURE = "SAVE_HIGHSCORE_FAILURE";
  // This text and TUTORIAL_HINT share the "TUTORIAL_" prefix with TutorialNotifications but are
  // declared here.
  static constexpr const char* TUTORIAL_STEP_COMPLETED = "TUTORIAL_STEP_COMPLETED";
  static constexpr const char* TUTORIAL_HINT = "TUTORIAL_HINT";
  static constexpr const char* DISPLAY_UPDATE_DIALOG = "DISPLAY_UPDATE_DIALOG";
  static constexpr const char* REDEEM_WEEKLY_RECORD = "REDEEM_WEEKLY_RECORD";
  static constexpr const char* HIDE_POWER_UPS = "HIDE_POWER_UPS";
  static constexpr const char* REFRESH_FEATURE_POWER_UPS = "REFRESH_FEATURE_POWER_UPS";
  static constexpr const char* FREEZE_BOARD = "FREEZE_BOARD";
  static constexpr const char* ASK_FOR_POWERUP_USAGE = "ASK_FOR_POWERUP_USAGE";
  static constexpr const char* DISPLAY_LOGIN_DIALOG = "DISPLAY_LOGIN_DIALOG";
  // Distinct from OnlineNotifications::LOGIN_FAILURE, which has its own text; the same holds for
  // LOGIN_SUCCESS.
  static constexpr const char* LOGIN_FAILURE = "LOGIN_FAILURE";
  static constexpr const char* LOGIN_SUCCESS = "LOGIN_SUCCESS";
  static constexpr const char* LOGOUT_FAILURE = "LOGOUT_FAILURE";
  static constexpr const char* LOGOUT_SUCCESS = "LOGOUT_SUCCESS";
  static constexpr const char* REQUEST_PASSWORD_SUCCESS = "REQUEST_PASSWORD_SUCCESS";
  static constexpr const char* REQUEST_PASSWORD_FAILURE = "REQUEST_PASSWORD_FAILURE";
  // Only a success text goes with this request here, unlike login and logout, which have a failure
  // text too.
  static constexpr const char* SYNC_ACCOUNT = "SYNC_ACCOUNT";
  static constexpr const char* SYNC_ACCOUNT_SUCCESS = "SYNC_ACCOUNT_SUCCESS";
  static constexpr const char* UPDATE_MISSIONS_VIEW = "UPDATE_MISSIONS_VIEW";
  static constexpr const char* MISSION_COMPLETED = "MISSION_COMPLETED";
  // MessagePolling sends this without a body once per period while it is active, so a receiver
  // must expect it repeatedly and read nothing from the body.
  static constexpr const char* RETRIEVE_MESSAGES = "RETRIEVE_MESSAGES";
  static constexpr const char* HIDE_MENU = "HIDE_MENU";
};

}  // namespace tessilon
