/*
 * Checks how a tracker passes events, errors and timed events on to a backend, here one that keeps
 * them in memory. A timed event is sent only when it is stopped, with its duration taken from a
 * manual clock. An inactive tracker sends nothing, so the fixture switches it on first.
 */
#include "tessilon/util/tracker/BackendTracker.h"

#include <gtest/gtest.h>

#include "tessilon/util/tracker/MemoryBackendAnalytics.h"

namespace tessilon {
namespace {

using platform::mvc::BodyMap;

class BackendTrackerTest : public ::testing::Test {
 protected:
  std::shared_ptr<MemoryBackendAnalytics> backend = std::make_shared<MemoryBackendAnalytics>();
  std::shared_ptr<platform::runtime::ManualClock> clock = std::make_shared<platform::runtime::ManualClock>();
  // Declared after the backend and the clock, because members are initialised in order and this
  // one uses both.
  BackendTracker tracker{"tessilon", "00000000-0000-0000-0000-000000000000", backend, clock};
  void SetUp() override { tracker.setActive(true); }
};

TEST_F(BackendTrackerTest, EventsAndErrorsReachTheBackend) {
  tracker.logEvent("load_savegame");
  tracker.logEvent("create_game", std::make_shared<BodyMap>(BodyMap{{"type", "Solo"}, {"mode", "Classic"}}));
  tracker.logError("1009", "m", "t");
  tracker.logError("7", "only message");
  ASSERT_EQ(backend->events.size(), 2u);
  EXPECT_EQ(backend->events[0].name, "load_savegame");
  EXPECT_TRUE(backend->events[0].properties.empty());
  EXPECT_EQ(backend->events[1].properties.at("mode").asString(), "Classic");
  ASSERT_EQ(backend->errors.size(), 2u);
  EXPECT_EQ(backend->errors[0].errorId, "1009");
  // Message and trace are joined without a separator.
  EXPECT_EQ(backend->errors[0].text, "mt");
  EXPECT_EQ(backend->errors[1].text, "only message");
}

TEST_F(BackendTrackerTest, TimedEventLogsTheStopPropertiesWithTwoDecimalSeconds) {
  struct Case {
    std::int64_t elapsedMs;
    const char* duration;
  };
  // Seconds are rounded, not cut off: 61.999 becomes "62.00". 1005 ms gives "1.00" because the
  // nearest double to 1.005 lies just below it.
  const Case cases[] = {{12400, "12.40"}, {0, "0.00"}, {1005, "1.00"}, {61999, "62.00"}, {1, "0.00"}};
  for (const auto& c : cases) {
    backend->events.clear();
    // What is passed at the start does not reach the event; only the properties given at the stop
    // do.
    tracker.startTimedEvent("play_tutorial", std::make_shared<BodyMap>(BodyMap{{"ignored", 1}}));
    clock->advance(c.elapsedMs);
    auto properties = std::make_shared<BodyMap>(BodyMap{{"step", 3}});
    tracker.stopTimedEvent("play_tutorial", properties);
    ASSERT_EQ(backend->events.size(), 1u);
    EXPECT_EQ(backend->events[0].properties.at("step").asInt(), 3);
    // The given step plus the added duration.
    EXPECT_EQ(backend->events[0].properties.size(), 2u);
    EXPECT_EQ(backend->events[0].properties.at("eventDuration").asString(), c.duration);
    EXPECT_EQ(properties->at("eventDuration").asString(), c.duration);  // the caller's map is changed
    EXPECT_FALSE(backend->events[0].properties.count("ignored"));
  }
}

TEST_F(BackendTrackerTest, StopWithoutStartOrTwiceLogsNothing) {
  tracker.stopTimedEvent("never");
  tracker.startTimedEvent("display_popup_X");
  tracker.stopTimedEvent("display_popup_X");
  // The first stop has used up the start, so this one finds nothing to measure.
  tracker.stopTimedEvent("display_popup_X");
  ASSERT_EQ(backend->events.size(), 1u);
  EXPECT_EQ(backend->events[0].properties.at("eventDuration").asString(), "0.00");
}

TEST_F(BackendTrackerTest, RestartReplacesTheStartTime) {
  tracker.startTimedEvent("e");
  clock->advance(5000);
  // The first 5000 ms are forgotten; only the 1500 ms after this start count.
  tracker.startTimedEvent("e");
  clock->advance(1500);
  tracker.stopTimedEvent("e");
  EXPECT_EQ(backend->events.at(0).properties.at("eventDuration").asString(), "1.50");
}

TEST_F(BackendTrackerTest, InactiveTrackerForwardsNothingAndStartsNothing) {
  tracker.setActive(false);
  tracker.logEvent("x");
  tracker.logError("1", "m", "t");
  tracker.startTimedEvent("t");
  tracker.startSession();
  tracker.setActive(true);
  // The start was ignored while inactive, so switching on afterwards does not revive it and the
  // stop logs nothing.
  tracker.stopTimedEvent("t");
  EXPECT_TRUE(backend->events.empty());
  EXPECT_TRUE(backend->errors.empty());
  EXPECT_FALSE(tracker.sessionRunning());
  tracker.startSession();
  EXPECT_TRUE(tracker.sessionRunning());
}

}  // namespace
}  // namespace tessilon
