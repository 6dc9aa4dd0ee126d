/*
 * Drives the event loop by hand on a manual clock: a test advances the time, calls step() and
 * compares what ran and in which order. Within a step, posts run first, then due timers, pollers
 * and at most one frame, while work added by a callback waits for a later step. Times are whole
 * milliseconds, so the expected numbers can be worked out on paper. Tests that call run() also
 * install a sleeper that moves the clock, since time would otherwise stand still.
 */
#include "platform/runtime/EventLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"

namespace tessilon::platform::runtime {
namespace {

class EventLoopTest : public ::testing::Test {
 protected:
  // Moving the clock runs nothing by itself; the loop notices the new time in step(). One large
  // advance therefore looks to it like a stall, not like many small steps.
  void advanceAndStep(std::int64_t ms) {
    clock.advance(ms);
    loop.step();
  }

  // Declared before the loop, which is constructed from it and must be destroyed first.
  ManualClock clock;
  EventLoop loop{clock};
  std::vector<std::string> log;
};

TEST_F(EventLoopTest, TimersFireInDueOrderThenSchedulingOrder) {
  struct Call {
    std::int64_t delay;
    std::string name;
  };
  // Calls with the same due time keep their scheduling order, so "b" comes before "d" at 10.
  // "late" is due at 31: the step at 30 leaves it alone and one more millisecond fires it.
  const std::vector<Call> calls{{30, "a"}, {10, "b"}, {20, "c"}, {10, "d"}, {0, "e"}, {31, "late"}};
  for (const auto& call : calls)
    loop.callLater(call.delay, [this, name = call.name] { log.push_back(name); });
  advanceAndStep(30);
  EXPECT_EQ(log, (std::vector<std::string>{"e", "b", "d", "c", "a"}));
  advanceAndStep(1);
  EXPECT_EQ(log.back(), "late");
}

TEST_F(EventLoopTest, NothingFiresBeforeItsTime) {
  loop.callLater(10, [this] { log.emplace_back("x"); });
  advanceAndStep(9);
  EXPECT_TRUE(log.empty());
  advanceAndStep(1);
  EXPECT_EQ(log.size(), 1u);
  advanceAndStep(100);
  EXPECT_EQ(log.size(), 1u) << "a one-shot call fires once";
}

TEST_F(EventLoopTest, CancelledDuringTheSameStepDoesNotFire) {
  // Captured by reference because the first callback is scheduled before the other two ids exist;
  // it reads them when it fires.
  TimerId second = 0, repeating = 0;
  loop.callLater(10, [&] {
    log.emplace_back("first");
    loop.cancel(second);
    loop.cancel(repeating);
  });
  second = loop.callLater(10, [this] { log.emplace_back("second"); });
  repeating = loop.callEvery(5, [this] { log.emplace_back("repeating"); });
  advanceAndStep(10);
  // The repeating call is due at 5 and 10: it fires at 5, then "first" (due 10,
  // scheduled earlier) cancels it before its second call.
  EXPECT_EQ(log, (std::vector<std::string>{"repeating", "first"}));
  // Long enough for twenty more repeating calls, so an unchanged log shows that both cancellations
  // lasted.
  advanceAndStep(100);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(loop.isPending(second));
}

TEST_F(EventLoopTest, RepeatingCallCancellingItselfStops) {
  int calls = 0;
  TimerId id = 0;
  // The id is known only after callEvery returns, hence the capture by reference. The calls at 10
  // and 20 happen; the second cancels, and the remaining eight steps add nothing.
  id = loop.callEvery(10, [&] {
    if (++calls == 2) loop.cancel(id);
  });
  for (int i = 0; i < 10; ++i) advanceAndStep(10);
  EXPECT_EQ(calls, 2);
}

TEST_F(EventLoopTest, CallsMadeDuringAStepRunOnALaterStep) {
  // Even a delay of 0 does not let new work join the running step, so a callback that keeps
  // rescheduling itself cannot hold the step forever. In the second step "post from post" precedes
  // "nested post" because posts ran before timers in the first one and so queued theirs earlier.
  loop.callLater(0, [&] {
    log.emplace_back("timer");
    loop.callLater(0, [this] { log.emplace_back("nested timer"); });
    loop.post([this] { log.emplace_back("nested post"); });
  });
  loop.post([&] {
    log.emplace_back("post");
    loop.post([this] { log.emplace_back("post from post"); });
  });
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"post", "timer"}));
  loop.step();  // no time passes
  EXPECT_EQ(log,
            (std::vector<std::string>{"post", "timer", "post from post", "nested post", "nested timer"}));
}

