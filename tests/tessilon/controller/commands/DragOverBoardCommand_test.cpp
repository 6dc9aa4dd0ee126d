/*
 * Hovers a tile over chosen board fields and reads from the trace which of the two
 * over-notifications came back. Each case creates a match in its mode, takes the token away,
 * empties the trace, hovers once and then checks the body of the answer, which has one shape for a
 * fitting field and another for a refused one.
 */
#include <gtest/gtest.h>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/support/FlowFixture.h"

namespace tessilon {
namespace {

using test::FlowFixture;

class DragOverTest : public FlowFixture {
 protected:
  void hover(int row, int column) {
    TessilonFacade::instance().sendNotification("COIN_DRAG_BOARD_OVER",
                                                game->board()->getCoinAt(row, column));
  }
};

TEST_F(DragOverTest, TellsWhetherTheFieldCouldTakeATile) {
  struct Case {
    std::int32_t mode;
    int row, column;
    const char* sent;  ///< none for nothing
    std::size_t pairs;
  };
  const Case cases[] = {
      {GameMode::CLASSIC, 6, 2, "COIN_BOARD_VALID_OVER", 6},
      {GameMode::MINIMAL, 6, 2, "COIN_BOARD_VALID_OVER", 2},
      {GameMode::CLASSIC, 4, 2, "COIN_BOARD_INVALID_OVER", 0},  // holds a number, stays drop-enabled
      {GameMode::CLASSIC, 0, 0, nullptr, 0},                    // dimmed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    create(GameType::SINGLE_PLAYER, c.mode);
    players->setHasToken(false);  // the token plays no part
    trace->clear();
    hover(c.row, c.column);
    const auto sent = tracedNames({"COIN_BOARD_VALID_OVER", "COIN_BOARD_INVALID_OVER"});
    if (!c.sent) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    // Comparing the whole list also rules out a repeated answer or the opposite one.
    ASSERT_EQ(sent, std::vector<std::string>{c.sent});
    const auto* entry = lastOf(c.sent);
    const auto field = game->board()->getCoinAt(c.row, c.column);
    // A refused field is the body itself, while a valid one sits under "coin" beside the list of
    // neighbour pairs.
    if (c.pairs == 0) {
      EXPECT_EQ(entry->body.as<CoinVO>(), field);
      continue;
    }
    EXPECT_EQ(entry->body["coin"].as<CoinVO>(), field);
    const auto neighbors = entry->body["neighbors"].list();
    ASSERT_EQ(neighbors->size(), c.pairs);
    for (const auto& pair : *neighbors) {
      // A pair is a list of three: two number fields, then a value equal to the match's mode.
      ASSERT_EQ(pair.list()->size(), 3u);
      EXPECT_TRUE((*pair.list())[0].as<CoinVO>()->holdsNumber());
      EXPECT_TRUE((*pair.list())[1].as<CoinVO>()->holdsNumber());
      EXPECT_EQ((*pair.list())[2].asInt(), c.mode);
    }
  }
}

}  // namespace
}  // namespace tessilon
