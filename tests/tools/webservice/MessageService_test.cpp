#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using nlohmann::json;

class MessageServiceTest : public WebServiceFixture {
 protected:
  void SetUp() override {
    WebServiceFixture::SetUp();
    _alice = loginAccount("alice@example.com");
    _bob = loginAccount("bob@example.com");
    registerPlayer(_alice, "p-alice", "dev-a");
    registerPlayer(_bob, "p-bob", "dev-b");
  }

  void registerPlayer(const std::string& account, const std::string& player, const std::string& device) {
    ASSERT_EQ(registerDevice("register", account, player, device, nullptr)["responseCode"], 0);
  }

  json registerDevice(const std::string& action, const std::string& account, const std::string& player,
                      const std::string& device, const json& token) {
    return postJson("/services/register_device.php", {{"action", action},
                                                      {"os", "Linux"},
                                                      {"version", "1.6.0"},
                                                      {"account", account},
                                                      {"player", player},
                                                      {"device", device},
                                                      {"locale", "en_US"},
                                                      {"token", token},
                                                      {"ispro", 0}});
  }

  json sync(const std::string& account, const json& progress) {
    return postJson("/services/sync.php",
                    {{"uuid", "U"}, {"accountID", account}, {"timestamp", 1}, {"progress", progress}});
  }

  json send(const std::string& account, const std::string& player, const std::string& name,
            const std::string& type, const std::string& receiver, const json& payload) {
    return postJson("/services/send_message.php", {{"player", player},
                                                   {"account", account},
                                                   {"playerName", name},
                                                   {"version", "1.6.0"},
                                                   {"type", type},
                                                   {"receiver", receiver},
                                                   {"payload", payload}});
  }

  json threadsOf(const std::string& account) {
    return postJson("/services/threads.php", {{"uuid", "U"},
                                              {"accountID", account},
                                              {"lastTimestamp", _clock.now.load()},
                                              {"locale", "en_US"},
                                              {"version", "2.00"}});
  }

  json thread(const std::string& sender, const std::string& receiver) {
    return postJson("/services/thread.php",
                    {{"sender", sender}, {"receiver", receiver}, {"version", "2.00"}});
  }

  /// The other party of the reader's first thread, as the thread list names it.
  std::string firstPartyOf(const std::string& reader) {
    const json threads = threadsOf(reader)["threads"];
    if (threads.empty() || !threads[0]["sender"].is_string()) return "";
    return threads[0]["sender"].get<std::string>();
  }

  std::string carolOrNew() {
    const std::string carol = loginAccount("carol@example.com");
    registerPlayer(carol, "p-carol", "dev-c");
    return carol;
  }

  std::string _alice;
  std::string _bob;
};

TEST_F(MessageServiceTest, AChatMessageAppearsInTheReceiversThreadUntilRead) {
  ASSERT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", "Hi <Bob> & 'co'")["responseCode"], 0);
  _clock.now += 1000;
  ASSERT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", "still there?")["responseCode"], 0);

  const json threads = threadsOf(_bob);
  ASSERT_EQ(threads["responseCode"], 0);
  ASSERT_EQ(threads["threads"].size(), 1u);
  const json& first = threads["threads"][0];
  EXPECT_EQ(first["receiver"], _bob);
  const std::string alice = first["sender"];
  EXPECT_NE(alice, _alice);
  EXPECT_EQ(first["senderid"], "p-alice");
  EXPECT_EQ(first["sendername"], "Alice");
  EXPECT_EQ(first["nummessages"], 2);
  // the client's badge is nummessages minus unread
  EXPECT_EQ(first["nummessages"].get<int>() - first["unread"].get<int>(), 2);

  const json messages = thread(alice, _bob);
  ASSERT_EQ(messages["responseCode"], 0);
  ASSERT_EQ(messages["messages"].size(), 2u);
  // newest first, as the conversation shows them from the top
  const json& message = messages["messages"][1];
  EXPECT_EQ(message["sender"], alice);
  EXPECT_EQ(message["receiver"], _bob);
  EXPECT_EQ(message["senderid"], "p-alice");
  EXPECT_EQ(message["type"], 21);
  EXPECT_EQ(message["text"], "Hi <Bob> & 'co'");
  EXPECT_EQ(message["timestamp"], "2026-12-23 12:00");
  EXPECT_TRUE(message["data"].is_null());
  EXPECT_EQ(message["readflag"], 0);
  EXPECT_EQ(messages["messages"][0]["text"], "still there?");

  EXPECT_EQ(_store->pushCount(_bob), 2);
  const json after = threadsOf(_bob)["threads"][0];
  EXPECT_EQ(after["nummessages"].get<int>() - after["unread"].get<int>(), 0);
  EXPECT_EQ(thread(alice, _bob)["messages"][0]["readflag"], 1);

  // the sender sees the conversation too, with nothing unread
  const json sent = threadsOf(_alice)["threads"];
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0]["sender"], _bob);
  EXPECT_EQ(sent[0]["senderid"], "p-bob");
  EXPECT_EQ(sent[0]["nummessages"].get<int>() - sent[0]["unread"].get<int>(), 0);
}

