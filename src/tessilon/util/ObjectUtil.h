#pragma once

#include <vector>

#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"

namespace tessilon {

/// Copies of tile and board records and unordered removal from lists.
class ObjectUtil {
 public:
  /// Every field, `marked` included.
  [[nodiscard]] static CoinPtr copyCoin(const CoinVO& coin);
  /// A new tile with id, row, column, number, type and dropEnabled copied; `marked` stays false.
  [[nodiscard]] static CoinPtr deepCopyCoin(const CoinVO& coin);
  /// deepCopyCoin of each element in order, into `into` when given (resized to fit), else a new list.
  static std::vector<CoinPtr> deepCopyCoins(const std::vector<CoinPtr>& coins,
                                            std::vector<CoinPtr>* into = nullptr);
  /// A board (`into` when given) whose coins are a new deep copy of the board's fields.
  static BoardPtr deepCopyBoard(const BoardVO& board, BoardPtr into = nullptr);

  /// Moves the last element into `index` and shrinks the list by one; a negative
  /// or too large index changes nothing. The order of the rest changes.
  template <class T>
  static void arrayRemove(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    list[static_cast<std::size_t>(index)] = std::move(list.back());
    list.pop_back();
  }
  static void vectorCoinRemove(std::vector<CoinPtr>& list, int index) { arrayRemove(list, index); }
  /// For the rack's tiles.
  template <class StoreCoinPtr>
  static void vectorStoreCoinRemove(std::vector<StoreCoinPtr>& list, int index) {
    arrayRemove(list, index);
  }
};

}  // namespace tessilon
