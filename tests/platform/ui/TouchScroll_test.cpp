/*
 * Checks how fast a finger was moving when it let go, when that counts as a throw, and how tweens
 * are tied to the scroller that owns them. Each row of the release table is replayed as a begin,
 * its moves in order and a release. The tween tests advance a Juggler by hand and look at what
 * still runs after an owner's tweens are removed or the owner is destroyed.
 */
#include "platform/ui/TouchScroll.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tween/Juggler.h"

namespace tessilon::platform::ui {
namespace {

// A finger sample in seconds and points; y grows downwards, so an upward flick has a negative
// speed.
struct At {
  double time, y;
};

// A touch: where it began, where it moved, where it let go.
struct ReleaseCase {
  const char* name;
  // Must hold at least one sample, since the test reads front() without a check.
  std::vector<At> touch;  ///< the first begins the touch, the rest are moves
  At release;
  double speed;  ///< points per second
  bool throws;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReleaseCase.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseSpeedTest : public ::testing::TestWithParam<ReleaseCase> {};

// Times are mostly sums of powers of two, so the window edge falls where the case says.
const ReleaseCase RELEASES[] = {
    {"a sample exactly one window old still counts", {{0, 0}, {0.05, 30}}, {0.1, 40}, 400, true},
    {"a sample a hair older than the window drops out",
     {{0, 0}, {0.05, 30}},
     {std::nextafter(0.1, 1.0), 40},
     200,
     true},
    {"only the last moments count: held still, then flicked",
     {{0, 0}, {1.0, 0}, {1.0625, 10}},
     {1.125, 20},
     160,
     true},
    {"a steady drag at 60 frames a second keeps its speed",
     [] {
       // 31 samples, 5 points every 1/60 s, which is 300 a second whichever of them the window
       // keeps.
       std::vector<At> frames;
       for (int i = 0; i <= 30; ++i) frames.push_back({i / 60.0, 5.0 * i});
       return frames;
     }(),
     {31 / 60.0, 155},
     300,
     true},
    {"a finger that rested longer than the window has no speed", {{0, 0}, {0.05, 50}}, {0.3, 50}, 0, false},
    {"a release at the instant of the only sample has no speed", {{0.5, 10}}, {0.5, 30}, 0, false},
    {"a release without a move measures from where the touch began", {{0, 100}}, {0.0625, 90}, -160, true},
    {"just too slow does not throw", {{0, 0}}, {0.0625, 3}, 48, false},
    {"exactly the throw speed throws, downwards", {{0, 0}}, {0.0625, 3.125}, 50, true},
    {"exactly the throw speed throws, upwards", {{0, 0}}, {0.0625, -3.125}, -50, true},
};

// The window is 0.1 s. Released at 0.1, the sample at 0 still counts: 40 / 0.1 = 400. A hair later
// it drops out and the one at 0.05 is the oldest: (40 - 30) / 0.05 = 200. After a rest of 0.25 s
// no sample is left and the speed is 0.
TEST_P(ReleaseSpeedTest, MeasuresTheFingerOverTheLastWindow) {
  const auto& c = GetParam();
  TouchScroll scroll;
  scroll.begin(c.touch.front().time, c.touch.front().y);
  for (std::size_t i = 1; i < c.touch.size(); ++i) scroll.move(c.touch[i].time, c.touch[i].y);
  const double speed = scroll.releaseSpeed(c.release.time, c.release.y);
  EXPECT_NEAR(speed, c.speed, 1e-6);
  // Tests the measured speed, not the row's number. 3.125 and 0.0625 are exact in binary, so
  // rounding cannot push the edge rows off 50.
  EXPECT_EQ(TouchScroll::isThrow(speed), c.throws);
}

// The row's name becomes the test's name, where GoogleTest takes letters, digits and underscores.
// Names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Releases, ReleaseSpeedTest, ::testing::ValuesIn(RELEASES), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(TouchScrollTest, ANewTouchForgetsTheLastOne) {
  TouchScroll scroll;
  scroll.begin(0, 0);
  scroll.move(0.03125, 100);
  scroll.begin(0.0625, 200);
  // (180 - 200) / 0.03125 = -640. The first touch's start is still within the window, so had it
  // been kept the speed would be 180 / 0.09375 = 1920.
  EXPECT_DOUBLE_EQ(scroll.releaseSpeed(0.09375, 180), -640) << "measured from the new touch's start only";
}

// Each scrolling widget stops its own animation by its owner; other tweens run on.
TEST(TouchScrollTest, EachOwnerRemovesOnlyItsOwnTweens) {
  tween::Juggler juggler;
  TouchScroll mine, other;
  double minePosition = 0, otherPosition = 0, plainValue = 0;
  juggler.tweenValue(mine.tweenOwner(), 0, 100, 1, [&](double v) { minePosition = v; });
  juggler.tweenValue(other.tweenOwner(), 0, 100, 1, [&](double v) { otherPosition = v; });
  juggler.tweenValue(0, 100, 1, [&](double v) { plainValue = v; });
  ASSERT_NE(mine.tweenOwner(), other.tweenOwner());

  juggler.advance(0.25);
  const double stoppedAt = minePosition;
  juggler.removeTweens(mine.tweenOwner());
  // Takes the time to 1.25 s, past the end of the 1 s tweens, so those still running reach exactly
  // 100.
  juggler.advance(1);
  EXPECT_EQ(minePosition, stoppedAt);
  EXPECT_EQ(otherPosition, 100);
  EXPECT_EQ(plainValue, 100);
}

// A widget that goes mid-throw takes its tweens with it: no setter or callback reaches it.
TEST(TouchScrollTest, TweensEndSilentlyWhenTheirOwnerGoes) {
  tween::Juggler juggler;
  int updates = 0;
  bool completed = false;
  {
    // The inner block destroys the scroller while the juggler lives on.
    TouchScroll gone;
    juggler.tweenValue(gone.tweenOwner(), 0, 100, 0.5, [&](double) { ++updates; }).onComplete([&] {
      completed = true;
    });
    juggler.advance(0.1);
  }
  const int before = updates;
  // Longer than the 0.4 s the tween had left, so a surviving one would have updated and completed.
  juggler.advance(1);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(juggler.isAnimating());
}

}  // namespace
}  // namespace tessilon::platform::ui
