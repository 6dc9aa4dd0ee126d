#pragma once

namespace tessilon {

/// State of the players; all sent by the player proxy.
/// The identifier is what code writes; the value is what travels and is matched.
struct PlayerNotifications {
  static constexpr const char* COINS_REMOVED = "PLAYER_COINS_REMOVED";
  static constexpr const char* COINS_ADDED = "PLAYER_COINS_ADDED";
  static constexpr const char* MY_PLAYER_CHANGED = "MY_PLAYER_CHANGED";
  static constexpr const char* POINTS_CHANGED = "PLAYER_POINTS_CHANGED";
  static constexpr const char* COINS_CHANGED = "PLAYER_COINS_CHANGED";
  static constexpr const char* TOKEN_CHANGED = "PLAYER_TOKEN_CHANGED";
  static constexpr const char* CHANGE_ALLOWED_CHANGED = "PLAYER_CHANGE_ALLOWED_CHANGED";
  static constexpr const char* UNDO_ALLOWED_CHANGED = "PLAYER_UNDO_ALLOWED_CHANGED";
  static constexpr const char* REQUEST_HINT_ALLOWED_CHANGED = "REQUEST_HINT_ALLOWED_CHANGED";
  static constexpr const char* READY_TO_FOLD_CHANGED = "PLAYER_READY_TO_FOLD_CHANGED";
  static constexpr const char* FOLDED_CHANGED = "PLAYER_FOLDED_CHANGED";
  static constexpr const char* STATUS_CHANGED = "PLAYER_STATUS_CHANGED";
  static constexpr const char* POINTS_MULTIPLIER_CHANGED = "POINTS_MULTIPLIER_CHANGED";
  static constexpr const char* HINTS_USED_PER_ROUND_CHANGED = "HINTS_USED_PER_ROUND_CHANGED";
  static constexpr const char* AVAILABLE_CHANGES_CHANGED = "AVAILABLE_CHANGES_CHANGED";
};

}  // namespace tessilon
