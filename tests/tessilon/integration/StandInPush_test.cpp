/*
 * Connects the game's push channel to a push server on a local port and checks when it triggers a
 * fetch. Storing a message calls the store's listener, which notifies the push server; the channel
 * then has the game send RETRIEVE_MESSAGES, which the trace counts. Everything advances through
 * run, which steps the event loop inside pump. The test covers the first connection, a message
 * that arrives while connected, and silence after the account is no longer followed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Settings.h"
#include "tessilon/integration/StandInFixture.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/support/NotificationTrace.h"
#include "webservice/MessagePushServer.h"

namespace tessilon::test {
namespace {

/// The game's message push channel against the stand-in's: a message stored for the
/// logged-in account makes the game fetch its threads at once, as a poll would.
class StandInPushTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    if (HasFatalFailure()) return;
    startServer();
    push = std::make_unique<tools::webservice::MessagePushServer>(
        standIn->cipher(),
        [this](const std::string& account) { return standIn->service().hasAccount(account); });
    // Port 0 lets the system pick a free port; the one it returns goes into the URL setting below.
    const auto port = push->start("127.0.0.1", 0);
    ASSERT_TRUE(port);
    standIn->store().setMessageListener([this](const std::string& account) { push->notify(account); });
    auto settings = platform::runtime::Settings::global();
    settings.set(MessagePushChannel::URL_SETTING, "ws://127.0.0.1:" + std::to_string(*port) + "/");
    platform::runtime::Settings::setGlobal(settings);
    loop.addPoller([this] { standIn->client().poll(); });
    MessagePushChannel::instance().setEventLoop(&loop);
    trace = NotificationTrace::listen({Notifications::RETRIEVE_MESSAGES});
  }
  void TearDown() override {
    MessagePushChannel::instance().follow("");
    MessagePushChannel::instance().setEventLoop(nullptr);
    // The listener uses push, so it is removed before push is destroyed.
    if (standIn) standIn->store().setMessageListener({});
    push.reset();
    StandInFixture::TearDown();
  }
  bool run(const std::function<bool()>& done) {
    return pump([&] {
      loop.step();
      return done();
    });
  }
  void storeChatFor(const std::string& account) {
    tools::webservice::MessageRow row;
    row.senderAccount = account;
    row.receiverAccount = account;
    row.type = 21;
    row.text = "hi";
    row.timestampMs = NOW;
    standIn->store().insertMessage(row);
  }

  platform::runtime::SystemClock clock;
  // The loop is built on the clock, so the clock must be declared first.
  platform::runtime::EventLoop loop{clock};
  std::unique_ptr<tools::webservice::MessagePushServer> push;
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(StandInPushTest, AStoredMessageMakesTheGameFetchItsThreadsAtOnce) {
  const auto account = createAccount("kim@example.com");
  ASSERT_FALSE(account.empty());
  logIn(account);
  auto& channel = MessagePushChannel::instance();
  channel.follow(account);
  ASSERT_TRUE(run([&] { return channel.isUp(); }));
  ASSERT_TRUE(run([&] { return trace->count(Notifications::RETRIEVE_MESSAGES) >= 1; }))
      << "what came while the channel was down is fetched once it is up";
  // Lets the first fetch finish, so that the next one counted comes from the new message.
  ASSERT_TRUE(run([&] { return !user->retrievingMessages; }));

  const int before = trace->count(Notifications::RETRIEVE_MESSAGES);
  storeChatFor(account);
  ASSERT_TRUE(run([&] { return trace->count(Notifications::RETRIEVE_MESSAGES) > before; }));

  channel.follow("");  // the logout
  EXPECT_FALSE(channel.isUp());
  // Waits until the server has seen the connection close before another message is stored.
  ASSERT_TRUE(run([&] { return push->connections() == 0; }));
  const int after = trace->count(Notifications::RETRIEVE_MESSAGES);
  storeChatFor(account);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // Silence cannot be awaited, so the loop simply runs for 500 ms and the count must not have
  // moved.
  run([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(trace->count(Notifications::RETRIEVE_MESSAGES), after) << "a logged-out game hears nothing";
}

}  // namespace
}  // namespace tessilon::test
