/*
 * Checks the layout of generated ids: 36 characters, made of 24 random digits, 8 digits from the
 * time and 4 dashes. Scripted draws and a manual wall clock make the results exact.
 */
#include "tessilon/util/UIDUtil.h"

#include <gtest/gtest.h>

#include "tessilon/util/ScriptedRandom.h"
#include "tessilon/util/SystemRandom.h"

namespace tessilon {
namespace {

// Accepts upper-case hexadecimal digits with dashes at exactly the four fixed places; a dash
// elsewhere fails too.
bool wellFormed(const std::string& uid) {
  if (uid.size() != 36) return false;
  for (std::size_t i = 0; i < uid.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = uid[i];
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

TEST(UIDUtil, RandomDigitsAroundTheTimeDigits) {
  struct Case {
    std::vector<double> draws;
    std::int64_t epochMs;
    const char* expected;
  };
  // A draw times 16, rounded down, is the digit: 0.5 gives 8, 0.0625 gives 1 and 0.1 gives 1. The
  // time digits stand at positions 24 to 31, before the last four random ones.
  const Case cases[] = {
      {{0.0}, 0, "00000000-0000-0000-0000-000000000000"},
      {{0.999999}, 0xFFFFFFFFLL, "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"},
      {{0.5, 0.0625}, 0x18D2A3B4C5DLL, "81818181-8181-8181-8181-2A3B4C5D8181"},  // last 8 of 11 digits
      {{0.1}, 0xABCLL, "11111111-1111-1111-1111-00000ABC1111"},                  // padded to 8
      {{1.0}, 0, "FFFFFFFF-FFFF-FFFF-FFFF-00000000FFFF"},                        // a draw of 1 stays a digit
  };
  for (const auto& c : cases) {
    ScriptedRandom random(c.draws);
    platform::runtime::ManualWallClock clock(c.epochMs);
    const auto uid = UIDUtil::createUID(random, clock);
    EXPECT_EQ(uid, c.expected);
    EXPECT_TRUE(wellFormed(uid)) << uid;
    EXPECT_EQ(random.drawsTaken(), 24u);
  }
}

TEST(UIDUtil, SameMillisecondSharesTheTimeDigits) {
  SystemRandom random(7);
  platform::runtime::ManualWallClock clock(1766745600123);
  const auto a = UIDUtil::createUID(random, clock);
  const auto b = UIDUtil::createUID(random, clock);
  EXPECT_TRUE(wellFormed(a) && wellFormed(b));
  EXPECT_NE(a, b);
  // The clock stands still, so only the random digits tell the two ids apart.
  EXPECT_EQ(a.substr(24, 8), b.substr(24, 8));
  EXPECT_TRUE(wellFormed(UIDUtil::createUID()));
}

}  // namespace
}  // namespace tessilon
