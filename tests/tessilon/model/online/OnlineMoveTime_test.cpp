/*
 * Pins down the arithmetic of the move window. The time left is the save time plus the time per
 * move minus the server's time, and it has run out from 0 downwards. When either time is unusable
 * the result is NaN, which does not count as run out, so a match is not ended on missing data.
 */
#include "tessilon/model/online/OnlineMoveTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessilon {
namespace {

constexpr double SAVED = 1'800'000'000'000;
constexpr std::int64_t MOVE = Constants::TIME_PER_ONLINE_MOVE;
const double NONE = std::numeric_limits<double>::quiet_NaN();

TEST(OnlineMoveTime, TimeLeftRunsOutExactlyAtTheEndOfTheWindow) {
  struct Case {
    const char* what;
    double updatedAt;
    std::int64_t serverTime;
    double remaining;  ///< NaN: unknown
    bool ranOut;
  };
  const auto at = [](std::int64_t offset) { return static_cast<std::int64_t>(SAVED) + offset; };
  // The result is not clipped at either end: a server clock 60000 ms behind the save gives MOVE +
  // 60000, and days after the end it is far below zero.
  const Case cases[] = {
      {"just saved", SAVED, at(0), static_cast<double>(MOVE), false},
      {"a millisecond before the end", SAVED, at(MOVE - 1), 1, false},
      {"exactly at the end", SAVED, at(MOVE), 0, true},
      {"a millisecond after", SAVED, at(MOVE + 1), -1, true},
      {"days after", SAVED, at(10 * MOVE), -9.0 * MOVE, true},
      {"server clock behind the save", SAVED, at(-60'000), MOVE + 60'000.0, false},
      {"server clock far ahead", SAVED, at(MOVE + 3'600'000), -3'600'000, true},
      {"no save time", 0, at(MOVE + 1), NONE, false},
      {"a save time before 1970", -5, at(0), NONE, false},
      {"an unreadable save time", NONE, at(0), NONE, false},
      {"an endless save time", std::numeric_limits<double>::infinity(), at(0), NONE, false},
      {"no server time", SAVED, 0, NONE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double remaining = OnlineMoveTime::remaining(c.updatedAt, c.serverTime);
    // NaN is not equal to itself, so the comparison below could not confirm it.
    if (std::isnan(c.remaining)) {
      EXPECT_TRUE(std::isnan(remaining)) << remaining;
    } else {
      EXPECT_DOUBLE_EQ(remaining, c.remaining);
    }
    EXPECT_EQ(OnlineMoveTime::ranOut(remaining), c.ranOut);
  }
}

TEST(OnlineMoveTime, AnOwnSaveLeavesTheWholeMove) {
  // 48 hours: 48 * 3600 * 1000 ms.
  EXPECT_DOUBLE_EQ(OnlineMoveTime::FULL, 172800000.0);
  EXPECT_FALSE(OnlineMoveTime::ranOut(OnlineMoveTime::FULL));
}

}  // namespace
}  // namespace tessilon
