/*
 * Checks how log lines are formatted, filtered and written. A line reaches the sink only if
 * logging is enabled and its prefix passes the filter; it then gets a time, a tab, the prefix and
 * the filled-in message. Switch, filter, sink and clocks are global, so the fixture restores them
 * after each test.
 */
#include "tessilon/util/Log.h"

#include <gtest/gtest.h>

#include "tessilon/util/Clocks.h"

namespace tessilon {
namespace {

using platform::mvc::Body;

class LogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    Log::resetDefaults();
    Clocks::reset();
  }
  // Sends each written line to the member lines, where the tests read it.
  std::vector<std::string> capture() {
    Log::setSink([this](const std::string& line) { lines.push_back(line); });
    return {};
  }
  std::vector<std::string> lines;
};

TEST_F(LogTest, SwitchedOffByDefaultSoNothingIsWritten) {
  capture();
  Log::log("[TRACKER] - ", "event {0}", {1});
  EXPECT_TRUE(lines.empty());
}

// The message is scanned once, from left to right, and an index may have several digits.
// Placeholders without a matching argument, and braces without a number, stay as they are.
TEST_F(LogTest, PlaceholdersAreReplacedByIndex) {
  struct Case {
    const char* msg;
    std::vector<Body> args;
    const char* expected;
  };
  const Case cases[] = {
      {"{0} and {1}", {"a", 2}, "a and 2"},
      {"{1}{0}{1}", {"x", "y"}, "yxy"},
      {"{0} of {2}", {3}, "3 of {2}"},
      {"no placeholders", {1}, "no placeholders"},
      {"{0}", {Body("{0}")}, "{0}"},                                     // a replacement is not scanned again
      {"{0} in {1}", {Body("{1}"), Body("CLASSIC")}, "{1} in CLASSIC"},  // nor by a later index
      {"{x} {} {0", {1}, "{x} {} {0"},
      {"{10} {1}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Log::format(c.msg, c.args), c.expected) << c.msg;
}

// 3723004 ms is 1 h, 2 min, 3 s and 4 ms. A full day of 86400000 ms wraps to zero.
TEST_F(LogTest, TimeOfDayIsZeroPadded) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00:00.000"}, {3723004, "01:02:03.004"}, {86399999, "23:59:59.999"}, {86400000, "00:00:00.000"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(Log::timeOfDay(ms), text);
}

TEST_F(LogTest, OnlyFilteredPrefixesPassAndLinesCarryTimeTabPrefixMessage) {
  auto monotonic = std::make_shared<platform::runtime::ManualClock>();
  Clocks::set(monotonic, nullptr);
  capture();
  Log::setEnabled(true);
  // Enabled but dropped: the default filter lets the tracker prefix through and not this one.
  Log::log("[COMMAND] X - ", "dropped");
  Log::log("[TRACKER] - ", "kept {0}", {7});
  monotonic->advance(1234);
  Log::log("[TRACKER] - ", "later");
  ASSERT_EQ(lines.size(), 2u);
  const auto tab = lines[0].find('\t');
  // The time is 12 characters wide, as in 01:02:03.004; only its width is checked, not its value.
  ASSERT_EQ(tab, 12u);
  EXPECT_EQ(lines[0].substr(tab), "\t[TRACKER] - kept 7");
  EXPECT_EQ(lines[1].substr(12), "\t[TRACKER] - later");
  // An empty filter lets prefixes through instead of blocking them.
  Log::setFilter({});
  Log::log("[COMMAND] X - ", "now passes");
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace tessilon
