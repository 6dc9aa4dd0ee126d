// The game backend as it runs: Parse Server over PostgreSQL, started once for
// this binary, driven by the game's client and by raw REST calls of a second client.
#include "tools/backend/BackendServer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/backend/RestBackend.h"
#include "platform/crypto/Sha256.h"
#include "platform/net/HttpClient.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/lobby/LoadRankingsTask.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/BackendServerTime.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/support/FacadeFixture.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/util/BoardUtil.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/SecureTimer.h"
#include "tools/backend/StartingMatch.h"
#include "webservice/IdentityToken.h"

namespace tessilon {
namespace {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::RestBackend;
using Json = nlohmann::json;
using testing::BackendServer;
using testing::startingMatch;

// Upper bound of one pump(). Running out of it does not throw: pump() returns false and its
// caller's EXPECT_TRUE or ASSERT_TRUE turns that into a test failure.
constexpr auto WAIT = std::chrono::seconds(20);

// Borrowed from ServerEnvironment, which owns the object. It stays null when a tool is missing or
// the start failed, so the fixtures test it before they use it and a Client built without it gets
// an empty url.
BackendServer* server = nullptr;
/// The secret the backend shares with the web-service stand-in, named before it starts.
std::filesystem::path identityKeyFile;

/// Starts the one server of this binary and stops it after the last test.
class ServerEnvironment : public ::testing::Environment {
 public:
  // With a tool missing this returns early and leaves both `server` and `_error` empty, which the
  // fixtures report as a skip. A start that was tried and failed leaves `server` null too, but
  // then they fail.
  void SetUp() override {
    if (!BackendServer::missingTools().empty()) return;
    // The process id keeps two runs of this binary on one machine from sharing the file. Only the
    // path is fixed here; the identity test writes the content much later, while the server is
    // already running.
    identityKeyFile =
        std::filesystem::temp_directory_path() / ("tessilon-identity-" + std::to_string(::getpid()) + ".key");
    ::setenv("TESSILON_IDENTITY_KEY_FILE", identityKeyFile.c_str(), 1);
    // Created after the setenv call above, because a child process takes its environment at the
    // moment it is started.
    _server = std::make_unique<BackendServer>();
    if (_server->start()) {
      // Published only after start() succeeded, so a non-null `server` means a server that came
      // up.
      server = _server.get();
    } else {
      // Copied to a static because the fixtures have no access to this environment object.
      _error = _server->error();
    }
  }
  // The borrowed pointer is cleared before the owner destroys the object, so nothing can follow it
  // to a dead server.
  void TearDown() override {
    server = nullptr;
    _server.reset();
    std::error_code ignored;
    // The path is empty when SetUp returned early, and the file may not exist if the identity test
    // did not run. The error_code overload makes that second case a quiet no-op instead of an
    // exception.
    if (!identityKeyFile.empty()) std::filesystem::remove(identityKeyFile, ignored);
  }
  // Text of a failed start, empty in the other cases. Static so that the fixtures can print it
  // next to the failure.
  static std::string _error;

 private:
  std::unique_ptr<BackendServer> _server;
};
std::string ServerEnvironment::_error;

// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// object and deletes it; the variable exists only to make the call happen.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

/// One game client: the real HTTP client, the REST backend and its posted calls.
struct Client {
  /// A client of the test's server, or of the API server at `url`.
  explicit Client(const std::string& url = "")
      : http(std::make_shared<platform::net::HttpClient>()),
        backend(http, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
                // fixtures hold clients before SetUp can skip on a machine without a server
                {!url.empty() ? url
                 : server     ? server->url()
                              : "",
                 BackendServer::APP_ID, BackendServer::CLIENT_KEY, "", 10000}),
        base(!url.empty() ? url
             : server     ? server->url()
                          : "") {
    // Done before the first call goes out, because login() and accept() cast the entities they get
    // back to the game's own record classes.
    GameBackend::registerKinds(backend);
  }

  /// Drives the client until done() holds; false when the time ran out.
  bool pump(const std::function<bool()>& done) {
    // done() is tested before the clock, so a condition fulfilled in the very last round still
    // counts, and one that is true at the start returns without polling at all.
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      http->poll();
      // The batch is taken out before it runs. A call may post another one, and a push_back into
      // the vector being iterated would invalidate the loop; such late calls wait for the next
      // round.
      auto calls = std::move(posted);
      // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
      posted.clear();
      for (auto& call : calls) call();
      // Limits the loop to about a thousand rounds a second instead of spinning through the whole
      // wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Returns null when the login is refused or times out, each with a failure already recorded, so
  // callers still assert on the pointer before using it. An entity of another class would also
  // give null, and the wait would then run to its end.
  OnlinePlayerPtr login(const std::string& key) {
    OnlinePlayerPtr player;
    std::optional<BackendError> failure;
    backend.login(
        key, [&](const auto& p) { player = std::dynamic_pointer_cast<OnlinePlayerVO>(p); },
        [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return player || failure; }));
    // GoogleTest evaluates the streamed text only when the check fails, so `failure` is set
    // whenever it is dereferenced here. The same pattern is used throughout the tests.
    EXPECT_FALSE(failure) << failure->message;
    return player;
  }

  // An empty result means saved. That is why tests write ASSERT_FALSE(client.save(...)) for a save
  // that must work and EXPECT_TRUE(client.save(...)) for one that must be refused. A timeout also
  // returns empty, but has already failed the test.
  std::optional<BackendError> save(const EntityPtr& record) {
    bool saved = false;
    std::optional<BackendError> failure;
    backend.save(
        record, [&](const EntityPtr&) { saved = true; }, [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return saved || failure; }));
    return failure;
  }

  // Refreshes the given object in place and follows the convention of save(): empty means success.
  // Tests use the NOT_FOUND status of the returned error as proof that a record was deleted.
  std::optional<BackendError> reload(const EntityPtr& record) {
    bool done = false;
    std::optional<BackendError> failure;
    backend.reload(
        record, [&](const EntityPtr&) { done = true; }, [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return done || failure; }));
    return failure;
  }

  // Values travel apart from the constraint, one argument for each `?`. A refused query is
  // recorded as a test failure and returns an empty list, so a test that expects zero hits cannot
  // pass by mistake on an error.
  std::vector<EntityPtr> query(const std::string& kind, const std::string& constraint,
                               std::vector<Json> arguments, int limit = 0) {
    std::vector<EntityPtr> found;
    bool done = false;
    backend.query(
        kind, constraint, std::move(arguments), limit,
        [&](const auto& records) {
          found = records;
          done = true;
        },
        [&](const BackendError& e) {
          ADD_FAILURE() << constraint << ": " << e.message;
          done = true;
        });
    EXPECT_TRUE(pump([&] { return done; }));
    return found;
  }

  /// A raw REST call with this client's keys and the given session.
  platform::net::HttpResult raw(const std::string& method, const std::string& path,
                                const std::string& session, const std::string& body = "",
                                platform::net::HttpHeaders extra = {}) {
    // Built by hand rather than through RestBackend, so that a test can send what the game's
    // client would not: foreign fields, chosen ACLs, additional headers. The wait for the reply is
    // the same as in the other helpers.
    platform::net::HttpRequest request;
    request.method = method;
    request.url = base + path;
    request.headers = {{"X-Parse-Application-Id", BackendServer::APP_ID},
                       {"X-Parse-REST-API-Key", BackendServer::CLIENT_KEY}};
    // An empty session sends no token at all, which makes the caller a guest. The login and
    // sign-up requests rely on that.
    if (!session.empty()) request.headers.emplace_back("X-Parse-Session-Token", session);
    // Added after the application keys. The tests pass a master key this way, a guessed one or the
    // real one.
    for (auto& header : extra) request.headers.push_back(std::move(header));
    if (!body.empty()) {
      request.headers.emplace_back("Content-Type", "application/json");
      request.body = body;
    }
    std::optional<platform::net::HttpResult> result;
    http->send(std::move(request), [&](const platform::net::HttpResult& r) { result = r; });
    EXPECT_TRUE(pump([&] { return result.has_value(); }));
    // After a timeout this is a default-constructed result; the expectation above has already
    // failed the test by then.
    return result.value_or(platform::net::HttpResult{});
  }

  /// A server function's result, or its refusal.
  std::pair<std::optional<Json>, std::optional<BackendError>> call(const std::string& function,
                                                                   const Json& parameters) {
    // Normally one of the two is set; both are empty only after a timeout. An answer of JSON null
    // still counts as a result, because the optional is engaged whatever the value is.
    std::optional<Json> result;
    std::optional<BackendError> failure;
    backend.call(
        function, parameters, [&](const Json& r) { result = r; },
        [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return result || failure; }));
    return {result, failure};
  }

  std::shared_ptr<platform::net::HttpClient> http;
  std::vector<std::function<void()>> posted;
  RestBackend backend;
  std::string base;
};

/// A raw login, for the second client's session token.
std::string sessionOf(Client& client, const std::string& key) {
  // The account name is the SHA-256 hex of the login key and the password is the key itself. The
  // login test shows that this reaches the same player as Client::login() with that key.
  const Json body = {{"username", platform::crypto::Sha256::hex(key)}, {"password", key}};
  auto result = client.raw("POST", "/login", "", body.dump());
  // Parsing with exceptions switched off turns a malformed or empty body into a discarded value,
  // which is not an object and gives "". raw() would treat that empty session as a guest, so a
  // test that depends on the session being real has to check it.
  auto reply = Json::parse(result.body, nullptr, false);
  return reply.is_object() ? reply.value("sessionToken", "") : "";
}

/// Accepts the challenge through the server, with the given first state; the
/// match as stored, or the server's refusal.
OnlineGamePtr accept(Client& taker, const OnlineChallengeVO& challenge, const GameVO& start,
                     std::optional<BackendError>* refusal = nullptr) {
  // The first state is sent as a parameter and not saved as a record: a direct save of a match by
  // a client is refused, as AMatchExistsOnlyWhenTheChallengedPlayerAccepts shows.
  OnlineGameVO record;
  record.fromValueObject(start);
  Json game = Json::object();
  record.writeFields(game);
  game["objectId"] = record.id;
  std::optional<Json> made;
  std::optional<BackendError> failure;
  taker.backend.call(
      "acceptChallenge", Json{{"challengeId", challenge.id}, {"game", game}},
      [&](const Json& r) { made = r; }, [&](const BackendError& e) { failure = e; });
  EXPECT_TRUE(taker.pump([&] { return made || failure; }));
  // Overwritten on every call, also with empty on success, so a variable reused over several
  // attempts cannot carry an old refusal into the next check.
  if (refusal) *refusal = failure;
  // Without a `refusal` to fill, the caller expects success, and a refusal fails the test here.
  if (!refusal && failure) ADD_FAILURE() << "not accepted: " << failure->message;
  if (!made) return nullptr;
  // The reply is used for its objectId alone. The match is then loaded afresh, so the returned
  // record carries what the server stored, such as owner and update time, and not what was sent.
  EntityPtr loaded;
  // Lets the wait end at once when the load fails; the function then returns null.
  bool gone = false;
  taker.backend.load(
      OnlineGameVO::KIND, made->value("objectId", std::string()), [&](const EntityPtr& r) { loaded = r; },
      [&](const BackendError&) { gone = true; });
  EXPECT_TRUE(taker.pump([&] { return loaded != nullptr || gone; }));
  return std::dynamic_pointer_cast<OnlineGameVO>(loaded);
}

/// `ann` challenges `ben`, who accepts: a running match on ben's move, as ben's client loaded it.
OnlineGamePtr makeMatch(Client& annClient, const OnlinePlayerPtr& ann, Client& benClient,
                        const OnlinePlayerPtr& ben, int mode = 1) {
  // The challenger becomes player 0 and the challenged player, who accepts and moves first, player
  // 1. To get a match on a certain player's move, pass that player and client as the second pair:
  // makeMatch(bob, ben, alice, ann) starts on ann's move.
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = mode;
  challenge->setChallenger(*ann);
  challenge->setChallengee(*ben);
  // The search key names mode, challenger and challengee in this order. The query test has to ask
  // for both orders to find a challenge whichever side issued it.
  challenge->queryHelper = OnlineChallengeVO::queryFor(mode, ann->id, ben->id);
  EXPECT_FALSE(annClient.save(challenge));
  // Null when the server did not accept, with the failure already recorded, so callers assert on
  // the result.
  return accept(benClient, *challenge, *startingMatch(*ann, *ben, mode));
}

/// The turn of the player to move, as the game stores it: `play` changes the match,
/// then the record goes to the other player.
std::optional<BackendError> handOver(Client& mover, OnlineGameVO& record,
                                     const std::function<void(GameVO&)>& play,
                                     std::int32_t status = OnlineGameVO::STATUS_RUNNING) {
  // Works on a value object converted from the record, the way the game holds a match. The record
  // itself is changed even if the save is refused, so a test that tries several hand-overs starts
  // each from a fresh copy.
  auto game = record.toValueObject();
  const auto moving = static_cast<std::size_t>(record.playerIdx);
  play(*game);
  // Set after `play`, so a change of the index made there has no effect. With two players 1 -
  // moving flips the turn: 1 becomes 0 and 0 becomes 1.
  game->currentPlayerIndex = static_cast<std::int32_t>(1 - moving);
  record.fromValueObject(*game);
  // Assigned after fromValueObject so that the requested status stands whatever the conversion
  // wrote.
  record.status = status;
  // The new owner is found from the player logged in at `mover`, not from the index, so the mover
  // must be logged in and one of the two players.
  record.ownerId =
      record.player1Id == mover.backend.currentPlayer()->id ? record.player2Id : record.player1Id;
  // save() takes a shared_ptr while the record belongs to the caller, hence the deleter that does
  // nothing. save() waits for the answer before it returns.
  return mover.save(std::shared_ptr<OnlineGameVO>(&record, [](OnlineGameVO*) {}));
}

