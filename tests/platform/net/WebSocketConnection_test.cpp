// The client WebSocket and the push channel on it, against a WebSocket server on
// 127.0.0.1 that each test starts: delivery, the bounds a hostile server meets, and
// coming back with backoff after the server went away.
#include "platform/net/WebSocketConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/PushChannel.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "webservice/WebSocketServer.h"

namespace tessilon::platform::net {
namespace {

using tools::webservice::WebSocketServer;
using tools::webservice::WebSocketServerLimits;

/// A server that remembers what came and lets the test answer.
struct Server {
  // The handlers capture this and run on the server's thread, so the object must stay where it was
  // built, and the mutex guards both lists.
  explicit Server(WebSocketServerLimits limits = roomy())
      : server(
            WebSocketServer::Handlers{[this](WebSocketServer::ConnectionId id, const std::string&) {
                                        std::lock_guard lock(mutex);
                                        opened.push_back(id);
                                      },
                                      [this](WebSocketServer::ConnectionId id, const std::string& message) {
                                        std::lock_guard lock(mutex);
                                        received.push_back(message);
                                        // Runs with the mutex held, so a test's handler must not
                                        // call last() or messages(); they lock the same mutex,
                                        // which is not recursive.
                                        if (onMessage) onMessage(id, message);
                                      },
                                      {}},
            limits) {}
  static WebSocketServerLimits roomy() {
    WebSocketServerLimits limits;
    // Set well above what the tests send, for example a burst of 30, so that the client's limits
    // are the ones that take effect.
    limits.maxQueuedPerConnection = 200;
    limits.maxMessagesPerMinute = 1000;
    return limits;
  }
  int start(int port = 0) {
    const auto bound = server.start("127.0.0.1", port);
    EXPECT_TRUE(bound);
    // The port actually bound, which matters when 0 was asked for; 0 comes back after a failed
    // start.
    return bound.value_or(0);
  }
  WebSocketServer::ConnectionId last() {
    std::lock_guard lock(mutex);
    // 0 stands for "nobody connected yet", and tests wait for another value before they send.
    return opened.empty() ? 0 : opened.back();
  }
  std::size_t messages() {
    std::lock_guard lock(mutex);
    return received.size();
  }

  std::mutex mutex;
  std::vector<WebSocketServer::ConnectionId> opened;
  std::vector<std::string> received;
  std::function<void(WebSocketServer::ConnectionId, const std::string&)>
      onMessage;  ///< on the server's thread
  // Declared last and so destroyed first, while the mutex, the lists and onMessage that its
  // handlers use still exist.
  WebSocketServer server;
};

// The result of parse() is used unchecked, so the port must be one it accepts, from 1 to 65535.
WebSocketUrl local(int port) { return *WebSocketUrl::parse("ws://127.0.0.1:" + std::to_string(port) + "/"); }

/// Polls until done() holds; false after the time ran out.
bool until(const std::function<void()>& poll, const std::function<bool()>& done,
           std::chrono::milliseconds wait = std::chrono::seconds(10)) {
  // Measures real time even when the loop under test runs on a manual clock, because the sockets
  // need real time too.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // The condition is tested before the first poll, so one that already holds returns true without
  // polling.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// What one connection told its owner.
struct Seen {
  int opens = 0;
  std::vector<std::string> messages;
  std::vector<std::string> closes;
  // The three callbacks capture this, so a Seen must outlive its connection and must not move. The
  // tests declare it first for that reason.
  WebSocketConnection::Events events() {
    return {[this] { ++opens; }, [this](const std::string& m) { messages.push_back(m); },
            [this](const std::string& reason) { closes.push_back(reason); }};
  }
};

TEST(WebSocketUrlTest, ReadsWsAndWssAddressesOnly) {
  struct Case {
    const char* text;
    bool ok;
    bool secure;
    const char* host;
    int port;
    const char* path;
  };
  // Missing parts get defaults: port 80 for ws, 443 for wss, and "/" as the path. The rows with a
  // space or a line break in the path are refused because such a path would break up the
  // handshake's request line and could add a header.
  const Case cases[] = {
      {"ws://127.0.0.1:1337/parse", true, false, "127.0.0.1", 1337, "/parse"},
      {"wss://example.org", true, true, "example.org", 443, "/"},
      {"ws://host", true, false, "host", 80, "/"},
      {"http://host/", false, false, "", 0, ""},
      {"ws://:80/", false, false, "", 0, ""},
      {"ws://host:0/", false, false, "", 0, ""},
      {"ws://host:99999/", false, false, "", 0, ""},
      {"ws://user@host/", false, false, "", 0, ""},
      {"ws://host/a b", false, false, "", 0, ""},
      {"ws://host/\r\nX: y", false, false, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = WebSocketUrl::parse(c.text);
    ASSERT_EQ(url.has_value(), c.ok);
    // A refused address leaves the optional empty, so there is nothing to look into.
    if (!c.ok) continue;
    EXPECT_EQ(url->secure, c.secure);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->path, c.path);
  }
}

TEST(WebSocketConnectionTest, MessagesGoBothWaysInOrderAndTheCloseComesOnce) {
  Server server;
  // Assigned before start(), since the server's thread reads it without any lock that the test
  // takes here.
  server.onMessage = [&server](WebSocketServer::ConnectionId id, const std::string& m) {
    server.server.send(id, "echo " + m);
  };
  const int port = server.start();
  Seen seen;
  // Atomic, so that the wake hook may run on a thread other than the test's.
  std::atomic<int> wakes{0};
  WebSocketConnection connection(local(port), seen.events(), {}, [&wakes] { ++wakes; });
  ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return seen.opens == 1; }));
  EXPECT_TRUE(connection.send("one"));
  EXPECT_TRUE(connection.send("two"));
  ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return seen.messages.size() == 2; }));
  EXPECT_EQ(seen.messages, (std::vector<std::string>{"echo one", "echo two"}));
  EXPECT_GT(wakes.load(), 0) << "the owner's loop is woken for news";
  connection.close();
  ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return !seen.closes.empty(); }));
  // Further polls would bring out a second close event if there were one.
  for (int i = 0; i < 50; ++i) connection.poll();
  EXPECT_EQ(seen.closes.size(), 1u);
  EXPECT_FALSE(connection.send("late")) << "a closed connection takes nothing";
}

