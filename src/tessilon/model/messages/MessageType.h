#pragma once

namespace tessilon {

/// The message kinds as the send-message service takes them ("type"); the server
/// turns each into the MessageIdentifier number of the same name. Removal from a
/// friend list has no text: nothing sends it.
struct MessageType {
  static constexpr const char* CHALLENGED = "challenged";
  static constexpr const char* CHALLENGE_CANCELED = "challenge_canceled";
  static constexpr const char* CHALLENGE_DECLINED = "challenge_declined";
  static constexpr const char* GAME_WON = "game_won";
  static constexpr const char* GAME_LOST = "game_lost";
  static constexpr const char* GAME_ABORTED = "game_aborted";
  static constexpr const char* GAME_TIMED_OUT_ENEMY = "game_timed_out_enemy";
  static constexpr const char* GAME_TIMED_OUT_SELF = "game_timed_out_self";
  static constexpr const char* GAME_MY_TURN = "game_my_turn";
  static constexpr const char* ADDED_AS_FRIEND = "added_as_friend";
  static constexpr const char* CHAT = "chat";
};

}  // namespace tessilon