TEST_F(EventLoopTest, StepRunsPostsTimersPollersThenFrame) {
  // Registered in the reverse of the expected order, so the log can only come out right by phase,
  // not by registration. At 17 both the timer and the first frame, due at 16, are ready.
  loop.addFrameListener([this](double) { log.emplace_back("frame"); });
  loop.addPoller([this] { log.emplace_back("poller"); });
  loop.callLater(17, [this] { log.emplace_back("timer"); });
  loop.post([this] { log.emplace_back("post"); });
  advanceAndStep(17);
  EXPECT_EQ(log, (std::vector<std::string>{"post", "timer", "poller", "frame"}));
}

TEST_F(EventLoopTest, RepeatingCallCatchesUpBoundedAfterAStall) {
  int calls = 0;
  loop.callEvery(10, [&] { ++calls; });
  // A thousand calls came due during this stall, but one step runs no more than MAX_CATCH_UP of
  // them.
  advanceAndStep(10'000);
  EXPECT_EQ(calls, EventLoop::MAX_CATCH_UP);
  loop.step();
  EXPECT_EQ(calls, EventLoop::MAX_CATCH_UP) << "the backlog is dropped, not spread over later steps";
  // The next call is due one interval after the stall, at 10,010: nothing happens at 10,009 and
  // one call follows a millisecond later.
  advanceAndStep(9);
  EXPECT_EQ(calls, EventLoop::MAX_CATCH_UP);
  advanceAndStep(1);
  EXPECT_EQ(calls, EventLoop::MAX_CATCH_UP + 1);
}

TEST_F(EventLoopTest, CatchUpInterleavesWithOtherTimersInDueOrder) {
  loop.callEvery(10, [this] { log.emplace_back("tick"); });
  loop.callLater(25, [this] { log.emplace_back("once"); });
  // The due times are 10, 20, 25 and 30. The repeating call goes back into the order after each
  // firing; running its three calls in a row would put "once" last.
  advanceAndStep(30);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "once", "tick"}));
}

TEST_F(EventLoopTest, ExceptionsAreReportedAndTheStepGoesOn) {
  std::vector<std::string> errors;
  loop.setErrorHandler([&](const std::string& what) { errors.push_back(what); });
  // The inner lambda holds its own copy of the text, as the parameter is gone by the time the
  // callback runs.
  const auto thrower = [](const std::string& what) { return [what] { throw std::runtime_error(what); }; };
  loop.post(thrower("post"));
  loop.callLater(17, thrower("timer"));
  loop.callLater(17, [this] { log.emplace_back("timer after"); });
  loop.addPoller(thrower("poller"));
  loop.addPoller([this] { log.emplace_back("poller after"); });
  loop.addFrameListener([](double) { throw std::runtime_error("frame"); });
  loop.addFrameListener([this](double) { log.emplace_back("frame after"); });
  // An int carries no what() text, so the handler is given "unknown exception". This listener runs
  // from setActive(), outside any step, and is guarded in the same way.
  loop.addActivationListener([](bool) { throw 42; });
  advanceAndStep(17);
  loop.setActive(false);
  EXPECT_EQ(errors, (std::vector<std::string>{"post", "timer", "poller", "frame", "unknown exception"}));
  EXPECT_EQ(log, (std::vector<std::string>{"timer after", "poller after", "frame after"}));
}

