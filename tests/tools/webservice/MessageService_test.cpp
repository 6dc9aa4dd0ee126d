/*
 * Plays the game client against the message service: the tests post requests to the register,
 * send, thread list and conversation endpoints and compare the replies with what the store holds.
 * A player has to be registered to an account, with proof from the game backend, before messages
 * addressed to that player reach the account. A sent chat then shows up as a message in a thread
 * and as a push, while match news is only a push. Reading changes state: a thread list hands out
 * waiting pushes, and opening a conversation marks its messages as read, so the order of the calls
 * in a test matters.
 */
#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using nlohmann::json;

// Gives each test two logged-in accounts, Alice and Bob, each bound to a player and a device,
// along with helpers that post one request each and return the parsed reply.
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
    // The null token registers the device without a push token. ASSERT leaves only this helper, so
    // a test goes on after a failure here.
    ASSERT_EQ(registerDevice("register", account, player, device, nullptr)["responseCode"], 0);
  }

  /// A registration with the proof the game backend gave `player`.
  json registerDevice(const std::string& action, const std::string& account, const std::string& player,
                      const std::string& device, const json& token) {
    // The proof always matches the player, so a refusal of this call has to do with the account or
    // the device.
    return registerWithProof(action, account, player, device, token, tokenFor(player, nameOf(player)));
  }

  // Takes the proof as JSON, so that a test can send null or a token made for someone else.
  json registerWithProof(const std::string& action, const std::string& account, const std::string& player,
                         const std::string& device, const json& token, const json& proof) {
    return postJson("/services/register_device.php", {{"action", action},
                                                      {"os", "Linux"},
                                                      {"version", "1.6.0"},
                                                      {"account", account},
                                                      {"player", player},
                                                      {"playerToken", proof},
                                                      {"device", device},
                                                      {"locale", "en_US"},
                                                      {"token", token},
                                                      {"ispro", 0}});
  }

  /// The nickname the test backend knows `player` by.
  static std::string nameOf(const std::string& player) {
    // A player not listed here is named by the id itself, so "p-dan" is called "p-dan".
    if (player == "p-alice") return "Alice";
    if (player == "p-bob") return "Bob";
    if (player == "p-carol") return "Carol";
    return player;
  }

  json sync(const std::string& account, const json& progress) {
    return postJson("/services/sync.php",
                    {{"uuid", "U"}, {"accountID", account}, {"timestamp", 1}, {"progress", progress}});
  }

  /// A message from `player`, proven to be named `name`.
  json send(const std::string& account, const std::string& player, const std::string& name,
            const std::string& type, const std::string& receiver, const json& payload) {
    // The claimed name and the proven name are the same here; sendWithProof is for tests in which
    // they differ.
    return sendWithProof(account, player, name, type, receiver, payload, tokenFor(player, name));
  }

  // Name and proof are separate arguments, so a message can claim one name while its token proves
  // another.
  json sendWithProof(const std::string& account, const std::string& player, const std::string& claimedName,
                     const std::string& type, const std::string& receiver, const json& payload,
                     const json& proof) {
    return postJson("/services/send_message.php", {{"player", player},
                                                   {"account", account},
                                                   {"playerName", claimedName},
                                                   {"playerToken", proof},
                                                   {"version", "1.6.0"},
                                                   {"type", type},
                                                   {"receiver", receiver},
                                                   {"payload", payload}});
  }

  /// Every push a client would get by retrieving until none is left, and
  /// the largest reply body on the way.
  json drainPushes(const std::string& account, std::size_t* largestReply = nullptr) {
    // Each request takes the next portion of pushes, so the loop ends at the first reply without
    // any. A reply that can't be read ends it too, because parse is told not to throw and then
    // gives no object. The limit of 1000 rounds stops a server that keeps repeating its pushes.
    json all = json::array();
    for (int round = 0; round < 1000; ++round) {
      const RawReply raw = postPlain("/services/threads.php", json({{"uuid", "U"},
                                                                    {"accountID", account},
                                                                    {"lastTimestamp", 0},
                                                                    {"locale", "en_US"},
                                                                    {"version", "2.00"}})
                                                                  .dump());
      // Measures the body as it was sent, not the decoded text, because the client's limit applies
      // to the former.
      if (largestReply) *largestReply = std::max(*largestReply, raw.body.size());
      const json reply = raw.plain ? json::parse(*raw.plain, nullptr, false) : json();
      if (!reply.is_object() || !reply.contains("pushes") || reply["pushes"].empty()) break;
      for (const json& push : reply["pushes"]) all.push_back(push);
    }
    return all;
  }

  json threadsOf(const std::string& account) {
    // Asks the same endpoint as drainPushes, so a call made just to look at the threads also uses
    // up the pushes waiting for the account.
    return postJson("/services/threads.php", {{"uuid", "U"},
                                              {"accountID", account},
                                              {"lastTimestamp", _clock.now.load()},
                                              {"locale", "en_US"},
                                              {"version", "2.00"}});
  }

  json thread(const std::string& sender, const std::string& receiver) {
    // Here receiver is the account that reads and sender is the other party, whichever of them
    // wrote the messages. The call marks what the reader got as read.
    return postJson("/services/thread.php",
                    {{"sender", sender}, {"receiver", receiver}, {"version", "2.00"}});
  }

  /// The other party of the reader's first thread, as the thread list names it.
  std::string firstPartyOf(const std::string& reader) {
    // Gives an empty string if there is no thread, which callers can check before using it as a
    // handle. As it fetches the thread list, it hands out pushes as well.
    const json threads = threadsOf(reader)["threads"];
    if (threads.empty() || !threads[0]["sender"].is_string()) return "";
    return threads[0]["sender"].get<std::string>();
  }

  std::string carolOrNew() {
    std::string carol = loginAccount("carol@example.com");
    registerPlayer(carol, "p-carol", "dev-c");
    return carol;
  }

  std::string _alice;
  std::string _bob;
};

