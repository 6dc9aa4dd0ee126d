// The stand-in's push channel: a logged-in client hears "wake" as soon as a message or
// push is stored for its account, and nothing else; whoever cannot name an account in
// the envelope is dropped.
#include "webservice/MessagePushServer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/WebSocketConnection.h"
#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using platform::net::WebSocketConnection;
using platform::net::WebSocketUrl;

/// One client connection and what it heard.
struct Listener {
  // The callbacks capture this, so a Listener must stay at the address it was built at. Tests that
  // keep several hold them through unique_ptr, which lets the vector grow without moving them.
  explicit Listener(int port)
      : connection(*WebSocketUrl::parse("ws://127.0.0.1:" + std::to_string(port) + "/"),
                   {[this] { opened = true; }, [this](const std::string& m) { heard.push_back(m); },
                    [this](const std::string&) { closed = true; }}) {}

  // Polls the connection until the condition holds and returns false once the time is up. The
  // condition is checked before the first poll, so one that already holds returns true at once.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      connection.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The condition never holds, so this polls for the whole time and drops the false that until
  // returns.
  void idle(std::chrono::milliseconds wait) {
    until([] { return false; }, wait);
  }
  int count(const std::string& message) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), message));
  }

  bool opened = false;
  bool closed = false;
  std::vector<std::string> heard;
  // Declared last on purpose: members are built in this order and destroyed in reverse, so the
  // flags and the list that the callbacks write to outlive the connection.
  WebSocketConnection connection;
};

class MessagePushServerTest : public WebServiceFixture {
 protected:
  void SetUp() override {
    WebServiceFixture::SetUp();
    _alice = loginAccount("alice@example.com");
    _bob = loginAccount("bob@example.com");
    WebSocketServerLimits limits;
    // A short hello time keeps the case of the silent client down to about a second.
    limits.helloSeconds = 1;
    _push = std::make_unique<MessagePushServer>(
        *_cipher, [this](const std::string& account) { return _service->hasAccount(account); }, limits);
    // Port 0 lets the system pick a free one, so parallel runs don't collide; start returns the
    // port it got.
    const auto port = _push->start("127.0.0.1", 0);
    ASSERT_TRUE(port);
    _pushPort = *port;
    _store->setMessageListener([this](const std::string& account) { _push->notify(account); });
  }
  void TearDown() override {
    // The order matters: the store's listener calls _push, so it is unhooked before the server
    // goes, and the server uses the cipher and the service of the base fixture, so it goes before
    // that is torn down.
    _store->setMessageListener({});
    _push.reset();
    WebServiceFixture::TearDown();
  }

  std::string hello(const std::string& account) const {
    return _cipher->encrypt(nlohmann::json{{"accountID", account}}.dump());
  }
  /// A listener whose hello for the account was taken.
  std::unique_ptr<Listener> ready(const std::string& account) {
    // Waiting for READY makes sure the server has linked the connection to the account; a message
    // stored earlier could be missed. The checks are EXPECT, as ASSERT can't be used in a function
    // that returns a value.
    auto listener = std::make_unique<Listener>(_pushPort);
    EXPECT_TRUE(listener->until([&] { return listener->opened; }));
    listener->connection.send(hello(account));
    EXPECT_TRUE(listener->until([&] { return listener->count(MessagePushServer::READY) == 1; }));
    return listener;
  }
  void storeChatTo(const std::string& receiver) {
    // Writes straight to the store, so the wake-up has to come from the store's listener and not
    // from a web request.
    MessageRow row;
    row.senderAccount = _alice;
    row.receiverAccount = receiver;
    row.type = 21;
    row.text = "hi";
    row.timestampMs = _clock.now;
    _store->insertMessage(row);
  }

  std::string _alice, _bob;
  std::unique_ptr<MessagePushServer> _push;
  int _pushPort = 0;
};

