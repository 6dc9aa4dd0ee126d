/*
 * Holds the event names that a view and its listeners must share. Listeners are registered by text
 * through IEventDispatcher::addEventListener, so both sides use these constants and a misspelt
 * name fails to compile instead of never being heard. They are plain C strings: compare them as
 * std::string, since == on two pointers compares addresses.
 */
#pragma once

namespace tessilon {

/// Names of the events a view dispatches on itself for its mediator. Views never
/// send notifications; their mediators turn these events into notifications.
struct TessilonEvent {
  static constexpr const char* FAST_FORWARD_CLICKED = "fastForwardClicked";
  static constexpr const char* LOGIN_LOGOUT_CLICKED = "loginLogoutClicked";
  static constexpr const char* DRAG_LAYER_DRAG_END = "dragLayerDragEnd";
  // A separate event from "changeClicked" below; names are whole strings, so a listener for one
  // does not hear the other.
  static constexpr const char* CHANGE = "change";
  static constexpr const char* POPUP_CLOSE = "popupClose";
  static constexpr const char* POPUP_SELECT = "popupSelect";
  static constexpr const char* POPUP_SHOW = "popupShow";
  static constexpr const char* POPUP_HIDE = "popupHide";
  static constexpr const char* PASS_CLICKED = "passClicked";
  static constexpr const char* FOLD_CLICKED = "foldClicked";
  static constexpr const char* CHANGE_CLICKED = "changeClicked";
  static constexpr const char* UNDO_CLICKED = "undoClicked";
  static constexpr const char* HINT_CLICKED = "hintClicked";
  static constexpr const char* HINT_POINTS_CLICKED = "hintPointsClicked";
  static constexpr const char* HINT_TESSILONS_CLICKED = "hintTessilonsClicked";
  static constexpr const char* REMAINING_COINS_CLICKED = "remainingCoinsClicked";
  static constexpr const char* REFRESH_CLICKED = "refreshClicked";
  static constexpr const char* LOBBY_CLICKED = "lobbyClicked";
  static constexpr const char* CHAT_CLICKED = "chatClicked";
  // The board dispatches this name and the next two from its overlay buttons.
  static constexpr const char* NEW_GAME_CLICKED = "newGameClicked";
  static constexpr const char* RESTART_GAME_CLICKED = "restartGameClicked";
  static constexpr const char* RESYNC_CLICKED = "resyncClicked";
  static constexpr const char* HIGHSCORE_CLICKED = "highscoreClicked";
  static constexpr const char* ACHIEVEMENTS_CLICKED = "achievementsClicked";
  static constexpr const char* REWARDS_CLICKED = "rewardsClicked";
  static constexpr const char* INFO_CLICKED = "infoClicked";
  static constexpr const char* MESSAGES_CLICKED = "messagesClicked";
  static constexpr const char* ZEPHRAND_CLICKED = "zephrandClicked";
  // The drawer menu sends this before the chosen entry's own event, so a listener hears the hide
  // first.
  static constexpr const char* GENERAL_MENU_HIDE = "generalMenuHide";
};

}  // namespace tessilon
