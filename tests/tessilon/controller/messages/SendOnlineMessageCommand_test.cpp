/*
 * Sends the notifications that tell another player about challenges, turns, match ends and chats,
 * and checks the web request each one turns into. The backend proxy first supplies a proof of the
 * player's identity, so send() settles before the request is looked at; requests and replies are
 * enciphered, and lastRequest() and answer() handle that. Most kinds are done once posted, while a
 * chat waits for the reply and raises a success or failure notification with the body it was
 * given.
 */
#include "tessilon/controller/messages/SendOnlineMessageCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/net/FakeHttpClient.h"
#include "platform/runtime/Settings.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/support/FakeGameServer.h"
#include "tessilon/support/OnlineFixture.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon::test {
namespace {

using nlohmann::json;
using platform::mvc::Body;
using platform::mvc::BodyMap;

class SendOnlineMessageTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    http = std::make_shared<platform::net::FakeHttpClient>();
    WebServiceEnvelope::setHttpClient(http);
    // The settings, the version and the HTTP client are shared by the whole process. The old
    // settings and version are kept here and put back in TearDown, so that tests running later in
    // the same process don't see these values.
    savedSettings = platform::runtime::Settings::global();
    auto settings = savedSettings;
    settings.set(ServiceConstants::HOST_SETTING, "http://services.test:8080");
    platform::runtime::Settings::setGlobal(settings);
    savedVersion = Constants::system().version;
    Constants::system().version = "1.6.0";
    user()->account()->setUser("ann@example.org", "secret");
    user()->account()->accountID = "id42";
    // The proof is made from the player id, so a test can tell that the request carries the proof
    // for the right player.
    server->identitySigner = [](const std::string& player, const platform::backend::IBackend::Json&) {
      return "proof-of-" + player;
    };
    logInBoth();
    // Differs from the "-name" texts of the match records in game(), so a payload shows which of
    // the two a name was taken from.
    online()->player()->name = "ann";
    trace = NotificationTrace::listen(
        {OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS, OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE});
  }
  void TearDown() override {
    WebServiceEnvelope::setHttpClient(nullptr);
    platform::runtime::Settings::setGlobal(savedSettings);
    Constants::system().version = savedVersion;
    OnlineFixture::TearDown();
  }
  /// Sends and lets the backend answer (the proof of the player comes from it).
  void send(const char* name, Body body) {
    facade().sendNotification(name, std::move(body));
    settle();
  }
  /// The request of the last post, deciphered.
  json lastRequest() {
    // With nothing sent this gives a null value, so the checks on its members fail instead of
    // back() being called on an empty list.
    if (http->sent().empty()) return json();
    const auto& sent = http->sent().back().request;
    // Checked on each call, so every test that reads a request also covers its address and its
    // header.
    EXPECT_EQ(sent.url, "http://services.test:8080/services/send_message.php");
    EXPECT_EQ(sent.headers, (decltype(sent.headers){{"Content-Type", "text/xml"}}));
    auto plain = CryptUtil::decrypt(sent.body);
    // A body that can't be deciphered is treated as an empty object, and one that is not JSON
    // gives a discarded value without a throw.
    return json::parse(plain ? *plain : std::string("{}"), nullptr, false);
  }
  /// The record's stored form, as a save would send it.
  static json stored(const OnlineGameVO& record) {
    json out;
    record.writeFields(out);
    return out;
  }
  // Replies to the request at the front of the pending list, enciphered like the real exchange;
  // poll() delivers the reply. With several requests out, respond by index instead, as the test
  // with two chats does.
  void answer(const std::string& text) {
    ASSERT_FALSE(http->pending().empty());
    auto body = CryptUtil::encrypt(text);
    ASSERT_TRUE(body);
    http->respond(http->pending().front(), 200, *body);
    http->poll();
  }
  /// A running two-player match: `first` is the first player record.
  std::shared_ptr<OnlineGameVO> game(const std::string& first, const std::string& second, int toMove) {
    auto g = std::make_shared<OnlineGameVO>();
    // Both ratings are equal and the second player leads by 70 points to 40. An outcome worked out
    // from the points alone would therefore favour the second player.
    g->players = {BodyMap{{"id", first}, {"n", first + "-name"}, {"r", 1500}, {"p", 40}},
                  BodyMap{{"id", second}, {"n", second + "-name"}, {"r", 1500}, {"p", 70}}};
    g->playerIdx = toMove;
    return g;
  }

  std::shared_ptr<platform::net::FakeHttpClient> http;
  platform::runtime::Settings savedSettings;
  std::string savedVersion;
  std::shared_ptr<NotificationTrace> trace;
};

