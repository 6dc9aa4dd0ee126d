/*
 * Checks that weekStartMs maps a UTC time in milliseconds to the Monday midnight at or before it,
 * on both sides of week boundaries and of 1970.
 */
#include "webservice/WeekUtil.h"

#include <gtest/gtest.h>

namespace tessilon::tools::webservice {
namespace {

TEST(WeekUtilTest, WeeksStartOnMondayMidnightUtc) {
  // Day 20808 after 1 January 1970, a Thursday; 20808 leaves 4 when divided by 7, hence a Monday.
  constexpr std::int64_t MONDAY_21_DEC_2026 = 1'797'811'200'000;
  // The last row needs division that rounds down: (-4 + 3) / 7 truncates to week 0, not week -1.
  const struct {
    std::int64_t at;
    std::int64_t weekStart;
  } cases[] = {
      {MONDAY_21_DEC_2026, MONDAY_21_DEC_2026},
      {MONDAY_21_DEC_2026 + 1, MONDAY_21_DEC_2026},
      {MONDAY_21_DEC_2026 + 5 * WeekUtil::DAY_MS + std::int64_t{12} * 3'600'000,
       MONDAY_21_DEC_2026},                                              // Saturday noon
      {MONDAY_21_DEC_2026 + WeekUtil::WEEK_MS - 1, MONDAY_21_DEC_2026},  // Sunday 23:59:59.999
      {MONDAY_21_DEC_2026 + WeekUtil::WEEK_MS, MONDAY_21_DEC_2026 + WeekUtil::WEEK_MS},
      {MONDAY_21_DEC_2026 - 1, MONDAY_21_DEC_2026 - WeekUtil::WEEK_MS},
      {0, -3 * WeekUtil::DAY_MS},                       // Thursday 1 January 1970
      {-1, -3 * WeekUtil::DAY_MS},                      // the last millisecond of 1969
      {-4 * WeekUtil::DAY_MS, -10 * WeekUtil::DAY_MS},  // Sunday 28 December 1969
  };
  for (const auto& c : cases) EXPECT_EQ(WeekUtil::weekStartMs(c.at), c.weekStart) << c.at;
}

}  // namespace
}  // namespace tessilon::tools::webservice