/// A tile of the hand and a free field: one the rules take, or one they refuse.
std::pair<std::size_t, std::size_t> dropOf(const GameVO& game, const PlayerVO& player, bool legal) {
  // The pair is field index first, then the index in the hand. The search goes field by field and
  // takes the first fit, so the same state gives the same drop on every call.
  for (std::size_t f = 0; f < game.board->coins.size(); ++f) {
    const auto& field = game.board->coins[f];
    // Occupied fields are skipped for both kinds. An illegal drop is therefore one on a free field
    // that hits nothing, and not one that fails because the field is taken.
    if (field->holdsNumber()) continue;
    for (std::size_t t = 0; t < player.coins.size(); ++t) {
      // A drop counts as legal when the rules report at least one hit for that tile on that field
      // in the match's mode.
      const bool takes = !BoardUtil::getDropHits(*game.board, player.coins[t], field, game.gameMode).empty();
      if (takes == legal) return {f, t};
    }
  }
  // Records the failure and returns a placeholder, so the calling test ends up red even if it goes
  // on.
  ADD_FAILURE() << "no such drop";
  return {0, 0};
}

/// Drops the tile on the field, as the drop command leaves the match.
void drop(GameVO& game, PlayerVO& player, std::pair<std::size_t, std::size_t> where, double points = 5) {
  // The field takes over the tile's number before the tile leaves the hand, because erasing shifts
  // the later tiles down. With {7, 2} and a hand of five, field 7 gets the third tile's number and
  // four tiles remain, the former fourth now at index 2.
  auto& field = game.board->coins[where.first];
  field->number = player.coins[where.second]->number;
  field->type = CoinType::TYPE_BOARD_NUMBER;
  player.coins.erase(player.coins.begin() + static_cast<std::ptrdiff_t>(where.second));
  player.points += points;
}

// Shared setup of the tests that talk to the server through their own clients. They all use one
// server and one database, so each test gets names of its own and starts with the server's clock
// unshifted.
class BackendServerTest : public ::testing::Test {
 protected:
  // A machine without the tools skips the test, while a server that should have started but did
  // not fails it with the stored reason. Either way the test body is not run.
  void SetUp() override {
    if (!server) {
      const auto missing = BackendServer::missingTools();
      if (!missing.empty()) GTEST_SKIP() << "no game backend on this machine: " << missing;
      FAIL() << "the game backend did not start: " << ServerEnvironment::_error;
    }
    // Tests in this fixture may leave the clock moved on, and there is no TearDown that puts it
    // back, so the reset belongs at the start.
    server->setClockOffsetMs(0);
    static int run = 0;
    // nicknames are letters and digits, at most 14
    suffix = std::to_string(::getpid() % 100000) + "x" + std::to_string(++run);
  }
  // The login key of a player of this test. The suffix makes `ann` of one test a different player
  // from `ann` of another, so ratings and matches start from nothing each time.
  std::string key(const std::string& who) const { return "id" + who + "-" + suffix; }

  std::string suffix;
};

// The first login with an unknown key creates the player and the second finds it again. The rest
// of the test looks at that player from a second client, which must see the game's fields but
// nothing of the account.
TEST_F(BackendServerTest, LoginMakesThePlayerOnceAndTheSessionNotTheKeyAuthenticates) {
  Client client;
  EXPECT_TRUE(client.backend.currentPlayer()->isGuest());
  auto first = client.login(key("ann"));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->isGuest());
  EXPECT_EQ(first->ranking, OnlinePlayerVO::DEFAULT_RANKING);
  // Logging out in between makes the next login a real one and not an answer from the player
  // already held.
  client.backend.logout();
  EXPECT_TRUE(client.backend.currentPlayer()->isGuest());
  auto again = client.login(key("ann"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id, first->id) << "the same key is the same player";

  // another client sees the player's game fields and none of its account
  Client other;
  const auto otherSession = sessionOf(other, key("ann"));  // a second session of the same key
  ASSERT_FALSE(otherSession.empty());
  auto stranger = other.login(key("bob"));
  ASSERT_TRUE(stranger);
  const auto strangerSession = sessionOf(other, key("bob"));
  // Read with the session of another player. The same request with ann's own session could rightly
  // show more.
  const auto seen = other.raw("GET", "/users/" + first->id, strangerSession);
  ASSERT_EQ(seen.status, 200) << seen.body;
  const auto record = Json::parse(seen.body);
  EXPECT_TRUE(record.contains("ranking"));
  // The names are checked one by one in the parsed reply, including the field that holds the
  // password hash, so the failure message tells which of them came through.
  for (const char* hidden : {"username", "password", "_hashed_password", "sessionToken", "authData", "email"})
    EXPECT_FALSE(record.contains(hidden)) << hidden;
  EXPECT_EQ(seen.body.find(key("ann")), std::string::npos) << "the key is never stored readable";
  // The filter asks for an account name that does exist. The server has to refuse the query
  // itself, since an answer with an empty or a full list would both have status 200.
  const auto byName = other.raw(
      "GET",
      "/classes/_User?where=" +
          RestBackend::percentEncode(Json{{"username", platform::crypto::Sha256::hex(key("ann"))}}.dump()),
      strangerSession);
  EXPECT_NE(byName.status, 200) << "nobody finds a player by the hash of its key: " << byName.body;
  // The hash is the correct account name and the password is wrong, so this shows that the hash of
  // a key is not enough to log in.
  EXPECT_NE(
      other
          .raw("POST", "/login", "",
               Json{{"username", platform::crypto::Sha256::hex(key("ann"))}, {"password", "guessed"}}.dump())
          .status,
      200);
}

// Checks the stored form twice: first by a round trip through the game's classes, then by reading
// the raw JSON with literal field names.
TEST_F(BackendServerTest, RecordsKeepTheirStoredKeysAndPacking) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);

  ann->name = "ann" + suffix;
  // Written in mixed case on purpose. The end of the test expects it back in lower case from the
  // player's own reload.
  ann->setAddress("Ann" + suffix + "@Example.org");
  ann->friends = {ben->id};
  // Saved before the match is made, because the state of the match carries the players' nicknames
  // and is compared with this one further down.
  ASSERT_FALSE(alice.save(ann));

  auto online = makeMatch(alice, ann, bob, ben);
  ASSERT_TRUE(online);
  EXPECT_EQ(online->ownerId, ben->id) << "the accepting player moves first";
  EXPECT_GT(online->updatedAt, 0);

  auto challenge = std::make_shared<OnlineChallengeVO>();
  // A mode different from that of the match, which runs in mode 1, and no challengee, so this
  // challenge is an open one.
  challenge->gameMode = 2;
  challenge->setChallenger(*ann);
  challenge->queryHelper = OnlineChallengeVO::randomQueryFor(2);
  ASSERT_FALSE(alice.save(challenge));

  // the other client reads what was written, in the stored form the other client relies on
  EntityPtr loaded;
  // No failure callback is given, so a refused load shows up as a timeout of the pump below.
  alice.backend.load(
      OnlineGameVO::KIND, online->id, [&](const EntityPtr& r) { loaded = r; }, nullptr);
  ASSERT_TRUE(alice.pump([&] { return loaded != nullptr; }));
  auto back = std::dynamic_pointer_cast<OnlineGameVO>(loaded)->toValueObject();
  EXPECT_EQ(back->gameType, 8);
  // Index 1 is ben, the player who accepted. It agrees with the owner checked above.
  EXPECT_EQ(back->currentPlayerIndex, 1);
  EXPECT_EQ(back->coins.size(), 66u);
  EXPECT_EQ(back->board->coins.size(), 59u);
  ASSERT_EQ(back->players.size(), 2u);
  EXPECT_EQ(back->players[1]->id, ben->id);
  EXPECT_EQ(back->players[0]->name, "ann" + suffix) << "the stored nickname";
  EXPECT_TRUE(back->players[1]->hasPlayToken);
  EXPECT_EQ(back->players[1]->coins.size(), 5u);
  EXPECT_DOUBLE_EQ(back->lastUpdated, online->updatedAt) << "compared at millisecond precision";

  const auto session = sessionOf(bob, key("ben"));
  const auto rawResult = bob.raw("GET", "/classes/OnlineGameVO/" + online->id, session);
  ASSERT_EQ(rawResult.status, 200) << rawResult.body;
  const auto raw = Json::parse(rawResult.body);
  // The names are spelled out here. Renaming a field in the writer and the reader together would
  // still pass the round trip above, but would no longer fit matches that are already stored.
  for (const char* field : {"status", "gameMode", "state", "playerQuery", "player1Id", "player2Id",
                            "playerIdx", "players", "coins", "board", "ownerId", "publicAccess", "turn"})
    EXPECT_TRUE(raw.contains(field)) << field;
  EXPECT_EQ(raw["playerQuery"], ann->id + "-" + ben->id);
  EXPECT_EQ(raw["turn"], 0);
  // The same check for the short keys inside the packed players and tiles, which are part of the
  // stored form as well.
  const auto& packedPlayer = raw["players"][0];
  for (const char* k : {"id", "n", "r", "p", "s", "hpt", "iatc", "iatu", "iatrh", "irtf", "hi", "hf", "dflr",
                        "huir", "pm", "ac", "c", "ph"})
    EXPECT_TRUE(packedPlayer.contains(k)) << k;
  for (const char* k : {"id", "r", "c", "n", "t", "d", "m"}) EXPECT_TRUE(raw["coins"][0].contains(k)) << k;
  EXPECT_FALSE(raw.contains("remainingTime")) << "worked out after every load, not stored";

  const auto challengeResult = bob.raw("GET", "/classes/OnlineChallengeVO/" + challenge->id, session);
  ASSERT_EQ(challengeResult.status, 200) << challengeResult.body;
  const auto rawChallenge = Json::parse(challengeResult.body);
  EXPECT_EQ(rawChallenge["queryHelper"], "random-2");
  EXPECT_EQ(rawChallenge["challengerRanking"], 1450);
  // value() with a null default treats an absent field and a stored null alike, so either form is
  // accepted.
  EXPECT_TRUE(rawChallenge.value("challengeeId", Json()).is_null()) << "an open challenge has no challengee";

  // another player reads the public fields, never the address
  auto annSeen = std::make_shared<OnlinePlayerVO>();
  // A bare object with an id, marked as stored, is enough for a reload. Starting empty also proves
  // that whatever it holds afterwards came from the server, which a reload into ann's own object
  // would not.
  annSeen->id = ann->id;
  annSeen->markStored(true);
  ASSERT_FALSE(bob.reload(annSeen));
  EXPECT_EQ(annSeen->name, "ann" + suffix);
  // Neither the address nor the real name is handed to another player, while the nickname and the
  // friends are.
  EXPECT_EQ(annSeen->searchName, "");
  EXPECT_EQ(annSeen->realName, "");
  EXPECT_EQ(annSeen->friends, (std::vector<std::string>{ben->id}));
  const auto annRaw = bob.raw("GET", "/users/" + ann->id, session);
  // Looks through the whole body and not only one field. The search is in lower case because that
  // is the form in which the address is stored.
  EXPECT_EQ(annRaw.body.find("example.org"), std::string::npos) << annRaw.body;
  // ann reads her own
  ASSERT_FALSE(alice.reload(ann));
  EXPECT_EQ(ann->searchName, "ann" + suffix + "@example.org");
}

// Follows one match from owner to owner. After each hand-over the write permission has to be with
// the new owner alone, with no moment in which both players or neither could write.
TEST_F(BackendServerTest, HandingARecordOverRewritesItsAclInTheSameSave) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  const auto annSession = sessionOf(alice, key("ann"));
  const auto benSession = sessionOf(bob, key("ben"));

  auto game = makeMatch(alice, ann, bob, ben);
  ASSERT_TRUE(game);
  const std::string path = "/classes/OnlineGameVO/" + game->id;
  // Ann is a player of this match but not on the move. Being in the match gives no right to write
  // it.
  EXPECT_NE(alice.raw("PUT", path, annSession, R"({"status":1})").status, 200) << "not the owner yet";

  // An empty `play` is a plain pass. Only the turn and the owner change, and the rules accept it.
  ASSERT_FALSE(handOver(bob, *game, [](GameVO&) {}));
  const auto stored = Json::parse(bob.raw("GET", path, benSession).body);
  EXPECT_EQ(stored["ownerId"], ann->id);
  EXPECT_EQ(stored["turn"], 1) << "the server counts the turns";
  // The whole ACL is compared, so an entry left over for the former owner would fail the check
  // even though the new owner's entry is right.
  EXPECT_EQ(stored["ACL"], (Json{{"*", {{"read", true}}}, {ann->id, {{"read", true}, {"write", true}}}}));

  game->status = OnlineGameVO::STATUS_ABORTED;
  game->ownerId = ann->id;
  auto refused = bob.save(game);
  ASSERT_TRUE(refused) << "the old owner may not write any more";
  // Parse Server answers a write that the ACL denies as if the object did not exist. Hence
  // NOT_FOUND here and not FORBIDDEN.
  EXPECT_EQ(refused->status, BackendError::NOT_FOUND);
  EXPECT_NE(bob.raw("PUT", path, benSession, R"({"status":2})").status, 200);
  EXPECT_NE(bob.raw("DELETE", path, benSession).status, 200);

  // Ann works on a copy loaded by her own client, because the object used so far was just changed
  // locally for the refused save.
  EntityPtr anns;
  alice.backend.load(
      OnlineGameVO::KIND, game->id, [&](const EntityPtr& r) { anns = r; }, nullptr);
  ASSERT_TRUE(alice.pump([&] { return anns != nullptr; }));
  auto annsGame = std::dynamic_pointer_cast<OnlineGameVO>(anns);
  // The ACL lets ann write now, yet a save that leaves owner and turn as they are is refused. For
  // the owner of a running match a write has to pass it on.
  EXPECT_TRUE(alice.save(annsGame)) << "a write that keeps the match is no hand-over";
  EXPECT_FALSE(handOver(alice, *annsGame, [](GameVO&) {})) << "the new owner hands it back";
}