TEST_F(MessageServiceTest, AChatMessageAppearsInTheReceiversThreadUntilRead) {
  ASSERT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", "Hi <Bob> & 'co'")["responseCode"], 0);
  // Moves the test clock on by a second, so the two messages differ in time.
  _clock.now += 1000;
  ASSERT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", "still there?")["responseCode"], 0);

  const json threads = threadsOf(_bob);
  ASSERT_EQ(threads["responseCode"], 0);
  ASSERT_EQ(threads["threads"].size(), 1u);
  const json& first = threads["threads"][0];
  EXPECT_EQ(first["receiver"], _bob);
  const std::string alice = first["sender"];
  // The list names the other party by a handle instead of the account id; the player id and the
  // name are given openly.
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
  // The reply shows the flag as it was before this call; opening the conversation sets it, and the
  // second opening further down returns 1.
  EXPECT_EQ(message["readflag"], 0);
  EXPECT_EQ(messages["messages"][0]["text"], "still there?");

  // Neither the thread list nor reading the conversation removes a push from the store, so one for
  // each chat is still there.
  EXPECT_EQ(_store->pushCount(_bob), 2);
  const json after = threadsOf(_bob)["threads"][0];
  EXPECT_EQ(after["nummessages"].get<int>() - after["unread"].get<int>(), 0);
  EXPECT_EQ(thread(alice, _bob)["messages"][0]["readflag"], 1);

  // the sender sees the conversation too, with nothing unread
  const json sent = threadsOf(_alice)["threads"];
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0]["sender"], _bob);
  EXPECT_EQ(sent[0]["senderid"], "p-bob");
  // Her own two messages are in the total, so they must be in the subtracted number too, or she
  // would get a badge for what she wrote.
  EXPECT_EQ(sent[0]["nummessages"].get<int>() - sent[0]["unread"].get<int>(), 0);
}

