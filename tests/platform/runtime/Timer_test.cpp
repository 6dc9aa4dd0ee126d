/*
 * Checks timers driven by an event loop whose clock moves only when a test advances it, so due
 * times are exact and nothing sleeps. A test sets callbacks, starts the timer, then alternates
 * advancing the clock with stepping the loop; ticks and completions run inside step(). Much of the
 * coverage is about callbacks that stop, reset, replace or destroy the timer that is calling them.
 */
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"

namespace tessilon::platform::runtime {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  // Advances before each step, so a timer due at 10 ms fires on the tenth round. The total is
  // rounded up to whole steps: stepFor(10, 4) moves the clock 12 ms.
  void stepFor(std::int64_t totalMs, std::int64_t stepMs = 1) {
    for (std::int64_t t = 0; t < totalMs; t += stepMs) {
      clock.advance(stepMs);
      loop.step();
    }
  }

  // Must be declared before loop, which is constructed from it and destroyed first.
  ManualClock clock;
  EventLoop loop{clock};
  std::vector<std::string> log;
};

TEST_F(TimerTest, RepeatCountsAndCompletion) {
  struct Case {
    std::int64_t delay;
    int repeatCount;
    std::int64_t runFor;
    int expectTicks;
    int expectCompletes;
  };
  // The rows sit on both sides of a due time: with delay 25 and 4 repeats, 99 ms sees the ticks at
  // 25, 50 and 75, and the 100th brings the fourth tick and the completion.
  const std::vector<Case> cases{
      {10, 3, 100, 3, 1}, {10, 1, 9, 0, 0},   {10, 1, 10, 1, 1}, {10, 0, 100, 10, 0},  // 0 repeats forever
      {25, 4, 99, 3, 0},  {25, 4, 100, 4, 1},
  };
  for (const auto& c : cases) {
    ManualClock caseClock;
    EventLoop caseLoop(caseClock);
    Timer timer(caseLoop, c.delay, c.repeatCount);
    int ticks = 0, completes = 0;
    std::vector<int> countsSeen;
    timer.onTimer([&] {
      ++ticks;
      // The count already includes the current tick, so the first callback sees 1.
      countsSeen.push_back(timer.currentCount());
    });
    timer.onComplete([&] { ++completes; });
    timer.start();
    for (std::int64_t t = 0; t < c.runFor; ++t) {
      caseClock.advance(1);
      caseLoop.step();
    }
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " repeat " + std::to_string(c.repeatCount));
    EXPECT_EQ(ticks, c.expectTicks);
    EXPECT_EQ(completes, c.expectCompletes);
    EXPECT_EQ(timer.running(), c.expectCompletes == 0);
    for (std::size_t i = 0; i < countsSeen.size(); ++i) EXPECT_EQ(countsSeen[i], static_cast<int>(i) + 1);
  }
}

TEST_F(TimerTest, CompleteComesAfterTheLastTickAndMayRestart) {
  Timer timer(loop, 10, 2);
  timer.onTimer([&] { log.push_back("tick " + std::to_string(timer.currentCount())); });
  timer.onComplete([&] {
    log.push_back(std::string("complete, running ") + (timer.running() ? "yes" : "no"));
    // The log holds 3 entries at the first completion, so the timer restarts once; at the second
    // it holds 6 and the timer stays stopped.
    if (log.size() < 4) {
      timer.reset();
      timer.start();
    }
  });
  timer.start();
  stepFor(100);
  EXPECT_EQ(log, (std::vector<std::string>{"tick 1", "tick 2", "complete, running no", "tick 1", "tick 2",
                                           "complete, running no"}));
}

TEST_F(TimerTest, StopResetAndDestroyFromInsideCallbacks) {
  Timer stopper(loop, 10, 0);
  stopper.onTimer([&] {
    if (stopper.currentCount() == 2) stopper.stop();
  });
  Timer resetter(loop, 10, 5);
  int resetterTicks = 0;
  resetter.onTimer([&] {
    ++resetterTicks;
    // Resetting in the first of five ticks stops the timer and clears its count, so neither a
    // second tick nor completion follows.
    resetter.reset();
  });
  auto doomed = std::make_unique<Timer>(loop, 10, 0);
  int doomedTicks = 0;
  doomed->onTimer([&] {
    ++doomedTicks;
    doomed.reset();  // destroys the timer while its callback runs
  });
  auto doomedAtEnd = std::make_unique<Timer>(loop, 10, 2);
  // Completion may destroy the timer as well, so the timer must not touch its own members after
  // this callback returns.
  doomedAtEnd->onComplete([&] { doomedAtEnd.reset(); });
  doomedAtEnd->start();
  bool completed = false;
  resetter.onComplete([&] { completed = true; });
  stopper.start();
  resetter.start();
  doomed->start();
  stepFor(100);
  EXPECT_EQ(stopper.currentCount(), 2);
  EXPECT_FALSE(stopper.running());
  EXPECT_EQ(resetterTicks, 1);
  EXPECT_EQ(resetter.currentCount(), 0);
  EXPECT_FALSE(completed) << "a timer reset in its last tick does not complete";
  EXPECT_EQ(doomedTicks, 1);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(doomedAtEnd, nullptr);
}

