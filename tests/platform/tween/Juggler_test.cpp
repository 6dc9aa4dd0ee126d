/*
 * Drives a Juggler by hand, with no clock, and checks which animations move, end or disappear at
 * an advance. Tweens, value tweens and delayed calls go in. The tests then read the fake targets'
 * properties, the juggler's size and a log of callback entries whose order matters. Time passes
 * only through advance(), so durations and steps are mostly picked to land on exact binary
 * fractions. The last test asks a separate question: whether what is running counts as decoration.
 */
#include "platform/tween/Juggler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/FakeTarget.h"

namespace tessilon::platform::tween {
namespace {

using P = TweenProperty;

class JugglerTest : public ::testing::Test {
 protected:
  Juggler juggler;
  std::shared_ptr<FakeTarget> a = std::make_shared<FakeTarget>();
  std::shared_ptr<FakeTarget> b = std::make_shared<FakeTarget>();
  std::vector<std::string> log;
};

TEST_F(JugglerTest, TweenRunsOnAdvanceAndLeavesWhenComplete) {
  juggler.tween(a, 0.25, {.x = 120, .scaleX = 1.5}, Ease::linear);
  juggler.advance(0.125);
  // Half of 0.25 s on a linear ease: 0 + 0.5 * 120 = 60. Two steps of 0.125 add up to 0.25
  // exactly, so the second one completes the tween without a rounding remainder.
  EXPECT_DOUBLE_EQ(a->x(), 60);
  EXPECT_TRUE(juggler.containsTweens(a.get()));
  juggler.advance(0.125);
  EXPECT_DOUBLE_EQ(a->tweenGet(P::ScaleX), 1.5);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(JugglerTest, DefaultEaseIsQuadraticEaseOut) {
  juggler.tween(a, 1.0, {.x = 100});
  juggler.advance(0.5);
  // Quadratic ease out at half time is 1 - (1 - 0.5)^2 = 0.75, hence 75; a linear tween would be
  // at 50.
  EXPECT_DOUBLE_EQ(a->x(), 75);
}

// Completion comes last: the tween has its end values and is off the juggler when its
// callback runs, and a tween started there moves from the next advance on.
TEST_F(JugglerTest, CompletionCallbackMayStartTheNextTween) {
  // The raw pointer serves as an identity later: the callback passes it to contains() and does not
  // dereference it.
  Tween* first = &juggler.tween(a, 1.0, {.x = 100}, Ease::linear);
  first->onComplete([&] {
    log.push_back("complete x=" + std::to_string(static_cast<int>(a->x())) +
                  (juggler.contains(first) ? " attached" : " detached"));
    // No start value is given, so this tween runs from where the first one left x: from 100 back
    // to 0, which is 50 after half a second.
    juggler.tween(a, 1.0, {.x = 0}, Ease::linear).onComplete([&] { log.emplace_back("second"); });
  });
  juggler.advance(1.0);
  EXPECT_EQ(log, std::vector<std::string>{"complete x=100 detached"});
  EXPECT_DOUBLE_EQ(a->x(), 100);  // the new tween has not moved yet
  juggler.advance(0.5);
  EXPECT_DOUBLE_EQ(a->x(), 50);
  juggler.advance(0.5);
  EXPECT_EQ(log.back(), "second");
}

TEST_F(JugglerTest, RemoveTweensCancelsEveryTweenOfOneTargetWithoutCallbacks) {
  juggler.tween(a, 1.0, {.x = 100}).onComplete([&] { log.emplace_back("a1"); });
  juggler.tween(a, 2.0, {.alpha = 0}).onComplete([&] { log.emplace_back("a2"); });
  juggler.tween(b, 1.0, {.x = 100}).onComplete([&] { log.emplace_back("b"); });
  juggler.delayCall(0.5, [&] { log.emplace_back("call"); });
  juggler.removeTweens(a);
  EXPECT_FALSE(juggler.containsTweens(a.get()));
  // Longer than any duration here, so whatever survived the removal must fire. The log follows the
  // order of addition, not the due time: b ends at 1.0 s and the call is due at 0.5 s, yet "b"
  // comes first.
  juggler.advance(5.0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "call"}));
  EXPECT_DOUBLE_EQ(a->x(), 0);
}

// An advance works over a snapshot: removals take effect at once, additions next time.
TEST_F(JugglerTest, RemovalAndAdditionDuringAnAdvance) {
  juggler.tween(a, 1.0, {.x = 100}, Ease::linear).onUpdate([&] {
    // The guard lets this branch run once. Without it the update of the second advance would
    // remove and add again.
    if (log.empty()) {
      log.emplace_back("a updated");
      juggler.removeTweens(b);
      juggler.tween(a, 1.0, {.y = 100}, Ease::linear);
    }
  });
  // Added after a's tween, so its turn has not come when a's update callback removes it.
  juggler.tween(b, 1.0, {.x = 100}, Ease::linear);
  juggler.advance(0.5);
  EXPECT_DOUBLE_EQ(b->x(), 0);  // removed before its turn in the same advance
  EXPECT_DOUBLE_EQ(a->tweenGet(P::Y), 0);
  juggler.advance(0.5);
  // One step of 0.5 s has reached the y tween, not two: 50 rather than 100.
  EXPECT_DOUBLE_EQ(a->tweenGet(P::Y), 50);
}

TEST_F(JugglerTest, ATweenRemovingItselfFromItsUpdateStopsThere) {
  juggler.tween(a, 1.0, {.x = 100}, Ease::linear).onUpdate([&] { juggler.removeTweens(a); }).onComplete([&] {
    log.emplace_back("complete");
  });
  // Goes past the 1 s end, so this one advance would both update and complete the tween; the
  // removal made in the update has to suppress the completion.
  juggler.advance(2.0);
  EXPECT_EQ(juggler.size(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(JugglerTest, TweenOfATargetThatIsGoneLeavesTheJuggler) {
  juggler.tween(a, 1.0, {.x = 100}).onComplete([&] { log.emplace_back("complete"); });
  // Drops the fixture's pointer, which destroys the target only as long as the tween holds no
  // owning pointer to it.
  a.reset();
  juggler.advance(0.5);
  EXPECT_EQ(juggler.size(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(JugglerTest, DelayedCallsFireOnTimeAndRepeat) {
  juggler.delayCall(0.5, [&] { log.emplace_back("once"); });
  // Three firings in total, due at 0.25, 0.5 and 0.75 s.
  juggler.delayCall(0.25, [&] { log.emplace_back("tick"); }).repeatCount(3);
  juggler.advance(0.3);
  EXPECT_EQ(log, std::vector<std::string>{"tick"});
  juggler.advance(0.5);  // 0.8 s: ticks at 0.5 and 0.75, once at 0.5
  // The second advance spans two ticks and both are delivered. "once" precedes them because its
  // call was added first.
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "once", "tick", "tick"}));
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(JugglerTest, ValueTweensAndDelayedCallsChainFromTheirCallbacks) {
  double value = 0;
  juggler.delayCall(1.0, [&] {
    juggler.tweenValue(
        0, 10, 1.0, [&](double v) { value = v; }, Ease::linear);
  });
  juggler.advance(1.0);
  // The tween created during the previous advance got none of that time, so this is its first half
  // second: 5 of 10.
  juggler.advance(0.5);
  EXPECT_DOUBLE_EQ(value, 5);
}

TEST_F(JugglerTest, OwnedValueTweensGoWithTheirOwner) {
  double angle = 0, other = 0;
  // Here a is just the owner: the setter writes the angle and no property of a is animated.
  juggler.tweenValue(
      a, 0, 90, 1.0, [&](double v) { angle = v; }, Ease::linear);
  juggler.tweenValue(
      b, 0, 90, 1.0, [&](double v) { other = v; }, Ease::linear);
  juggler.advance(0.5);
  EXPECT_DOUBLE_EQ(angle, 45);
  // One owner's tween is removed explicitly, the other loses its owner. Either way the setter is
  // no longer called, and both values stay at 90 * 0.5 = 45.
  juggler.removeTweens(a);
  b.reset();  // the second owner goes away
  juggler.advance(0.5);
  EXPECT_DOUBLE_EQ(angle, 45);
  EXPECT_DOUBLE_EQ(other, 45);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(JugglerTest, AddingToAnotherJugglerMovesTheObject) {
  Juggler other;
  auto t = std::make_shared<Tween>(a, 1.0, Ease::linear);
  t->animate(P::X, 100);
  juggler.add(t);
  // Added without being removed from the first juggler. If it stayed in both, the advance of the
  // first would move x to 50 and the next one to 100.
  other.add(t);
  EXPECT_FALSE(juggler.contains(t.get()));
  EXPECT_EQ(t->juggler(), &other);
  juggler.advance(0.5);
  EXPECT_DOUBLE_EQ(a->x(), 0);
  other.advance(0.5);
  EXPECT_DOUBLE_EQ(a->x(), 50);
}

}  // namespace
}  // namespace tessilon::platform::tween

namespace tessilon::platform::tween {
namespace {

TEST(JugglerDecorations, OnlyEndlessTweensMakeADecoration) {
  auto a = std::make_shared<FakeTarget>();
  auto b = std::make_shared<FakeTarget>();
  Juggler juggler;
  EXPECT_FALSE(juggler.isDecoration()) << "nothing animates";
  // A repeat count of 0 means no end, which is what makes this tween a decoration.
  juggler.tween(a, 0.5, {.scaleX = 1.1}).reverse().repeatCount(0);
  EXPECT_TRUE(juggler.isDecoration()) << "a pulse alone";
  juggler.tween(b, 0.25, {.x = 10});
  EXPECT_FALSE(juggler.isDecoration()) << "a pulse and a move someone waits for";
  juggler.advance(0.3);  // the move is done
  EXPECT_TRUE(juggler.isDecoration());
  Juggler inner;
  // The finite tween sits one level down, so the answer for the outer juggler has to look into the
  // nested one.
  auto nested = std::make_shared<Juggler>();
  nested->tween(b, 1, {.x = 20});
  inner.add(nested);
  EXPECT_FALSE(inner.isDecoration()) << "a juggler is one when all of its animations are";
  // Takes the pulse away and leaves the juggler empty, which is not a decoration, just as at the
  // start.
  juggler.removeTweens(a.get());
  EXPECT_FALSE(juggler.isDecoration());
}

}  // namespace
}  // namespace tessilon::platform::tween