TEST(WebSocketConnectionTest, AServerBreakingABoundLosesTheConnectionAndNothingReachesTheOwner) {
  struct Case {
    const char* what;
    std::size_t bytes;  ///< of each message
    int count;          ///< sent at once
    bool delivered;
    const char* reason;
  };
  // Against the limits set below, 1024 bytes is the last size that passes and 1025 the first that
  // fails. The burst of 30 small messages breaks only the rate of 20 per second.
  const Case cases[] = {
      {"a message of the largest size", 1024, 1, true, ""},
      {"a message one byte over", 1025, 1, false, "message too large"},
      {"a huge message", 1 << 20, 1, false, "message too large"},
      {"a burst over the rate", 10, 30, false, "too many messages"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Server server;
    const int port = server.start();
    WebSocketLimits limits;
    limits.maxMessageBytes = 1024;
    limits.maxMessagesPerSecond = 20;
    Seen seen;
    WebSocketConnection connection(local(port), seen.events(), limits);
    // The client's open event and the server's record of the connection come about separately.
    // Waiting for both makes sure that last() names a real connection to send to.
    ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return seen.opens == 1 && server.last() != 0; }));
    // Sent in a tight loop without polling in between, so that the whole burst falls within one
    // second.
    for (int i = 0; i < c.count; ++i) server.server.send(server.last(), std::string(c.bytes, 'x'));
    if (c.delivered) {
      ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return !seen.messages.empty(); }));
      EXPECT_EQ(seen.messages.front().size(), c.bytes);
      EXPECT_TRUE(seen.closes.empty());
    } else {
      ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return !seen.closes.empty(); }));
      EXPECT_EQ(seen.closes.front(), c.reason);
      for (const auto& m : seen.messages) EXPECT_LE(m.size(), 1024u);
      if (c.count > 1) {
        // Messages from before the limit was reached may still be delivered, so up to 20 of the 30
        // are accepted here.
        EXPECT_LE(seen.messages.size(), 20u);
      }
    }
  }
}

TEST(WebSocketConnectionTest, NoServerMeansOneCloseAndNoOpen) {
  int port = 0;
  {
    // Started and destroyed at once to get a port that was free a moment ago and has no listener
    // now.
    Server gone;
    port = gone.start();
  }
  Seen seen;
  WebSocketConnection connection(local(port), seen.events());
  ASSERT_TRUE(until([&] { connection.poll(); }, [&] { return !seen.closes.empty(); }));
  for (int i = 0; i < 50; ++i) connection.poll();
  EXPECT_EQ(seen.opens, 0);
  EXPECT_EQ(seen.closes.size(), 1u);
}

