/*
 * Checks easing functions, which map progress from 0 to 1 onto a tween's eased progress. Each
 * table row runs as its own test of the start, middle and end values, and a separate test checks
 * that the in-out eases mirror around the middle. A new ease needs a row in the table, and an
 * in-out one also a place in the symmetry list.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace tessilon::platform::tween {
namespace {

struct EaseCase {
  const char* name;
  double (*ease)(double);
  // May lie outside 0 to 1, since back and elastic eases overshoot: backIn gives -0.0876975 here.
  double atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndHitsItsMiddleValue) {
  const EaseCase& c = GetParam();
  EXPECT_DOUBLE_EQ(c.ease(0.0), 0.0);
  EXPECT_NEAR(c.ease(0.5), c.atHalf, 1e-9);
  EXPECT_DOUBLE_EQ(c.ease(1.0), 1.0);
}

// In and out forms mirror each other, so their middle values add up to 1: cubicIn gives 0.5 cubed,
// 0.125, and cubicOut 0.875. The names become test name suffixes, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTest,
    ::testing::Values(
        EaseCase{"linear", Ease::linear, 0.5}, EaseCase{"easeIn", Ease::easeIn, 0.25},
        EaseCase{"easeOut", Ease::easeOut, 0.75}, EaseCase{"easeInOut", Ease::easeInOut, 0.5},
        EaseCase{"cubicIn", Ease::cubicIn, 0.125}, EaseCase{"cubicOut", Ease::cubicOut, 0.875},
        EaseCase{"cubicInOut", Ease::cubicInOut, 0.5}, EaseCase{"sineIn", Ease::sineIn, 0.29289321881345254},
        EaseCase{"sineOut", Ease::sineOut, 0.7071067811865476}, EaseCase{"sineInOut", Ease::sineInOut, 0.5},
        EaseCase{"expoIn", Ease::expoIn, 0.03125}, EaseCase{"expoOut", Ease::expoOut, 0.96875},
        EaseCase{"expoInOut", Ease::expoInOut, 0.5}, EaseCase{"backIn", Ease::backIn, -0.0876975},
        EaseCase{"backOut", Ease::backOut, 1.0876975}, EaseCase{"backInOut", Ease::backInOut, 0.5},
        EaseCase{"elasticIn", Ease::elasticIn, -0.015625}, EaseCase{"elasticOut", Ease::elasticOut, 1.015625},
        EaseCase{"elasticInOut", Ease::elasticInOut, 0.5}, EaseCase{"bounceIn", Ease::bounceIn, 0.234375},
        EaseCase{"bounceOut", Ease::bounceOut, 0.765625}, EaseCase{"bounceInOut", Ease::bounceInOut, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// In-out eases are continuous at the seam and mirror each other around it.
TEST(EaseInOut, IsSymmetricAroundTheMiddle) {
  for (auto ease : {Ease::easeInOut, Ease::cubicInOut, Ease::sineInOut, Ease::expoInOut, Ease::backInOut,
                    Ease::elasticInOut, Ease::bounceInOut}) {
    // 0.4999 pairs with 0.5001, so a jump where the two halves meet would show.
    for (double t : {0.1, 0.25, 0.4, 0.4999}) EXPECT_NEAR(ease(t) + ease(1.0 - t), 1.0, 1e-9) << t;
  }
}

}  // namespace
}  // namespace tessilon::platform::tween
