#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/CoinVO.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// The board: 59 fields in 13 rows (0 to 12). Even rows hold 5 fields (columns 0 to
/// 4), odd rows 4 (columns 0 to 3) and sit half a field to the right, so the field
/// straight above another is two rows up.
class BoardVO : public platform::mvc::Record {
 public:
  static constexpr int NUM_ROWS = 13;
  static constexpr int NUM_FIELDS = 59;

  /// Fields in a row of this parity.
  [[nodiscard]] static constexpr int columnsInRow(int row) { return row % 2 == 0 ? 5 : 4; }
  [[nodiscard]] static constexpr bool isOnBoard(int row, int column) {
    return row >= 0 && row < NUM_ROWS && column >= 0 && column < columnsInRow(row);
  }
  /// Index in `coins` of a position: two rows hold 9 fields, an odd row starts 5 in.
  [[nodiscard]] static constexpr std::optional<std::size_t> indexOf(int row, int column) {
    if (!isOnBoard(row, column)) return std::nullopt;
    const int pair = row / 2;
    return static_cast<std::size_t>(pair * 9 + (row % 2 == 0 ? 0 : 5) + column);
  }

  /// The field at a position; none when the position is off the board or the board
  /// is not complete there.
  [[nodiscard]] CoinPtr getCoinAt(int row, int column) const;
  /// Appends a field (the board is built row by row).
  void addCoin(CoinPtr coin) { coins.push_back(std::move(coin)); }
  void describe(platform::amf3::Fields& fields);

  std::vector<CoinPtr> coins;  ///< the fields in row order, each row from column 0
};

using BoardPtr = std::shared_ptr<BoardVO>;

}  // namespace tessilon
