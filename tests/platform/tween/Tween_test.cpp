/*
 * Advances single tweens directly, without a juggler, and checks the value they write at chosen
 * moments. The cases follow a tween's life: the delay, reading the start values, the eased runs
 * with their repeats and reversals, and completion with its callbacks. Curved paths, value tweens
 * with a setter, a target that disappears and a zero duration are covered as well. Expected
 * numbers are worked out from linear easing, so progress equals elapsed time over duration.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/FakeTarget.h"

namespace tessilon::platform::tween {
namespace {

using P = TweenProperty;

class TweenTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();
  std::vector<std::string> log;

  // Takes no start value: the tween reads x from the target when it starts running, so a test may
  // set x before or after this call.
  std::shared_ptr<Tween> linearTween(double duration, double endX) {
    auto t = std::make_shared<Tween>(target, duration, Ease::linear);
    t->animate(P::X, endX);
    return t;
  }
};

TEST_F(TweenTest, MovesFromTheStartValueToTheEndValue) {
  target->tweenSet(P::X, 10);
  auto t = linearTween(1.0, 110);
  t->advanceTime(0.25);
  // 10 + 0.25 * (110 - 10) = 35; the next step reaches 0.75 of the way, 85.
  EXPECT_DOUBLE_EQ(target->x(), 35);
  t->advanceTime(0.5);
  EXPECT_DOUBLE_EQ(target->x(), 85);
  EXPECT_FALSE(t->isComplete());
  // Far more time than is left: the value has to stop at 110 and not overshoot.
  t->advanceTime(10.0);
  EXPECT_DOUBLE_EQ(target->x(), 110);
  EXPECT_TRUE(t->isComplete());
}

TEST_F(TweenTest, ReadsStartValuesWhenTheDelayEnds) {
  target->tweenSet(P::X, 0);
  auto t = linearTween(1.0, 100);
  t->delay(0.5).onStart([&] { log.emplace_back("start"); });
  t->advanceTime(0.4);
  EXPECT_TRUE(log.empty());
  target->tweenSet(P::X, 50);  // changed while the delay runs
  // Together with the 0.4 s above this makes 1.0 s: 0.5 s of delay and 0.5 s of run. From the
  // start value 50, half way to 100 is 75; a start read at creation would give 50. The sum of 0.4
  // and 0.1 is subject to rounding, hence the tolerance.
  t->advanceTime(0.1 + 0.5);   // through the delay and half the run
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_NEAR(target->x(), 75, 1e-9);
}

TEST_F(TweenTest, CallsStartOnceUpdateEveryStepAndCompleteLast) {
  auto t = linearTween(1.0, 100);
  t->onStart([&] { log.emplace_back("start"); })
      .onUpdate([&] { log.emplace_back("update"); })
      .onComplete([&] {
        log.push_back("complete x=" + std::to_string(static_cast<int>(target->x())) +
                      (t->isComplete() ? " done" : " running"));
      });
  // Two steps finish the 1 s tween. The third comes after completion and must add nothing to the
  // log.
  for (int i = 0; i < 3; ++i) t->advanceTime(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "complete x=100 done"}));
}

TEST_F(TweenTest, AppliesEveryValueOfTheTableAndScaleToBothAxes) {
  target->tweenSet(P::ScaleX, 1);
  target->tweenSet(P::ScaleY, 1);
  Tween t(target, 1.0, Ease::linear);
  t.to({.x = 120, .scale = 2, .alpha = 0});
  target->tweenSet(P::Alpha, 1);
  t.advanceTime(1.0);
  EXPECT_DOUBLE_EQ(target->x(), 120);
  EXPECT_DOUBLE_EQ(target->tweenGet(P::ScaleX), 2);
  EXPECT_DOUBLE_EQ(target->tweenGet(P::ScaleY), 2);
  EXPECT_DOUBLE_EQ(target->tweenGet(P::Alpha), 0);
  // The fake target records the properties written to it, so a property missing from the table
  // must not show up there.
  EXPECT_FALSE(target->values.contains(P::Rotation));
}

struct RepeatCase {
  // Number of runs in total, not of extra ones; 0 repeats without end.
  int repeatCount;
  bool reverse;
  double elapsed;
  double expectedX;
  bool complete;
};

class TweenRepeatTest : public TweenTest, public ::testing::WithParamInterface<RepeatCase> {};

// A 1 s linear tween of x from 0 to 100, read after `elapsed` seconds in one advance
// (the time left over at the end of a run carries into the next one).
TEST_P(TweenRepeatTest, FollowsItsRunsForwardsAndBackwards) {
  const RepeatCase& c = GetParam();
  auto t = linearTween(1.0, 100);
  t->repeatCount(c.repeatCount).reverse(c.reverse);
  // Whole runs are used up first and the rest places x in the current run. With 101.5 s and
  // reverse, 101 runs are over and the 102nd goes backwards: half way is 50. Without reverse,
  // 100.25 s is a quarter into the 101st run: 25.
  t->advanceTime(c.elapsed);
  EXPECT_NEAR(target->x(), c.expectedX, 1e-9);
  EXPECT_EQ(t->isComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Runs, TweenRepeatTest,
                         ::testing::Values(RepeatCase{1, true, 1.5, 100, true},   // one run ignores reverse
                                           RepeatCase{2, false, 1.5, 50, false},  // second run from the start
                                           RepeatCase{2, true, 1.25, 75, false},  // on the way back
                                           RepeatCase{2, true, 2.0, 0, true},     // ends where it began
                                           RepeatCase{3, true, 2.5, 50, false},   // third run forwards again
                                           RepeatCase{0, true, 101.5, 50, false},  // for ever
                                           RepeatCase{0, false, 100.25, 25, false}));

TEST_F(TweenTest, CountsRepeatsAndWaitsTheRepeatDelay) {
  int repeats = 0;
  auto t = linearTween(1.0, 100);
  t->repeatCount(2).repeatDelay(0.5).onRepeat([&] { ++repeats; });
  t->advanceTime(1.25);  // run 1 over, 0.25 s into the repeat delay
  // The repeat is reported as soon as run 1 ends, before the wait is over, and x rests at 100
  // meanwhile. Run 2 begins at 1.5 s, so 1.75 s is a quarter into it.
  EXPECT_EQ(repeats, 1);
  EXPECT_DOUBLE_EQ(target->x(), 100);
  t->advanceTime(0.5);  // 0.25 s into run 2
  EXPECT_NEAR(target->x(), 25, 1e-9);
}

TEST_F(TweenTest, FollowsBezierControlPointsAndPassesThroughAMiddleValue) {
  Tween t(target, 1.0, Ease::linear);
  t.bezier(P::X, 100, {100}).through(P::Y, 30, 0);  // x bends towards 100; y goes 0 -> 30 -> 0
  t.advanceTime(0.5);
  // Quadratic Bezier weights at half time are 1/4, 1/2 and 1/4 for start 0, control point 100 and
  // end 100, which gives 75.
  EXPECT_DOUBLE_EQ(target->x(), 0.25 * 0 + 0.5 * 100 + 0.25 * 100);
  EXPECT_DOUBLE_EQ(target->tweenGet(P::Y), 30);
  t.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(target->x(), 100);
  EXPECT_DOUBLE_EQ(target->tweenGet(P::Y), 0);
}

TEST_F(TweenTest, CubicBezierUsesBothControlPoints) {
  Tween t(target, 1.0, Ease::linear);
  // Start and end are both 0, so the whole value at half time comes from the two control points.
  t.bezier(P::X, 0, {100, 100});
  t.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(target->x(), 75);  // 3/8 * 100 + 3/8 * 100
}

TEST_F(TweenTest, EndsSilentlyWhenTheTargetIsGone) {
  auto t = linearTween(1.0, 100);
  t->onUpdate([&] { log.emplace_back("update"); }).onComplete([&] { log.emplace_back("complete"); });
  t->advanceTime(0.5);
  target.reset();
  t->advanceTime(0.5);
  // Complete even though no callback ran, so whoever advances the tween can still tell that it is
  // over.
  EXPECT_TRUE(t->isComplete());
  EXPECT_EQ(log, std::vector<std::string>{"update"});
}

TEST_F(TweenTest, ValueTweenHandsEachValueToItsSetter) {
  std::vector<double> seen;
  Tween t(
      10, 20, 1.0, [&](double v) { seen.push_back(v); }, Ease::linear);
  t.advanceTime(0.5);
  t.advanceTime(0.5);
  // One call per advance, the last with the exact end value: 10 + 0.5 * 10 = 15, then 20.
  EXPECT_EQ(seen, (std::vector<double>{15, 20}));
  EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstAdvanceAfterItsDelay) {
  auto t = linearTween(0.0, 42);
  t->delay(0.5).onComplete([&] { log.emplace_back("complete"); });
  t->advanceTime(0.25);
  EXPECT_TRUE(log.empty());
  // 0.25 + 0.25 is exactly the delay, so no time is left over for the run; a duration of 0 needs
  // none and x goes straight to 42.
  t->advanceTime(0.25);
  EXPECT_EQ(log, std::vector<std::string>{"complete"});
  EXPECT_DOUBLE_EQ(target->x(), 42);
}

}  // namespace
}  // namespace tessilon::platform::tween