// One request that must fail, used as a row of a table. `what` appears only in the message of a
// failed check.
struct RefusedCall {
  const char* what;
  std::string method;
  std::string path;
  std::string body;
  // Headers sent in addition to the application keys and the session.
  platform::net::HttpHeaders headers;
};

// Most of the requests below go out with ben's session. He is a real, logged-in player, so each
// refusal is about the request and not about a missing login.
TEST_F(BackendServerTest, TheServerRefusesWhatAClientMayNotDo) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  const auto benSession = sessionOf(bob, key("ben"));
  // The pairs are swapped against the other tests so that ann owns the match. Ben takes part in it
  // and still may not write it.
  auto game = makeMatch(bob, ben, alice, ann);  // on ann's move
  ASSERT_TRUE(game);
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->setChallenger(*ann);
  challenge->setChallengee(*ben);
  ASSERT_FALSE(alice.save(challenge));
  const std::string gamePath = "/classes/OnlineGameVO/" + game->id;

  // the master key stays in the server's folder, readable by its owner only
  struct stat keyFile {};
  ASSERT_EQ(::stat((server->dataFolder() / "master.key").c_str(), &keyFile), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permission bits.
  EXPECT_EQ(keyFile.st_mode & 0777, 0600u);
  // Read so that the loop below can check that no refused reply contains it.
  std::string masterKey;
  std::ifstream(server->dataFolder() / "master.key") >> masterKey;
  ASSERT_FALSE(masterKey.empty());

  // Rows on the match and on ann's challenge are refused because ben does not own them or because
  // of what they contain; rows on his own account because of the field; the last ones because they
  // ask for what takes the master key.
  const RefusedCall calls[] = {
      {"a write of another player's record", "PUT", gamePath, R"({"status":3})", {}},
      {"an ACL chosen by a client", "PUT", gamePath, R"({"ACL":{"*":{"read":true,"write":true}}})", {}},
      {"a delete of another player's record", "DELETE", gamePath, "", {}},
      {"a record made for another player",
       "POST",
       "/classes/OnlineGameVO",
       Json{{"ownerId", ann->id}, {"status", 0}}.dump(),
       {}},
      {"a record handed to no player",
       "PUT",
       "/classes/OnlineChallengeVO/" + challenge->id,
       R"({"ownerId":"nobody00"})",
       {}},
      {"a new class", "POST", "/classes/Cheat", R"({"a":1})", {}},
      {"a new field", "PUT", "/classes/OnlineChallengeVO/" + challenge->id, R"({"cheat":1})", {}},
      {"a change of another player's record", "PUT", "/users/" + ann->id, R"({"ranking":3000})", {}},
      {"a change of the own account name", "PUT", "/users/" + ben->id, R"({"username":"x"})", {}},
      {"a user name that is not a key hash",
       "POST",
       "/users",
       R"({"username":"plainkey","password":"plainkey"})",
       {}},
      {"the schema", "GET", "/schemas", "", {}},
      {"the sessions", "GET", "/sessions", "", {}},
      {"a guessed master key", "GET", "/schemas", "", {{"X-Parse-Master-Key", "guessed"}}},
  };
  for (const auto& call : calls) {
    const auto result = bob.raw(call.method, call.path, benSession, call.body, call.headers);
    EXPECT_FALSE(result.ok()) << call.what << ": " << result.status << " " << result.body;
    EXPECT_EQ(result.body.find(masterKey), std::string::npos) << call.what;
  }
  // a guest (no session) reads nothing
  EXPECT_FALSE(bob.raw("GET", gamePath, "").ok());

  // what stayed as it was
  ASSERT_FALSE(alice.reload(game));
  EXPECT_EQ(game->ownerId, ann->id);
  EXPECT_EQ(game->status, OnlineGameVO::STATUS_RUNNING);

  // the challenged player may decline (delete) the challenge but not change it; nobody else may do either
  Client carol;
  // A third player who has no part in the challenge.
  ASSERT_TRUE(carol.login(key("cid")));
  const auto cidSession = sessionOf(carol, key("cid"));
  const std::string challengePath = "/classes/OnlineChallengeVO/" + challenge->id;
  EXPECT_FALSE(bob.raw("PUT", challengePath, benSession, R"({"challengeeName":"b"})").ok());
  EXPECT_FALSE(carol.raw("PUT", challengePath, cidSession, R"({"challengeeName":"c"})").ok());
  EXPECT_FALSE(carol.raw("DELETE", challengePath, cidSession).ok());
  // The reload has to succeed before ben's delete is tried, or his success would not show that the
  // record had survived.
  ASSERT_FALSE(alice.reload(challenge)) << "a stranger's delete left it";
  // The one right the challenged player has over the record: taking it away, which declines the
  // challenge.
  EXPECT_TRUE(bob.raw("DELETE", challengePath, benSession).ok());
  auto gone = alice.reload(challenge);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, BackendError::NOT_FOUND);
}

// All write attempts here go to ben's own records with his own session. Ownership would allow
// them, so the refusals come from the rules for single fields.
TEST_F(BackendServerTest, AnAttackerWithOnlyTheirOwnAccountReadsNoAddressAndWritesNoRating) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  ann->name = "ann" + suffix;
  ann->setAddress("ann" + suffix + "@example.org");
  ASSERT_FALSE(alice.save(ann));
  const auto benSession = sessionOf(bob, key("ben"));
  const std::string me = "/users/" + ben->id;

  // nobody lists addresses, not even by a pattern
  const auto listed = bob.raw(
      "GET", "/users?where=" + RestBackend::percentEncode(R"({"searchName":{"$regex":"@"}})"), benSession);
  EXPECT_FALSE(listed.ok()) << listed.body;
  const auto everyone = bob.raw("GET", "/users?limit=1000", benSession);
  ASSERT_TRUE(everyone.ok()) << everyone.body;
  EXPECT_EQ(everyone.body.find("@example.org"), std::string::npos);
  // The request asks for 1000 records and the server cuts the reply to its own page size of 100.
  EXPECT_LE(Json::parse(everyone.body)["results"].size(), 100u) << "no reply carries more than a page";

  // 921,600 characters here and 20,480 in the next one, for a far oversized value and a moderately
  // oversized one.
  const std::string big(std::size_t{900} * 1024, 'x');
  const std::string wide(std::size_t{20} * 1024, 'x');
  std::string friends = "[";
  // Builds the list "f0" to "f299" with a comma before each entry but the first.
  for (int i = 0; i < 300; ++i) friends += std::string(i ? "," : "") + "\"f" + std::to_string(i) + "\"";
  friends += "]";
  const RefusedCall writes[] = {
      {"a rating of one's own", "PUT", me, R"({"ranking":3000})", {}},
      {"a rating out of range", "PUT", me, R"({"ranking":1e300})", {}},
      {"more wins than matches", "PUT", me, R"({"gamesWon":5})", {}},
      {"a match counted", "PUT", me, R"({"gamesPlayed":1})", {}},
      {"a time-out booked by a client", "PUT", me, R"({"appliedTimeOuts":["g1"]})", {}},
      {"hundreds of friends", "PUT", me, R"({"friends":)" + friends + "}", {}},
      {"an address as the name others see", "PUT", me, R"({"realName":"ben@example.org"})", {}},
      {"a real name of 900 KB", "PUT", me, R"({"realName":")" + big + "\"}", {}},
      {"a real name of 20 KB", "PUT", me, R"({"realName":")" + wide + "\"}", {}},
      {"a search key of 20 KB",
       "POST",
       "/classes/OnlineChallengeVO",
       Json{{"challengerId", ben->id}, {"gameMode", 0}, {"queryHelper", wide}}.dump(),
       {}},
  };
  for (const auto& call : writes) {
    const auto result = bob.raw(call.method, call.path, benSession, call.body, call.headers);
    EXPECT_FALSE(result.ok()) << call.what << ": " << result.status << " " << result.body.substr(0, 200);
  }
  // Ben's record read by the other client after all the attempts: each value is still that of a
  // new player, so no attempt was applied in part.
  auto seen = std::make_shared<OnlinePlayerVO>();
  seen->id = ben->id;
  seen->markStored(true);
  ASSERT_FALSE(alice.reload(seen));
  EXPECT_EQ(seen->ranking, 1450);
  EXPECT_EQ(seen->gamesPlayed, 0);
  EXPECT_EQ(seen->gamesWon, 0);
  EXPECT_TRUE(seen->appliedTimeOuts.empty());
  EXPECT_TRUE(seen->friends.empty());

  // a new player starts where every player starts, and by the nickname rules
  const std::string hash = platform::crypto::Sha256::hex(key("eve"));
  // A sign-up goes out without a session. The same account name is used for all attempts, so if
  // one of the refused ones had left an account behind, the valid sign-up further down would fail.
  const auto signUp = [&](Json fields) {
    fields["username"] = hash;
    fields["password"] = key("eve");
    return bob.raw("POST", "/users", "", fields.dump());
  };
  // The last two are checked against "ann" plus the suffix, which was saved above: a different
  // code point that looks the same counts as the same name.
  const std::pair<const char*, Json> badNames[] = {
      {"capitals", "Eve" + suffix},
      {"200 KB", std::string(std::size_t{200} * 1024, 'e')},
      {"a zero-width space", "e\u200bve" + suffix},
      {"a direction mark", "eve\u202e" + suffix},
      {"a Cyrillic look-alike of an existing name", "\u0430nn" + suffix},
      {"an accented look-alike of an existing name", "\u00e1nn" + suffix},
  };
  for (const auto& [what, name] : badNames) {
    const auto result = signUp(Json{{"name", name}});
    EXPECT_FALSE(result.ok()) << what << ": " << result.body.substr(0, 200);
  }
  // Unlike the updates above, a sign-up with forbidden values is accepted, but the server replaces
  // them. The checks below find the starting rating, no wins and no booked time-out.
  const auto made =
      signUp(Json{{"ranking", 9999}, {"gamesWon", 50}, {"appliedTimeOuts", Json::array({"x"})}});
  ASSERT_TRUE(made.ok()) << made.body;
  const auto eve = Json::parse(
      bob.raw("GET", "/users/" + Json::parse(made.body)["objectId"].get<std::string>(), benSession).body);
  EXPECT_EQ(eve["ranking"], 1450);
  EXPECT_EQ(eve["gamesWon"], 0);
  EXPECT_EQ(eve["appliedTimeOuts"], Json::array());
}