TEST_F(MessageServiceTest, AThreadListHandsOutEachKeptPushOnceWithItsText) {
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "hello");
  send(_alice, "p-alice", "Alice", "challenged", "p-bob", {{"challenger", "Alice"}, {"mode", 1}});
  send(_alice, "p-alice", "Alice", "game_my_turn", "p-alice", {{"gameId", "g"}});  // to herself: not Bob's

  const json first = threadsOf(_bob);
  // The pushes come in the order they were sent, the chat first, which the indexes below rely on.
  ASSERT_EQ(first["pushes"].size(), 2u);
  EXPECT_EQ(first["pushes"][0]["messagetype"], 21);
  EXPECT_EQ(first["pushes"][0]["text"], "hello");
  EXPECT_EQ(first["pushes"][0]["senderid"], "p-alice");
  EXPECT_FALSE(first["pushes"][0].contains("contentText")) << "a chat's text is its own";
  EXPECT_EQ(first["pushes"][1]["messagetype"], 10);
  // The server words this text itself from the challenger's name; the sender's payload had no such
  // member.
  EXPECT_EQ(first["pushes"][1]["contentText"], "Alice challenged you to a match.");
  EXPECT_EQ(first["pushes"][1]["mode"], 1);
  EXPECT_TRUE(threadsOf(_bob)["pushes"].empty()) << "handed out once";
  EXPECT_EQ(_store->pushCount(_bob), 2) << "and still kept";

  // a flood comes in portions
  for (int i = 0; i < 25; ++i) send(_alice, "p-alice", "Alice", "chat", "p-bob", "n" + std::to_string(i));
  // One reply carries at most 20 pushes. Of the 25 sent, n0 to n19 come first and n20 to n24 are
  // left for the next request, so rest[4] is n24.
  EXPECT_EQ(threadsOf(_bob)["pushes"].size(), 20u);
  const json rest = threadsOf(_bob)["pushes"];
  ASSERT_EQ(rest.size(), 5u);
  EXPECT_EQ(rest[4]["text"], "n24");
}

TEST_F(MessageServiceTest, ARepliesBadgeCountsOnlyMessagesToTheReader) {
  send(_alice, "p-alice", "Alice", "chat", "p-bob", "one");
  // Opening the conversation marks "one" as read, so nothing is open for Bob before he replies.
  thread(firstPartyOf(_bob), _bob);
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "two");
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "three");
  const json bobs = threadsOf(_bob)["threads"][0];
  EXPECT_EQ(bobs["nummessages"], 3);
  // All three messages count in the total, whoever wrote them. For Bob the subtracted number is 3:
  // the one he read and the two he sent.
  EXPECT_EQ(bobs["nummessages"].get<int>() - bobs["unread"].get<int>(), 0);
  const json alices = threadsOf(_alice)["threads"][0];
  // For Alice the same total of 3 is reduced by her own message only, so the badge shows Bob's
  // two.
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
  // Compared with an empty array, so null or an absent member would fail.
  EXPECT_EQ(threadsOf(_bob)["threads"], json::array());
}

TEST_F(MessageServiceTest, ThreadsWithoutAnAccountAreEmpty) {
  const json reply = threadsOf("");
  // Comparing the whole reply also checks that it has no pushes member, which a reply for a real
  // account may carry.
  EXPECT_EQ(reply, json({{"responseCode", 0}, {"threads", json::array()}}));
}

TEST_F(MessageServiceTest, MessageTextsWithSqlAreKeptLiterally) {
  // The text would end a quoted SQL string and start a statement of its own if it were pasted into
  // a query. It has to come back unchanged, and so does the apostrophe in the sender's name.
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
  // Adds a push that isn't a chat, so both kinds are searched for the account id below.
  send(_bob, "p-bob", "Bob", "game_my_turn", "p-alice", {{"gameId", "g1"}});
  const std::string bob = firstPartyOf(_alice);
  ASSERT_FALSE(bob.empty());
  // A braced list is evaluated from left to right: the thread list, then the conversation, then a
  // send that uses the handle as its receiver.
  const json replies[] = {threadsOf(_alice), thread(bob, _alice),
                          send(_alice, "p-alice", "Alice", "chat", bob, "again")};
  for (const json& reply : replies) {
    EXPECT_EQ(reply["responseCode"], 0) << reply.dump();
    // Searches the whole reply as text, so the id would be found in any member, however deeply
    // nested.
    EXPECT_EQ(reply.dump().find(_bob), std::string::npos) << reply.dump();
  }
  // Two pushes went to Alice, the chat and the turn notice. Her own messages went to Bob and don't
  // count here.
  const auto pushes = _store->pushPayloads(_alice);
  ASSERT_EQ(pushes.size(), 2u);
  for (const std::string& push : pushes) {
    EXPECT_EQ(push.find(_bob), std::string::npos) << push;
    // A push names its sender by the same handle as the thread list, so the client can match the
    // two.
    EXPECT_EQ(json::parse(push)["sender"], bob) << push;
  }
}