TEST_F(EventLoopTest, ThrowingErrorHandlerDoesNotEscape) {
  loop.setErrorHandler([](const std::string&) { throw std::runtime_error("handler"); });
  loop.post([] { throw std::runtime_error("boom"); });
  // An exception from the handler itself has nobody left to report to, so step() has to swallow
  // it.
  EXPECT_NO_THROW(loop.step());
}

TEST_F(EventLoopTest, FramesFollowTheRateAndNeverPileUp) {
  std::vector<double> dts;
  loop.addFrameListener([&](double dt) { dts.push_back(dt); });
  struct Case {
    std::int64_t advance;
    std::vector<double> expectNew;
  };
  // The due times follow multiples of 1000/60 ms cut to whole milliseconds: 16.67 gives 16 and
  // 33.33 gives 33, so rounding does not add up. The dt is the measured gap in seconds, 33 - 16 =
  // 17 ms or 0.017, and is capped at 0.25.
  const std::vector<Case> cases{
      {15, {}},        // at 15: first frame due at 16
      {1, {0.016}},    // at 16
      {16, {}},        // at 32: next due at 33
      {1, {0.017}},    // at 33
      {5000, {0.25}},  // a stall: one frame, dt capped
      {0, {}},         // no second frame for the same stall
      {15, {}},        // the cadence restarted at the stall: due 16 ms later
      {1, {0.016}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::size_t before = dts.size();
    advanceAndStep(cases[i].advance);
    // Looking only at what this step added pins a surplus or missing frame to its own case; the
    // size check must come before the indexing below.
    const std::vector<double> added(dts.begin() + static_cast<std::ptrdiff_t>(before), dts.end());
    ASSERT_EQ(added.size(), cases[i].expectNew.size()) << "case " << i;
    for (std::size_t k = 0; k < added.size(); ++k)
      EXPECT_NEAR(added[k], cases[i].expectNew[k], 1e-9) << "case " << i;
  }
}

TEST_F(EventLoopTest, SetActiveSwitchesFrameRateAndTellsListeners) {
  std::vector<bool> events;
  int frames = 0;
  loop.addActivationListener([&](bool active) { events.push_back(active); });
  loop.addFrameListener([&](double) { ++frames; });
  EXPECT_TRUE(loop.isActive());
  EXPECT_EQ(loop.frameRate(), 60);

  loop.setActive(false);
  loop.setActive(false);  // no change, no event
  EXPECT_EQ(loop.frameRate(), 1);
  EXPECT_EQ(events, (std::vector<bool>{false}));
  // 99 steps of 10 ms end at 990, just short of the one second interval; the next step reaches
  // 1000.
  for (int i = 0; i < 99; ++i) advanceAndStep(10);
  EXPECT_EQ(frames, 0) << "background frames are 1 s apart";
  advanceAndStep(10);
  EXPECT_EQ(frames, 1);

  loop.setActive(true);
  EXPECT_EQ(loop.frameRate(), 60);
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
  // Becoming active restarts the cadence at 60 fps, so the frame is due 16 ms later and does not
  // wait for the rest of a background second.
  advanceAndStep(17);
  EXPECT_EQ(frames, 2);
}

TEST_F(EventLoopTest, ListenersChangedDuringDispatchFollowTheSnapshotRules) {
  ListenerId second = 0;
  // A frame goes to the listeners registered when it began, minus those removed meanwhile:
  // "second" is dropped before its turn, and "added" would first be called on the next frame.
  loop.addFrameListener([&](double) {
    log.emplace_back("first");
    loop.removeFrameListener(second);
    loop.addFrameListener([this](double) { log.emplace_back("added"); });
  });
  second = loop.addFrameListener([this](double) { log.emplace_back("second"); });
  advanceAndStep(17);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(EventLoopTest, ListenerRemovingItselfIsSafe) {
  ListenerId self = 0;
  int calls = 0;
  // The captured string is read after the poller has removed itself. If removal destroyed the
  // function at once, that read would touch freed memory, so the loop has to keep it alive until
  // it returns.
  self = loop.addPoller([&, capture = std::string(100, 'x')] {
    ++calls;
    loop.removePoller(self);
    EXPECT_EQ(capture.size(), 100u) << "the running function stays alive";
  });
  loop.step();
  loop.step();
  EXPECT_EQ(calls, 1);
}

TEST_F(EventLoopTest, RunPollsEveryIterationAndSleepsAtMostOneFrame) {
  std::vector<std::int64_t> sleeps;
  int polls = 0;
  loop.setSleeper([&](std::int64_t ms) {
    sleeps.push_back(ms);
    // A sleep of 0 still costs a millisecond here; otherwise repeated zero sleeps would never
    // bring the clock to the quit at 3000.
    clock.advance(ms == 0 ? 1 : ms);
  });
  loop.addPoller([&] { ++polls; });
  loop.callLater(5, [] {});
  loop.setActive(false);  // 1 fps: pollers must still run at least every second
  loop.callLater(3000, [this] { loop.quit(); });
  loop.run();
  EXPECT_EQ(clock.nowMs(), 3000);
  ASSERT_FALSE(sleeps.empty());
  EXPECT_EQ(sleeps.front(), 5) << "wakes for the next timer";
  for (auto ms : sleeps) EXPECT_LE(ms, 1000);
  // One poll more than sleeps: quit() is called from a timer, the pollers of that same iteration
  // still run, and then the loop ends without sleeping.
  EXPECT_EQ(polls, static_cast<int>(sleeps.size()) + 1);
}

TEST_F(EventLoopTest, SleepTimeIsZeroWithPostedWork) {
  loop.post([] {});
  EXPECT_EQ(loop.sleepTimeMs(), 0);
  loop.step();
  // With the post done, the next thing due is the first frame at 16.
  EXPECT_EQ(loop.sleepTimeMs(), 16);
}

// Frames on demand: frames run only while wanted, pause otherwise, and the first wanted
// frame after a pause comes at once (but never within one interval of the last frame).
TEST_F(EventLoopTest, FramesOnDemandPauseAndResumeAtOnce) {
  bool wanted = true;
  std::vector<double> dts;
  loop.setFrameDemand([&] { return wanted; });
  loop.addFrameListener([&](double dt) { dts.push_back(dt); });
  struct Case {
    std::int64_t advance;
    bool wanted;
    std::vector<double> expectNew;
    std::int64_t expectSleep;  // after the step
  };
  // The dt of the frame that ends a long pause: one nominal interval, neither the 5020 ms that
  // really passed nor the 0.25 s cap.
  const double frame = 1.0 / 60;
  // In clock time the resume is at 16 + 17 + 5000 + 3 = 5036 and the next frame at 5052. After the
  // short pause frames are wanted again at 5054, too soon after that one, so the loop waits until
  // 5052 + 16 = 5068, which is 14 ms away.
  const std::vector<Case> cases{
      {16, true, {0.016}, 17},                    // at 16: the cadence as without a demand
      {17, false, {}, EventLoop::MAX_WAIT_MS},    // at 33: not wanted, nothing due: a long sleep
      {5000, false, {}, EventLoop::MAX_WAIT_MS},  // idle for seconds: still no frame
      {3, true, {frame}, 16},                     // wanted again: a frame at once, one interval's dt
      {10, true, {}, 6},                          // the cadence restarted at the resume
      {6, true, {0.016}, 17},                     // at 16 after the resume
      {1, false, {}, EventLoop::MAX_WAIT_MS},     // a short pause...
      {1, true, {}, 14},                          // ...wanted 2 ms after the last frame: wait
      {14, true, {0.016}, 16},                    // one interval after the last frame
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    wanted = cases[i].wanted;
    const std::size_t before = dts.size();
    const std::uint64_t run = loop.framesRun();
    advanceAndStep(cases[i].advance);
    const std::vector<double> added(dts.begin() + static_cast<std::ptrdiff_t>(before), dts.end());
    ASSERT_EQ(added.size(), cases[i].expectNew.size()) << "case " << i;
    // The counter has to agree with the listener calls, so a step whose frame was paused must not
    // count.
    EXPECT_EQ(loop.framesRun() - run, added.size()) << "case " << i;
    for (std::size_t k = 0; k < added.size(); ++k)
      EXPECT_NEAR(added[k], cases[i].expectNew[k], 1e-9) << "case " << i;
    EXPECT_EQ(loop.sleepTimeMs(), cases[i].expectSleep) << "case " << i;
  }
}

// While frames pause the loop sleeps until the next timer, a busy poller's wake-up time
// or the longest wait; it never spins.
TEST_F(EventLoopTest, PausedFramesSleepUntilTimersAndBusyPollers) {
  loop.setFrameDemand([] { return false; });
  int frames = 0;
  loop.addFrameListener([&](double) { ++frames; });
  bool busy = false;
  // The second function tells how soon the poller wants to run again: 10 ms while busy, -1 for no
  // wish. The earliest of hint, timer and MAX_WAIT_MS wins, so busy with a timer in 4 ms sleeps 4.
  loop.addPoller([] {}, [&] { return busy ? std::int64_t{10} : std::int64_t{-1}; });
  loop.addPoller([] {});  // no hint: runs whenever the loop wakes
  struct Case {
    bool busy;
    std::int64_t timerIn;  // -1: none
    std::int64_t expectSleep;
  };
  const std::vector<Case> cases{
      {false, -1, EventLoop::MAX_WAIT_MS},
      {false, 300, 300},
      {true, -1, 10},
      {true, 4, 4},
  };
  for (const Case& c : cases) {
    busy = c.busy;
    const TimerId timer = c.timerIn >= 0 ? loop.callLater(c.timerIn, [] {}) : 0;
    EXPECT_EQ(loop.sleepTimeMs(), c.expectSleep) << "busy " << c.busy << " timer " << c.timerIn;
    // Removes the timer before the next case is measured. Where none was made the id is 0, and
    // cancelling that must do nothing.
    loop.cancel(timer);
  }

  std::vector<std::int64_t> sleeps;
  loop.setSleeper([&](std::int64_t ms) {
    sleeps.push_back(ms);
    // No minimum of 1 ms here: if the loop ever asked for a zero sleep, time would stop and the
    // test would hang.
    clock.advance(ms);
  });
  busy = false;
  loop.callLater(2500, [this] { loop.quit(); });
  loop.run();
  // The quit timer at 2500 is reached by two longest waits and the remaining 500 ms.
  EXPECT_EQ(sleeps, (std::vector<std::int64_t>{1000, 1000, 500}));
  EXPECT_EQ(frames, 0);
}

TEST_F(EventLoopTest, ClockGoingBackDoesNotBreakFramesOrTimers) {
  std::vector<double> dts;
  loop.addFrameListener([&](double dt) { dts.push_back(dt); });
  advanceAndStep(100);
  loop.callLater(10, [this] { log.emplace_back("timer"); });
  clock.set(50);
  // Both switches are needed, because setting the state it already has changes nothing and would
  // not restart the cadence.
  loop.setActive(false);
  loop.setActive(true);  // restarts the frame cadence at 50, before the last frame
  clock.set(70);
  // At 70 the frame due at 66 runs; its gap to the last one, 70 - 100, is negative and reported as
  // 0. The timer keeps its due time of 110, so it stays silent until the clock gets there again.
  loop.step();
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(dts.size(), 2u);
  EXPECT_EQ(dts[1], 0.0) << "no negative frame time";
  clock.set(110);
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"timer"}));
}

TEST(ManualClockTest, AdvanceIgnoresNegativeAmounts) {
  ManualClock clock(100);
  // A negative amount is ignored; going back in time takes set(), as in the test above.
  clock.advance(-5);
  EXPECT_EQ(clock.nowMs(), 100);
  clock.advance(10);
  EXPECT_EQ(clock.nowMs(), 110);
}

}  // namespace
}  // namespace tessilon::platform::runtime