// Tries the ways to get a match without the other player's consent. After each one the open
// challenge and the ratings must be untouched, and in the end the regular way has to work exactly
// once.
TEST_F(BackendServerTest, AMatchExistsOnlyWhenTheChallengedPlayerAccepts) {
  Client attacker, victim;
  auto eve = attacker.login(key("eve"));
  auto vic = victim.login(key("vic"));
  ASSERT_TRUE(eve && vic);
  const auto eveSession = sessionOf(attacker, key("eve"));

  // the victim's open random challenge
  auto open = std::make_shared<OnlineChallengeVO>();
  // Mode 0, which the later start states for this challenge have to repeat.
  open->gameMode = 0;
  open->setChallenger(*vic);
  open->queryHelper = OnlineChallengeVO::randomQueryFor(0);
  ASSERT_FALSE(victim.save(open));

  // a match made up by the attacker: ended, the attacker ahead
  auto fake = startingMatch(*vic, *eve);
  // Gives the second player a lead and an ended state, so the record would count as a win if it
  // were ever stored.
  fake->players[1]->points = 500;
  fake->state = GameVO::STATE_ENDED;
  OnlineGameVO record;
  record.fromValueObject(*fake);
  record.status = OnlineGameVO::STATUS_ENDED;
  record.ownerId = vic->id;
  // EXPECT_TRUE means refused here, because save() returns the error.
  EXPECT_TRUE(attacker.save(std::shared_ptr<OnlineGameVO>(&record, [](OnlineGameVO*) {})))
      << "no match is made by a client";

  // the attacker's own challenge to the victim, accepted by the attacker
  auto own = std::make_shared<OnlineChallengeVO>();
  // A valid challenge of the player's own. What must fail is accepting it oneself in place of the
  // challenged player.
  own->gameMode = 1;
  own->setChallenger(*eve);
  own->setChallengee(*vic);
  own->queryHelper = OnlineChallengeVO::queryFor(1, eve->id, vic->id);
  ASSERT_FALSE(attacker.save(own));
  std::optional<BackendError> refusal;
  EXPECT_FALSE(accept(attacker, *own, *startingMatch(*eve, *vic), &refusal));
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->status, BackendError::FORBIDDEN);
  // a made-up challenge id, a stacked first state
  EXPECT_FALSE(accept(attacker, OnlineChallengeVO(), *startingMatch(*vic, *eve), &refusal));
  // Made for mode 0 like the open challenge, so the mode gives no reason to refuse it. The tile
  // number is all that is wrong with this state, and the message is checked to be the one of the
  // rules.
  auto stacked = startingMatch(*vic, *eve, 0);
  stacked->players[1]->coins[0]->number = 99;
  EXPECT_FALSE(accept(attacker, *open, *stacked, &refusal)) << "a hand the pool never held";
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->message.find("refused by the rules"), std::string::npos) << refusal->message;

  // nobody but its challenger deletes an open challenge
  EXPECT_FALSE(attacker.raw("DELETE", "/classes/OnlineChallengeVO/" + open->id, eveSession).ok());
  EXPECT_FALSE(attacker
                   .raw("PUT", "/classes/OnlineChallengeVO/" + open->id, eveSession,
                        Json{{"challengeeId", eve->id}}.dump())
                   .ok());
  // After the refused accept, delete and change the challenge must still be there, otherwise the
  // regular accept at the end would fail for the wrong reason.
  ASSERT_FALSE(victim.reload(open)) << "still there";

  // no result to read of a match that is not one's own, and nothing booked
  std::optional<BackendError> failure;
  // No success callback is given: if the server booked something here, the wait would run out and
  // fail the test.
  attacker.backend.call("bookResult", Json{{"gameId", record.id}}, nullptr,
                        [&](const BackendError& e) { failure = e; });
  ASSERT_TRUE(attacker.pump([&] { return failure.has_value(); }));
  ASSERT_FALSE(victim.reload(vic));
  EXPECT_EQ(vic->ranking, 1450);
  EXPECT_EQ(vic->gamesPlayed, 0);

  // taking up the open challenge is the one way in, once
  auto taken = accept(attacker, *open, *startingMatch(*vic, *eve, 0));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->ownerId, eve->id);
  EXPECT_FALSE(accept(victim, *open, *startingMatch(*vic, *eve, 0), &refusal)) << "the challenge is used up";
  // Accepting removes the challenge on the server, so its former owner no longer finds it either.
  auto gone = victim.reload(open);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, BackendError::NOT_FOUND);
}

// Ben is on the move and owns the match, so he passes the check of ownership each time. What is
// tested is whether the move itself follows the rules.
TEST_F(BackendServerTest, EveryHandOverIsCheckedByTheGamesOwnRules) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  auto game = makeMatch(alice, ann, bob, ben);  // ben's move
  ASSERT_TRUE(game);
  // A copy by value that stays as loaded. Each attempt starts from it, because handOver() changes
  // its record even when the save is refused.
  const auto fresh = *game;
  // Used to choose the drops. The cases change another object, converted from an equal record, so
  // the indexes found here fit there as well.
  const auto start = fresh.toValueObject();

  // One attempted turn: the change made to the match and the status it is stored with.
  struct Case {
    const char* what;
    std::function<void(GameVO&)> play;
    std::int32_t status;
  };
  // Each row breaks one rule and leaves the rest as it was. The tile out of nowhere gets 15 minus
  // its own number, which can never be the same whole number again: 7 becomes 8.
  const Case refused[] = {
      {"a drop the rules refuse",
       [&](GameVO& g) { drop(g, *g.players[1], dropOf(*start, *start->players[1], false)); },
       OnlineGameVO::STATUS_RUNNING},
      {"points that go down", [](GameVO& g) { g.players[1]->points = -5; }, OnlineGameVO::STATUS_RUNNING},
      {"the other player's points", [](GameVO& g) { g.players[0]->points = 40; },
       OnlineGameVO::STATUS_RUNNING},
      {"the other player's hand",
       [](GameVO& g) { std::swap(g.players[0]->coins[0], g.players[1]->coins[0]); },
       OnlineGameVO::STATUS_RUNNING},
      {"a tile out of nowhere",
       [](GameVO& g) { g.players[1]->coins[0]->number = 15 - g.players[1]->coins[0]->number; },
       OnlineGameVO::STATUS_RUNNING},
      {"a number taken off the board",
       [](GameVO& g) {
         // Empties the first field that holds a number and stops there, since one missing number
         // is enough.
         for (auto& f : g.board->coins)
           if (f->holdsNumber()) {
             f->type = CoinType::TYPE_EMPTY;
             break;
           }
       },
       OnlineGameVO::STATUS_RUNNING},
      {"an end that is none", [](GameVO& g) { g.players[1]->points = 30; }, OnlineGameVO::STATUS_ENDED},
      {"a time-out before its time", [](GameVO&) {}, OnlineGameVO::STATUS_TIMEOUT},
      {"another rule mode", [](GameVO& g) { g.gameMode = 2; }, OnlineGameVO::STATUS_RUNNING},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row, so no change from one row is carried into the next.
    OnlineGameVO attempt = fresh;
    const auto failure = handOver(bob, attempt, c.play, c.status);
    ASSERT_TRUE(failure);
    // FORBIDDEN and not NOT_FOUND: the ACL lets the owner write, and it is the check of the rules
    // that says no.
    EXPECT_EQ(failure->status, BackendError::FORBIDDEN) << failure->message;
  }
  // not handed to the other player, nor to a stranger; no turn counter of the client's
  const auto benSession = sessionOf(bob, key("ben"));
  const std::string path = "/classes/OnlineGameVO/" + game->id;
  // The index is moved on but no owner is named, so the match would stay with ben.
  EXPECT_FALSE(bob.raw("PUT", path, benSession, R"({"playerIdx":0})").ok()) << "no hand-over";
  EXPECT_FALSE(
      bob.raw("PUT", path, benSession, Json{{"ownerId", ann->id}, {"playerIdx", 0}, {"turn", 7}}.dump())
          .ok());

  // the legal drop goes through; the server counts the turn
  OnlineGameVO played = fresh;
  // The same state and the same helper as in the first refused row, now with a drop that hits. It
  // shows that the refusal there was about the drop and not about the way the turn was stored.
  ASSERT_FALSE(handOver(
      bob, played, [&](GameVO& g) { drop(g, *g.players[1], dropOf(*start, *start->players[1], true)); }));
  const auto stored = Json::parse(bob.raw("GET", path, benSession).body);
  EXPECT_EQ(stored["turn"], 1);
  EXPECT_EQ(stored["ownerId"], ann->id);

  // 48 hours on: only the time-out may be stored, with no move
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  // Ann's move now. She needs the record as ben left it, with herself as owner and the turn
  // counted on.
  ASSERT_FALSE(alice.reload(game));
  OnlineGameVO late = *game;
  EXPECT_TRUE(handOver(alice, late, [](GameVO& g) { g.players[0]->points += 3; })) << "a pass after its time";
  // Taken from the reloaded record again, because the refused attempt changed the points in its
  // copy.
  late = *game;
  // Without any change to the match, the time-out is accepted.
  EXPECT_FALSE(handOver(
      alice, late, [](GameVO&) {}, OnlineGameVO::STATUS_TIMEOUT));
}

// Sends each form of constraint used by the game and compares the ids found with the ones created
// here. Players and search keys carry the suffix, so records of other tests do not get into the
// results.
TEST_F(BackendServerTest, EveryQueryFormOfTheGameFindsWhatItShould) {
  Client alice, bob, carol;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  auto cid = carol.login(key("cid"));
  ASSERT_TRUE(ann && ben && cid);
  ann->name = "ann" + suffix;
  ann->setAddress("Ann" + suffix + "@Example.org");
  ASSERT_FALSE(alice.save(ann));

  auto toBen = std::make_shared<OnlineChallengeVO>();
  toBen->gameMode = 1;
  toBen->setChallenger(*ann);
  toBen->setChallengee(*ben);
  toBen->queryHelper = OnlineChallengeVO::queryFor(1, ann->id, ben->id);
  ASSERT_FALSE(alice.save(toBen));
  auto open = std::make_shared<OnlineChallengeVO>();
  open->gameMode = 2;
  open->setChallenger(*cid);
  open->challengerRanking = 1500;  // the server keeps the challenger's own: 1450
  // The suffix keeps this challenge apart from open ones of mode 2 that other tests leave in the
  // shared database.
  open->queryHelper = OnlineChallengeVO::randomQueryFor(2) + suffix;
  ASSERT_FALSE(carol.save(open));
  // Accepting uses up the challenge between these two, so the lobby query below may find only the
  // one from ann.
  auto game = makeMatch(carol, cid, bob, ben);
  ASSERT_TRUE(game);

  // Sorted because the queries name no order; the expected lists are sorted as well.
  auto ids = [](const std::vector<EntityPtr>& found) {
    std::vector<std::string> out;
    out.reserve(found.size());
    for (const auto& r : found) out.push_back(r->id);
    std::sort(out.begin(), out.end());
    return out;
  };
  // lobby refresh
  EXPECT_EQ(
      ids(bob.query(OnlineChallengeVO::KIND, "challengeeId == ? OR challengerId == ?", {ben->id, ben->id})),
      std::vector<std::string>{toBen->id})
      << "the accepted challenge is gone";
  EXPECT_EQ(ids(bob.query(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {ben->id, ben->id})),
            std::vector<std::string>{game->id});
  // a challenge to a chosen player, issued by either
  EXPECT_EQ(ids(bob.query(OnlineChallengeVO::KIND, "queryHelper == ? OR queryHelper == ?",
                          {OnlineChallengeVO::queryFor(1, ben->id, ann->id),
                           OnlineChallengeVO::queryFor(1, ann->id, ben->id)},
                          1)),
            std::vector<std::string>{toBen->id});
  // the random search: strictly within 200 points
  const std::string random = OnlineChallengeVO::randomQueryFor(2) + suffix;
  // Both bounds are exclusive. The stored rating is 1450, so 1251 to 1649 finds it, while 1450 as
  // lower bound or as upper bound leaves it out.
  const char* window = "queryHelper == ? AND challengerRanking > ? AND challengerRanking < ?";
  EXPECT_EQ(bob.query(OnlineChallengeVO::KIND, window, {random, 1251, 1649}, 1).size(), 1u);
  EXPECT_EQ(bob.query(OnlineChallengeVO::KIND, window, {random, 1450, 1650}, 1).size(), 0u);
  EXPECT_EQ(bob.query(OnlineChallengeVO::KIND, window, {random, 1250, 1450}, 1).size(), 0u);
  // nickname and player search
  EXPECT_EQ(ids(bob.query(platform::backend::PlayerEntity::KIND, "name == ?", {"ann" + suffix}, 1)),
            std::vector<std::string>{ann->id});
  // the address: only the server's search reads it, and names who has it
  const std::string mail = "ann" + suffix + "@example.org";
  // Goes through a server function because a client's filter on the address field is refused. On
  // an error it records the failure and sets an empty object, so that the wait ends and the list
  // comes out empty.
  auto byAddress = [&](const std::string& address) {
    std::optional<Json> result;
    bob.backend.call(
        "findPlayer", Json{{"address", address}}, [&](const Json& r) { result = r; },
        [&](const BackendError& e) {
          ADD_FAILURE() << e.message;
          result = Json::object();
        });
    EXPECT_TRUE(bob.pump([&] { return result.has_value(); }));
    return result->value("ids", Json::array());
  };
  EXPECT_EQ(byAddress(mail), Json::array({ann->id}));
  EXPECT_EQ(byAddress("ANN" + suffix + "@EXAMPLE.ORG"), Json::array({ann->id})) << "in any case";
  // Only the complete address counts; the part before the @ finds nobody.
  EXPECT_EQ(byAddress("ann" + suffix), Json::array()) << "nothing matches on a part of an address";
  EXPECT_EQ(bob.query(platform::backend::PlayerEntity::KIND, "name == ?", {"ann"}).size(), 0u)
      << "nothing matches on a part of a name";
  // Sorted the same way as the output of `ids`. The third id in the query belongs to nobody and is
  // expected to be left out without an error.
  std::vector<std::string> both{ann->id, cid->id};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(ids(bob.query(platform::backend::PlayerEntity::KIND, "id IN ?",
                          {Json::array({ann->id, cid->id, "gone0000"})})),
            both);
  // a typed search text can never change the query
  for (const std::string hostile : {R"({"$ne":""})", "\" OR 1=1 --", ".*", "%"}) {
    // The four texts are a JSON operator, a piece of SQL, a regular expression and a LIKE
    // wildcard. Each of them would match every name if it were read as part of the query; as a
    // plain value it matches none.
    EXPECT_EQ(bob.query(platform::backend::PlayerEntity::KIND, "name == ?", {hostile}).size(), 0u) << hostile;
    EXPECT_EQ(byAddress(hostile), Json::array()) << hostile;
  }
}

