// Changes of challenges and matches pushed by the game backend's live queries, as
// the game's client subscribes to them: who hears what, and a server restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/RestBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PlayerProcess.h"
#include "tools/backend/StartingMatch.h"

namespace tessilon {
namespace {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::IBackend;
using platform::backend::RestBackend;
using Json = nlohmann::json;
using testing::BackendServer;
using testing::startingMatch;

// One generous limit for all waits on an answer or a push. A wait ends as soon as its condition
// holds, so the 20 seconds are used up only when something fails to come.
constexpr auto WAIT = std::chrono::seconds(20);

// Set only while a started server is there. The fixture takes null as "skip or fail", and Client's
// constructor reads the URL through this pointer, so no Client may be built before that check.
BackendServer* server = nullptr;
std::string startError;

// Starts one server for the whole test program, since starting one per test would be slow and the
// tests keep apart by their player keys. With tools missing, both `server` and `startError` stay
// empty; after a failed start `startError` has the reason. LiveQueryTest::SetUp asks for the
// missing tools again to tell the two apart.
class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!BackendServer::missingTools().empty()) return;
    _server = std::make_unique<BackendServer>();
    if (_server->start()) {
      server = _server.get();
    } else {
      startError = _server->error();
    }
  }
  void TearDown() override {
    // The pointer goes first, so that it never points at a destroyed server.
    server = nullptr;
    _server.reset();
  }

 private:
  std::unique_ptr<BackendServer> _server;
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment and deletes it, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

/// One game client with live updates, driven by its own event loop.
struct Client {
  // The callbacks given to the backend, the loop and the live handler capture `this`, so a Client
  // has to stay where it was built. Live updates are enabled before any login or subscription is
  // made.
  Client()
      : http(std::make_shared<platform::net::HttpClient>()),
        backend(http, [this](std::function<void()> call) { loop.post(std::move(call)); },
                {server->url(), BackendServer::APP_ID, BackendServer::CLIENT_KEY, "", 10000}) {
    GameBackend::registerKinds(backend);
    loop.addPoller([this] { http->poll(); });
    EXPECT_TRUE(backend.enableLiveUpdates(loop));
    backend.setLiveStateHandler([this](bool live) { states.push_back(live); });
  }

  // Turns this client's loop until `done` holds, and false after the deadline. The condition is
  // looked at before the first step, so one that already holds costs nothing. Only this client's
  // loop runs: what the server has sent to another Client is not handled until that one is pumped
  // itself.
  bool pump(const std::function<bool()>& done, std::chrono::milliseconds wait = WAIT) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      loop.step();
      ::usleep(1000);
    }
    return true;
  }
  /// Runs the loop for a while, for what must not come.
  void idle(std::chrono::milliseconds wait) {
    pump([] { return false; }, wait);
  }

  // Logs in and waits for the answer. The result is null after a refusal or a time-out, which is
  // why the tests assert on all players before they use an id.
  OnlinePlayerPtr login(const std::string& key) {
    OnlinePlayerPtr player;
    std::optional<BackendError> failure;
    backend.login(
        key, [&](const auto& p) { player = std::dynamic_pointer_cast<OnlinePlayerVO>(p); },
        [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return player || failure; }));
    EXPECT_FALSE(failure) << failure->message;
    return player;
  }

  /// The player's matches, as the game subscribes to them.
  IBackend::SubscriptionId watchGames(const std::string& id) {
    // The id is bound twice because a player may sit on either side of a match. Changes pile up in
    // `changes` until a test clears them. The returned id is 0 when there is no session; a refusal
    // by the server comes later and does not show in it.
    return backend.subscribe(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {id, id},
                             [this](const IBackend::Change& change) { changes.push_back(change); });
  }

  // Gives the error, or nothing when the record was saved, so `ASSERT_FALSE(save(...))` reads as
  // "no error". A time-out gives nothing either, but has then already been reported by the EXPECT.
  std::optional<BackendError> save(const EntityPtr& record) {
    bool saved = false;
    std::optional<BackendError> failure;
    backend.save(
        record, [&](const EntityPtr&) { saved = true; }, [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return saved || failure; }));
    return failure;
  }

  /// A cloud function's answer, or its refusal.
  std::pair<std::optional<Json>, std::optional<BackendError>> call(const std::string& function,
                                                                   Json parameters) {
    // One of the two is filled by the answer; after a time-out both are empty, and callers that
    // print the refusal check for that first.
    std::optional<Json> answer;
    std::optional<BackendError> failure;
    backend.call(
        function, std::move(parameters), [&](const Json& r) { answer = r; },
        [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return answer || failure; }));
    return {answer, failure};
  }

  // Null when the load failed, timed out or gave a record of another kind.
  std::shared_ptr<OnlineGameVO> loadGame(const std::string& id) {
    EntityPtr loaded;
    bool gone = false;
    backend.load(
        OnlineGameVO::KIND, id, [&](const EntityPtr& r) { loaded = r; },
        [&](const BackendError&) { gone = true; });
    EXPECT_TRUE(pump([&] { return loaded != nullptr || gone; }));
    return std::dynamic_pointer_cast<OnlineGameVO>(loaded);
  }

  platform::runtime::SystemClock clock;
  // Members are built in the order of declaration: the loop refers to the clock, and the backend
  // posts its calls into the loop, so both must come before it.
  platform::runtime::EventLoop loop{clock};
  std::shared_ptr<platform::net::HttpClient> http;
  RestBackend backend;
  std::vector<IBackend::Change> changes;
  std::vector<bool> states;
};

