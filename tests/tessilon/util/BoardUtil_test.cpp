/*
 * Checks which neighbour pairs and which sums, differences, products or quotients the board rules
 * accept when a number tile is dropped on a field. A table of drops feeds getDropHits, and the
 * later tests look at the steps beneath it: the neighbour pairs per mode, the fields with usable
 * pairs, and the arithmetic on two numbers. Results are turned into short strings such as 3@7,1 *
 * 1@4,2 m0, so one comparison covers numbers, places, operation, mode and order. Boards come from
 * text sketches in which even rows have five fields and odd rows four.
 */
#include "tessilon/util/BoardUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/support/BoardSketch.h"

namespace tessilon {
namespace {

using test::boardWith;
using test::sketchBoard;
using test::standardSketch;

// Row first, then column: "7,1" is row 7, column 1.
std::string pos(const CoinPtr& c) { return std::to_string(c->row) + "," + std::to_string(c->column); }

// Neighbours are printed in pair order, not operand order, so the difference 3 between 1 and 4
// reads 1@4,2 - 4@8,2. The sign is found by subtracting TYPE_PLUS, which needs the four operation
// types to be consecutive in the order plus, minus, multiply, divide, and usedArithmetic to be one
// of them.
std::string describe(const DropHitVO& hit) {
  static const char* ops[] = {"+", "-", "*", "/"};
  return std::to_string(hit.firstNeighbor->number) + "@" + pos(hit.firstNeighbor) + " " +
         ops[hit.usedArithmetic - CoinType::TYPE_PLUS] + " " + std::to_string(hit.secondNeighbor->number) +
         "@" + pos(hit.secondNeighbor) + " m" + std::to_string(hit.usedGameMode);
}

// Keeps the order of the hits, so comparing the result also checks the order in which pairs were
// tried.
std::vector<std::string> describe(const std::vector<DropHitPtr>& hits) {
  std::vector<std::string> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(describe(*h));
  return out;
}

// Prints the two places and the mode but no numbers, so an expected list depends on geometry
// alone.
std::vector<std::string> describe(const std::vector<BoardUtil::NeighborPair>& pairs) {
  std::vector<std::string> out;
  out.reserve(pairs.size());
  for (const auto& p : pairs)
    out.push_back(pos(p.first) + " " + pos(p.second) + " m" + std::to_string(p.mode));
  return out;
}

// The id is 1000 plus the number, so tile 3 has id 1003. Row and column stay 0 because the target
// field is passed separately.
CoinPtr tile(int number) {
  return std::make_shared<CoinVO>(1000 + number, 0, 0, number, CoinType::TYPE_PLAYER_NUMBER);
}

// Boards used by the hit table. Each keeps the drop target at the centre (6, 2).
const std::vector<std::string> kPlusCentre{". . . . .", ". . . .",   ". . . . .", ". . . .",   ". . 1 . .",
                                           ". . 2 .",   ". . + . .", ". 3 . .",   ". . 4 . .", ". . . .",
                                           ". . . . .", ". . . .",   ". . . . ."};
// The same numbers surround the minus sign as the plus sign above, so the two boards differ only
// in the operator.
const std::vector<std::string> kMinusCentre{". . . . .", ". . . .",   ". . . . .", ". . . .",   ". . 1 . .",
                                            ". . 2 .",   ". . - . .", ". 3 . .",   ". . 4 . .", ". . . .",
                                            ". . . . .", ". . . .",   ". . . . ."};
// The 0 in the south offers a divisor of zero, and 7 with 2 offers a quotient that is not whole
// (3.5).
const std::vector<std::string> kDivideCentre{". . . . .", ". . . .",   ". . . . .", ". . . .",   ". . 8 . .",
                                             ". . 2 .",   ". . / . .", ". 7 . .",   ". . 0 . .", ". . . .",
                                             ". . . . .", ". . . .",   ". . . . ."};
// Two zeros and two fives around an open centre give three kinds of pair: 0 with 0, 0 with 5 and 5
// with 5.
const std::vector<std::string> kZeros{". . . . .", ". . . .",   ". . . . .", ". . . .",   ". . 0 . .",
                                      ". . 5 .",   ". . . . .", ". 0 . .",   ". . 5 . .", ". . . .",
                                      ". . . . .", ". . . .",   ". . . . ."};
// Two numbers straight north of the centre, one touching it: only the extended line counts.
const std::vector<std::string> kNorthLine{". . . . .", ". . . .",    ". . 3 . .", ". . . .",   ". . 4 . .",
                                          ". . . .",   ". . 3x . .", ". . . .",   ". . . . .", ". . . .",
                                          ". . . . .", ". . . .",    ". . . . ."};

// One drop and the hits it must give, written the way describe prints them. The sketch is held by
// pointer, so it must outlive the test run, as the constants above do.
struct HitCase {
  const char* name;
  const std::vector<std::string>* sketch;  // null: the shipped start board
  std::int32_t mode;
  int row;
  int column;
  int tileNumber;
  std::vector<std::string> expected;
};

class DropHitTable : public ::testing::TestWithParam<HitCase> {};

// The strings settle values and order; the loop after them settles identity, which strings cannot
// show.
TEST_P(DropHitTable, GivesTheHitsInRuleOrder) {
  const auto& c = GetParam();
  auto board = sketchBoard(c.sketch ? *c.sketch : standardSketch());
  auto target = board->getCoinAt(c.row, c.column);
  auto t = tile(c.tileNumber);
  const auto hits = BoardUtil::getDropHits(*board, t, target, c.mode);
  EXPECT_EQ(describe(hits), c.expected);
  for (const auto& h : hits) {
    // The hits refer to the board's own records and the given tile, never copies.
    EXPECT_EQ(h->targetCoin, target);
    EXPECT_EQ(h->sourceCoin, t);
    EXPECT_EQ(h->firstNeighbor, board->getCoinAt(h->firstNeighbor->row, h->firstNeighbor->column));
  }
}

// Tile 3 on the shipped board, traced: 3 and 1 give sum 4 and difference 2 before product 3
// matches. 3 with 2 gives 5, 1, 6 and 3 with 4 gives 7, 1, 12, so neither hits. 1 + 2 and 4 - 1
// match; 2 with 4 gives 6, 2, 8, 2 and misses. A pair yields at most one hit: for tile 2, the pair
// 2 and 4 fits as difference and as quotient, but only the difference is listed.
const HitCase kHitCases[] = {
    // Shipped board, centre (6,2): classic pairs (3,1) (3,2) (3,4) (1,2) (1,4) (2,4).
    {"classic_tile3_three_hits",
     nullptr,
     GameMode::CLASSIC,
     6,
     2,
     3,
     {"3@7,1 * 1@4,2 m0", "1@4,2 + 2@5,2 m0", "1@4,2 - 4@8,2 m0"}},
    {"classic_tile8_product_only", nullptr, GameMode::CLASSIC, 6, 2, 8, {"2@5,2 * 4@8,2 m0"}},
    {"classic_tile9_nothing", nullptr, GameMode::CLASSIC, 6, 2, 9, {}},
    // Product is tried before quotient: 1 and 2 give 2 by product.
    {"classic_tile2_product_before_quotient",
     nullptr,
     GameMode::CLASSIC,
     6,
     2,
     2,
     {"3@7,1 - 1@4,2 m0", "1@4,2 * 2@5,2 m0", "2@5,2 - 4@8,2 m0"}},
    {"extended_tile3_same_pairs",
     nullptr,
     GameMode::EXTENDED,
     6,
     2,
     3,
     {"3@7,1 * 1@4,2 m1", "1@4,2 + 2@5,2 m1", "1@4,2 - 4@8,2 m1"}},
    // Minimal: only touching pairs (1,2) and (4,3).
    {"minimal_tile1_two_differences",
     nullptr,
     GameMode::MINIMAL,
     6,
     2,
     1,
     {"1@4,2 - 2@5,2 m2", "4@8,2 - 3@7,1 m2"}},
    {"minimal_tile3_one_sum", nullptr, GameMode::MINIMAL, 6, 2, 3, {"1@4,2 + 2@5,2 m2"}},
    {"minimal_tile8_touching_pairs_only", nullptr, GameMode::MINIMAL, 6, 2, 8, {}},
    // An unknown mode falls back to the touching pairs.
    {"unknown_mode_like_minimal", nullptr, 7, 6, 2, 3, {"1@4,2 + 2@5,2 m7"}},
    // Shipped board (5,1), odd row: NE 1 at (4,2) and S 3 at (7,1) form its one pair.
    {"classic_odd_row_field", nullptr, GameMode::CLASSIC, 5, 1, 4, {"1@4,2 + 3@7,1 m0"}},
    {"minimal_odd_row_field_not_touching", nullptr, GameMode::MINIMAL, 5, 1, 4, {}},
    // Operator fields allow only their own operation.
    {"plus_field_sum_only", &kPlusCentre, GameMode::CLASSIC, 6, 2, 3, {"1@4,2 + 2@5,2 m0"}},
    {"plus_field_refuses_product", &kPlusCentre, GameMode::CLASSIC, 6, 2, 8, {}},
    {"minus_field_difference_only",
     &kMinusCentre,
     GameMode::CLASSIC,
     6,
     2,
     1,
     {"3@7,1 - 2@5,2 m0", "3@7,1 - 4@8,2 m0", "1@4,2 - 2@5,2 m0"}},
    {"minus_field_refuses_sum", &kMinusCentre, GameMode::CLASSIC, 6, 2, 7, {}},
    // Division only when exact, with a divisor above 0.
    {"divide_field_exact", &kDivideCentre, GameMode::CLASSIC, 6, 2, 4, {"8@4,2 / 2@5,2 m0"}},
    {"divide_field_inexact_refused", &kDivideCentre, GameMode::CLASSIC, 6, 2, 3, {}},
    {"divide_field_zero_over_positive",
     &kDivideCentre,
     GameMode::CLASSIC,
     6,
     2,
     0,
     {"7@7,1 / 0@8,2 m0", "8@4,2 / 0@8,2 m0", "2@5,2 / 0@8,2 m0"}},
    // Tile 0: (0,5) by product, (5,5) by difference, (0,0) by sum.
    {"zero_tile_pairs",
     &kZeros,
     GameMode::CLASSIC,
     6,
     2,
     0,
     {"0@7,1 + 0@4,2 m0", "0@7,1 * 5@5,2 m0", "0@7,1 * 5@8,2 m0", "0@4,2 * 5@5,2 m0", "0@4,2 * 5@8,2 m0",
      "5@5,2 - 5@8,2 m0"}},
    // Straight lines count in extended only, tagged extended.
    {"extended_line_north", &kNorthLine, GameMode::EXTENDED, 6, 2, 7, {"4@4,2 + 3@2,2 m1"}},
    {"classic_ignores_line", &kNorthLine, GameMode::CLASSIC, 6, 2, 7, {}},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BoardUtil, DropHitTable, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// (6,1) shows what extended adds: 3 at 7,1 and 4 at 8,2 lie on one line to the south-east, which
// classic does not pair. (7,2) shows what minimal drops: its 4 in the south-west and 2 in the
// north do not touch each other.
TEST(BoardUtilTest, ShippedBoardDropEnabledFieldsPerMode) {
  struct Case {
    std::int32_t mode;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {GameMode::CLASSIC, {"3,2", "5,1", "6,2", "7,2", "9,1"}},
      {GameMode::EXTENDED, {"3,1", "3,2", "5,1", "6,1", "6,2", "6,3", "7,2", "9,1", "9,2"}},
      {GameMode::MINIMAL, {"3,2", "6,2", "9,1"}},
  };
  auto board = sketchBoard(standardSketch());
  for (const auto& c : cases) {
    std::vector<std::string> withPairs;
    for (const auto& field : board->coins) {
      const bool has = BoardUtil::hasValidNeighborPair(*board, *field, c.mode);
      // The yes/no query and the list must agree for every field, however the query reaches its
      // answer.
      EXPECT_EQ(has, !BoardUtil::getValidNeighborPairs(*board, *field, c.mode).empty()) << pos(field);
      if (has) withPairs.push_back(pos(field));
    }
    // Fields are collected in the order of board->coins, so the expected lists have to be written
    // row by row.
    EXPECT_EQ(withPairs, c.fields) << "mode " << c.mode;
  }
}

// Row parity decides the columns. From an even row the diagonal steps lead to column - 1 or the
// same column, from an odd row to the same column or column + 1. So south-west of (6,2) is 7,1 but
// south-west of (7,1) is 8,1, and both parities need their own checks.
TEST(BoardUtilTest, NeighborPairsOfInteriorFieldsInTableOrder) {
  auto board = boardWith({});
  // Even row (6,2): SW 7,1  NW 5,1  N 4,2  NE 5,2  SE 7,2  S 8,2.
  auto even = board->getCoinAt(6, 2);
  // The six neighbours form a ring in which each pairs with the next; the last pair closes it from
  // south back to south-west.
  EXPECT_EQ(describe(BoardUtil::getNeighborPairs(*board, *even, GameMode::MINIMAL)),
            (std::vector<std::string>{"7,1 5,1 m2", "5,1 4,2 m2", "4,2 5,2 m2", "5,2 7,2 m2", "7,2 8,2 m2",
                                      "8,2 7,1 m2"}));
  // Any two of six neighbours make 6 * 5 / 2 = 15 pairs. Index 4 is the last pair starting with
  // south-west, which pins the nesting order without listing them all.
  const auto classic = describe(BoardUtil::getNeighborPairs(*board, *even, GameMode::CLASSIC));
  ASSERT_EQ(classic.size(), 15u);
  EXPECT_EQ(classic.front(), "7,1 5,1 m0");
  EXPECT_EQ(classic[4], "7,1 8,2 m0");
  EXPECT_EQ(classic.back(), "7,2 8,2 m0");
  // The last six entries are the straight lines, touching neighbour first and the field beyond it
  // second. They run from north-west round to south-west, unlike the neighbour order, which starts
  // with south-west.
  const auto extended = describe(BoardUtil::getNeighborPairs(*board, *even, GameMode::EXTENDED));
  ASSERT_EQ(extended.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(extended.begin() + 15, extended.end()),
            (std::vector<std::string>{"5,1 4,1 m1", "4,2 2,2 m1", "5,2 4,3 m1", "7,2 8,3 m1", "8,2 10,2 m1",
                                      "7,1 8,1 m1"}));
  // Odd row (7,1): SW 8,1  NW 6,1  N 5,1  NE 6,2  SE 8,2  S 9,1.
  auto odd = board->getCoinAt(7, 1);
  EXPECT_EQ(describe(BoardUtil::getNeighborPairs(*board, *odd, GameMode::MINIMAL)),
            (std::vector<std::string>{"8,1 6,1 m2", "6,1 5,1 m2", "5,1 6,2 m2", "6,2 8,2 m2", "8,2 9,1 m2",
                                      "9,1 8,1 m2"}));
  // Parity flips with each diagonal step: from (7,1) north-west is 6,1, and the next step starts
  // on an even row, so it also lowers the column and lands on 5,0.
  const auto oddExtended = describe(BoardUtil::getNeighborPairs(*board, *odd, GameMode::EXTENDED));
  ASSERT_EQ(oddExtended.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(oddExtended.begin() + 15, oddExtended.end()),
            (std::vector<std::string>{"6,1 5,0 m1", "5,1 3,1 m1", "6,2 5,2 m1", "8,2 9,2 m1", "9,1 11,1 m1",
                                      "8,1 9,0 m1"}));
}

TEST(BoardUtilTest, EdgeFieldsFormNoPairsWithMissingNeighbors) {
  auto board = boardWith({});
  // Row 0 has no NW, N or NE neighbour; (0,2) keeps SW 1,1, SE 1,2, S 2,2.
  auto top = board->getCoinAt(0, 2);
  EXPECT_EQ(describe(BoardUtil::getNeighborPairs(*board, *top, GameMode::CLASSIC)),
            (std::vector<std::string>{"1,1 1,2 m0", "1,1 2,2 m0", "1,2 2,2 m0"}));
  // South-west and south-east do not become partners when the neighbours between them are missing;
  // only the two pairs that include south remain.
  EXPECT_EQ(describe(BoardUtil::getNeighborPairs(*board, *top, GameMode::MINIMAL)),
            (std::vector<std::string>{"1,2 2,2 m2", "2,2 1,1 m2"}));
  // Lines leaving the board add nothing: from (0,0) only SE and S stay on it.
  auto corner = board->getCoinAt(0, 0);
  EXPECT_EQ(describe(BoardUtil::getNeighborPairs(*board, *corner, GameMode::EXTENDED)),
            (std::vector<std::string>{"1,0 2,0 m1", "1,0 2,1 m1", "2,0 4,0 m1"}));
  // Even row ends: (6,4) has no NE or SE neighbour.
  auto east = board->getCoinAt(6, 4);
  // Two missing ring members in a row cost three of the six pairs: north with north-east,
  // north-east with south-east, and south-east with south.
  EXPECT_EQ(describe(BoardUtil::getNeighborPairs(*board, *east, GameMode::MINIMAL)),
            (std::vector<std::string>{"7,3 5,3 m2", "5,3 4,4 m2", "8,4 7,3 m2"}));
}

// (4,2) holds the number 1. getNeighborPairs itself returns nothing for such a field, so the two
// calls built on pairs have nothing to work with either.
TEST(BoardUtilTest, FieldHoldingANumberHasNoPairsInAnyMode) {
  auto board = sketchBoard(standardSketch());
  auto one = board->getCoinAt(4, 2);
  for (std::int32_t mode : {GameMode::CLASSIC, GameMode::EXTENDED, GameMode::MINIMAL}) {
    EXPECT_TRUE(BoardUtil::getNeighborPairs(*board, *one, mode).empty());
    EXPECT_FALSE(BoardUtil::hasValidNeighborPair(*board, *one, mode));
    EXPECT_TRUE(BoardUtil::getDropHits(*board, tile(2), one, mode).empty());
  }
}

// The order is sum, difference, product, quotient, and the first match wins: 2 and 2 make 4 as sum
// and as product, and plus is returned. Difference and quotient do not depend on which number
// comes first, so 2 and 5 match 3, and 2 and 8 match 4. A result of -1 means that nothing fits.
TEST(BoardUtilTest, CheckNumbersTriesAllowedOperationsInOrder) {
  const auto all = BoardUtil::allowedOperations(CoinType::TYPE_EMPTY);
  struct Case {
    std::int64_t a, b, t;
    std::int32_t expected;
  };
  // The large rows need 64-bit arithmetic: 2147483647 squared, cut to 32 bits, is 1, which would
  // report a product for target 1 before the quotient is reached. The row 0, 0, 1 must pass the
  // quotient step without dividing by 0.
  const Case cases[] = {
      {1, 2, 3, CoinType::TYPE_PLUS},
      {5, 2, 3, CoinType::TYPE_MINUS},
      {2, 5, 3, CoinType::TYPE_MINUS},
      {2, 2, 4, CoinType::TYPE_PLUS},
      {3, 4, 12, CoinType::TYPE_MULTIPLY},
      {8, 2, 4, CoinType::TYPE_DIVIDE},
      {2, 8, 4, CoinType::TYPE_DIVIDE},
      {7, 2, 3, -1},
      {0, 0, 1, -1},
      {90, 90, 8100, CoinType::TYPE_MULTIPLY},
      // Numbers far outside the game must not overflow.
      {2147483647, 2147483647, 2, -1},
      {2147483647, 2147483647, 1, CoinType::TYPE_DIVIDE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoardUtil::checkNumbers(c.a, c.b, c.t, all), c.expected) << c.a << " " << c.b << " " << c.t;
  }
  // These fields restrict nothing: they allow four operations, as an empty field does.
  for (std::int32_t type : {CoinType::TYPE_2X, CoinType::TYPE_3X}) {
    EXPECT_EQ(BoardUtil::allowedOperations(type).size(), 4u);
  }
  // Stepping by 1 from plus to divide relies on the same consecutive type values as the sign
  // lookup in describe.
  for (std::int32_t type = CoinType::TYPE_PLUS; type <= CoinType::TYPE_DIVIDE; ++type) {
    const auto own = BoardUtil::allowedOperations(type);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0], type);
  }
  EXPECT_TRUE(BoardUtil::allowedOperations(CoinType::TYPE_BOARD_NUMBER).empty());
}

}  // namespace
}  // namespace tessilon