/// What the game's query of one page, or its count, answers.
struct PageAnswer {
  // Filled by a page query; stays empty when the answer was a refusal.
  std::vector<EntityPtr> records;
  // Optional, so that a count of zero differs from no answer yet.
  std::optional<std::int64_t> count;
  // Kept and not reported as a failure at once, because the last part of the test expects
  // refusals.
  std::optional<BackendError> failure;
};

// The rankings: players who have played by rating, best first and equal ratings by
// nickname, in bounded pages; the own place is one more than the players rated higher.
// The ratings are written as the server would book them (with its master key), far
// above every other player of this server, so these five lead.
TEST_F(BackendServerTest, RankingsComeInBoundedPagesByRatingAndTheOwnPlaceIsACount) {
  // Repeating the test in one process puts the new five above the earlier ones: round 1 has
  // ratings from 50001000 to 50001030, round 2 starts at 50002000.
  static int round = 0;
  const int base = 50'000'000 + 1000 * ++round;
  std::ifstream keyFile(server->dataFolder() / "master.key");
  std::string masterKey;
  std::getline(keyFile, masterKey);
  ASSERT_FALSE(masterKey.empty());
  // The second and third are equal on purpose, so that their order has to come from the nickname.
  const int ratings[] = {base + 30, base + 20, base + 20, base + 10, base};
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<std::string> names, ids;
  for (int i = 0; i < 5; ++i) {
    // Held by pointer because the backend's callback keeps the address of its Client. Clients
    // stored directly in the vector would move when it grows.
    clients.push_back(std::make_unique<Client>());
    auto player = clients.back()->login(key("rk" + std::to_string(i)));
    ASSERT_TRUE(player);
    player->name = "rk" + std::to_string(i) + suffix;
    ASSERT_FALSE(clients.back()->save(player));
    // The number of matches has to be above zero, because the ranking query leaves out players who
    // have not played.
    const Json booked = {{"ranking", ratings[i]}, {"gamesPlayed", 1 + i}};
    // Written with the master key in place of a session. The nickname was saved before with the
    // player's own session, which may not write these two fields.
    const auto put = clients.back()->raw("PUT", "/classes/_User/" + player->id, "", booked.dump(),
                                         {{"X-Parse-Master-Key", masterKey}});
    ASSERT_EQ(put.status, 200) << put.body;
    names.push_back(player->name);
    ids.push_back(player->id);
  }
  auto& me = *clients[3];
  // Asks as the fourth player. The minus sign sorts descending, so the default is the highest
  // rating first and then the nickname in ascending order.
  auto page = [&](int skip, int limit, std::vector<std::string> order = {"-ranking", "name"}) {
    PageAnswer answer;
    bool done = false;
    platform::backend::IBackend::Page p;
    p.order = std::move(order);
    p.skip = skip;
    p.limit = limit;
    me.backend.queryPage(
        platform::backend::PlayerEntity::KIND, "gamesPlayed > ?", {0}, p,
        [&](const std::vector<EntityPtr>& found) {
          answer.records = found;
          done = true;
        },
        [&](const BackendError& e) {
          answer.failure = e;
          done = true;
        });
    EXPECT_TRUE(me.pump([&] { return done; }));
    return answer;
  };
  auto namesOf = [](const PageAnswer& answer) {
    std::vector<std::string> out;
    // Records of another class would be dropped, and the comparison of the names would then show
    // them as missing.
    for (const auto& r : answer.records)
      if (auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(r)) out.push_back(player->name);
    return out;
  };
  // The five names are read as pages of two, two and one. The tie falls on the border between the
  // first and the second page, where an unstable order would repeat one player or lose one.
  EXPECT_EQ(namesOf(page(0, 2)), (std::vector<std::string>{names[0], names[1]}));
  EXPECT_EQ(namesOf(page(2, 2)), (std::vector<std::string>{names[2], names[3]}))
      << "equal ratings by nickname";
  EXPECT_EQ(namesOf(page(4, 1)), (std::vector<std::string>{names[4]}));

  PageAnswer higher;
  // Counts strictly higher ratings. For base + 10 these are base + 30 and twice base + 20, so
  // three players are ahead.
  me.backend.count(
      platform::backend::PlayerEntity::KIND, "gamesPlayed > ? AND ranking > ?", {0, base + 10},
      [&](std::int64_t n) { higher.count = n; }, [&](const BackendError& e) { higher.failure = e; });
  ASSERT_TRUE(me.pump([&] { return higher.count || higher.failure; }));
  ASSERT_FALSE(higher.failure) << higher.failure->message;
  EXPECT_EQ(*higher.count, 3) << "rk0 and both rk1 and rk2 are rated higher than rk3";

  // the game's task: the first page with the own place
  GameBackend::install(std::shared_ptr<platform::backend::IBackend>(&clients[3]->backend,
                                                                    [](platform::backend::IBackend*) {}));
  std::optional<platform::mvc::Body> result;
  // Asks for a first page of three with the fourth player's rating, so the own place lies outside
  // the page and has to come from the count.
  auto task = std::make_shared<LoadRankingsTask>(0, 3, base + 10);
  // Both callbacks store what they get, so a failure ends the wait too. The check for a map below
  // tells the two apart.
  task->setResponder(std::make_shared<Responder>([&](const platform::mvc::Body& data) { result = data; },
                                                 [&](const platform::mvc::Body& data) { result = data; }));
  task->execute();
  ASSERT_TRUE(me.pump([&] { return result.has_value(); }));
  // Removed before the checks below, since the installed pointer does not own the client and must
  // not be used after the test.
  GameBackend::reset();
  ASSERT_TRUE(result->isMap()) << result->asString();
  // One more than the three players counted above.
  EXPECT_EQ((*result)["place"].toInt(), 4);
  ASSERT_TRUE((*result)["players"].list());
  EXPECT_EQ((*result)["players"].list()->size(), 3u);

  // every page is bounded, and its order is only ever field names
  for (const auto& [skip, limit] :
       std::vector<std::pair<int, int>>{{0, 0}, {0, 5000}, {-1, 10}, {200000, 10}}) {
    // No entries, too many entries, a negative start and a start too far down. Each has to be
    // refused as a bad request and not quietly cut to the limits.
    const auto refused = page(skip, limit);
    ASSERT_TRUE(refused.failure) << skip << " " << limit;
    EXPECT_EQ(refused.failure->status, BackendError::BAD_REQUEST);
  }
  // The order cannot be passed as a bound value, so texts that are not plain field names are
  // refused. A minus sign without a name and an empty name are among them.
  for (const std::string hostile : {"ranking;drop", "-", "ranking,\"name\"", ""}) {
    const auto refused = page(0, 10, {hostile});
    ASSERT_TRUE(refused.failure) << hostile;
    EXPECT_EQ(refused.failure->status, BackendError::BAD_REQUEST);
  }
}

TEST_F(BackendServerTest, ServerTimeAndTheFortyEightHourCheck) {
  Client alice;
  auto ann = alice.login(key("ann"));
  ASSERT_TRUE(ann);
  // Asks the server anew on each call, so a moved clock shows in the next answer.
  auto time = [&] {
    std::optional<std::int64_t> now;
    alice.backend.serverTime([&](std::int64_t t) { now = t; }, nullptr);
    EXPECT_TRUE(alice.pump([&] { return now.has_value(); }));
    return now.value_or(0);
  };
  const auto local = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // With no offset the server and this process should agree within a minute.
  EXPECT_NEAR(static_cast<double>(time()), static_cast<double>(local), 60000.0);

  Client bob;
  auto ben = bob.login(key("ben"));
  auto game = makeMatch(bob, ben, alice, ann);
  ASSERT_TRUE(game);
  // The time left is the last save plus the allowed time minus the server's present time. The save
  // does not change, so moving the clock forward lowers the result by the same amount.
  auto remaining = [&] {
    return game->updatedAt + Constants::TIME_PER_ONLINE_MOVE - static_cast<double>(time());
  };
  EXPECT_GT(remaining(), Constants::TIME_PER_ONLINE_MOVE - 60000.0);
  // If the save was 0.2 seconds ago, this offset leaves about 59.8 seconds, and the full offset
  // further down gives -0.2. The first check therefore needs the steps in between to take less
  // than a minute.
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE - 60000);
  EXPECT_GT(remaining(), 0) << "a minute left";
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  EXPECT_LE(remaining(), 0) << "48 hours after the last save the move has run out";
}

/// The lobby refresh of the online proxy against the server, its clock moved on.
class OnlineProxyOnServer : public test::FacadeFixture {
 protected:
  // Skips whenever there is no server, also after a failed start, and prints both possible
  // reasons. In that case the base fixture is not set up.
  void SetUp() override {
    if (!server)
      GTEST_SKIP() << "no game backend: " << BackendServer::missingTools() << ServerEnvironment::_error;
    server->setClockOffsetMs(0);
    FacadeFixture::SetUp();
    client = std::make_shared<Client>();
    // The shared pointer points to the backend but shares ownership of the whole client, so the
    // HTTP client and the queue of posted calls live as long as the backend is installed.
    GameBackend::install(std::shared_ptr<platform::backend::IBackend>(client, &client->backend));
    SecureTimer::setServices(std::make_shared<BackendServerTime>(), nullptr);
    TessilonFacade::resetForTests();
  }
  // The facade goes first, while the backend and the timer are still in place, and the global
  // services are reset after it, so the next test finds none of this client.
  void TearDown() override {
    FacadeFixture::TearDown();
    SecureTimer::reset();
    GameBackend::reset();
    // GoogleTest runs TearDown after a skipped SetUp as well, and `server` is null then.
    if (server) server->setClockOffsetMs(0);
  }
  // The connection of the device under test. Tests have to pump it themselves, since the proxy's
  // answers arrive only while it is polled.
  std::shared_ptr<Client> client;
};

// Refreshes the lobby twice with the same match in it, once within its time and once after it.
TEST_F(OnlineProxyOnServer, ARefreshListsRunningMatchesAndHandsTimedOutOnesOn) {
  auto proxy = TessilonFacade::onlineProxy();
  // Listening starts before the login, so that no notification is missed.
  auto trace = test::NotificationTrace::listen(
      {OnlineNotifications::LOGIN_SUCCESS, OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS,
       OnlineNotifications::ALL_GAMES_REFRESH_FAILURE, OnlineNotifications::HANDLE_TIMED_OUT_GAME});
  EXPECT_FALSE(proxy->isLoggedIn());
  proxy->login("idproxy-" + std::to_string(::getpid()));
  ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::LOGIN_SUCCESS) == 1; }));
  ASSERT_TRUE(proxy->isLoggedIn());

  Client other;
  auto rival = other.login("idrival-" + std::to_string(::getpid()));
  // This device challenges and the rival accepts, so the rival is on the move and is the one whose
  // time runs out.
  auto game = makeMatch(*client, std::static_pointer_cast<OnlinePlayerVO>(proxy->player()), other, rival);
  ASSERT_TRUE(game);

  proxy->refreshGames();
  ASSERT_TRUE(
      client->pump([&] { return trace->count(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS) == 1; }));
  ASSERT_EQ(proxy->games().size(), 1u);
  EXPECT_GT(proxy->games()[0]->remainingTime, Constants::TIME_PER_ONLINE_MOVE - 60000.0);

  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  SecureTimer::reset();  // forget the cached time: the server's clock moved on
  SecureTimer::setServices(std::make_shared<BackendServerTime>(), nullptr);
  proxy->refreshGames();
  ASSERT_TRUE(
      client->pump([&] { return trace->count(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS) == 2; }));
  // A match that has timed out is taken off the list and announced exactly once, while the refresh
  // as a whole still counts as a success.
  EXPECT_TRUE(proxy->games().empty());
  EXPECT_EQ(trace->count(OnlineNotifications::HANDLE_TIMED_OUT_GAME), 1);
}

// Stops the server between two turns. Checks what the client reports meanwhile, and that the same
// session, the stored match and the turn that was not sent are all usable after the restart.
TEST_F(BackendServerTest, AServerStoppedInTheMiddleLosesNothingAndWorksAgainOnceBack) {
  Client alice;
  auto ann = alice.login(key("ann"));
  ASSERT_TRUE(ann);
  Client bob;
  auto ben = bob.login(key("ben"));
  auto game = makeMatch(bob, ben, alice, ann);  // ann's move
  ASSERT_TRUE(game);

  // an address an earlier version copied into the shown name
  ASSERT_TRUE(
      server->sql("UPDATE \"_User\" SET \"realName\" = 'ann@example.org', \"source\" = 'id' "
                  "WHERE \"objectId\" = '" +
                  ann->id + "'"));
  // The row was changed directly in the database before the stop, because the server refuses an
  // address in this field when a client writes it. The last check of the test looks at what the
  // restart makes of it.
  server->stop();
  // The turn is worked out locally and only the save fails. The record therefore already names ben
  // as owner, although the server still has ann.
  auto failure = handOver(alice, *game, [](GameVO& g) { g.players[1]->points = 12; });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NO_ANSWER) << failure->message;
  EXPECT_FALSE(failure->message.empty());
  EXPECT_EQ(game->ownerId, ben->id) << "the record keeps what the game set";
  alice.backend.queueSave(
      std::shared_ptr<OnlineGameVO>(game.get(), [](OnlineGameVO*) {}));  // dropped with its failure
  // Waits until the queue has given up this save too, so that it cannot be sent after the restart
  // and blur the checks below.
  ASSERT_TRUE(alice.pump([&] { return alice.backend.queuedCount() == 0; }));

  // The clients keep the url they were built with, so the server has to come back under the same
  // address.
  ASSERT_TRUE(server->start()) << server->error();
  // A separate object for what the server has, because `game` still holds the turn that was not
  // stored.
  auto stored = std::make_shared<OnlineGameVO>();
  stored->id = game->id;
  stored->markStored(true);
  ASSERT_FALSE(alice.reload(stored)) << "the session survived the restart";
  EXPECT_EQ(stored->ownerId, ann->id) << "what was stored before the stop is still there";
  // Saves the very record that failed before. The turn was kept in memory, so nothing has to be
  // played again.
  EXPECT_FALSE(alice.save(game)) << "the next call works";
  ASSERT_FALSE(alice.reload(stored));
  EXPECT_EQ(stored->ownerId, ben->id);
  ASSERT_FALSE(bob.reload(ann));
  EXPECT_EQ(ann->realName, "") << "the restarted server shows no address";
}