TEST_F(TimerTest, StoppingInTheLastTickSkipsCompletion) {
  Timer timer(loop, 10, 2);
  bool completed = false;
  timer.onTimer([&] {
    // The limit is reached in this same tick, yet stop() wins over completion and leaves the count
    // at 2.
    if (timer.currentCount() == 2) timer.stop();
  });
  timer.onComplete([&] { completed = true; });
  timer.start();
  stepFor(50);
  EXPECT_FALSE(completed);
  EXPECT_EQ(timer.currentCount(), 2);
}

TEST_F(TimerTest, CallbackMayReplaceItself) {
  Timer timer(loop, 10, 0);
  std::vector<std::string> seen;
  // The captured string belongs to the running callback and is read after the replacement, so it
  // would dangle if onTimer destroyed the old function at once. The new callback takes over from
  // the next tick, at 20 ms.
  timer.onTimer([&, name = std::string(64, 'a')] {
    timer.onTimer([&] { seen.emplace_back("second"); });
    seen.push_back(name.substr(0, 1));  // the running function must still be alive here
  });
  timer.start();
  stepFor(20);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "second"}));
}

TEST_F(TimerTest, TimerStoppedByAnotherCallbackOfTheSameStepDoesNotFire) {
  Timer victim(loop, 10, 0);
  victim.onTimer([this] { log.emplace_back("victim"); });
  loop.callLater(10, [&] { victim.stop(); });  // same due time, scheduled first
  victim.start();
  stepFor(50);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimerTest, CatchUpIsBoundedAndRespectsRepeatCount) {
  Timer endless(loop, 10, 0);
  Timer three(loop, 10, 3);
  int threeCompletes = 0;
  three.onComplete([&] { ++threeCompletes; });
  endless.start();
  three.start();
  // One jump makes 6000 ticks of 10 ms overdue. A single step runs the endless timer only up to
  // the cap, while the other ends at its own limit of 3 and completes once.
  clock.advance(60'000);
  loop.step();
  EXPECT_EQ(endless.currentCount(), EventLoop::MAX_CATCH_UP);
  EXPECT_EQ(three.currentCount(), 3);
  EXPECT_EQ(threeCompletes, 1);
}

TEST_F(TimerTest, ThrowingTickStillCountsAndCompletes) {
  std::vector<std::string> errors;
  // Exceptions from callbacks arrive here as their message instead of leaving step().
  loop.setErrorHandler([&](const std::string& what) { errors.push_back(what); });
  Timer timer(loop, 10, 2);
  bool completed = false;
  timer.onTimer([] { throw std::runtime_error("tick failed"); });
  timer.onComplete([&] { completed = true; });
  timer.start();
  stepFor(20);
  EXPECT_EQ(timer.currentCount(), 2);
  EXPECT_TRUE(completed);
  EXPECT_EQ(errors, (std::vector<std::string>{"tick failed", "tick failed"}));
}

TEST_F(TimerTest, SetDelayRestartsTheInterval) {
  Timer timer(loop, 100, 0);
  timer.start();
  stepFor(90);
  timer.setDelay(20);
  // The new interval runs from the setDelay call at 90 ms, so the tick is due at 110; this stops
  // at 109, past the old due time.
  stepFor(19);
  EXPECT_EQ(timer.currentCount(), 0) << "the old due time (100) is gone";
  stepFor(1);
  EXPECT_EQ(timer.currentCount(), 1);
  EXPECT_EQ(timer.delay(), 20);
}

TEST_F(TimerTest, LoweringRepeatCountBelowTheCountStops) {
  Timer timer(loop, 10, 0);
  bool completed = false;
  timer.onComplete([&] { completed = true; });
  timer.start();
  stepFor(30);
  // Three ticks have already run, so a limit of 2 stops the timer at once, without completion.
  timer.setRepeatCount(2);
  EXPECT_FALSE(timer.running());
  EXPECT_FALSE(completed);
  EXPECT_EQ(timer.repeatCount(), 2);
}

TEST_F(TimerTest, DestroyedTimerLeavesNothingPending) {
  int ticks = 0;
  {
    Timer timer(loop, 10, 0);
    timer.onTimer([&] { ++ticks; });
    timer.start();
  }
  // Stepping starts after the timer is gone, so a wait left in the loop would show up as a tick.
  stepFor(50);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(loop.sleepTimeMs(), 16) << "only the frame remains";
}

}  // namespace
}  // namespace tessilon::platform::runtime