/// `challenger` challenges `taker`, who accepts through the server: the running
/// match on the taker's move, as the taker's client loaded it.
std::shared_ptr<OnlineGameVO> makeMatch(Client& challengerClient, const OnlinePlayerVO& challenger,
                                        Client& takerClient, const OnlinePlayerVO& taker) {
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = 1;
  challenge->setChallenger(challenger);
  challenge->setChallengee(taker);
  // The helper value is built from the same mode and the same two ids as the fields above; a
  // change to one of them has to be made here too.
  challenge->queryHelper = OnlineChallengeVO::queryFor(1, challenger.id, taker.id);
  if (auto refused = challengerClient.save(challenge)) {
    ADD_FAILURE() << "challenge refused: " << refused->message;
    return nullptr;
  }
  OnlineGameVO start;
  // The opening position is made on this side and sent along as plain fields. The id is added by
  // hand under "objectId", next to what writeFields puts there.
  start.fromValueObject(*startingMatch(challenger, taker));
  Json game = Json::object();
  start.writeFields(game);
  game["objectId"] = start.id;
  auto [made, refused] =
      takerClient.call("acceptChallenge", Json{{"challengeId", challenge->id}, {"game", game}});
  if (!made) {
    ADD_FAILURE() << "not accepted: " << (refused ? refused->message : "no answer");
    return nullptr;
  }
  // Loaded by the id in the server's answer instead of reusing `start`, so the test goes on with
  // the record as the server stored it.
  return takerClient.loadGame(made->value("objectId", std::string()));
}

/// The mover's pass: the match goes to the other player, unchanged otherwise.
std::optional<BackendError> handOver(Client& mover, OnlineGameVO& record,
                                     std::int32_t status = OnlineGameVO::STATUS_RUNNING) {
  auto game = record.toValueObject();
  // Swaps the seat: index 0 becomes 1 and 1 becomes 0. Status and owner are set after
  // fromValueObject, so that the conversion cannot overwrite them. The caller's record is changed
  // in place, even if the save is then refused.
  game->currentPlayerIndex = 1 - record.playerIdx;
  record.fromValueObject(*game);
  record.status = status;
  record.ownerId =
      record.player1Id == mover.backend.currentPlayer()->id ? record.player2Id : record.player1Id;
  // The record is only borrowed: the empty deleter keeps this temporary pointer from freeing what
  // the caller owns. That holds because save waits for the answer before it returns.
  return mover.save(std::shared_ptr<OnlineGameVO>(&record, [](OnlineGameVO*) {}));
}

class LiveQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Missing tools skip the test, while tools that are there and a server that did not come up
    // make it fail. Both leave SetUp early, so the test body never runs with a null server.
    if (!server) {
      const auto missing = BackendServer::missingTools();
      if (!missing.empty()) GTEST_SKIP() << "no game backend on this machine: " << missing;
      FAIL() << "the game backend did not start: " << startError;
    }
    // A test that moved the server's clock and then stopped at a failed assertion would otherwise
    // leave the offset to the next one.
    server->setClockOffsetMs(0);
    // Static because each test gets a new fixture object. Process 123456 in its first test gives
    // "23456x1", so "ben" becomes "ben23456x1" with 10 characters, and players of earlier runs or
    // tests are not met again.
    static int run = 0;
    // nicknames are letters and digits, at most 14
    suffix = std::to_string(::getpid() % 100000) + "x" + std::to_string(++run);
  }
  std::string key(const std::string& who) const { return "id" + who + "-" + suffix; }

  std::string suffix;
};

// Four sessions against one match: the two players, one with a legitimate but unrelated
// subscription, and one asking for somebody else's matches. The snoop is left out of the wait for
// live updates, as that would never end well.
TEST_F(LiveQueryTest, AHandOverReachesTheOtherPlayerAtOnceAndNobodyElse) {
  Client alice, bob, carol, snoop;
  const auto ann = alice.login(key("ann"));
  const auto ben = bob.login(key("ben"));
  const auto cat = carol.login(key("cat"));
  const auto sly = snoop.login(key("sly"));
  ASSERT_TRUE(ann && ben && cat && sly);
  ASSERT_NE(alice.watchGames(ann->id), 0u);
  ASSERT_NE(bob.watchGames(ben->id), 0u);
  ASSERT_NE(carol.watchGames(cat->id), 0u);
  // another player's matches are not for this session to watch: the server refuses
  ASSERT_NE(snoop.watchGames(ben->id), 0u);
  for (Client* c : {&alice, &bob, &carol}) ASSERT_TRUE(c->pump([c] { return c->backend.liveUpdates(); }));

  auto game = makeMatch(alice, *ann, bob, *ben);  // ben's move
  ASSERT_TRUE(game);
  ASSERT_TRUE(alice.pump([&] { return !alice.changes.empty(); }))
      << "the accepted match is pushed to its challenger";
  EXPECT_EQ(alice.changes.back().id, game->id);
  EXPECT_EQ(alice.changes.back().ownerId, ben->id);

  // Drops the news of the new match, so that what comes next can only be waited for as the
  // hand-over.
  alice.changes.clear();
  bob.changes.clear();
  // Taken before the save, so the two seconds cover the write as well as the push.
  const auto passed = std::chrono::steady_clock::now();
  ASSERT_FALSE(handOver(bob, *game));
  ASSERT_TRUE(alice.pump([&] { return !alice.changes.empty(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - passed, std::chrono::seconds(2));
  EXPECT_EQ(alice.changes.back().kind, OnlineGameVO::KIND);
  EXPECT_EQ(alice.changes.back().ownerId, ann->id) << "the change tells whose move it is";
  EXPECT_FALSE(alice.changes.back().gone);

  // Their loops must run for a while, or empty lists would prove only that nobody had looked.
  carol.idle(std::chrono::milliseconds(500));
  snoop.idle(std::chrono::milliseconds(500));
  EXPECT_TRUE(carol.changes.empty()) << "not her match";
  EXPECT_TRUE(snoop.changes.empty()) << "a refused subscription hears nothing";
  EXPECT_FALSE(snoop.backend.liveUpdates()) << "and does not count as live";
  ASSERT_FALSE(bob.changes.empty());
  EXPECT_EQ(bob.changes.back().ownerId, ann->id) << "the own write is told too; the game sorts it out";
}

TEST_F(LiveQueryTest, WithoutSessionOrAfterTheLogoutNothingIsPushed) {
  Client alice, bob;
  const auto ann = alice.login(key("ann"));
  const auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  // The match is made before bob subscribes, so its creation does not count among his changes and
  // the list has to be empty at the end.
  auto game = makeMatch(bob, *ben, alice, *ann);  // ann's move
  ASSERT_TRUE(game);
  ASSERT_NE(bob.watchGames(ben->id), 0u);
  ASSERT_TRUE(bob.pump([&] { return bob.backend.liveUpdates(); }));
  bob.backend.logout();
  // Checked without turning the loop: logging out ends the live state at once, not with a later
  // event.
  EXPECT_FALSE(bob.backend.liveUpdates());
  EXPECT_EQ(bob.watchGames(ben->id), 0u) << "a guest cannot subscribe";

  // Ben is a player of this match, so the change fits the query he had subscribed to; only the
  // logout keeps it from him.
  ASSERT_FALSE(handOver(alice, *game));
  bob.idle(std::chrono::milliseconds(700));
  EXPECT_TRUE(bob.changes.empty());
}

TEST_F(LiveQueryTest, AfterAServerRestartTheSubscriptionsComeBackByThemselves) {
  Client alice, bob;
  const auto ann = alice.login(key("ann"));
  const auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  ASSERT_NE(bob.watchGames(ben->id), 0u);
  ASSERT_TRUE(bob.pump([&] { return bob.backend.liveUpdates(); }));

  server->stop();
  ASSERT_TRUE(bob.pump([&] { return !bob.backend.liveUpdates(); })) << "the loss is noticed";
  EXPECT_EQ(bob.states.back(), false);
  bob.idle(std::chrono::milliseconds(1500));  // retries against a closed port meanwhile
  ASSERT_TRUE(server->start()) << server->error();
  // No second watchGames call is made; the subscription from before the stop has to come back. The
  // clients keep the URL they were built with, so the server must return under the same one.
  ASSERT_TRUE(bob.pump([&] { return bob.backend.liveUpdates(); })) << "connected and subscribed again";
  EXPECT_EQ(bob.states.back(), true);

  auto game = makeMatch(bob, *ben, alice, *ann);  // ann's move
  ASSERT_TRUE(game);
  ASSERT_FALSE(handOver(alice, *game));
  // The new match is pushed too, with ann as its owner. Waiting for ben as owner passes over that
  // one and ends at the hand-over.
  ASSERT_TRUE(bob.pump([&] { return !bob.changes.empty() && bob.changes.back().ownerId == ben->id; }));
  EXPECT_EQ(bob.changes.back().id, game->id);
}

TEST_F(LiveQueryTest, WhatTheServerBooksReachesThePlayersAtOnce) {
  Client alice, bob;
  const auto ann = alice.login(key("ann"));
  const auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  ASSERT_NE(alice.watchGames(ann->id), 0u);
  ASSERT_NE(bob.watchGames(ben->id), 0u);
  for (Client* c : {&alice, &bob}) ASSERT_TRUE(c->pump([c] { return c->backend.liveUpdates(); }));

  {
    SCOPED_TRACE("ben lets his move run out and ann claims the time-out");
    auto game = makeMatch(alice, *ann, bob, *ben);
    ASSERT_TRUE(game);
    // Only the server's clock moves, and only after the match was made, so ben's whole time for
    // the move is gone without the test waiting for it.
    server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
    ASSERT_TRUE(bob.pump([&] { return !bob.changes.empty(); })) << "the new match, first";
    bob.changes.clear();
    const auto claimedAt = std::chrono::steady_clock::now();
    // Any change bob gets from here on comes from the claim, since his list was emptied after the
    // new match had arrived.
    auto [claimed, refusal] = alice.call("claimTimeOut", Json{{"gameId", game->id}});
    ASSERT_TRUE(claimed) << (refusal ? refusal->message : "");
    ASSERT_TRUE(bob.pump([&] { return !bob.changes.empty(); }))
        << "the late player is told, not left to his polling";
    EXPECT_LT(std::chrono::steady_clock::now() - claimedAt, std::chrono::seconds(2));
    EXPECT_EQ(bob.changes.back().id, game->id);
    EXPECT_EQ(bob.changes.back().ownerId, ann->id) << "the claimer holds the ended match";
    // The change names the record and its owner; the status is checked on the record itself.
    const auto seen = bob.loadGame(game->id);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->status, OnlineGameVO::STATUS_TIMEOUT);

    bob.changes.clear();
    // The second claim must be answered like the first, not refused, yet must cause no further
    // push.
    auto [again, againRefusal] = alice.call("claimTimeOut", Json{{"gameId", game->id}});
    ASSERT_TRUE(again) << (againRefusal ? againRefusal->message : "");
    bob.idle(std::chrono::milliseconds(700));
    EXPECT_TRUE(bob.changes.empty()) << "a claim read again changes nothing";
    server->setClockOffsetMs(0);
  }
  {
    SCOPED_TRACE("ben gives up; the server books the end");
    // Lets late pushes of the first match arrive before the list is cleared, so they are not
    // counted for the second one.
    alice.idle(std::chrono::milliseconds(300));
    alice.changes.clear();
    auto game = makeMatch(alice, *ann, bob, *ben);
    ASSERT_TRUE(game);
    ASSERT_TRUE(alice.pump([&] { return !alice.changes.empty(); })) << "the new match, first";
    alice.changes.clear();
    ASSERT_FALSE(handOver(bob, *game, OnlineGameVO::STATUS_ABORTED));
    // the hand-over, then the booked result
    ASSERT_TRUE(alice.pump([&] { return alice.changes.size() >= 2; }))
        << "told again once the result is booked";
    // Both writes must name ann: the hand-over gives her the match, and booking the result must
    // not take it away.
    for (const auto& change : alice.changes) EXPECT_EQ(change.ownerId, ann->id);
    // Asks the database directly, past the client. The answer is text with a boolean as "t" or
    // "f", so the letter is searched for and not the whole string compared.
    const auto booked = server->sql(
        "SELECT \"result\" IS NOT NULL FROM \"OnlineGameVO\" WHERE \"objectId\" = '" + game->id + "'");
    ASSERT_TRUE(booked);
    EXPECT_NE(booked->find('t'), std::string::npos) << *booked;
  }
}

TEST_F(LiveQueryTest, APassReachesTheOtherPlayersGameInAnotherProcessWithoutARefresh) {
  // Calling a player sends one line and waits for its reply; send and read do the two halves
  // separately, for commands that have to overlap with the other process.
  auto player = [](const std::string& who) {
    return std::make_unique<testing::PlayerProcess>(who, TESSILON_ONLINE_DRIVER, server->url(),
                                                    BackendServer::APP_ID, BackendServer::CLIENT_KEY);
  };
  auto ann = player("ann"), ben = player("ben");
  const std::string benNick = "ben" + suffix;
  ASSERT_TRUE(
      (*ann)("login " + key("ann") + " ann" + suffix + " ann" + suffix + "@example.org").value("ok", false));
  ASSERT_TRUE(
      (*ben)("login " + key("ben") + " " + benNick + " " + benNick + "@example.org").value("ok", false));
  ASSERT_TRUE((*ann)("challenge " + benNick + " 1").value("ok", false));
  // The refresh is more than a check: the driver's accept looks only through challenges that are
  // already in its lists.
  ASSERT_EQ((*ben)("refresh")["challenges"].size(), 1u);
  ASSERT_TRUE((*ben)("accept").value("ok", false));
  // Live first, then refreshed: a change made between the two is in the lists or is pushed, and
  // cannot be lost.
  for (auto* p : {ann.get(), ben.get()}) {
    ASSERT_TRUE((*p)("await-live").value("ok", false));
    (*p)("refresh");
  }

  // ann only waits: her lists change because the server pushed the pass
  ann->send("await-turn");
  auto moved = (*ben)("move 12");
  ASSERT_TRUE(moved.value("ok", false)) << moved.dump();
  auto turn = ann->read();
  ASSERT_TRUE(turn.value("ok", false)) << turn.dump();
  // and back, the other way round
  ben->send("await-turn");
  // Ann needs no refresh for this, as her await-turn has reloaded the lists in which the driver's
  // move looks for the match.
  ASSERT_TRUE((*ann)("move 3").value("ok", false));
  EXPECT_TRUE(ben->read().value("ok", false));
}

}  // namespace
}  // namespace tessilon