TEST(SendOnlineMessageRating, ZeroAndGainsCarryThePlusSign) {
  // Zero counts as a gain here and gets the plus sign; a negative number brings its own sign.
  const std::pair<int, const char*> cases[] = {{0, "+0"}, {16, "+16"}, {-16, "-16"}, {-1, "-1"}};
  for (const auto& [rating, text] : cases) EXPECT_EQ(SendOnlineMessageCommand::ratingText(rating), text);
}

TEST_F(SendOnlineMessageTest, EveryRequestNamesTheSenderAndTheVersion) {
  auto friendPlayer = std::make_shared<OnlinePlayerVO>();
  friendPlayer->id = "friend1";
  send(OnlineNotifications::SEND_ADDED_AS_FRIEND_MESSAGE, Body(friendPlayer));
  const json request = lastRequest();
  EXPECT_EQ(request["player"], myId());
  EXPECT_EQ(request["playerToken"], "proof-of-" + myId()) << "the backend's proof that the player is ours";
  EXPECT_EQ(request["account"], "id42");
  EXPECT_EQ(request["playerName"], "ann");
  EXPECT_EQ(request["version"], "1.6.0");
  EXPECT_EQ(request["type"], "added_as_friend");
  EXPECT_EQ(request["receiver"], "friend1");
  // The payload is compared as a whole, so an extra member would fail the test too.
  EXPECT_EQ(request["payload"], (json{{"requesterId", myId()}, {"requesterName", "ann"}}));
}

TEST_F(SendOnlineMessageTest, ChallengesGoToTheOtherSideByWhoCancels) {
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->challengerId = myId();
  challenge->challengerName = "ann";
  challenge->challengeeId = rivalId();
  challenge->challengeeName = "bob";
  challenge->gameMode = 2;

  send(OnlineNotifications::SEND_CHALLENGED_MESSAGE, Body(challenge));
  json request = lastRequest();
  EXPECT_EQ(request["type"], "challenged");
  EXPECT_EQ(request["receiver"], rivalId());
  EXPECT_EQ(request["payload"], (json{{"challenger", "ann"}, {"mode", 2}}));

  // The same notification serves both sides. Here my id is the challenger's, so the type is a
  // withdrawal and the receiver is the challengee.
  send(OnlineNotifications::SEND_CHALLENGE_CANCELED_MESSAGE, Body(challenge));
  request = lastRequest();
  EXPECT_EQ(request["type"], "challenge_canceled") << "the challenger withdraws";
  EXPECT_EQ(request["receiver"], rivalId());
  EXPECT_EQ(request["payload"], (json{{"challenger", "ann"}, {"mode", 2}}));

  // the same challenge seen from the challengee's side
  challenge->challengerId = rivalId();
  challenge->challengerName = "bob";
  challenge->challengeeId = myId();
  challenge->challengeeName = "ann";
  // Now my id is the challengee's: the type changes to declined, the message goes to the
  // challenger, and the payload names the challengee in place of the challenger.
  send(OnlineNotifications::SEND_CHALLENGE_CANCELED_MESSAGE, Body(challenge));
  request = lastRequest();
  EXPECT_EQ(request["type"], "challenge_declined");
  EXPECT_EQ(request["receiver"], rivalId());
  EXPECT_EQ(request["payload"], (json{{"challengee", "ann"}, {"mode", 2}}));
}

TEST_F(SendOnlineMessageTest, ARandomChallengeTellsNoOne) {
  auto challenge = std::make_shared<OnlineChallengeVO>();
  // No challengee is set, so there is nobody to address. The check below covers everything since
  // SetUp, so the login must not post anything either.
  challenge->challengerId = myId();
  send(OnlineNotifications::SEND_CHALLENGED_MESSAGE, Body(challenge));
  EXPECT_TRUE(http->sent().empty());
}

TEST_F(SendOnlineMessageTest, TheTurnGoesToThePlayerNowToMove) {
  for (int toMove : {0, 1}) {
    // The rival sits in the seat that is to move, first 0 and then 1, so the receiver has to come
    // from playerIdx and not from a fixed seat. The payload describes the other player, me, with
    // the name from the match record and not "ann".
    auto g = toMove == 0 ? game(rivalId(), myId(), 0) : game(myId(), rivalId(), 1);
    send(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE, Body(g));
    const json request = lastRequest();
    EXPECT_EQ(request["type"], "game_my_turn");
    EXPECT_EQ(request["receiver"], rivalId()) << toMove;
    EXPECT_EQ(request["payload"],
              (json{{"gameId", g->id}, {"playerName", myId() + "-name"}, {"playerId", myId()}}));
  }
}