TEST_F(MessageServiceTest, AHandleIsNoAccountId) {
  send(_bob, "p-bob", "Bob", "chat", "p-alice", "hello Alice");
  const std::string bob = firstPartyOf(_alice);
  ASSERT_FALSE(bob.empty());
  // With position 0, rfind looks at the start only and returns 0 just when the text begins with
  // "id"; a handle must not.
  EXPECT_NE(bob.rfind("id", 0), 0u) << bob;
  // what the review did with Bob's account id, tried with the handle
  EXPECT_EQ(sync(bob, {{"tessilons", -5000}})["responseCode"], 4);
  EXPECT_EQ(threadsOf(bob)["responseCode"], 4);
  // The other party is a handle that Bob could really use, so the refusal can only be due to the
  // reader, where an account id is required.
  EXPECT_EQ(thread(firstPartyOf(_bob), bob)["responseCode"], 4);
  // The proof for p-alice is valid, here and in the send below, so code 4 is about the account and
  // not about the proof.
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
  // Carol wrote last, so her thread comes first. The restart further down finds the order
  // reversed, because Bob has replied to Alice by then.
  const std::string carolHandle = threads[0]["sender"];
  const std::string aliceHandle = threads[1]["sender"];
  EXPECT_NE(carolHandle, aliceHandle);

  // a reply addressed to the handle reaches the account behind it
  EXPECT_EQ(send(_bob, "p-bob", "Bob", "chat", aliceHandle, "hi Alice")["responseCode"], 0);
  // The push must be kept for Alice and not for Carol, which shows that the handle was resolved to
  // the right account and not merely accepted.
  EXPECT_EQ(_store->pushCount(_alice), 1);
  EXPECT_EQ(_store->pushCount(carol), 0);
  const json messages = thread(aliceHandle, _bob)["messages"];
  ASSERT_EQ(messages.size(), 2u);
  // newest first
  EXPECT_EQ(messages[1]["sender"], aliceHandle);
  // The reader sees the own account id on his side of a message and the handle on the other,
  // whichever direction the message went.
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
  // Equal handles after the restart mean they don't depend on anything kept only in memory, so a
  // client may hold on to one.
  EXPECT_EQ(handles, (std::vector<std::string>{aliceHandle, carolHandle}));
  // A name that is neither a known handle nor a known player is refused with code 4 and doesn't
  // give an empty conversation.
  EXPECT_EQ(thread("nobody", _bob)["responseCode"], 4);
}

TEST_F(MessageServiceTest, ABackendPlayerIsBoundOnlyWithProofOfOwningIt) {
  // Alice tries to take Dan's backend player before Dan ever registers, so that
  // messages to it reach her; the ids are public, Dan's proof is not
  const std::string dan = loginAccount("dan@example.com");
  struct Claim {
    const char* what;
    json proof;
  };
  // The self-signed claim has the right player and a lifetime of a minute, so only its secret is
  // wrong. The expired one has the right secret and ended one millisecond ago, and the damaged one
  // lacks its first character.
  const Claim claims[] = {
      {"no proof", nullptr},
      {"her own player's proof", tokenFor("p-alice", "Alice")},
      {"a proof she signed herself",
       IdentityToken::sign("guessed-secret", {"p-dan", "Dan", _clock.now.load() + 60000})},
      {"Dan's expired proof", IdentityToken::sign(IDENTITY_SECRET, {"p-dan", "Dan", _clock.now.load() - 1})},
      {"a damaged proof", tokenFor("p-dan", "Dan").substr(1)},
  };
  for (const Claim& claim : claims) {
    EXPECT_EQ(registerWithProof("register", _alice, "p-dan", "dev-a", nullptr, claim.proof)["responseCode"],
              7)
        << claim.what;
    // Sending asks for the same proof as registering; otherwise a player could be used as a sender
    // without ever being bound.
    EXPECT_EQ(sendWithProof(_alice, "p-dan", "Dan", "chat", "p-bob", "I am Dan", claim.proof)["responseCode"],
              7)
        << claim.what;
  }
  // The refusals must leave nothing behind: no binding for the player, which could block the owner
  // later, and no push for Bob.
  EXPECT_FALSE(_store->accountOfPlayer("p-dan"));
  EXPECT_EQ(_store->pushCount(_bob), 0);

  // Dan registers with his proof and gets what is sent to him
  EXPECT_EQ(registerDevice("register", dan, "p-dan", "dev-d", nullptr)["responseCode"], 0);
  EXPECT_EQ(send(carolOrNew(), "p-carol", "Carol", "chat", "p-dan", "to Dan")["responseCode"], 0);
  EXPECT_EQ(_store->pushCount(dan), 1);
  // Alice still has no push, so none of her attempts redirected Dan's messages to her.
  EXPECT_EQ(_store->pushCount(_alice), 0);
  EXPECT_EQ(_store->accountOfPlayer("p-dan"), dan);
}

