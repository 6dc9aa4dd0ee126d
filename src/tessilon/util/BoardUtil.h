#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/DropHitVO.h"

namespace tessilon {

/// The drop rules: the six neighbours of a field, the neighbour pairs that count in
/// each game mode, and the arithmetic test of a tile against a pair. Stateless.
///
/// Positions are (row, column); offsets are written (column offset, row offset).
/// Odd rows sit half a field to the right, so the offsets differ by row parity:
///
///   even row r, column c            odd row r, column c
///   NW (c-1, r-1)  NE (c, r-1)      NW (c, r-1)  NE (c+1, r-1)
///   SW (c-1, r+1)  SE (c, r+1)      SW (c, r+1)  SE (c+1, r+1)
///   N (c, r-2) and S (c, r+2) in both: the field straight above is two rows up.
class BoardUtil {
 public:
  struct Offset {
    int column;
    int row;
  };
  /// Two fields next to a target and the mode the pair was found under.
  struct NeighborPair {
    CoinPtr first;
    CoinPtr second;
    std::int32_t mode;
  };

  // Neighbour offsets in turn round the field: SW, NW, N, NE, SE, S. Consecutive
  // indices (and 5 with 0) touch each other.
  static constexpr std::array<Offset, 6> NEIGHBOR_OFFSETS_EQUAL_ROW{
      {{-1, 1}, {-1, -1}, {0, -2}, {0, -1}, {0, 1}, {0, 2}}};
  static constexpr std::array<Offset, 6> NEIGHBOR_OFFSETS_UNEQUAL_ROW{
      {{0, 1}, {0, -1}, {0, -2}, {1, -1}, {1, 1}, {0, 2}}};

  /// All 15 pairs of neighbour indices (classic and extended).
  static constexpr std::array<std::pair<int, int>, 15> PAIR_INDICES_CLASSIC{{{0, 1},
                                                                             {0, 2},
                                                                             {0, 3},
                                                                             {0, 4},
                                                                             {0, 5},
                                                                             {1, 2},
                                                                             {1, 3},
                                                                             {1, 4},
                                                                             {1, 5},
                                                                             {2, 3},
                                                                             {2, 4},
                                                                             {2, 5},
                                                                             {3, 4},
                                                                             {3, 5},
                                                                             {4, 5}}};
  /// The six pairs of touching neighbours (minimal, and any other mode).
  static constexpr std::array<std::pair<int, int>, 6> PAIR_INDICES_MINIMAL{
      {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}}};

  /// Straight lines of two fields out from the field (near, far), in the order NW, N,
  /// NE, SE, S, SW: the far field is the near field's neighbour in the same direction.
  static constexpr std::array<std::array<Offset, 2>, 6> NEIGHBOR_LINE_OFFSETS_EQUAL_ROW{
      {{{{-1, -1}, {-1, -2}}},
       {{{0, -2}, {0, -4}}},
       {{{0, -1}, {1, -2}}},
       {{{0, 1}, {1, 2}}},
       {{{0, 2}, {0, 4}}},
       {{{-1, 1}, {-1, 2}}}}};
  static constexpr std::array<std::array<Offset, 2>, 6> NEIGHBOR_LINE_OFFSETS_UNEQUAL_ROW{
      {{{{0, -1}, {-1, -2}}},
       {{{0, -2}, {0, -4}}},
       {{{1, -1}, {1, -2}}},
       {{{1, 1}, {1, 2}}},
       {{{0, 2}, {0, 4}}},
       {{{0, 1}, {-1, 2}}}}};

  /// The neighbour pairs of a field, whatever the neighbours hold; none for a field
  /// that holds a number.
  [[nodiscard]] static std::vector<NeighborPair> getNeighborPairs(const BoardVO& board, const CoinVO& target,
                                                                  std::int32_t gameMode);
  /// The pairs whose two fields both hold a number, in the given order.
  [[nodiscard]] static std::vector<NeighborPair> filterValidNeighbors(const std::vector<NeighborPair>& pairs);
  [[nodiscard]] static std::vector<NeighborPair> getValidNeighborPairs(const BoardVO& board,
                                                                       const CoinVO& target,
                                                                       std::int32_t gameMode);
  /// True when getValidNeighborPairs would not be empty, without building the list.
  [[nodiscard]] static bool hasValidNeighborPair(const BoardVO& board, const CoinVO& target,
                                                 std::int32_t gameMode);
  /// One hit per pair that matches the tile on the target field.
  [[nodiscard]] static std::vector<DropHitPtr> getDropHitsOfNeighbors(
      const std::vector<NeighborPair>& validPairs, const CoinPtr& tile, const CoinPtr& target);
  /// The hits of a tile on a field: the drop is legal exactly when there is one.
  [[nodiscard]] static std::vector<DropHitPtr> getDropHits(const BoardVO& board, const CoinPtr& tile,
                                                           const CoinPtr& target, std::int32_t gameMode);
  /// The first of the allowed operations (7 sum, 8 difference, 9 product, 10 exact
  /// quotient) by which a and b give the tile's number, or -1.
  [[nodiscard]] static std::int32_t checkNumbers(std::int64_t a, std::int64_t b, std::int64_t tileNumber,
                                                 std::span<const std::int32_t> allowedOperations);
  /// The operations a drop on a field of this type may use, in the order tried.
  [[nodiscard]] static std::span<const std::int32_t> allowedOperations(std::int32_t targetType);
};

}  // namespace tessilon