TEST_F(SendOnlineMessageTest, AnEndedMatchSendsTheWholeBody) {
  for (bool won : {true, false}) {
    send(OnlineNotifications::SEND_GAME_ENDED_MESSAGE, BodyMap{{"gameId", "g1"},
                                                               {"playerId", rivalId()},
                                                               {"enemyName", "ann"},
                                                               {"rating", "+12"},
                                                               {"won", won}});
    const json request = lastRequest();
    // The body's "won" picks the type and its "playerId" the receiver; both still stay in the
    // payload, which is the body unchanged.
    EXPECT_EQ(request["type"], won ? "game_won" : "game_lost");
    EXPECT_EQ(request["receiver"], rivalId());
    EXPECT_EQ(request["payload"], (json{{"gameId", "g1"},
                                        {"playerId", rivalId()},
                                        {"enemyName", "ann"},
                                        {"rating", "+12"},
                                        {"won", won}}));
  }
}

TEST_F(SendOnlineMessageTest, AnAbortCountsAsTheAbortersLoss) {
  // equal ratings: the loser gives 16, also when the aborter (second) is ahead on points
  for (bool meFirst : {true, false}) {
    // Seat 0 is to move in both rounds, which is me in the first and the rival in the second. The
    // aborter is thus the local player, whoever's turn it is.
    auto g = meFirst ? game(myId(), rivalId(), 0) : game(rivalId(), myId(), 0);
    const json shared = stored(*g);
    send(OnlineNotifications::SEND_GAME_ABORTED_MESSAGE, Body(g));
    const json request = lastRequest();
    EXPECT_EQ(request["type"], "game_aborted");
    EXPECT_EQ(request["receiver"], rivalId()) << meFirst;
    EXPECT_EQ(request["payload"], (json{{"gameId", g->id}, {"enemyName", "ann"}, {"rating", "+16"}}))
        << "the negative of the own change as the loser";
    EXPECT_EQ(stored(*g), shared) << "the outcome is worked out aside, the shared record keeps its points";
  }
}

TEST_F(SendOnlineMessageTest, ATimeOutTellsTheOtherWhoRanOut) {
  struct Case {
    bool isMyGame;
    const char* type;
    const char* rating;
  };
  const Case cases[] = {{true, "game_timed_out_enemy", "+16"}, {false, "game_timed_out_self", "-16"}};
  for (const auto& c : cases) {
    // A fresh match for each round, with the rival in seat 0 to move both times; the type must
    // follow isMyGame and not the seat.
    auto g = game(rivalId(), myId(), 0);
    const json shared = stored(*g);
    send(OnlineNotifications::SEND_GAME_TIMED_OUT_MESSAGE,
         BodyMap{{"game", Body(g)}, {"isMyGame", c.isMyGame}});
    EXPECT_EQ(stored(*g), shared);
    const json request = lastRequest();
    EXPECT_EQ(request["type"], c.type);
    EXPECT_EQ(request["receiver"], rivalId());
    EXPECT_EQ(request["payload"],
              (json{{"gameId", g->id}, {"enemyName", myId() + "-name"}, {"rating", c.rating}}));
  }
}

