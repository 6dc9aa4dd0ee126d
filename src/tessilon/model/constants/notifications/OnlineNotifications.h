/*
 * Fixes the texts for online play: requests, messages to send, and outcomes; each text is
 * "ONLINE_" followed by the identifier, which keeps names shared with Notifications apart.
 */
#pragma once

namespace tessilon {

/// Online play; never returned to the facade's notification pool.
/// The identifier is what code writes; the value is what travels and is matched.
struct OnlineNotifications {
  // The outcome comes under a separate text, the request's own with "_SUCCESS" or "_FAILURE"
  // added; the same pairing holds for cancelling a challenge, for creating, loading and deleting a
  // game, and for sending a chat message.
  static constexpr const char* CREATE_CHALLENGE = "ONLINE_CREATE_CHALLENGE";
  static constexpr const char* CANCEL_CHALLENGE = "ONLINE_CANCEL_CHALLENGE";
  static constexpr const char* CREATE_GAME = "ONLINE_CREATE_GAME";
  static constexpr const char* LOAD_GAME = "ONLINE_LOAD_GAME";
  static constexpr const char* DELETE_GAME = "ONLINE_DELETE_GAME";
  // No success or failure text is paired with this name; the refresh outcomes below are named for
  // the player and for all games.
  static constexpr const char* REFRESH_GAME = "ONLINE_REFRESH_GAME";
  static constexpr const char* HANDLE_FINISHED_GAME = "ONLINE_HANDLE_FINISHED_GAME";
  static constexpr const char* HANDLE_TIMED_OUT_GAME = "ONLINE_HANDLE_TIMED_OUT_GAME";
  // Without the prefix this would equal Notifications::PASS_TO_NEXT_PLAYER, and one request would
  // reach the receivers of both.
  static constexpr const char* PASS_TO_NEXT_PLAYER = "ONLINE_PASS_TO_NEXT_PLAYER";
  static constexpr const char* REGISTER_DEVICE = "ONLINE_REGISTER_DEVICE";
  static constexpr const char* DEREGISTER_DEVICE = "ONLINE_DEREGISTER_DEVICE";
  static constexpr const char* CHECK_ONLINE_MESSAGE = "ONLINE_CHECK_ONLINE_MESSAGE";
  // The SEND_ names resemble the kinds in MessageIdentifier but do not match them one to one:
  // there is no SEND_ text for CHALLENGE_DECLINED, and no kind is named after
  // SEND_TOKEN_RECEIVED_MESSAGE.
  static constexpr const char* SEND_ADDED_AS_FRIEND_MESSAGE = "ONLINE_SEND_ADDED_AS_FRIEND_MESSAGE";
  static constexpr const char* SEND_CHALLENGE_CANCELED_MESSAGE = "ONLINE_SEND_CHALLENGE_CANCELED_MESSAGE";
  static constexpr const char* SEND_TOKEN_RECEIVED_MESSAGE = "ONLINE_SEND_TOKEN_RECEIVED_MESSAGE";
  static constexpr const char* SEND_CHAT_MESSAGE = "ONLINE_SEND_CHAT_MESSAGE";
  static constexpr const char* SEND_CHALLENGED_MESSAGE = "ONLINE_SEND_CHALLENGED_MESSAGE";
  // One text here, while the message kinds distinguish GAME_WON and GAME_LOST.
  static constexpr const char* SEND_GAME_ENDED_MESSAGE = "ONLINE_SEND_GAME_ENDED_MESSAGE";
  static constexpr const char* SEND_GAME_ABORTED_MESSAGE = "ONLINE_SEND_GAME_ABORTED_MESSAGE";
  // Again one text against two kinds, GAME_TIMED_OUT_ENEMY and GAME_TIMED_OUT_SELF.
  static constexpr const char* SEND_GAME_TIMED_OUT_MESSAGE = "ONLINE_SEND_GAME_TIMED_OUT_MESSAGE";
  // Not the same as Notifications::LOGIN_SUCCESS, which travels without the prefix; a receiver
  // interested in both must list both.
  static constexpr const char* LOGIN_SUCCESS = "ONLINE_LOGIN_SUCCESS";
  static constexpr const char* LOGIN_FAILURE = "ONLINE_LOGIN_FAILURE";
  // The noun comes first in the refresh outcomes, so the text is "ONLINE_PLAYER_REFRESH_SUCCESS",
  // not "ONLINE_REFRESH_PLAYER_SUCCESS".
  static constexpr const char* PLAYER_REFRESH_SUCCESS = "ONLINE_PLAYER_REFRESH_SUCCESS";
  static constexpr const char* PLAYER_REFRESH_FAILURE = "ONLINE_PLAYER_REFRESH_FAILURE";
  static constexpr const char* ALL_GAMES_REFRESH_SUCCESS = "ONLINE_ALL_GAMES_REFRESH_SUCCESS";
  static constexpr const char* ALL_GAMES_REFRESH_FAILURE = "ONLINE_ALL_GAMES_REFRESH_FAILURE";
  static constexpr const char* SET_PLAYER_NAME_SUCCESS = "ONLINE_SET_PLAYER_NAME_SUCCESS";
  static constexpr const char* SET_PLAYER_NAME_FAILURE = "ONLINE_SET_PLAYER_NAME_FAILURE";
  static constexpr const char* CREATE_CHALLENGE_SUCCESS = "ONLINE_CREATE_CHALLENGE_SUCCESS";
  static constexpr const char* CREATE_CHALLENGE_FAILURE = "ONLINE_CREATE_CHALLENGE_FAILURE";
  static constexpr const char* CANCEL_CHALLENGE_SUCCESS = "ONLINE_CANCEL_CHALLENGE_SUCCESS";
  static constexpr const char* CANCEL_CHALLENGE_FAILURE = "ONLINE_CANCEL_CHALLENGE_FAILURE";
  static constexpr const char* CREATE_GAME_SUCCESS = "ONLINE_CREATE_GAME_SUCCESS";
  static constexpr const char* CREATE_GAME_FAILURE = "ONLINE_CREATE_GAME_FAILURE";
  static constexpr const char* LOAD_GAME_SUCCESS = "ONLINE_LOAD_GAME_SUCCESS";
  static constexpr const char* LOAD_GAME_FAILURE = "ONLINE_LOAD_GAME_FAILURE";
  static constexpr const char* DELETE_GAME_SUCCESS = "ONLINE_DELETE_GAME_SUCCESS";
  static constexpr const char* DELETE_GAME_FAILURE = "ONLINE_DELETE_GAME_FAILURE";
  static constexpr const char* MAXIMUM_REACHED = "ONLINE_MAXIMUM_REACHED";
  static constexpr const char* GAME_SLOT_ACTIVATED = "ONLINE_GAME_SLOT_ACTIVATED";
  static constexpr const char* REFRESH_LOBBY = "ONLINE_REFRESH_LOBBY";
  static constexpr const char* SEND_CHAT_MESSAGE_SUCCESS = "ONLINE_SEND_CHAT_MESSAGE_SUCCESS";
  static constexpr const char* SEND_CHAT_MESSAGE_FAILURE = "ONLINE_SEND_CHAT_MESSAGE_FAILURE";
  static constexpr const char* CHAT_MESSAGE_RECEIVED = "ONLINE_CHAT_MESSAGE_RECEIVED";
  // Ends in "_FAILED", so code looking for the "_FAILURE" ending would pass over it.
  static constexpr const char* SYNC_GAME_FAILED = "ONLINE_SYNC_GAME_FAILED";
  // A text of its own beside REFRESH_GAME: receivers of one are not reached by the other.
  static constexpr const char* REFRESH_CURRENT_GAME = "ONLINE_REFRESH_CURRENT_GAME";
  /// Body: true when changes of the player's challenges and matches now arrive as they
  /// happen, false when only polling and REFRESH bring them.
  static constexpr const char* LIVE_UPDATES_CHANGED = "ONLINE_LIVE_UPDATES_CHANGED";
};

}  // namespace tessilon
