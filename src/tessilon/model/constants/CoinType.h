#pragma once

#include <cstdint>

namespace tessilon {

/// What a CoinVO stands for. The operator values 7 to 10 double as the operation
/// codes of a matching neighbour pair.
class CoinType {
 public:
  static constexpr std::int32_t TYPE_BANK_NUMBER = 0;     ///< a tile in the pool
  static constexpr std::int32_t TYPE_PLAYER_NUMBER = 1;   ///< a tile in a hand
  static constexpr std::int32_t TYPE_DRAGGED_NUMBER = 2;  ///< the tile the tutorial shows being dragged
  static constexpr std::int32_t TYPE_BOARD_NUMBER = 3;    ///< a board field holding a number
  static constexpr std::int32_t TYPE_EMPTY = 4;           ///< a plain empty field
  static constexpr std::int32_t TYPE_2X = 5;              ///< empty double field
  static constexpr std::int32_t TYPE_3X = 6;              ///< empty triple field
  static constexpr std::int32_t TYPE_PLUS = 7;            ///< plus field; operation: sum
  static constexpr std::int32_t TYPE_MINUS = 8;           ///< minus field; operation: difference
  static constexpr std::int32_t TYPE_MULTIPLY = 9;        ///< multiply field; operation: product
  static constexpr std::int32_t TYPE_DIVIDE = 10;         ///< divide field; operation: exact quotient

  [[nodiscard]] static constexpr bool isValid(std::int32_t type) {
    return type >= TYPE_BANK_NUMBER && type <= TYPE_DIVIDE;
  }
  [[nodiscard]] static constexpr bool isOperator(std::int32_t type) {
    return type >= TYPE_PLUS && type <= TYPE_DIVIDE;
  }
  /// The types a board field may have: a number, or one of the empty kinds.
  [[nodiscard]] static constexpr bool isBoardType(std::int32_t type) {
    return type >= TYPE_BOARD_NUMBER && type <= TYPE_DIVIDE;
  }
};

}  // namespace tessilon