TEST_F(MessageServiceTest, AThreadListHandsOutEachKeptPushOnceWithItsText) {
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "hello");
  send(_alice, "p-alice", "Alice", "challenged", "p-bob", {{"challenger", "Alice"}, {"mode", 1}});
  send(_alice, "p-alice", "Alice", "game_my_turn", "p-alice", {{"gameId", "g"}});  // to herself: not Bob's

  const json first = threadsOf(_bob);
  ASSERT_EQ(first["pushes"].size(), 2u);
  EXPECT_EQ(first["pushes"][0]["messagetype"], 21);
  EXPECT_EQ(first["pushes"][0]["text"], "hello");
  EXPECT_EQ(first["pushes"][0]["senderid"], "p-alice");
  EXPECT_FALSE(first["pushes"][0].contains("contentText")) << "a chat's text is its own";
  EXPECT_EQ(first["pushes"][1]["messagetype"], 10);
  EXPECT_EQ(first["pushes"][1]["contentText"], "Alice challenged you to a match.");
  EXPECT_EQ(first["pushes"][1]["mode"], 1);
  EXPECT_TRUE(threadsOf(_bob)["pushes"].empty()) << "handed out once";
  EXPECT_EQ(_store->pushCount(_bob), 2) << "and still kept";

  // a flood comes in portions
  for (int i = 0; i < 25; ++i) send(_alice, "p-alice", "Alice", "chat", "p-bob", "n" + std::to_string(i));
  EXPECT_EQ(threadsOf(_bob)["pushes"].size(), 20u);
  const json rest = threadsOf(_bob)["pushes"];
  ASSERT_EQ(rest.size(), 5u);
  EXPECT_EQ(rest[4]["text"], "n24");
}

TEST_F(MessageServiceTest, ARepliesBadgeCountsOnlyMessagesToTheReader) {
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "one");
  thread(firstPartyOf(_bob), _bob);
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "two");
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "three");
  const json bobs = threadsOf(_bob)["threads"][0];
  EXPECT_EQ(bobs["nummessages"], 3);
  EXPECT_EQ(bobs["nummessages"].get<int>() - bobs["unread"].get<int>(), 0);
  const json alices = threadsOf(_alice)["threads"][0];
  EXPECT_EQ(alices["nummessages"].get<int>() - alices["unread"].get<int>(), 2);
  EXPECT_EQ(alices["sendername"], "Bob");
}

TEST_F(MessageServiceTest, MatchNewsGoOutOnlyAsPushes) {
  EXPECT_EQ(send(_alice, "p-alice", "Alice", "game_my_turn", "p-bob",
                 {{"gameId", "g1"}, {"playerName", "Alice"}, {"playerId", "p-alice"}})["responseCode"],
            0);
  EXPECT_EQ(send(_alice, "p-alice", "Alice", "challenged", "p-bob",
                 {{"challenger", "Alice"}, {"mode", 1}})["responseCode"],
            0);
  EXPECT_EQ(_store->pushCount(_bob), 2);
  EXPECT_EQ(threadsOf(_bob)["threads"], json::array());
}

TEST_F(MessageServiceTest, ThreadsWithoutAnAccountAreEmpty) {
  const json reply = threadsOf("");
  EXPECT_EQ(reply, json({{"responseCode", 0}, {"threads", json::array()}}));
}

TEST_F(MessageServiceTest, MessageTextsWithSqlAreKeptLiterally) {
  const std::string text = "'); DELETE FROM messages; --";
  send(_alice, "p-alice", "Al'ice", "chat", "p-bob", text);
  EXPECT_EQ(thread(firstPartyOf(_bob), _bob)["messages"][0]["text"], text);
  EXPECT_EQ(threadsOf(_bob)["threads"][0]["sendername"], "Al'ice");
}

// Bob is the victim; Alice, the attacker, chats with him to learn what the
// server hands out about him.
TEST_F(MessageServiceTest, NoReplyOrPushNamesAnotherPartysAccountId) {
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "hello Alice");
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "hello Bob");
  send(_bob, "p-bob", "Bob", "game_my_turn", "p-alice", {{"gameId", "g1"}});
  const std::string bob = firstPartyOf(_alice);
  ASSERT_FALSE(bob.empty());
  const json replies[] = {threadsOf(_alice), thread(bob, _alice),
                          send(_alice, "p-alice", "Alice", "chat", bob, "again")};
  for (const json& reply : replies) {
    EXPECT_EQ(reply["responseCode"], 0) << reply.dump();
    EXPECT_EQ(reply.dump().find(_bob), std::string::npos) << reply.dump();
  }
  const auto pushes = _store->pushPayloads(_alice);
  ASSERT_EQ(pushes.size(), 2u);
  for (const std::string& push : pushes) {
    EXPECT_EQ(push.find(_bob), std::string::npos) << push;
    EXPECT_EQ(json::parse(push)["sender"], bob) << push;
  }
}