// Sends two saves with one nickname before reading either answer, so the server has both in hand
// at once. A check followed by a write would let both through; the second must fail with CONFLICT.
TEST_F(BackendServerTest, TwoPlayersChoosingOneNicknameAtOnceGetItOnlyOnce) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  const std::string nick = "tiger" + suffix;
  ann->name = nick;
  ben->name = nick;
  // both saves are on their way before either answers
  std::optional<BackendError> annFailure, benFailure;
  bool annSaved = false, benSaved = false;
  alice.backend.save(
      ann, [&](const EntityPtr&) { annSaved = true; }, [&](const BackendError& e) { annFailure = e; });
  bob.backend.save(
      ben, [&](const EntityPtr&) { benSaved = true; }, [&](const BackendError& e) { benFailure = e; });
  ASSERT_TRUE(alice.pump([&] {
    // pump() drives only its own client, so the second one is polled by hand inside the condition.
    // Waiting for them one after the other would end the overlap.
    bob.http->poll();
    auto calls = std::move(bob.posted);
    bob.posted.clear();
    for (auto& call : calls) call();
    return (annSaved || annFailure) && (benSaved || benFailure);
  }));
  // Not equal for two flags means that one is true and the other false, so it also fails when
  // neither save went through.
  EXPECT_NE(annSaved, benSaved) << "exactly one of them gets the nickname";
  const auto& failure = annFailure ? annFailure : benFailure;
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::CONFLICT) << failure->message;
  EXPECT_EQ(alice.query(platform::backend::PlayerEntity::KIND, "name == ?", {nick}).size(), 1u);

  // a look-alike of the taken name is the taken name; the refusal says it is taken
  auto& winner = annSaved ? bob : alice;
  auto loser = annSaved ? ben : ann;
  for (const std::string& lookAlike :
       {"t\u0456ger" + suffix, "t\u00efger" + suffix, "tiger" + suffix + "\u200b"}) {
    loser->name = lookAlike;
    auto refused = winner.save(loser);
    ASSERT_TRUE(refused) << lookAlike;
    // The variant with the zero-width space has to be refused too, but the status is checked only
    // for the two whose letters are all visible.
    if (lookAlike.find("\u200b") == std::string::npos) {
      EXPECT_EQ(refused->status, BackendError::CONFLICT) << lookAlike;
    }
  }
  loser->name = "\uff54iger" + suffix;  // a full-width t: not in its normal form
  EXPECT_TRUE(winner.save(loser));

  // players without a nickname do not collide, and a nickname is lower case
  ann->name = "";
  ben->name = "";
  // The nickname has to be unique only when there is one. Both players can be without.
  EXPECT_FALSE(alice.save(ann));
  EXPECT_FALSE(bob.save(ben));
  ann->name = "Upper" + suffix;
  EXPECT_TRUE(alice.save(ann));
}

