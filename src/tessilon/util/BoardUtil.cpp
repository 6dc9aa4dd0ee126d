/*
 * Finds the pairs of fields around a target and tests whether a tile's number follows from them.
 * forEachPair is the one walk over the board, and the pair queries differ just in the visitor they
 * hand it. getDropHits chains the parts: valid pairs from the walk, then the operations that the
 * target's type allows, then checkNumbers for each pair. No state is kept between calls, so
 * results hold for the board as it was during the call.
 */
#include "tessilon/util/BoardUtil.h"

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"

namespace tessilon {
namespace {

// The order decides which operation is reported when several fit: 2 and 2 on a tile of 4 count as
// a sum, not a product.
constexpr std::array<std::int32_t, 4> ALL_OPERATIONS{CoinType::TYPE_PLUS, CoinType::TYPE_MINUS,
                                                     CoinType::TYPE_MULTIPLY, CoinType::TYPE_DIVIDE};

CoinPtr fieldAt(const BoardVO& board, const CoinVO& target, BoardUtil::Offset offset) {
  return board.getCoinAt(target.row + offset.row, target.column + offset.column);
}

// The six neighbours in offset order; missing ones stay null.
std::array<CoinPtr, 6> neighbors(const BoardVO& board, const CoinVO& target) {
  // Row parity picks the table. For index 0, a target at row 4, column 3 uses {-1, 1} and reaches
  // row 5, column 2; at row 5, column 3 it uses {0, 1} and reaches row 6, column 3.
  const auto& offsets =
      target.row % 2 == 0 ? BoardUtil::NEIGHBOR_OFFSETS_EQUAL_ROW : BoardUtil::NEIGHBOR_OFFSETS_UNEQUAL_ROW;
  std::array<CoinPtr, 6> result;
  for (std::size_t i = 0; i < offsets.size(); ++i) result[i] = fieldAt(board, target, offsets[i]);
  return result;
}

bool isNumber(const CoinPtr& coin) { return coin && coin->type == CoinType::TYPE_BOARD_NUMBER; }

// Calls visit(first, second, mode) for each pair in rule order; stops when it returns true.
template <class Visit>
bool forEachPair(const BoardVO& board, const CoinVO& target, std::int32_t gameMode, Visit&& visit) {
  // A field that already holds a number has no pairs, so each query built on this walk comes back
  // empty or false for it.
  if (target.holdsNumber()) return false;
  const auto around = neighbors(board, target);
  // Generic because the two pair tables are arrays of different lengths, hence different types;
  // for the same reason the choice below is between two calls, not two tables.
  auto visitTable = [&](const auto& table) {
    for (const auto& [i, j] : table) {
      const auto& a = around[static_cast<std::size_t>(i)];
      const auto& b = around[static_cast<std::size_t>(j)];
      // At the board's edge a neighbour may be null, and then the pair is skipped before the
      // visitor sees it.
      if (a && b && visit(a, b, gameMode)) return true;
    }
    return false;
  };
  const bool allPairs = gameMode == GameMode::CLASSIC || gameMode == GameMode::EXTENDED;
  if (allPairs ? visitTable(BoardUtil::PAIR_INDICES_CLASSIC) : visitTable(BoardUtil::PAIR_INDICES_MINIMAL)) {
    return true;
  }
  // The straight lines come on top of the 15 pairs, in extended mode alone. Both sorts carry the
  // mode EXTENDED there, so the mode of a pair does not tell them apart.
  if (gameMode != GameMode::EXTENDED) return false;
  const auto& lines = target.row % 2 == 0 ? BoardUtil::NEIGHBOR_LINE_OFFSETS_EQUAL_ROW
                                          : BoardUtil::NEIGHBOR_LINE_OFFSETS_UNEQUAL_ROW;
  for (const auto& line : lines) {
    // Both offsets count from the target, not from each other: from row 4, column 3 the first line
    // reaches row 3, column 2 and then row 2, column 2.
    auto nearField = fieldAt(board, target, line[0]);
    auto farField = fieldAt(board, target, line[1]);
    if (nearField && farField && visit(nearField, farField, GameMode::EXTENDED)) return true;
  }
  return false;
}

}  // namespace

std::vector<BoardUtil::NeighborPair> BoardUtil::getNeighborPairs(const BoardVO& board, const CoinVO& target,
                                                                 std::int32_t gameMode) {
  std::vector<NeighborPair> pairs;
  forEachPair(board, target, gameMode, [&](const CoinPtr& a, const CoinPtr& b, std::int32_t mode) {
    pairs.push_back({a, b, mode});
    // Returning false keeps the walk going, so the list is complete and in rule order.
    return false;
  });
  return pairs;
}

std::vector<BoardUtil::NeighborPair> BoardUtil::filterValidNeighbors(const std::vector<NeighborPair>& pairs) {
  std::vector<NeighborPair> valid;
  for (const auto& pair : pairs) {
    if (isNumber(pair.first) && isNumber(pair.second)) valid.push_back(pair);
  }
  return valid;
}

std::vector<BoardUtil::NeighborPair> BoardUtil::getValidNeighborPairs(const BoardVO& board,
                                                                      const CoinVO& target,
                                                                      std::int32_t gameMode) {
  std::vector<NeighborPair> pairs;
  forEachPair(board, target, gameMode, [&](const CoinPtr& a, const CoinPtr& b, std::int32_t mode) {
    // Filtering during the walk gives the same pairs in the same order as filterValidNeighbors
    // applied to getNeighborPairs.
    if (isNumber(a) && isNumber(b)) pairs.push_back({a, b, mode});
    return false;
  });
  return pairs;
}

bool BoardUtil::hasValidNeighborPair(const BoardVO& board, const CoinVO& target, std::int32_t gameMode) {
  return forEachPair(board, target, gameMode, [](const CoinPtr& a, const CoinPtr& b, std::int32_t) {
    // True ends the walk at the first pair of two numbers.
    return isNumber(a) && isNumber(b);
  });
}

std::span<const std::int32_t> BoardUtil::allowedOperations(std::int32_t targetType) {
  // Static storage is needed because the returned span points into this array after the call has
  // ended.
  static constexpr std::array<std::int32_t, 4> own{CoinType::TYPE_PLUS, CoinType::TYPE_MINUS,
                                                   CoinType::TYPE_MULTIPLY, CoinType::TYPE_DIVIDE};
  switch (targetType) {
    case CoinType::TYPE_EMPTY:
    case CoinType::TYPE_2X:
    case CoinType::TYPE_3X:
      return ALL_OPERATIONS;
    case CoinType::TYPE_PLUS:
    case CoinType::TYPE_MINUS:
    case CoinType::TYPE_MULTIPLY:
    case CoinType::TYPE_DIVIDE:
      // Relies on the four operation types being consecutive and in the order of the array:
      // TYPE_DIVIDE, 10, minus TYPE_PLUS, 7, picks index 3.
      return std::span<const std::int32_t>(&own[static_cast<std::size_t>(targetType - CoinType::TYPE_PLUS)],
                                           1);
    default:
      // Other types allow nothing; checkNumbers then has no operation to try and returns -1, so
      // there is no hit.
      return {};
  }
}

std::int32_t BoardUtil::checkNumbers(std::int64_t a, std::int64_t b, std::int64_t tileNumber,
                                     std::span<const std::int32_t> allowedOperations) {
  for (const std::int32_t operation : allowedOperations) {
    switch (operation) {
      case CoinType::TYPE_PLUS:
        if (a + b == tileNumber) return operation;
        break;
      case CoinType::TYPE_MINUS:
        // The order of the pair does not matter: 3 and 8 match a tile of 5 through b - a.
        if (a - b == tileNumber || b - a == tileNumber) return operation;
        break;
      case CoinType::TYPE_MULTIPLY:
        if (a * b == tileNumber) return operation;
        break;
      // Either number may be the dividend: 12 and 3 match a tile of 4 as 12 == 4 * 3, while 7 and
      // 2 do not match 3. Without the tests for a positive divisor, two zeros would match whatever
      // the tile shows.
      case CoinType::TYPE_DIVIDE:
        // Exact real division: a / b == t exactly when a == t * b, for b > 0.
        if ((b > 0 && a == tileNumber * b) || (a > 0 && b == tileNumber * a)) return operation;
        break;
      default:
        break;
    }
  }
  return -1;
}

std::vector<DropHitPtr> BoardUtil::getDropHitsOfNeighbors(const std::vector<NeighborPair>& validPairs,
                                                          const CoinPtr& tile, const CoinPtr& target) {
  std::vector<DropHitPtr> hits;
  // Both tile and target are dereferenced unchecked, so neither may be null.
  const auto allowed = allowedOperations(target->type);
  for (const auto& pair : validPairs) {
    const std::int32_t operation =
        checkNumbers(pair.first->number, pair.second->number, tile->number, allowed);
    // A pair gives one hit at most, for the first operation that fits, but several pairs may each
    // add one.
    if (operation >= 0) {
      hits.push_back(
          std::make_shared<DropHitVO>(pair.first, pair.second, target, tile, operation, pair.mode));
    }
  }
  return hits;
}

std::vector<DropHitPtr> BoardUtil::getDropHits(const BoardVO& board, const CoinPtr& tile,
                                               const CoinPtr& target, std::int32_t gameMode) {
  return getDropHitsOfNeighbors(getValidNeighborPairs(board, *target, gameMode), tile, target);
}

}  // namespace tessilon