TEST_F(MessagePushServerTest, TheReceiverIsWokenForEachStoredMessageOrPushAndNobodyElse) {
  auto bob = ready(_bob);
  auto alice = ready(_alice);
  storeChatTo(_bob);
  ASSERT_TRUE(bob->until([&] { return bob->count(MessagePushServer::WAKE) == 1; }));
  _store->insertPush(_bob, "p-bob", R"({"messagetype":14})", _clock.now);
  ASSERT_TRUE(bob->until([&] { return bob->count(MessagePushServer::WAKE) == 2; }));
  // That nothing arrives can't be waited for, so Alice gets 200 ms of polling in which a wrong
  // wake-up would show.
  alice->idle(std::chrono::milliseconds(200));
  EXPECT_EQ(alice->count(MessagePushServer::WAKE), 0) << "only the receiver hears of it";
  for (const auto& m : bob->heard)
    EXPECT_EQ(m.find("hi"), std::string::npos) << "a wake-up carries no message";
}

TEST_F(MessagePushServerTest, WhoCannotNameAKnownAccountIsDropped) {
  struct Case {
    const char* what;
    std::function<std::vector<std::string>()> frames;
    bool silent = false;  ///< sends nothing at all
  };
  // The first row uses Bob's real account id, so the lack of encryption alone must get it refused;
  // the next ones are enciphered properly and fail on their content.
  const Case cases[] = {
      {"the account id in the clear",
       [&] { return std::vector<std::string>{R"({"accountID":")" + _bob + "\"}"}; }},
      {"enciphered, not JSON", [&] { return std::vector<std::string>{_cipher->encrypt("not json")}; }},
      {"an unknown account", [&] { return std::vector<std::string>{hello("id-nobody")}; }},
      {"no account member", [&] { return std::vector<std::string>{_cipher->encrypt(R"({"account":1})")}; }},
      {"a hello too long", [&] { return std::vector<std::string>{std::string(5000, 'A')}; }},
      {"nothing within the hello time", [] { return std::vector<std::string>{}; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Listener listener(_pushPort);
    ASSERT_TRUE(listener.until([&] { return listener.opened || listener.closed; }));
    for (const auto& frame : c.frames()) listener.connection.send(frame);
    // The silent client is closed only when the hello time of one second runs out, so it gets a
    // longer wait than the others.
    ASSERT_TRUE(listener.until([&] { return listener.closed; }, std::chrono::seconds(c.silent ? 5 : 3)));
    EXPECT_EQ(listener.count(MessagePushServer::READY), 0);
  }
}

TEST_F(MessagePushServerTest, OneHelloPerConnectionAndAFewConnectionsPerAccount) {
  auto chatty = ready(_bob);
  chatty->connection.send(hello(_bob));
  ASSERT_TRUE(chatty->until([&] { return chatty->closed; })) << "a second message drops the connection";

  std::vector<std::unique_ptr<Listener>> devices;
  // One connection more than allowed. Since ready returns only after READY, the hellos are taken
  // in index order and devices[0] is surely the oldest.
  for (std::size_t i = 0; i < MessagePushServer::MAX_PER_ACCOUNT + 1; ++i) devices.push_back(ready(_alice));
  ASSERT_TRUE(devices.front()->until([&] { return devices.front()->closed; })) << "the oldest goes";
  storeChatTo(_alice);
  // Starts at 1 because the first device has been dropped; the rest must each hear the one
  // wake-up.
  for (std::size_t i = 1; i < devices.size(); ++i)
    EXPECT_TRUE(devices[i]->until([&] { return devices[i]->count(MessagePushServer::WAKE) == 1; }));
}

TEST(WebSocketServerTest, OneAddressGetsOnlyItsShareOfConnections) {
  WebSocketServerLimits limits;
  limits.maxPerAddress = 2;
  WebSocketServer server({}, limits);
  const auto port = server.start("127.0.0.1", 0);
  ASSERT_TRUE(port);
  std::vector<std::unique_ptr<Listener>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<Listener>(*port));
    auto& client = *clients.back();
    // Each client settles before the next one connects, so it is certain which is the third.
    // Either flag ends the wait, because a refused client may never open.
    ASSERT_TRUE(client.until([&] { return client.opened || client.closed; }));
  }
  EXPECT_TRUE(clients[0]->opened && !clients[0]->closed);
  EXPECT_TRUE(clients[1]->opened && !clients[1]->closed);
  EXPECT_TRUE(clients[2]->closed) << "the third from the same address is refused";
  EXPECT_EQ(server.connections(), 2u);
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
