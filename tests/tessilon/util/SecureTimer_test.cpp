/*
 * Checks a clock that asks the backend for the time once and afterwards moves that answer on by
 * local elapsed time. The tests queue the backend's answers by hand and advance a manual clock, so
 * they decide when a request completes and how much time passes. The timer's state is static,
 * which is why the fixture installs the services before each test and resets them after it.
 */
#include "tessilon/util/SecureTimer.h"

#include <gtest/gtest.h>

#include <deque>

namespace tessilon {
namespace {

/// A backend clock whose answers the test gives, in the order asked.
class ScriptedServerTime : public IServerTime {
 public:
  void requestServerTime(ResultHandler onResult, ErrorHandler onError) override {
    pending.emplace_back(std::move(onResult), std::move(onError));
  }
  // Answers the oldest open request. The pair leaves the queue before its handler runs, so a
  // handler that asks again adds a new request without disturbing this one.
  void answer(std::int64_t epochMs) {
    auto p = std::move(pending.front());
    pending.pop_front();
    p.first(epochMs);
  }
  void fail(const std::string& message, int code) {
    auto p = std::move(pending.front());
    pending.pop_front();
    p.second(message, code);
  }
  std::deque<std::pair<ResultHandler, ErrorHandler>> pending;
};

class SecureTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { SecureTimer::setServices(server, clock); }
  // Without this, a date learned in one test would spare the next one its request.
  void TearDown() override { SecureTimer::reset(); }
  std::shared_ptr<ScriptedServerTime> server = std::make_shared<ScriptedServerTime>();
  // Starting at 500 rather than 0 shows that only the time since the answer is added.
  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>(500);
};

TEST_F(SecureTimerTest, AfterTheFirstAnswerMovesTheSameDateByLocalTime) {
  std::vector<SecureTimer::DatePtr> dates;
  std::vector<std::int64_t> times;
  auto keep = [&](const SecureTimer::DatePtr& d) {
    dates.push_back(d);
    // Copies the number at once, because the date object itself is changed by later calls.
    times.push_back(d->time);
  };
  SecureTimer::getTime(keep, {});
  ASSERT_EQ(server->pending.size(), 1u);
  EXPECT_TRUE(dates.empty());
  server->answer(1'000'000);
  clock->advance(2500);
  SecureTimer::getTime(keep, {});
  clock->advance(100);
  SecureTimer::getTime(keep, {});
  EXPECT_TRUE(server->pending.empty());
  // 1,000,000 from the backend, then 2500 ms and another 100 ms of local time, with no second
  // request.
  EXPECT_EQ(times, (std::vector<std::int64_t>{1'000'000, 1'002'500, 1'002'600}));
  EXPECT_EQ(dates[0], dates[1]);
  EXPECT_EQ(dates[1], dates[2]);
  EXPECT_EQ(dates[0]->time, 1'002'600);  // a kept object moves on
}

TEST_F(SecureTimerTest, OverlappingFirstCallsAskTwiceAndEachGetsItsOwnAnswer) {
  std::int64_t first = 0, second = 0;
  SecureTimer::getTime([&](const SecureTimer::DatePtr& d) { first = d->time; }, {});
  SecureTimer::getTime([&](const SecureTimer::DatePtr& d) { second = d->time; }, {});
  ASSERT_EQ(server->pending.size(), 2u);
  server->answer(100);
  server->answer(200);
  EXPECT_EQ(first, 100);
  EXPECT_EQ(second, 200);
  std::int64_t later = 0;
  SecureTimer::getTime([&](const SecureTimer::DatePtr& d) { later = d->time; }, {});
  // The answer that came last is the base from now on; the clock has not moved, so nothing is
  // added.
  EXPECT_EQ(later, 200);
}

TEST_F(SecureTimerTest, FailureReachesOnlyTheErrorHandlerAndTheNextCallAsksAgain) {
  std::string message;
  int code = 0;
  bool result = false;
  SecureTimer::getTime([&](const SecureTimer::DatePtr&) { result = true; },
                       [&](const std::string& m, int c) { message = m, code = c; });
  server->fail("offline", 503);
  EXPECT_FALSE(result);
  EXPECT_EQ(message, "offline");
  EXPECT_EQ(code, 503);
  SecureTimer::getTime({}, {});
  // The failed request left no date behind, so a new one is sent.
  EXPECT_EQ(server->pending.size(), 1u);
  server->fail("again", 1);  // no handlers: nothing happens
}

TEST(SecureTimerWithoutBackend, ReportsAnError) {
  // Leaves the timer without services; the error then comes within the call itself.
  SecureTimer::reset();
  int code = 0;
  SecureTimer::getTime({}, [&](const std::string&, int c) { code = c; });
  EXPECT_EQ(code, SecureTimer::NO_SERVICE);
}

}  // namespace
}  // namespace tessilon