TEST_F(MessageServiceTest, AHandleIsNoAccountId) {
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "hello Alice");
  const std::string bob = firstPartyOf(_alice);
  ASSERT_FALSE(bob.empty());
  EXPECT_NE(bob.rfind("id", 0), 0u) << bob;
  // what the review did with Bob's account id, tried with the handle
  EXPECT_EQ(sync(bob, {{"tessilons", -5000}})["responseCode"], 4);
  EXPECT_EQ(threadsOf(bob)["responseCode"], 4);
  EXPECT_EQ(thread(firstPartyOf(_bob), bob)["responseCode"], 4);
  EXPECT_EQ(registerDevice("register", bob, "p-alice", "dev-x", "tok")["responseCode"], 4);
  EXPECT_EQ(send(bob, "p-alice", "Alice", "chat", "p-alice", "as Bob")["responseCode"], 4);
  // Bob's message is still unread
  EXPECT_EQ(thread(firstPartyOf(_alice), _alice)["messages"][0]["readflag"], 0);
}

TEST_F(MessageServiceTest, AHandleNamesItsPartyWhereverTheClientSendsItBack) {
  const std::string carol = loginAccount("carol@example.com");
  registerPlayer(carol, "p-carol", "dev-c");
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "from Alice");
  send(carol, "p-carol", "Carol", "chat", "p-bob", "from Carol");
  const json threads = threadsOf(_bob)["threads"];
  ASSERT_EQ(threads.size(), 2u);
  const std::string carolHandle = threads[0]["sender"];
  const std::string aliceHandle = threads[1]["sender"];
  EXPECT_NE(carolHandle, aliceHandle);

  // a reply addressed to the handle reaches the account behind it
  EXPECT_EQ(send(_bob, "p-bob", "Bob", "chat", aliceHandle, "hi Alice")["responseCode"], 0);
  EXPECT_EQ(_store->pushCount(_alice), 1);
  EXPECT_EQ(_store->pushCount(carol), 0);
  const json messages = thread(aliceHandle, _bob)["messages"];
  ASSERT_EQ(messages.size(), 2u);
  // newest first
  EXPECT_EQ(messages[1]["sender"], aliceHandle);
  EXPECT_EQ(messages[1]["receiver"], _bob);
  EXPECT_EQ(messages[0]["sender"], _bob);
  EXPECT_EQ(messages[0]["receiver"], aliceHandle);
  // the backend player id names the same conversation
  const json again = thread("p-alice", _bob)["messages"];
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1]["sender"], aliceHandle);
  EXPECT_EQ(again[0]["text"], "hi Alice");

  // the same handles after a restart of the server
  restart();
  std::vector<std::string> handles;
  const json after = threadsOf(_bob);
  for (const json& row : after["threads"]) handles.push_back(row["sender"]);
  EXPECT_EQ(handles, (std::vector<std::string>{aliceHandle, carolHandle}));
  EXPECT_EQ(thread("nobody", _bob)["responseCode"], 4);
}

TEST_F(MessageServiceTest, ABackendPlayerStaysWithTheAccountThatRegisteredIt) {
  // Alice tries to take Bob's backend player, so that messages to it reach her
  EXPECT_EQ(registerDevice("register", _alice, "p-bob", "dev-a", nullptr)["responseCode"], 6);
  EXPECT_EQ(send(_alice, "p-bob", "Bob", "chat", "p-alice", "I am Bob")["responseCode"], 6);
  EXPECT_EQ(threadsOf(_alice)["threads"], json::array());

  EXPECT_EQ(send(carolOrNew(), "p-carol", "Carol", "chat", "p-bob", "to Bob")["responseCode"], 0);
  EXPECT_EQ(_store->pushCount(_bob), 1);
  EXPECT_EQ(_store->pushCount(_alice), 0);
  EXPECT_EQ(_store->accountOfPlayer("p-bob"), _bob);
}

TEST_F(MessageServiceTest, ADeviceStaysWithItsAccountUntilItIsDeregistered) {
  ASSERT_EQ(registerDevice("register", _bob, "p-bob", "dev-b", "bob-token")["responseCode"], 0);
  EXPECT_EQ(registerDevice("register", _alice, "p-alice", "dev-b", "alice-token")["responseCode"], 6);
  EXPECT_EQ(registerDevice("deregister", _alice, "p-alice", "dev-b", nullptr)["responseCode"], 0);
  auto device = _store->device("dev-b");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->accountId, _bob);
  EXPECT_EQ(device->token, "bob-token");

  ASSERT_EQ(registerDevice("deregister", _bob, "p-bob", "dev-b", nullptr)["responseCode"], 0);
  EXPECT_EQ(registerDevice("register", _alice, "p-alice", "dev-b", "alice-token")["responseCode"], 0);
  device = _store->device("dev-b");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->accountId, _alice);
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