TEST(PushChannelTest, RetryDelaysDoubleToTheCapWithJitterInTheUpperHalf) {
  struct Case {
    int failures;
    double u;
    std::int64_t ms;
  };
  // The full step starts at 500 ms, doubles per failure and stops at 30000; the delay is half the
  // step plus u times the other half. One failure with u 0.5 gives 250 + 125 = 375. Seven failures
  // would make 32000, cut to 30000, so u 0 gives 15000. The row with 1000 failures shows that the
  // doubling must not overflow.
  const Case cases[] = {
      {1, 0.0, 250},  {1, 0.5, 375},   {2, 0.0, 500},   {3, 0.999, 1999},
      {6, 0.0, 8000}, {7, 0.0, 15000}, {7, 1.0, 30000}, {1000, 0.5, 22500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.failures << " failures, u " << c.u);
    EXPECT_EQ(PushChannel::retryDelayMs(c.failures, c.u), c.ms);
  }
}

TEST(PushChannelTest, ItComesBackAfterTheServerWentAwayAndSaysHelloAgain) {
  Server server;
  server.onMessage = [&server](WebSocketServer::ConnectionId id, const std::string& m) {
    if (m == "hello") server.server.send(id, "ready");
  };
  const int port = server.start();
  runtime::SystemClock clock;
  runtime::EventLoop loop(clock);
  // The protocol is built before the channel it has to call, so its callback reads this pointer
  // later. It must be set before the loop runs.
  PushChannel* self = nullptr;
  // The first function supplies the messages to send on each new connection, the second looks at
  // each message received. The channel counts as up only once the second has called markUp().
  PushChannel::Protocol protocol{[] { return std::vector<std::string>{"hello"}; },
                                 [&self](const std::string& m) {
                                   if (m == "ready") self->markUp();
                                   return m == "ready";
                                 }};
  PushChannel channel(loop, local(port), protocol);
  self = &channel;
  std::vector<bool> states;
  channel.setStateHandler([&states](bool up) { states.push_back(up); });
  channel.start();
  ASSERT_TRUE(until([&] { loop.step(); }, [&] { return channel.isUp(); }));

  server.server.stop();
  ASSERT_TRUE(until([&] { loop.step(); }, [&] { return !channel.isUp(); }));
  // Lets at least one retry against the stopped server fail, so that the delay checked next
  // belongs to repeated failures.
  until([&] { loop.step(); }, [&] { return channel.failedAttempts() >= 2; });
  // Jitter can take a delay down to half its step, so the lower bound is half of the minimum.
  EXPECT_GE(channel.lastRetryDelayMs(), PushChannel::RETRY_MIN_MS / 2);
  EXPECT_LE(channel.lastRetryDelayMs(), PushChannel::RETRY_MAX_MS);

  // The channel keeps the address it was built with, so it can only find the server again on the
  // same port.
  ASSERT_TRUE(server.server.start("127.0.0.1", port)) << "the same port again";
  // Waits longer than usual because a retry may already be scheduled: after five failures the
  // delay alone is 8 to 16 s.
  ASSERT_TRUE(until([&] { loop.step(); }, [&] { return channel.isUp(); }, std::chrono::seconds(20)));
  // Failed attempts in between must not be reported; only real changes between up and down are.
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(channel.failedAttempts(), 0) << "the delay starts over";
  std::lock_guard lock(server.mutex);
  // One hello per connection that was made; attempts that found no server sent none.
  EXPECT_EQ(std::count(server.received.begin(), server.received.end(), "hello"), 2);

  channel.stop();
  // Holds straight after stop(), with no further step of the loop.
  EXPECT_FALSE(channel.isUp());
}

TEST(PushChannelTest, APeerThatNeverConfirmsIsDroppedAndTriedAgain) {
  Server server;  // takes the hello, says nothing
  const int port = server.start();
  // Stands still until the test advances it, so the confirm and retry timers fire just when the
  // test wants. The network still runs in real time.
  runtime::ManualClock clock(0);
  runtime::EventLoop loop(clock);
  PushChannel channel(loop, local(port), {[] { return std::vector<std::string>{"hello"}; }, {}});
  channel.start();
  ASSERT_TRUE(until([&] { loop.step(); }, [&] { return server.messages() == 1; }));
  // Advanced only after the hello has arrived, so the connection is known to be open and lacks
  // nothing but the confirmation.
  clock.advance(PushChannel::CONFIRM_TIMEOUT_MS);
  ASSERT_TRUE(until([&] { loop.step(); }, [&] { return channel.failedAttempts() == 1; }));
  EXPECT_FALSE(channel.isUp());
  // After a single failure the delay is at most this long whatever the jitter, so one jump makes
  // the retry due.
  clock.advance(PushChannel::RETRY_MIN_MS);
  ASSERT_TRUE(until([&] { loop.step(); }, [&] { return server.messages() == 2; }))
      << "a new connection, a new hello";
}

}  // namespace
}  // namespace tessilon::platform::net
