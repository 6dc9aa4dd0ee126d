/*
 * Drives the one MessagePolling instance with a manual clock and a hand-stepped event loop, and
 * counts the RETRIEVE_MESSAGES notifications that come out. The instance is shared by the tests,
 * so the fixture resets it before and after each of them. A test sets the loop, switches polling
 * on or off and lets ticksOver move time, so nothing really waits.
 */
#include "tessilon/model/messages/MessagePolling.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/support/FacadeFixture.h"
#include "tessilon/support/NotificationTrace.h"

namespace tessilon::test {
namespace {

class MessagePollingTest : public FacadeFixture {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    MessagePolling::resetForTests();
    trace = NotificationTrace::listen({"RETRIEVE_MESSAGES"});
  }
  void TearDown() override {
    MessagePolling::resetForTests();  // the timer must go before the loop
    FacadeFixture::TearDown();
  }
  /// Moves time on in one-second steps and counts the retrievals sent meanwhile.
  int ticksOver(std::int64_t ms) {
    const int before = trace->count("RETRIEVE_MESSAGES");
    // Only whole seconds are taken, so 1500 ms would move the clock by 2000. The loop runs after
    // each one, which gives a repeating timer its turn at every period instead of once after a big
    // jump.
    for (std::int64_t t = 0; t < ms; t += 1000) {
      clock.advance(1000);
      loop.step();
    }
    return trace->count("RETRIEVE_MESSAGES") - before;
  }

  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(MessagePollingTest, StartsIdleWithAMinuteAndSendsARetrievalEachPeriodWhileActive) {
  auto& polling = MessagePolling::instance();
  EXPECT_EQ(&polling, &MessagePolling::instance());
  EXPECT_FALSE(polling.isActive());
  EXPECT_EQ(polling.interval(), 60000);
  polling.setEventLoop(&loop);
  EXPECT_EQ(ticksOver(180000), 0);

  polling.activate();
  EXPECT_EQ(ticksOver(180000), 3);
  polling.activate();  // again: the cadence stays
  EXPECT_EQ(ticksOver(60000), 1);

  polling.setInterval(120000);
  EXPECT_TRUE(polling.isActive());
  // The new period holds for the running timer without another activate: 240000 / 120000 = 2.
  EXPECT_EQ(ticksOver(240000), 2);

  polling.deactivate();
  EXPECT_EQ(ticksOver(600000), 0);
  polling.setInterval(900000);  // changing the period does not start it
  EXPECT_EQ(ticksOver(900000), 0);
  polling.activate();
  EXPECT_EQ(ticksOver(900000), 1);
}

TEST_F(MessagePollingTest, AnActivationBeforeTheLoopIsSetStartsWithIt) {
  auto& polling = MessagePolling::instance();
  polling.setInterval(120000);
  polling.activate();
  EXPECT_TRUE(polling.isActive());
  polling.setEventLoop(&loop);
  EXPECT_EQ(ticksOver(240000), 2);
  // Taking the loop away ends the retrievals although deactivate was not called.
  polling.setEventLoop(nullptr);
  EXPECT_EQ(ticksOver(240000), 0);
}

}  // namespace
}  // namespace tessilon::test