TEST_F(MessageServiceTest, APlayerClaimedBeforeGoesToTheAccountThatProvesIt) {
  // a data file from before proofs: Alice's account holds Bob's player
  restart([&] {
    // A store of its own on the same data file writes the binding directly, past the service and
    // its demand for proof. It is local to the lambda, so it is closed again when the lambda
    // returns.
    WebServiceStore store(_dataFile);
    store.bindPlayer("p-bob", _alice, "Bob", _clock.now.load());
  });
  // Valid proof outweighs an existing binding: the player moves to Bob's account at once, without
  // Alice having to give it up.
  EXPECT_EQ(registerDevice("register", _bob, "p-bob", "dev-b2", nullptr)["responseCode"], 0);
  EXPECT_EQ(_store->accountOfPlayer("p-bob"), _bob);
  EXPECT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", "hi Bob")["responseCode"], 0);
  EXPECT_EQ(_store->pushCount(_bob), 1);
  EXPECT_EQ(_store->pushCount(_alice), 0);
}

TEST_F(MessageServiceTest, EverySenderFieldComesFromTheProvenPlayer) {
  // Alice, proven as herself, claims to be Bob in every field a message has
  struct Spoof {
    // nameMember is the payload member that names the sender, and playerMember the one with the
    // sender's player id, or null if the kind has none. The server has to overwrite both with what
    // the proof says.
    const char* type;
    json payload;
    const char* nameMember;
    const char* playerMember;
  };
  const Spoof spoofs[] = {
      {"challenged", {{"challenger", "Bob"}, {"mode", 1}}, "challenger", nullptr},
      {"challenge_canceled", {{"challenger", "Bob"}, {"mode", 1}}, "challenger", nullptr},
      {"challenge_declined", {{"challengee", "Bob"}, {"mode", 1}}, "challengee", nullptr},
      {"added_as_friend",
       {{"requesterId", "p-bob"}, {"requesterName", "Bob"}},
       "requesterName",
       "requesterId"},
      {"game_my_turn",
       {{"gameId", "g"}, {"playerName", "Bob"}, {"playerId", "p-bob"}},
       "playerName",
       "playerId"},
      {"game_won",
       {{"gameId", "g"}, {"playerId", "p-carol"}, {"enemyName", "Bob"}, {"rating", "+8"}, {"won", true}},
       "enemyName",
       nullptr},
      {"game_aborted", {{"gameId", "g"}, {"enemyName", "Bob"}, {"rating", "-8"}}, "enemyName", nullptr},
      {"game_timed_out_self",
       {{"gameId", "g"}, {"enemyName", "Bob"}, {"rating", "-8"}},
       "enemyName",
       nullptr},
  };
  const std::string carol = carolOrNew();
  for (const Spoof& spoof : spoofs) {
    // The request says "Bob" in playerName and in the payload, while the token proves Alice. The
    // server takes the message with code 0 and corrects it instead of refusing it.
    ASSERT_EQ(sendWithProof(_alice, "p-alice", "Bob", spoof.type, "p-carol", spoof.payload,
                            tokenFor("p-alice", "Alice"))["responseCode"],
              0)
        << spoof.type;
  }
  ASSERT_EQ(sendWithProof(_alice, "p-alice", "Bob", "chat", "p-carol", "hello",
                          tokenFor("p-alice", "Alice"))["responseCode"],
            0);
  const json pushes = drainPushes(carol);
  // One push per row and one for the chat at the end. They arrive in sending order, so pushes[i]
  // belongs to spoofs[i].
  ASSERT_EQ(pushes.size(), std::size(spoofs) + 1);
  for (std::size_t i = 0; i < pushes.size(); ++i) {
    const json& push = pushes[i];
    EXPECT_EQ(push["senderid"], "p-alice") << push.dump();
    EXPECT_EQ(push["sendername"], "Alice") << push.dump();
    // Also covers members that aren't checked by name, such as the text the server words for the
    // notification.
    EXPECT_EQ(push.dump().find("Bob"), std::string::npos) << push.dump();
    // The last push is the chat, which has no row in the table; going on would read past its end.
    if (i == std::size(spoofs)) continue;
    EXPECT_EQ(push[spoofs[i].nameMember], "Alice") << push.dump();
    if (spoofs[i].playerMember) {
      EXPECT_EQ(push[spoofs[i].playerMember], "p-alice") << push.dump();
    }
  }
  EXPECT_EQ(pushes[0]["contentText"], "Alice challenged you to a match.");
  // Index 5 is game_won, whose playerId names the receiver and not the sender. Overwriting it with
  // the proven player would be wrong, so its playerMember is null.
  EXPECT_EQ(pushes[5]["playerId"], "p-carol") << "the receiver's own id stays";
  EXPECT_EQ(threadsOf(carol)["threads"][0]["sendername"], "Alice");
}