/// This device's facade against the server, the other player a second client.
class OnlinePlayOnServer : public OnlineProxyOnServer {
 protected:
  // Adds a second player to the base fixture, logged in and with a stored nickname, so that each
  // test can start a match at once.
  void SetUp() override {
    OnlineProxyOnServer::SetUp();
    // The skip in the base class returns only from that function, so it has to be checked here.
    // Otherwise the login below would use a client that was never created.
    if (IsSkipped()) return;
    trace = test::NotificationTrace::listen(
        {OnlineNotifications::LOGIN_SUCCESS, OnlineNotifications::CREATE_CHALLENGE_SUCCESS,
         OnlineNotifications::CREATE_CHALLENGE_FAILURE, OnlineNotifications::CREATE_GAME_SUCCESS,
         OnlineNotifications::CREATE_GAME_FAILURE, OnlineNotifications::LOAD_GAME_SUCCESS,
         OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE, OnlineNotifications::SYNC_GAME_FAILED,
         OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS, OnlineNotifications::DELETE_GAME_SUCCESS,
         OnlineNotifications::SET_PLAYER_NAME_SUCCESS, OnlineNotifications::SET_PLAYER_NAME_FAILURE,
         "SHOW_INFO_MESSAGE_EFFECT", "SHOW_ERROR_MESSAGE_EFFECT", "SHOW_PROMPT_DIALOG_EFFECT",
         OnlineNotifications::HANDLE_TIMED_OUT_GAME, OnlineNotifications::ALL_GAMES_REFRESH_FAILURE});
    // A tag for both players of this test, so that matches and ratings of an earlier test are not
    // in their lobby or record.
    static int run = 0;
    tag = std::to_string(::getpid() % 100000) + "x" + std::to_string(++run);
    proxy = TessilonFacade::onlineProxy();
    proxy->login("idme-" + tag);
    ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::LOGIN_SUCCESS) == 1; }));
    them = other.login("idthem-" + tag);
    ASSERT_TRUE(them);
    them->name = "them" + tag;
    ASSERT_FALSE(other.save(them));
  }
  void send(const char* name, platform::mvc::Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  // Counts since SetUp and asks for at least `count`, so a notification that has already arrived
  // is enough and the call returns at once. To wait for a repeated one, pass the higher count.
  bool waitFor(const char* name, int count = 1) {
    return client->pump([&] { return trace->count(name) >= count; });
  }
  // Reads through the other player's client, which shows what is stored and not what this device
  // holds in memory. Returns null on a refusal, with the reason in `failure` if the caller wants
  // it.
  EntityPtr loadAsOther(const char* kind, const std::string& id,
                        std::optional<BackendError>* failure = nullptr) {
    EntityPtr found;
    bool done = false;
    other.backend.load(
        kind, id,
        [&](const EntityPtr& r) {
          found = r;
          done = true;
        },
        [&](const BackendError& e) {
          if (failure) *failure = e;
          done = true;
        });
    EXPECT_TRUE(other.pump([&] { return done; }));
    return found;
  }

  /// Drives this device until the other player's client finds the record deleted.
  bool becomesGone(const char* kind, const std::string& id) {
    // Up to 200 rounds with a pause of 20 milliseconds, so at least four seconds before it gives
    // up. The delete is queued on this device, which has to be driven here for it to be sent at
    // all.
    for (int i = 0; i < 200; ++i) {
      client->pump([] { return true; });
      client->http->poll();
      for (auto calls = std::move(client->posted); auto& call : calls) call();
      client->posted.clear();
      std::optional<BackendError> failure;
      loadAsOther(kind, id, &failure);
      // No other error counts as deleted; the loop then tries again.
      if (failure && failure->status == BackendError::NOT_FOUND) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string tag;
  std::shared_ptr<OnlineProxy> proxy;
  std::shared_ptr<test::NotificationTrace> trace;
  // Built together with the fixture, before SetUp can decide to skip.
  Client other;
  OnlinePlayerPtr them;
};

// Goes through the game's own notifications on this device, from the search for an opponent to the
// first pass. Then checks from three sides who may write the match.
TEST_F(OnlinePlayOnServer, ATakenUpRandomChallengeBecomesAMatchThatOnlyItsOwnerWrites) {
  // the other player's open random challenge
  auto open = std::make_shared<OnlineChallengeVO>();
  open->gameMode = 0;
  open->setChallenger(*them);
  open->queryHelper = OnlineChallengeVO::randomQueryFor(0);
  ASSERT_FALSE(other.save(open));

  // No opponent is named, which makes it a random challenge. With one already open in this mode,
  // the game takes that one up instead of leaving its own.
  send(OnlineNotifications::CREATE_CHALLENGE,
       platform::mvc::BodyMap{{"type", "challenge"}, {"gameMode", 0}, {"boughtGameSlot", false}});
  ASSERT_TRUE(waitFor(OnlineNotifications::CREATE_CHALLENGE_SUCCESS));
  // The notification awaited above is the last one in the trace at this point, and its body is the
  // challenge that was found.
  auto taken = trace->entries.back().body.as<OnlineChallengeVO>();
  ASSERT_TRUE(taken);
  ASSERT_EQ(taken->challengerId, them->id) << "the only open random challenge of the mode";
  send(OnlineNotifications::CREATE_GAME,
       platform::mvc::BodyMap{{"type", "game"}, {"challenge", taken}, {"boughtGameSlot", false}});
  ASSERT_TRUE(waitFor(OnlineNotifications::CREATE_GAME_SUCCESS));
  auto record = proxy->games().at(0);
  // This device accepted the challenge, so it moves first and owns the match.
  EXPECT_EQ(record->ownerId, proxy->player()->id);
  // the queued delete of the taken-up challenge went through: the server let the taker delete it
  ASSERT_TRUE(becomesGone(OnlineChallengeVO::KIND, open->id));

  // a move and the pass: the record is the other player's now
  send(OnlineNotifications::LOAD_GAME, record);
  ASSERT_TRUE(waitFor(OnlineNotifications::LOAD_GAME_SUCCESS));
  // The taker is player 1. Points and index are set directly in the current match, in place of
  // playing a tile, and the notification below then stores it.
  TessilonFacade::gameProxy()->vo()->players[1]->points = 12;
  TessilonFacade::gameProxy()->vo()->currentPlayerIndex = 0;
  send(OnlineNotifications::PASS_TO_NEXT_PLAYER);
  // Waits for either outcome, so that a failed save shows at once in the next check and not as a
  // timeout.
  ASSERT_TRUE(client->pump([&] {
    return trace->count(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE) +
               trace->count(OnlineNotifications::SYNC_GAME_FAILED) >
           0;
  }));
  ASSERT_EQ(trace->count(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE), 1);
  auto seen = std::dynamic_pointer_cast<OnlineGameVO>(loadAsOther(OnlineGameVO::KIND, record->id));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->ownerId, them->id);
  EXPECT_EQ(seen->playerIdx, 0);

  // this device may no longer write it: a pass of a second copy is refused by the server
  auto copy = std::make_shared<OnlineGameVO>(*record);
  // A copy, so that the refused write leaves the record in the proxy's list as it is.
  copy->status = OnlineGameVO::STATUS_ENDED;
  bool refused = false;
  client->backend.save(copy, nullptr, [&](const BackendError&) { refused = true; });
  ASSERT_TRUE(client->pump([&] { return refused; }));
  // nor a third player
  Client third;
  ASSERT_TRUE(third.login("idthird-" + tag));
  const auto thirdSession = sessionOf(third, "idthird-" + tag);
  EXPECT_FALSE(third.raw("PUT", "/classes/OnlineGameVO/" + record->id, thirdSession, R"({"status":3})").ok());
  // Naming oneself as the owner is refused as well, so a stranger cannot take the match over.
  EXPECT_FALSE(third
                   .raw("PUT", "/classes/OnlineGameVO/" + record->id, thirdSession,
                        Json{{"ownerId", third.backend.currentPlayer()->id}}.dump())
                   .ok());
  EXPECT_FALSE(third.raw("DELETE", "/classes/OnlineGameVO/" + record->id, thirdSession).ok());
  // and the owner may hand it only to a player of the match
  seen->ownerId = third.backend.currentPlayer()->id;
  // This time the write comes from the rightful owner. It is refused because the new owner is not
  // one of the two players.
  EXPECT_TRUE(other.save(seen));
}

// The time-out is booked by the server when this device refreshes. Neither the late write of the
// other player nor a second refresh may change the rating again.
TEST_F(OnlinePlayOnServer, TheirTimeOutIsBookedOnceAndTheirLateAbortBooksNothingMore) {
  auto game = makeMatch(*client, std::static_pointer_cast<OnlinePlayerVO>(proxy->player()), other,
                        them);  // their move
  ASSERT_TRUE(game);
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  SecureTimer::reset();
  SecureTimer::setServices(std::make_shared<BackendServerTime>(), nullptr);
  proxy->refreshGames();
  // The streamed lambda reads the server's log. It runs only when the wait failed, so it costs
  // nothing otherwise.
  ASSERT_TRUE(waitFor("SHOW_INFO_MESSAGE_EFFECT")) << ::testing::PrintToString(trace->names()) << [&] {
    std::ifstream log(server->dataFolder() / "server.log");
    return std::string(std::istreambuf_iterator<char>(log), {});
  }();
  // Read through the other client into an empty object, so the values come from the server and not
  // from what this device worked out.
  auto reloaded = std::make_shared<OnlinePlayerVO>();
  reloaded->id = proxy->player()->id;
  reloaded->markStored(true);
  ASSERT_FALSE(other.reload(reloaded));
  // Both started at 1450, and a win between equals brings 16.
  EXPECT_EQ(reloaded->ranking, 1466);
  // The id of the match is kept with the player while the match still exists and marks it as
  // already booked. Once the match is deleted, the list is expected to be empty again.
  EXPECT_EQ(reloaded->appliedTimeOuts, std::vector<std::string>{game->id});

  // their client aborts late: the match is over, the server takes no write of it
  game->status = OnlineGameVO::STATUS_ABORTED;
  game->ownerId = proxy->player()->id;
  // Refused, which the returned error shows: the match is over for the server once the time-out is
  // booked.
  EXPECT_TRUE(other.save(game));
  proxy->refreshGames();
  ASSERT_TRUE(becomesGone(OnlineGameVO::KIND, game->id)) << ::testing::PrintToString(trace->names());
  // Lets every queued write of this device finish before the final values are read.
  ASSERT_TRUE(client->pump([&] { return client->backend.queuedCount() == 0; }));
  ASSERT_FALSE(other.reload(reloaded));
  EXPECT_EQ(reloaded->ranking, 1466) << "booked once";
  EXPECT_EQ(reloaded->gamesWon, 1);
  EXPECT_TRUE(reloaded->appliedTimeOuts.empty());
}

/// One player's game in a process of its own (tessilon_online_driver), with its
/// own HOME and XDG folders; one command line in, one JSON line out.
class PlayerProcess {
 public:
  // Starts the driver with its input and output connected to two pipes. If a pipe cannot be made,
  // the object stays without streams and every command answers with an empty object.
  explicit PlayerProcess(const std::string& who) {
    // Name, process id and counter together, so that two players of one name or two runs at once
    // do not share a folder.
    _home = std::filesystem::temp_directory_path() /
            ("tessilon-player-" + who + "-" + std::to_string(::getpid()) + "-" + std::to_string(++_count));
    std::filesystem::create_directories(_home);
    // `in` carries commands to the child and `out` its answers back. In each pair index 0 is the
    // end to read from and index 1 the end to write to.
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    _pid = ::fork();
    // In the child the two pipe ends replace standard input and output before the driver takes
    // over the process. If the driver cannot be started, _exit ends the child without running the
    // parent's exit handlers or flushing its copied buffers.
    if (_pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string home = _home.string();
      ::setenv("HOME", home.c_str(), 1);
      // Each of these gets a folder below the private home, because a value set on this machine
      // would otherwise lead both players to the same files.
      for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        ::setenv(name, (home + "/" + name).c_str(), 1);
      const std::string url = server->url();
      ::execl(TESSILON_ONLINE_DRIVER, TESSILON_ONLINE_DRIVER, url.c_str(), BackendServer::APP_ID,
              BackendServer::CLIENT_KEY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The parent has closed its copies of the child's ends by now. With its own copy of the
    // writing end still open, a read would not see the end of the stream when the child exits.
    _to = ::fdopen(in[1], "w");
    _from = ::fdopen(out[0], "r");
  }
  ~PlayerProcess() {
    if (_to) {
      // Quitting is an explicit command. A player started later has inherited a copy of this
      // pipe's writing end, so closing it here need not give the child an end of input.
      std::fputs("quit\n", _to);
      std::fclose(_to);
    }
    // Waits for the child before closing its output and removing its folder, so it can finish
    // writing to both.
    if (_pid > 0) ::waitpid(_pid, nullptr, 0);
    if (_from) std::fclose(_from);
    std::error_code ignored;
    std::filesystem::remove_all(_home, ignored);
  }
  // The object owns a process, two streams and a folder. A copy would close and remove them a
  // second time.
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  /// Sends a command and reads its answer (an object without "ok" when the process died).
  Json operator()(const std::string& command) {
    if (!_to || !_from) return Json::object();
    std::fputs((command + "\n").c_str(), _to);
    // The stream to the child is buffered. Without the flush the command could stay here while
    // both sides wait for each other.
    std::fflush(_to);
    std::string line;
    char buffer[4096];
    // fgets delivers at most 4095 characters at a time, so a longer answer is put together from
    // several reads until the line ends. A lobby with many entries can need that.
    while (std::fgets(buffer, sizeof buffer, _from)) {
      line += buffer;
      if (!line.empty() && line.back() == '\n') break;
    }
    // When the child has ended, the line is empty, parsing gives a discarded value, and the caller
    // gets an empty object without "ok".
    auto reply = Json::parse(line, nullptr, false);
    return reply.is_object() ? reply : Json::object();
  }

 private:
  static inline int _count = 0;
  std::filesystem::path _home;
  // Stays -1 when no child was started, so the destructor has nothing to wait for.
  pid_t _pid = -1;
  FILE* _to = nullptr;
  FILE* _from = nullptr;
};

// The complete game on both sides, each player with separate memory and folders. What one player
// learns about the other can come only from the server.
TEST_F(BackendServerTest, TwoPlayersInTwoProcessesPlayAWholeMatchAndAThirdMayNotTouchIt) {
  PlayerProcess ann("ann"), ben("ben");
  const std::string annNick = "ann" + suffix, benNick = "ben" + suffix;
  // The command is split by spaces, and none of the three values contains one.
  auto annLogin = ann("login " + key("ann") + " " + annNick + " ann" + suffix + "@example.org");
  auto benLogin = ben("login " + key("ben") + " " + benNick + " ben" + suffix + "@example.org");
  ASSERT_TRUE(annLogin.value("ok", false)) << annLogin.dump();
  ASSERT_TRUE(benLogin.value("ok", false)) << benLogin.dump();
  const std::string annId = annLogin["id"], benId = benLogin["id"];

  // ann finds ben by his nickname, in capitals, and challenges him
  std::string shouted = benNick;
  // toupper is undefined for negative values other than EOF, so the characters are passed as
  // unsigned.
  std::transform(shouted.begin(), shouted.end(), shouted.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  auto challenged = ann("challenge " + shouted + " 1");
  ASSERT_TRUE(challenged.value("ok", false)) << challenged.dump();
  // The nickname was stored in lower case and typed in capitals, and still leads to ben's id.
  EXPECT_EQ(challenged["to"], benId);

  auto benLobby = ben("refresh");
  // A missing key would be added as null by operator[] and have size 0, so an answer without the
  // list fails here with its text printed and not with an exception.
  ASSERT_EQ(benLobby["challenges"].size(), 1u) << benLobby.dump();
  EXPECT_EQ(benLobby["challenges"][0]["from"], annId);
  auto accepted = ben("accept");
  ASSERT_TRUE(accepted.value("ok", false)) << accepted.dump();
  const std::string gameId = accepted["game"];

  auto annLobby = ann("refresh");
  ASSERT_EQ(annLobby["games"].size(), 1u) << annLobby.dump();
  EXPECT_EQ(annLobby["games"][0]["owner"], benId) << "the challenged player moves first";
  EXPECT_TRUE(annLobby["challenges"].empty()) << "the accepted challenge is gone";

  // turn by turn, the record handed to the player to move at every pass
  struct Turn {
    // Who moves, what the player does, and who has to own the match afterwards.
    PlayerProcess* player;
    const char* command;
    const std::string* nextOwner;
  };
  // Ben collects 30 and 5, ann 10 before she folds. These totals, 35 against 10, decide the
  // ratings checked at the end.
  const Turn turns[] = {
      {&ben, "move 30", &annId}, {&ann, "move 10", &benId}, {&ben, "move 5", &annId}, {&ann, "fold", &benId}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.command);
    (*turn.player)("refresh");
    auto played = (*turn.player)(turn.command);
    ASSERT_TRUE(played.value("ok", false)) << played.dump();
    // Read by the player who did not move, so the hand-over is seen in the other process and not
    // in the memory of the one that made it.
    auto lobby = (turn.player == &ann ? ben : ann)("refresh");
    ASSERT_EQ(lobby["games"].size(), 1u) << lobby.dump();
    EXPECT_EQ(lobby["games"][0]["owner"], *turn.nextOwner);
  }
  // ben folds too: the match ends by the rules on his move; he books his result and hands the record to ann
  ben("refresh");
  // Ann has folded already, so with this fold no one is left to move and the match ends on ben's
  // turn.
  auto last = ben("fold");
  ASSERT_TRUE(last.value("ok", false)) << last.dump();
  EXPECT_TRUE(last.value("ended", false)) << last.dump();
  // The full text is compared, which also covers the opponent's nickname and the change of the
  // rating as the player sees them.
  EXPECT_EQ(last["info"], "You won your game against " + annNick + "! Rating: +16") << last.dump();

  // a third player may neither end nor delete their match
  PlayerProcess cid("cid");
  ASSERT_TRUE(
      cid("login " + key("cid") + " cid" + suffix + " cid" + suffix + "@example.org").value("ok", false));
  // Anyone logged in may read a match, so the attempt gets as far as the write and the delete, and
  // these are what must fail.
  auto attempt = cid("write " + gameId);
  EXPECT_TRUE(attempt.value("read", false)) << attempt.dump();
  // The default is true, so an answer that lacks the field fails the check instead of passing as
  // refused.
  EXPECT_FALSE(attempt.value("saved", true)) << attempt.dump();
  EXPECT_FALSE(attempt.value("removed", true)) << attempt.dump();

  // ann gets the ended match, books her result and closes it
  annLobby = ann("refresh");
  ASSERT_EQ(annLobby["games"].size(), 1u) << annLobby.dump();
  // The ended match is with ann now. She has to receive it once more to see the result before it
  // is closed.
  EXPECT_EQ(annLobby["games"][0]["status"], OnlineGameVO::STATUS_ENDED);
  EXPECT_EQ(annLobby["games"][0]["owner"], annId);
  auto closed = ann("end");
  ASSERT_TRUE(closed.value("ok", false)) << closed.dump();

  annLobby = ann("refresh");
  benLobby = ben("refresh");
  // 1450 plus 16 for ben and 1450 minus 16 for ann. Both are read only after the match is closed,
  // so a second booking by either side would show.
  EXPECT_EQ(benLobby["ranking"], 1466) << "35 points against 10: ben won";
  EXPECT_EQ(benLobby["played"], 1);
  EXPECT_EQ(benLobby["won"], 1);
  EXPECT_EQ(annLobby["ranking"], 1434);
  EXPECT_EQ(annLobby["played"], 1);
  EXPECT_EQ(annLobby["won"], 0);
  // Nothing of the match may be left in either lobby, also not in the list that the player sees.
  for (const auto* lobby : {&annLobby, &benLobby}) {
    EXPECT_TRUE((*lobby)["games"].empty()) << lobby->dump();
    EXPECT_TRUE((*lobby)["challenges"].empty()) << lobby->dump();
    EXPECT_TRUE((*lobby)["list"].empty()) << lobby->dump();
  }
}

// The web-service stand-in binds a backend player only with the backend's proof,
// which only the player's own session gets.
TEST_F(BackendServerTest, TheServerVouchesOnlyForItsLoggedInPlayer) {
  const std::string secret = "backend-test-identity-secret";
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the permissions are set and before the server is asked.
  std::ofstream(identityKeyFile) << secret << "\n";
  std::filesystem::permissions(identityKeyFile,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  Client client;
  std::string token;
  std::optional<BackendError> failure;
  // Clears both results first. Otherwise the refusal given to the guest would still be there and
  // end the second wait before its answer arrives. True means only that some answer came; the
  // caller looks at which.
  const auto ask = [&] {
    token.clear();
    failure.reset();
    client.backend.identityToken([&](const std::string& t) { token = t; },
                                 [&](const BackendError& e) { failure = e; });
    return client.pump([&] { return !token.empty() || failure; });
  };
  ASSERT_TRUE(ask());
  // The server is asked before the login with the same client, so the login is the only difference
  // between this refusal and the token below.
  EXPECT_TRUE(failure) << "a guest gets none";
  const auto player = client.login(key("ivy"));
  ASSERT_TRUE(player);
  ASSERT_TRUE(ask());
  ASSERT_FALSE(failure) << failure->message;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Verified in this process with the shared secret alone, without asking the backend again, as a
  // service that receives the token would do it.
  const auto identity = tools::webservice::IdentityToken::verify(secret, token, now);
  ASSERT_TRUE(identity) << token;
  EXPECT_EQ(identity->player, player->id);
  // The same token and the same time with another secret: the token must not be accepted.
  EXPECT_FALSE(tools::webservice::IdentityToken::verify("a-secret-the-caller-guessed", token, now));
}

/// The processes of the server that holds this data folder: their user ids.
std::vector<uid_t> serverProcessUsers(const std::filesystem::path& data) {
  // Linux only, as it reads /proc. The server's processes are recognized by the data folder in
  // their environment, which also leaves out servers of other test runs.
  std::vector<uid_t> users;
  const std::string mark = "TESSILON_BACKEND_DATA=" + data.string();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const auto name = entry.path().filename().string();
    // Only directories whose name is a number are processes.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    // If this file cannot be read, as for a process of another user or one that has just ended,
    // the text is empty and the process is passed over.
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    std::string env((std::istreambuf_iterator<char>(environ)), {});
    std::size_t at = env.find(mark);
    // Entries in environ are separated by NUL characters. The match must begin at the start of an
    // entry, and the next line requires it to end with the entry, so /tmp/a does not also find
    // /tmp/ab.
    if (at == std::string::npos || (at > 0 && env[at - 1] != '\0')) continue;
    if (at + mark.size() < env.size() && env[at + mark.size()] != '\0') continue;
    std::ifstream status(entry.path() / "status");
    // The line lists the real, effective, saved and file system user id. stoul skips the leading
    // tab and stops after the first number, so this is the real one: "Uid:" followed by 1000 and
    // three more gives 1000.
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Uid:", 0) == 0) users.push_back(static_cast<uid_t>(std::stoul(line.substr(4))));
  }
  return users;
}

std::string fileText(const std::filesystem::path& file) {
  // Read in binary so that nothing is converted. A file that cannot be opened gives an empty text.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Three checks of the running server: the user it runs as, what its logs contain after refused
// requests, and whether its health answer follows the database.
TEST_F(BackendServerTest, TheServerRunsUnprivilegedLogsNoSecretAndIsHealthyOnlyWithItsDatabase) {
  // Worth checking only when the test itself runs as root. Started by an ordinary user, the server
  // has no root rights to give up.
  if (::geteuid() == 0) {
    const auto users = serverProcessUsers(server->dataFolder());
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(users.empty()) << "the API server and its rules check";
    for (auto uid : users) EXPECT_NE(uid, 0u) << "started by root, nothing of the server runs as root";
  }

  // two sign-ups with one nickname at once: the database refuses one INSERT, which
  // carries that player's password hash
  Client alice, bob;
  const std::string nick = "dup" + suffix;
  std::optional<platform::net::HttpResult> first, second;
  // Sends and returns without waiting, unlike Client::raw(), so that two sign-ups can be on their
  // way at the same time. The answer is written to the caller's variable, which has to outlive the
  // wait.
  auto signUp = [&](Client& client, const std::string& who,
                    std::optional<platform::net::HttpResult>& result) {
    platform::net::HttpRequest request;
    request.method = "POST";
    request.url = server->url() + "/users";
    request.headers = {{"X-Parse-Application-Id", BackendServer::APP_ID},
                       {"X-Parse-REST-API-Key", BackendServer::CLIENT_KEY},
                       {"Content-Type", "application/json"}};
    request.body = Json{
        {"username", platform::crypto::Sha256::hex(key(who))},
        {"password", key(who)},
        {"name", nick}}.dump();
    client.http->send(std::move(request), [&result](const platform::net::HttpResult& r) { result = r; });
  };
  // The nickname stays the same in all rounds while the login keys differ, so besides the race
  // there are refusals of a name that is already taken.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // Emptied before each round, or the wait below would be satisfied by the answers of the
    // previous one.
    first.reset();
    second.reset();
    signUp(alice, "s" + std::to_string(attempt) + "a", first);
    signUp(bob, "s" + std::to_string(attempt) + "b", second);
    ASSERT_TRUE(alice.pump([&] {
      // The second client has to be polled here, because the pump belongs to the first.
      bob.http->poll();
      return first && second;
    }));
    EXPECT_FALSE(first->ok() && second->ok()) << "one nickname, one player";
  }
  // A failed login adds one more kind of event to the logs, one that had a key in its request.
  alice.raw(
      "POST", "/login", "",
      Json{{"username", platform::crypto::Sha256::hex(key("nobody"))}, {"password", key("nobody")}}.dump());
  // Read after the requests above, so that their traces would be in it.
  const std::string logs = fileText(server->dataFolder() / "postgres" / "postgres.log") +
                           fileText(server->dataFolder() / "server.log");
  std::string parseLogs;
  for (const auto& entry : std::filesystem::directory_iterator(server->dataFolder() / "logs"))
    parseLogs += fileText(entry.path());
  std::string masterKey;
  std::ifstream(server->dataFolder() / "master.key") >> masterKey;
  // The cast gives both pointers one type: `logs` is const and `parseLogs` is not, and the braced
  // list needs a common one.
  for (const std::string* text : {&logs, static_cast<const std::string*>(&parseLogs)}) {
    // bcrypt hashes begin with a marker such as this one or the next, so these two short texts
    // find a hash without knowing its value.
    EXPECT_EQ(text->find("$2b$"), std::string::npos) << "no password hash";
    EXPECT_EQ(text->find("$2y$"), std::string::npos) << "no password hash";
    // A logged statement could carry the values of the new record, among them the hash.
    EXPECT_EQ(text->find("INSERT"), std::string::npos) << "no statement";
    EXPECT_EQ(text->find(key("s0a")), std::string::npos) << "no login key";
    EXPECT_EQ(text->find(masterKey), std::string::npos) << "no master key";
  }

  // /health follows the database
  Client probe;
  EXPECT_EQ(probe.raw("GET", "/health", "").status, 200);
  // Only the database is stopped. The API server goes on and has to answer 503 itself, which is
  // different from giving no answer.
  ASSERT_TRUE(server->setDatabaseRunning(false));
  const auto down = probe.raw("GET", "/health", "");
  EXPECT_EQ(down.status, 503) << down.body;
  ASSERT_TRUE(server->setDatabaseRunning(true));
  bool up = false;
  // The connection to the database may take a moment to come back, so up to 100 attempts are made,
  // 100 milliseconds apart, about ten seconds in all.
  for (int i = 0; i < 100 && !up; ++i) {
    up = probe.raw("GET", "/health", "").status == 200;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(up);
  // A login with a new key creates a player, so this shows that the server can write again and not
  // only report that it is well.
  EXPECT_TRUE(probe.login(key("after")));
}

// A lobby far larger than one reply. The server limits each page to 100 records, so the client has
// to go on asking until it has them all.
TEST_F(OnlineProxyOnServer, ALobbyOfAThousandMatchesListsThemAll) {
  auto proxy = TessilonFacade::onlineProxy();
  auto trace = test::NotificationTrace::listen({OnlineNotifications::LOGIN_SUCCESS,
                                                OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS,
                                                OnlineNotifications::ALL_GAMES_REFRESH_FAILURE});
  proxy->login("idmany-" + std::to_string(::getpid()));
  ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::LOGIN_SUCCESS) == 1; }));
  Client other;
  auto rival = other.login("idmanyrival-" + std::to_string(::getpid()));
  ASSERT_TRUE(rival);
  // The rows below are written straight into the database, as a thousand accepted challenges would
  // take too long. This device is player 2 and the rival player 1, owner and only writer; the ids
  // run from many000001 to many001000, so no two collide.
  const std::string me = proxy->player()->id;
  // made by the server, as accepting a challenge makes them; on their move
  ASSERT_TRUE(
      server->sql("INSERT INTO \"OnlineGameVO\" (\"objectId\", \"createdAt\", \"updatedAt\", \"_rperm\", "
                  "\"_wperm\", \"status\", "
                  "\"player1Id\", \"player2Id\", \"ownerId\", \"publicAccess\", \"playerIdx\", \"gameMode\", "
                  "\"state\", \"turn\", "
                  "\"players\", \"coins\", \"board\") SELECT 'many' || lpad(i::text, 6, '0'), now(), now(), "
                  "'{*}', ARRAY['" +
                  rival->id + "'], 0, '" + rival->id + "', '" + me + "', '" + rival->id +
                  "', 'r', 0, 0, 1, 0, '[]', '[]', '[]' "
                  "FROM generate_series(1, 1000) AS i"));

  const auto session = sessionOf(*client, "idmany-" + std::to_string(::getpid()));
  // Asks for all of them in one request and gets 100, so the refresh below can reach 1000 only
  // with at least ten requests.
  const auto page = client->raw(
      "GET",
      "/classes/OnlineGameVO?limit=1000&where=" + RestBackend::percentEncode(Json{{"player2Id", me}}.dump()),
      session);
  ASSERT_TRUE(page.ok()) << page.body;
  EXPECT_EQ(Json::parse(page.body)["results"].size(), 100u) << "one reply carries a page";

  const auto started = std::chrono::steady_clock::now();
  proxy->refreshGames();
  ASSERT_TRUE(
      client->pump([&] { return trace->count(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS) == 1; }));
  EXPECT_EQ(proxy->games().size(), 1000u) << "the client reads every page";
  // The time is printed and not checked, so a slow machine does not fail the test as long as the
  // refresh ends within WAIT.
  std::printf("lobby refresh of 1000 matches: %.0f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

// Runs the nickname race, a match and a time-out with one player on each server. Whatever the
// servers have to agree on must come from the database, since they share no memory.
TEST_F(BackendServerTest, TwoApiServersOverOneDatabaseCarryAWholeMatchATimeOutAndANicknameRace) {
  // Built from the first server, whose database it uses, and stopped when the test ends.
  BackendServer second(*server, 0);
  ASSERT_TRUE(second.start()) << second.error();
  Client alice, bob(second.url());
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben) << "one player on each server, one database";

  // the nickname race: both at once, one on each server
  const std::string nick = "race" + suffix;
  ann->name = nick;
  ben->name = nick;
  std::optional<BackendError> annFailure, benFailure;
  bool annSaved = false, benSaved = false;
  alice.backend.save(
      ann, [&](const EntityPtr&) { annSaved = true; }, [&](const BackendError& e) { annFailure = e; });
  bob.backend.save(
      ben, [&](const EntityPtr&) { benSaved = true; }, [&](const BackendError& e) { benFailure = e; });
  // Both saves are already sent, each to its own server. As in the test with a single server, the
  // second client is driven inside the condition.
  ASSERT_TRUE(alice.pump([&] {
    bob.http->poll();
    for (auto calls = std::move(bob.posted); auto& call : calls) call();
    bob.posted.clear();
    return (annSaved || annFailure) && (benSaved || benFailure);
  }));
  EXPECT_NE(annSaved, benSaved) << "exactly one of them gets the nickname";
  // The refused player's object still holds the contested nickname, so both get names of their own
  // before they are saved again.
  ann->name = "ann" + suffix;
  ben->name = "ben" + suffix;
  ASSERT_FALSE(alice.save(ann));
  ASSERT_FALSE(bob.save(ben));

  // a whole match: challenged on one server, accepted on the other, turns on both
  auto game = makeMatch(alice, ann, bob, ben);
  ASSERT_TRUE(game);
  ASSERT_FALSE(handOver(bob, *game, [](GameVO& g) { g.players[1]->points += 35; }));
  // One object serves both clients. Each reloads it through its own server before moving, which
  // also shows that a turn stored by one server is read by the other.
  ASSERT_FALSE(alice.reload(game));
  ASSERT_FALSE(handOver(alice, *game, [](GameVO& g) {
    g.players[0]->points += 10;
    g.players[0]->hasFolded = true;
  }));
  ASSERT_FALSE(bob.reload(game));
  // Both players have folded, so the state and the status can be set to ended. Storing this turn
  // is also what books the winner's result, as the checks after the closing show.
  ASSERT_FALSE(handOver(
      bob, *game,
      [](GameVO& g) {
        g.players[1]->hasFolded = true;
        g.state = GameVO::STATE_ENDED;
      },
      OnlineGameVO::STATUS_ENDED));
  // Closed by the loser on the first server, although the end was stored through the second. The
  // result is 1450 minus 16.
  auto [annResult, annRefusal] = alice.call("closeMatch", Json{{"gameId", game->id}});
  ASSERT_TRUE(annResult) << (annRefusal ? annRefusal->message : "");
  EXPECT_EQ((*annResult)["change"], -16);
  EXPECT_EQ((*annResult)["ranking"], 1434);
  // Once closed, there is no match left to book, so a late request for the result is refused and
  // cannot change the rating a second time.
  auto [benResult, benRefusal] = bob.call("bookResult", Json{{"gameId", game->id}});
  EXPECT_FALSE(benResult) << "the match is closed";
  ASSERT_FALSE(bob.reload(ben));
  EXPECT_EQ(ben->ranking, 1466) << "booked once, by whichever server took the end";
  EXPECT_EQ(ben->gamesWon, 1);

  // a time-out: the match last written through one server, claimed through the other
  auto late = makeMatch(bob, ben, alice, ann);  // ann's move
  ASSERT_TRUE(late);
  // The same call as the one that succeeds below. Only the server's clock makes the difference.
  auto [early, earlyRefusal] = bob.call("claimTimeOut", Json{{"gameId", late->id}});
  EXPECT_FALSE(early) << "not before its time";
  // The offset is set through the first server's object, while the claim goes to the second. The
  // claim succeeds right after it, so the shift reaches both.
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  auto [claimed, claimRefusal] = bob.call("claimTimeOut", Json{{"gameId", late->id}});
  ASSERT_TRUE(claimed) << (claimRefusal ? claimRefusal->message : "");
  // The favourite wins less: with 1466 against 1434 it is 15, and not the 16 of a match between
  // equals.
  EXPECT_EQ((*claimed)["change"], 15) << "1466 against 1434";
  // Claiming again is answered with the same rating instead of an error, so a client that missed
  // the first answer can simply repeat the call.
  auto [again, againRefusal] = bob.call("claimTimeOut", Json{{"gameId", late->id}});
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["ranking"], (*claimed)["ranking"]) << "booked once";
  EXPECT_TRUE(handOver(alice, *late, [](GameVO&) {})) << "the match is over for its late player";
}

}  // namespace
}  // namespace tessilon
