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
    const json reply = postJson("/services/register_device.php", {{"action", "register"},
                                                                  {"os", "Linux"},
                                                                  {"version", "1.6.0"},
                                                                  {"account", account},
                                                                  {"player", player},
                                                                  {"device", device},
                                                                  {"locale", "en_US"},
                                                                  {"token", nullptr},
                                                                  {"ispro", 0}});
    ASSERT_EQ(reply["responseCode"], 0);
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
  EXPECT_EQ(first["sender"], _alice);
  EXPECT_EQ(first["senderid"], "p-alice");
  EXPECT_EQ(first["sendername"], "Alice");
  EXPECT_EQ(first["nummessages"], 2);
  // the client's badge is nummessages minus unread
  EXPECT_EQ(first["nummessages"].get<int>() - first["unread"].get<int>(), 2);

  const json messages = thread(_alice, _bob);
  ASSERT_EQ(messages["responseCode"], 0);
  ASSERT_EQ(messages["messages"].size(), 2u);
  const json& message = messages["messages"][0];
  EXPECT_EQ(message["sender"], _alice);
  EXPECT_EQ(message["receiver"], _bob);
  EXPECT_EQ(message["senderid"], "p-alice");
  EXPECT_EQ(message["type"], 21);
  EXPECT_EQ(message["text"], "Hi <Bob> & 'co'");
  EXPECT_EQ(message["timestamp"], WEDNESDAY_NOON_MS);
  EXPECT_TRUE(message["data"].is_null());
  EXPECT_EQ(message["readflag"], 0);
  EXPECT_EQ(messages["messages"][1]["text"], "still there?");

  EXPECT_EQ(_store->pushCount(_bob), 2);
  const json after = threadsOf(_bob)["threads"][0];
  EXPECT_EQ(after["nummessages"].get<int>() - after["unread"].get<int>(), 0);
  EXPECT_EQ(thread(_alice, _bob)["messages"][0]["readflag"], 1);

  // the sender sees the conversation too, with nothing unread
  const json sent = threadsOf(_alice)["threads"];
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["sender"], _bob);
  EXPECT_EQ(sent[0]["senderid"], "p-bob");
  EXPECT_EQ(sent[0]["nummessages"].get<int>() - sent[0]["unread"].get<int>(), 0);
}

TEST_F(MessageServiceTest, ARepliesBadgeCountsOnlyMessagesToTheReader) {
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "one");
  thread(_alice, _bob);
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
  EXPECT_EQ(thread(_alice, _bob)["messages"][0]["text"], text);
  EXPECT_EQ(threadsOf(_bob)["threads"][0]["sendername"], "Al'ice");
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