TEST_F(MessageServiceTest, EachKindsPayloadIsBounded) {
  const std::string longest(20000, 'x');
  std::string longestWide;
  // Takes 40000 bytes for 20000 characters, so a limit counted in bytes would refuse a text that
  // the game can show.
  for (int i = 0; i < 20000; ++i) longestWide += "\u00e9";  // two bytes each, one character
  struct Case {
    const char* what;
    const char* type;
    json payload;
    int code;
  };
  // Code 3 is expected for a payload that is too long, of the wrong type, or has a member that is
  // unknown or nested. The two sides of a limit are tested one apart: 20000 and 20001 characters,
  // 256 and 257 in a game id.
  const Case cases[] = {
      {"a chat of the characters the game shows", "chat", longest, 0},
      {"... of two-byte characters", "chat", longestWide, 0},
      {"a chat one character longer", "chat", longest + "x", 3},
      {"a chat that is not text", "chat", {{"text", "hi"}}, 3},
      {"a challenge with a member of its own", "challenged", {{"challenger", "A"}, {"mode", 1}, {"x", 1}}, 3},
      {"a challenge with a nested member", "challenged", {{"challenger", "A"}, {"mode", {{"deep", 1}}}}, 3},
      {"a turn with a long game id", "game_my_turn", {{"gameId", std::string(257, 'g')}}, 3},
      {"a turn with a game id of the longest", "game_my_turn", {{"gameId", std::string(256, 'g')}}, 0},
  };
  int kept = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(send(_alice, "p-alice", "Alice", c.type, "p-bob", c.payload)["responseCode"], c.code) << c.what;
    if (c.code == 0) ++kept;
    // Compared after each case, so a refused payload that still left a push would show up right at
    // its own row.
    EXPECT_EQ(_store->pushCount(_bob), kept) << c.what;
  }
}

TEST_F(MessageServiceTest, AFloodingAccountRunsIntoItsQuotaAndNoOneElseLosesAnything) {
  // Set before the restart, so that the service comes up with the small quota of 262144 bytes.
  _messageLimits.accountQuotaBytes = 256 << 10;
  restart();
  const std::string carol = carolOrNew();
  const std::string big(20000, 'f');
  int accepted = 0;
  int code = 0;
  // Sends until the first refusal; the limit of 100 ends the loop if the quota never takes effect.
  while (code == 0 && accepted < 100) {
    code = send(_alice, "p-alice", "Alice", "chat", "p-bob", big)["responseCode"];
    if (code == 0) ++accepted;
  }
  EXPECT_EQ(code, 8);
  EXPECT_GT(accepted, 2);
  // By text alone, 13 messages of 20000 bytes would fit into 262144. Fewer than 10 means that each
  // message costs more than its text, as it does when the push with the same text is counted too.
  EXPECT_LT(accepted, 10);
  // the quota is Alice's alone: Carol's turn notice still reaches Bob, after all that Alice stored
  EXPECT_EQ(send(carol, "p-carol", "Carol", "game_my_turn", "p-bob", {{"gameId", "g1"}})["responseCode"], 0);
  EXPECT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", big)["responseCode"], 8) << "and stays";
  const json pushes = drainPushes(_bob);
  // The accepted chats and Carol's notice, with nothing for the refused sends: a message over the
  // quota is turned away and doesn't push out older ones.
  ASSERT_EQ(pushes.size(), static_cast<std::size_t>(accepted + 1));
  EXPECT_EQ(pushes.back()["messagetype"], 18);
  EXPECT_EQ(pushes.back()["sendername"], "Carol");
}

