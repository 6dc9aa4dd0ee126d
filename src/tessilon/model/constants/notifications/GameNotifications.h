#pragma once

namespace tessilon {

/// State of the running match.
/// The identifier is what code writes; the value is what travels and is matched.
struct GameNotifications {
  static constexpr const char* GAME_CREATED = "GAME_CREATED";
  static constexpr const char* PLAYER_JOINED_GAME = "PLAYER_JOINED_GAME";
  static constexpr const char* COIN_UPDATED_ON_BOARD = "COIN_UPDATED_ON_BOARD";
  static constexpr const char* COIN_DROP_ENABLED_CHANGED = "COIN_DROP_ENABLED_CHANGED";
  static constexpr const char* BOARD_CREATED = "BOARD_CREATED";
  static constexpr const char* CURRENT_PLAYER_CHANGED = "CURRENT_PLAYER_CHANGED";
  static constexpr const char* GAME_TYPE_CHANGED = "GAME_TYPE_CHANGED";
  static constexpr const char* GAME_MODE_CHANGED = "GAME_MODE_CHANGED";
  static constexpr const char* COIN_DECK_CHANGED = "COIN_DECK_CHANGED";
  static constexpr const char* REMAINING_TIME_CHANGED = "REMAINING_TIME_CHANGED";
  static constexpr const char* LAST_MOVES_AVAILABLE_CHANGED = "LAST_MOVES_AVAILABLE_CHANGED";
  static constexpr const char* GAME_ENDED = "GAME_ENDED";
};

}  // namespace tessilon
