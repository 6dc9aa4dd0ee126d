#pragma once

namespace tessilon {

/// Dragging and dropping a tile.
/// The identifier is what code writes; the value is what travels and is matched.
struct CoinNotifications {
  static constexpr const char* DRAG_START = "COIN_DRAG_START";
  static constexpr const char* DRAG_END = "COIN_DRAG_END";
  static constexpr const char* DRAG_BOARD_OVER = "COIN_DRAG_BOARD_OVER";
  static constexpr const char* BOARD_DROP = "COIN_BOARD_DROP";
  static constexpr const char* BOARD_VALID_OVER = "COIN_BOARD_VALID_OVER";
  static constexpr const char* BOARD_INVALID_OVER = "COIN_BOARD_INVALID_OVER";
  static constexpr const char* BOARD_INVALID_DROP = "COIN_BOARD_INVALID_DROP";
};

}  // namespace tessilon