TEST_F(MessageServiceTest, AFloodedConversationAndItsPushesComeInRepliesTheClientCanRead) {
  // the game reads replies of 4 MiB at most; one conversation of 40 chats whose
  // characters all go out escaped (six bytes each) holds about 5 MiB
  _messageLimits.accountQuotaBytes = 64 << 20;
  restart();
  constexpr std::size_t CLIENT_CAP = 4 << 20;
  constexpr int FLOOD = 40;
  const std::string escaped(19990, '\x01');
  for (int i = 0; i < FLOOD; ++i) {
    // The number in front makes each text unique, so the order and completeness of the pages can
    // be checked below.
    ASSERT_EQ(send(_alice, "p-alice", "Alice", "chat", "p-bob", std::to_string(i) + escaped)["responseCode"],
              0);
  }
  // another player's real turn notice, behind the flood
  const std::string carol = carolOrNew();
  ASSERT_EQ(send(carol, "p-carol", "Carol", "game_my_turn", "p-bob", {{"gameId", "g1"}})["responseCode"], 0);

  std::size_t largest = 0;
  const json pushes = drainPushes(_bob, &largest);
  EXPECT_LT(largest, CLIENT_CAP);
  // Forty chats and the turn notice. A higher count would mean that a portion was repeated, a
  // lower one that a push was lost where a reply was cut.
  ASSERT_EQ(pushes.size(), static_cast<std::size_t>(FLOOD + 1)) << "each push handed out once, none lost";
  EXPECT_EQ(pushes.back()["messagetype"], 18);

  // the conversation in pages, the newest first, each page readable
  const std::string alice = firstPartyOf(_bob);
  std::vector<std::string> texts;
  json request = {{"sender", alice}, {"receiver", _bob}, {"version", "2.00"}};
  int pages = 0;
  // Follows the pages as a client would, with 100 as a bound in case the server never stops
  // offering more.
  for (; pages < 100; ++pages) {
    const RawReply raw = postPlain("/services/thread.php", request.dump());
    EXPECT_LT(raw.body.size(), CLIENT_CAP);
    const json page = raw.plain ? json::parse(*raw.plain, nullptr, false) : json();
    ASSERT_EQ(page.value("responseCode", -1), 0);
    for (const json& message : page["messages"]) texts.push_back(message["text"]);
    // The last page has no more member. The loop breaks before counting it, so pages is one less
    // than the number of replies, and the check below asks for at least three.
    if (!page.contains("more")) break;
    // The value goes back just as it came; the next page continues with the messages older than
    // that.
    request["before"] = page["more"];
  }
  EXPECT_GT(pages, 1);
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(FLOOD));
  // Newest first across all pages: texts[0] starts with 39 and texts[39] with 0. A message skipped
  // or repeated where two pages meet would shift the rest.
  for (int i = 0; i < FLOOD; ++i) EXPECT_EQ(texts[i], std::to_string(FLOOD - 1 - i) + escaped);
  // opening it read all of it
  const json row = threadsOf(_bob)["threads"][0];
  EXPECT_EQ(row["nummessages"].get<int>() - row["unread"].get<int>(), 0);
}

TEST_F(MessageServiceTest, ADeviceStaysWithItsAccountUntilItIsDeregistered) {
  // The device has been Bob's since SetUp. Registering it again from the same account is allowed
  // and gives it a push token.
  ASSERT_EQ(registerDevice("register", _bob, "p-bob", "dev-b", "bob-token")["responseCode"], 0);
  EXPECT_EQ(registerDevice("register", _alice, "p-alice", "dev-b", "alice-token")["responseCode"], 6);
  // Deregistering another account's device is answered with 0 but changes nothing, so the code
  // alone doesn't show that a device was released; the checks below look into the store.
  EXPECT_EQ(registerDevice("deregister", _alice, "p-alice", "dev-b", nullptr)["responseCode"], 0);
  auto device = _store->device("dev-b");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->accountId, _bob);
  // Bob's token shows that the refused registration didn't replace it with Alice's either.
  EXPECT_EQ(device->token, "bob-token");

  // Only the owner's request releases the device, and the registration that was refused with 6
  // before now goes through.
  ASSERT_EQ(registerDevice("deregister", _bob, "p-bob", "dev-b", nullptr)["responseCode"], 0);
  EXPECT_EQ(registerDevice("register", _alice, "p-alice", "dev-b", "alice-token")["responseCode"], 0);
  device = _store->device("dev-b");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->accountId, _alice);
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
