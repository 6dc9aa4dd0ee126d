/*
 * Pins the tile stock and the board layout to fixed totals and a few sample fields, so that an
 * accidental edit to either table shows up as a failed count.
 */
#include "tessilon/model/constants/Constants.h"

#include <gtest/gtest.h>

#include <map>

namespace tessilon {
namespace {

TEST(Constants, TileStockHoldsSeventySixTilesInFortySixEntries) {
  int tiles = 0;
  for (const auto& entry : Constants::COIN_STORE) tiles += entry.quantity;
  EXPECT_EQ(Constants::COIN_STORE.size(), 46u);
  EXPECT_EQ(tiles, 76);
  EXPECT_EQ(Constants::COIN_STORE.front().number, 0);
  EXPECT_EQ(Constants::COIN_STORE.back().number, 90);
}

TEST(Constants, BoardLayoutHasThirteenRowsOfFiveAndFour) {
  int fields = 0;
  int rows = 0;
  std::map<int, int> byType;
  // The bound is inclusive because NUM_ROWS_ON_BOARD is the index of the last row, 12, and not the
  // number of rows. Seven even rows of 5 and six odd rows of 4 give 35 + 24 = 59 fields.
  for (int row = 0; row <= Constants::NUM_ROWS_ON_BOARD; ++row) {
    const auto& r = Constants::BOARD_LAYOUT.at(static_cast<std::size_t>(row));
    EXPECT_EQ(static_cast<int>(r.size()),
              row % 2 == 0 ? Constants::NUM_COINS_EQUAL_ROW : Constants::NUM_COINS_UNEQUAL_ROW);
    fields += static_cast<int>(r.size());
    ++rows;
    for (const auto& f : r) ++byType[f.type];
  }
  EXPECT_EQ(rows, 13);
  EXPECT_EQ(fields, 59);
  EXPECT_EQ(byType, (std::map<int, int>{{3, 4}, {4, 35}, {5, 4}, {6, 4}, {7, 6}, {8, 6}}));
}

TEST(Constants, BoardLayoutSpotChecks) {
  struct Case {
    int row, column, type, number;
  };
  // The four entries of type 3, numbered 1 to 4, are all the fields of that type, as the count by
  // type above shows.
  const Case cases[] = {{6, 0, 5, 0}, {6, 4, 5, 0}, {4, 2, 3, 1},  {5, 2, 3, 2}, {7, 1, 3, 3},
                        {8, 2, 3, 4}, {0, 0, 6, 0}, {12, 4, 6, 0}, {0, 1, 8, 0}, {12, 1, 7, 0}};
  for (const auto& c : cases) {
    const auto& f =
        Constants::BOARD_LAYOUT[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)];
    EXPECT_EQ(f.type, c.type) << c.row << "," << c.column;
    EXPECT_EQ(f.number, c.number) << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace tessilon