TEST_F(SendOnlineMessageTest, ATimeOutTellsTheReceiverTheChangeTheServerBookedForThemAtUnequalRatings) {
  // I am rated 1600, they 1400: a time-out of mine gives them +24, one of theirs costs them 8
  struct Case {
    bool mine;
    const char* type;
    const char* rating;
    int myRanking;
  };
  const Case cases[] = {{true, "game_timed_out_enemy", "+24", 1600 - 24},
                        {false, "game_timed_out_self", "-8", 1600 + 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Set again in each round, because the round before has booked its change: after the first one
    // my ranking stands at 1576.
    server->records[platform::backend::PlayerEntity::KIND][myId()].fields["ranking"] = 1600;
    server->records[platform::backend::PlayerEntity::KIND][rivalId()].fields["ranking"] = 1400;
    // The seat to move decides who runs out of time: 1 is mine, 0 the rival's. The id passed to
    // storeAsServer below has to name the same player.
    auto g = game(rivalId(), myId(), c.mine ? 1 : 0);
    g->players[0]["r"] = 1400;
    g->players[1]["r"] = 1600;
    g->player1Id = rivalId();
    g->player2Id = myId();
    storeAsServer(*server, *g, c.mine ? myId() : rivalId());
    // Moves the server's clock on by the full time allowed for a move, so the stored match is
    // overdue when the notification below is handled.
    server->nowMs += Constants::TIME_PER_ONLINE_MOVE;
    send(OnlineNotifications::HANDLE_TIMED_OUT_GAME, Body(g));
    settle();
    const json request = lastRequest();
    EXPECT_EQ(request["type"], c.type);
    EXPECT_EQ(request["receiver"], rivalId());
    EXPECT_EQ(request["payload"]["rating"], c.rating)
        << "the receiver's own booked change, not the sender's formula";
    EXPECT_EQ(server->records[platform::backend::PlayerEntity::KIND][myId()].fields["ranking"], c.myRanking);
    // The local player object has to follow the server's booking; the server record checked above
    // is a separate copy.
    EXPECT_EQ(online()->player()->ranking, c.myRanking) << "the game shows what the server booked";
  }
}

TEST_F(SendOnlineMessageTest, AChatHearsBackWithTheBodyItSent) {
  struct Case {
    const char* reply;  ///< nullptr: a transport failure
    const char* outcome;
  };
  // Success needs the number 0 as the response code. Another number, text that is not JSON, the
  // string "0" and a lost connection all count as failure.
  const Case cases[] = {
      {R"({"responseCode":0})", OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS},
      {R"({"responseCode":3})", OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE},
      {"not json", OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE},
      {R"({"responseCode":"0"})", OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE},
      {nullptr, OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE},
  };
  for (const auto& c : cases) {
    trace->clear();
    const Body chat(BodyMap{{"receiver", rivalId()}, {"message", "hello there"}});
    send(OnlineNotifications::SEND_CHAT_MESSAGE, chat);
    const json request = lastRequest();
    EXPECT_EQ(request["type"], "chat");
    EXPECT_EQ(request["receiver"], rivalId());
    EXPECT_EQ(request["payload"], "hello there");
    EXPECT_TRUE(trace->entries.empty()) << "nothing before the reply";
    if (c.reply) {
      answer(c.reply);
    } else {
      // The request never gets a reply here; the failure of the connection alone has to raise the
      // notification.
      http->fail(http->pending().front(), platform::net::TransportErrorKind::ConnectionFailed);
      http->poll();
    }
    ASSERT_EQ(trace->names(), std::vector<std::string>{c.outcome}) << (c.reply ? c.reply : "transport");
    EXPECT_EQ(trace->entries[0].body.map(), chat.map()) << "the very body that was sent";
  }
}

TEST_F(SendOnlineMessageTest, TwoChatsOutAtOnceEachHearTheirOwnReply) {
  const Body first(BodyMap{{"receiver", rivalId()}, {"message", "one"}});
  const Body second(BodyMap{{"receiver", rivalId()}, {"message", "two"}});
  send(OnlineNotifications::SEND_CHAT_MESSAGE, first);
  send(OnlineNotifications::SEND_CHAT_MESSAGE, second);
  ASSERT_EQ(http->pending().size(), 2u);
  auto refused = CryptUtil::encrypt(R"({"responseCode":5})");
  auto accepted = CryptUtil::encrypt(R"({"responseCode":0})");
  // The replies are given in reverse: the second chat is refused first, then the first one
  // accepted. Matching replies to chats by arrival would swap the two outcomes.
  http->respond(http->pending()[1], 200, *refused);
  http->respond(http->pending()[0], 200, *accepted);
  http->poll();
  ASSERT_EQ(trace->entries.size(), 2u);
  for (const auto& entry : trace->entries) {
    // The order of the two notifications is left open, so each is recognised by its body: "one"
    // must have succeeded and "two" failed.
    const bool isFirst = entry.body.map() == first.map();
    EXPECT_EQ(entry.name, isFirst ? OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS
                                  : OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE);
  }
}

TEST_F(SendOnlineMessageTest, RepliesToOtherKindsAreIgnored) {
  send(OnlineNotifications::SEND_GAME_ENDED_MESSAGE, BodyMap{{"playerId", rivalId()}, {"won", true}});
  // The code 7 would be a failure for a chat. For an ended match neither chat notification may
  // follow, or a screen waiting for its own chat would take this reply for it.
  answer(R"({"responseCode":7})");
  EXPECT_TRUE(trace->entries.empty());
}

}  // namespace
}  // namespace tessilon::test
