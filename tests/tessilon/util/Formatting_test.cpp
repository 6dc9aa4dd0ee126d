/*
 * Checks four small helpers for display: numbers with separators, durations, calendar weeks and
 * ordering by opacity. Each test runs a table of inputs through one free function, with no state
 * shared between the tests.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "tessilon/util/alphaCompareFunction.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/formatTime.h"
#include "tessilon/util/getCalendarWeek.h"

namespace tessilon {
namespace {

// The locale is passed by name with each call, so the result does not depend on the system's
// settings. Decimals are padded as well as cut: 12.4 with two places gives 12.40. A value that
// rounds to zero loses its minus sign, as -0.001 with one place shows.
TEST(FormatNumber, UsesTheLocalesSeparatorsWhateverTheMachineHas) {
  struct Case {
    double value;
    int decimals;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {12345, 0, "12,345", "12.345"},
      {0, 0, "0", "0"},
      {999, 0, "999", "999"},
      {1000, 0, "1,000", "1.000"},
      {1234567.891, 2, "1,234,567.89", "1.234.567,89"},
      {12.4, 2, "12.40", "12,40"},
      {-9876543, 0, "-9,876,543", "-9.876.543"},
      {-0.001, 1, "0.0", "0,0"},
      {0.5, 3, "0.500", "0,500"},
      {999999, 0, "999,999", "999.999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.decimals, "en_US"), c.english) << c.value;
    EXPECT_EQ(formatNumber(c.value, c.decimals, "de_DE"), c.german) << c.value;
  }
}

// Leftover seconds are dropped, not rounded: 59999 ms is still minute 0. Hours do not wrap after a
// day: 169500000 ms is 2825 minutes, that is 47 hours and 5 minutes. Negative durations show as
// zero.
TEST(FormatTime, HoursAndLeftoverMinutes) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00h 00m"},         {59999, "00h 00m"},     {60000, "00h 01m"},
      {3600000, "01h 00m"},   {9000000, "02h 30m"},   {90000000, "25h 00m"},
      {169500000, "47h 05m"}, {172800000, "48h 00m"}, {-5000, "00h 00m"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(formatTime(ms), text) << ms;
}

// Days that ISO counts as week 53, or as a week of the neighbouring year, get week 1 here. Week 1
// can therefore be longer than seven days: in 2016 it runs from 1 to 10 January, and 11 January
// starts week 2. It can also come back at the year's end, as on 28 December 2020, right after week
// 52.
TEST(CalendarWeek, IsoWeekExceptAtTheYearBoundary) {
  struct Case {
    int year, month, day, week;
  };
  const Case cases[] = {
      {2016, 1, 1, 1},                                           // Friday, ISO week 53 of 2015
      {2016, 1, 3, 1},                                           // Sunday, still ISO 53 of 2015
      {2016, 1, 4, 1},                                           // Monday, ISO week 1
      {2016, 1, 11, 2},   {2020, 12, 31, 1},                     // ISO week 53
      {2020, 12, 28, 1},                                         // Monday of ISO week 53
      {2020, 12, 27, 52}, {2021, 1, 1, 1},                       // Friday, ISO 53 of 2020
      {2021, 1, 4, 1},    {2021, 7, 1, 26},  {2019, 12, 30, 1},  // ISO week 1 of 2020
      {2024, 2, 29, 9},                                          // leap day
      {2024, 3, 1, 9},    {2023, 1, 1, 1},                       // Sunday, ISO 52 of 2022
      {2000, 3, 1, 9},                                           // divisible by 400: a leap year
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getCalendarWeek(c.year, c.month, c.day), c.week) << c.year << "-" << c.month << "-" << c.day;
  }
}

// Returns -1 when the first object has the higher alpha, so an ascending sort puts opaque objects
// in front.
TEST(AlphaCompare, MostOpaqueFirst) {
  const std::tuple<double, double, int> cases[] = {{1, 0.5, -1}, {0.5, 1, 1}, {0.3, 0.3, 0}, {0, 1, 1}};
  for (const auto& [alphaA, alphaB, expected] : cases) {
    platform::display::Quad a(1, 1), b(1, 1);
    a.setAlpha(alphaA);
    b.setAlpha(alphaB);
    EXPECT_EQ(alphaCompareFunction(a, b), expected) << alphaA << " vs " << alphaB;
  }
}

}  // namespace
}  // namespace tessilon
