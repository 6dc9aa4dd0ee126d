// The game backend as it runs: Parse Server over PostgreSQL, started once for
// this binary, driven by the game's client and by raw REST calls of a second client.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <cstdio>
#include <algorithm>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/backend/BackendServer.h"
#include "platform/backend/RestBackend.h"
#include "platform/crypto/Sha256.h"
#include "platform/net/HttpClient.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/tasks/LoadRankingsTask.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/OnlineProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/OnlineChallengeVO.h"
#include "tessilon/model/vo/OnlineGameVO.h"
#include "tessilon/model/vo/OnlinePlayerVO.h"
#include "tessilon/util/BackendServerTime.h"
#include "tessilon/util/GameBackend.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/util/Responder.h"
#include "tessilon/support/FacadeFixture.h"
#include "tessilon/support/NotificationTrace.h"

namespace tessilon {
namespace {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::RestBackend;
using Json = nlohmann::json;
using testing::BackendServer;

constexpr auto WAIT = std::chrono::seconds(20);

BackendServer* server = nullptr;

/// Starts the one server of this binary and stops it after the last test.
class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!BackendServer::missingTools().empty()) return;
    _server = std::make_unique<BackendServer>();
    if (_server->start()) {
      server = _server.get();
    } else {
      _error = _server->error();
    }
  }
  void TearDown() override {
    server = nullptr;
    _server.reset();
  }
  static std::string _error;

 private:
  std::unique_ptr<BackendServer> _server;
};
std::string ServerEnvironment::_error;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

/// One game client: the real HTTP client, the REST backend and its posted calls.
struct Client {
  Client()
      : http(std::make_shared<platform::net::HttpClient>()),
        backend(http, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
                // fixtures hold clients before SetUp can skip on a machine without a server
                {server ? server->url() : "", BackendServer::APP_ID, BackendServer::CLIENT_KEY, "", 10000}) {
    GameBackend::registerKinds(backend);
  }

  /// Drives the client until done() holds; false when the time ran out.
  bool pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      http->poll();
      auto calls = std::move(posted);
      posted.clear();
      for (auto& call : calls) call();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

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

  std::optional<BackendError> save(const EntityPtr& record) {
    bool saved = false;
    std::optional<BackendError> failure;
    backend.save(record, [&](const EntityPtr&) { saved = true; }, [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return saved || failure; }));
    return failure;
  }

  std::optional<BackendError> reload(const EntityPtr& record) {
    bool done = false;
    std::optional<BackendError> failure;
    backend.reload(record, [&](const EntityPtr&) { done = true; }, [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return done || failure; }));
    return failure;
  }

  std::vector<EntityPtr> query(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                               int limit = 0) {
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
  platform::net::HttpResult raw(const std::string& method, const std::string& path, const std::string& session,
                                const std::string& body = "",
                                platform::net::HttpHeaders extra = {}) {
    platform::net::HttpRequest request;
    request.method = method;
    request.url = server->url() + path;
    request.headers = {{"X-Parse-Application-Id", BackendServer::APP_ID},
                       {"X-Parse-REST-API-Key", BackendServer::CLIENT_KEY}};
    if (!session.empty()) request.headers.emplace_back("X-Parse-Session-Token", session);
    for (auto& header : extra) request.headers.push_back(std::move(header));
    if (!body.empty()) {
      request.headers.emplace_back("Content-Type", "application/json");
      request.body = body;
    }
    std::optional<platform::net::HttpResult> result;
    http->send(std::move(request), [&](const platform::net::HttpResult& r) { result = r; });
    EXPECT_TRUE(pump([&] { return result.has_value(); }));
    return result.value_or(platform::net::HttpResult{});
  }

  std::shared_ptr<platform::net::HttpClient> http;
  std::vector<std::function<void()>> posted;
  RestBackend backend;
};

/// A raw login, for the second client's session token.
std::string sessionOf(Client& client, const std::string& key) {
  const Json body = {{"username", platform::crypto::Sha256::hex(key)}, {"password", key}};
  auto result = client.raw("POST", "/login", "", body.dump());
  auto reply = Json::parse(result.body, nullptr, false);
  return reply.is_object() ? reply.value("sessionToken", "") : "";
}

class BackendServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server) {
      const auto missing = BackendServer::missingTools();
      if (!missing.empty()) GTEST_SKIP() << "no game backend on this machine: " << missing;
      FAIL() << "the game backend did not start: " << ServerEnvironment::_error;
    }
    server->setClockOffsetMs(0);
    static int run = 0;
    suffix = std::to_string(::getpid()) + "-" + std::to_string(++run);
  }
  std::string key(const std::string& who) const { return "id" + who + "-" + suffix; }

  std::string suffix;
};

std::shared_ptr<GameVO> sampleMatch(const std::string& first, const std::string& second) {
  auto game = std::make_shared<GameVO>();
  game->gameMode = 1;
  game->state = GameVO::STATE_RUNNING;
  game->currentPlayerIndex = 1;
  for (int i = 0; i < 3; ++i) game->addCoin(std::make_shared<CoinVO>(100 + i, -1, -1, i + 5, 1));
  game->board->addCoin(std::make_shared<CoinVO>(7, 2, 3, 4, 2));
  for (const auto& id : {first, second}) {
    auto player = std::make_shared<PlayerVO>();
    player->id = id;
    player->name = "n" + id;
    player->ranking = 1450;
    player->points = 10.5;
    player->hasPlayToken = id == second;
    player->addCoin(std::make_shared<CoinVO>(200, -1, -1, 9, 1));
    player->addHistoryEntry(3);
    player->addHistoryEntry(7);
    game->addPlayer(player);
  }
  return game;
}

TEST_F(BackendServerTest, LoginMakesThePlayerOnceAndTheSessionNotTheKeyAuthenticates) {
  Client client;
  EXPECT_TRUE(client.backend.currentPlayer()->isGuest());
  auto first = client.login(key("ann"));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->isGuest());
  EXPECT_EQ(first->ranking, OnlinePlayerVO::DEFAULT_RANKING);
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
  const auto seen = other.raw("GET", "/users/" + first->id, strangerSession);
  ASSERT_EQ(seen.status, 200) << seen.body;
  const auto record = Json::parse(seen.body);
  EXPECT_TRUE(record.contains("ranking"));
  for (const char* hidden : {"username", "password", "_hashed_password", "sessionToken", "authData", "email"})
    EXPECT_FALSE(record.contains(hidden)) << hidden;
  EXPECT_EQ(seen.body.find(key("ann")), std::string::npos) << "the key is never stored readable";
  const auto byName = other.raw("GET",
                                "/classes/_User?where=" +
                                    RestBackend::percentEncode(Json{{"username", platform::crypto::Sha256::hex(key("ann"))}}.dump()),
                                strangerSession);
  EXPECT_NE(byName.status, 200) << "nobody finds a player by the hash of its key: " << byName.body;
  EXPECT_NE(other.raw("POST", "/login", "", Json{{"username", platform::crypto::Sha256::hex(key("ann"))},
                                                  {"password", "guessed"}}.dump()).status,
            200);
}

TEST_F(BackendServerTest, RecordsKeepTheirStoredKeysAndPacking) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);

  ann->name = "ann" + suffix;
  ann->setRealName("Ann@Example.org");
  ann->friends = {ben->id};
  ann->appliedTimeOuts = {"g1", "g2"};
  ASSERT_FALSE(alice.save(ann));

  auto match = sampleMatch(ann->id, ben->id);
  auto online = std::make_shared<OnlineGameVO>();
  online->fromValueObject(*match);
  ASSERT_FALSE(alice.save(online));
  EXPECT_EQ(online->ownerId, ann->id);
  EXPECT_GT(online->updatedAt, 0);

  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = 2;
  challenge->setChallenger(*ann);
  challenge->queryHelper = OnlineChallengeVO::randomQueryFor(2);
  ASSERT_FALSE(alice.save(challenge));

  // the other client reads what was written, in the stored form the other client relies on
  EntityPtr loaded;
  bob.backend.load(OnlineGameVO::KIND, online->id, [&](const EntityPtr& r) { loaded = r; }, nullptr);
  ASSERT_TRUE(bob.pump([&] { return loaded != nullptr; }));
  auto back = std::dynamic_pointer_cast<OnlineGameVO>(loaded)->toValueObject();
  EXPECT_EQ(back->gameType, 8);
  EXPECT_EQ(back->currentPlayerIndex, 1);
  EXPECT_EQ(back->coins.size(), 3u);
  EXPECT_EQ(back->coins[2]->id, 102);
  EXPECT_EQ(back->board->coins.back()->number, 4);
  ASSERT_EQ(back->players.size(), 2u);
  EXPECT_EQ(back->players[1]->id, ben->id);
  EXPECT_TRUE(back->players[1]->hasPlayToken);
  EXPECT_DOUBLE_EQ(back->players[0]->points, 10.5);
  EXPECT_EQ(back->players[0]->pointHistory, (std::vector<std::int32_t>{3, 7}));
  EXPECT_EQ(back->players[0]->coins.front()->id, 200);
  EXPECT_DOUBLE_EQ(back->lastUpdated, online->updatedAt) << "compared at millisecond precision";

  const auto session = sessionOf(bob, key("ben"));
  const auto rawResult = bob.raw("GET", "/classes/OnlineGameVO/" + online->id, session);
  ASSERT_EQ(rawResult.status, 200) << rawResult.body;
  const auto raw = Json::parse(rawResult.body);
  for (const char* field : {"status", "gameMode", "state", "playerQuery", "player1Id", "player2Id", "playerIdx",
                            "players", "coins", "board", "ownerId", "publicAccess"})
    EXPECT_TRUE(raw.contains(field)) << field;
  EXPECT_EQ(raw["playerQuery"], ann->id + "-" + ben->id);
  const auto& packedPlayer = raw["players"][0];
  for (const char* k : {"id", "n", "r", "p", "s", "hpt", "iatc", "iatu", "iatrh", "irtf", "hi", "hf", "dflr", "huir",
                        "pm", "ac", "c", "ph"})
    EXPECT_TRUE(packedPlayer.contains(k)) << k;
  for (const char* k : {"id", "r", "c", "n", "t", "d", "m"}) EXPECT_TRUE(raw["coins"][0].contains(k)) << k;
  EXPECT_FALSE(raw.contains("remainingTime")) << "worked out after every load, not stored";

  const auto challengeResult = bob.raw("GET", "/classes/OnlineChallengeVO/" + challenge->id, session);
  ASSERT_EQ(challengeResult.status, 200) << challengeResult.body;
  const auto rawChallenge = Json::parse(challengeResult.body);
  EXPECT_EQ(rawChallenge["queryHelper"], "random-2");
  EXPECT_EQ(rawChallenge["challengerRanking"], 1450);
  EXPECT_EQ(rawChallenge["publicAccess"], "rw");
  EXPECT_TRUE(rawChallenge.value("challengeeId", Json()).is_null()) << "an open challenge has no challengee";

  auto annSeen = std::make_shared<OnlinePlayerVO>();
  annSeen->id = ann->id;
  annSeen->markStored(true);
  ASSERT_FALSE(bob.reload(annSeen));
  EXPECT_EQ(annSeen->searchName, "ann@example.org");
  EXPECT_EQ(annSeen->friends, (std::vector<std::string>{ben->id}));
  EXPECT_EQ(annSeen->appliedTimeOuts, (std::vector<std::string>{"g1", "g2"}));
}

TEST_F(BackendServerTest, HandingARecordOverRewritesItsAclInTheSameSave) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  const auto annSession = sessionOf(alice, key("ann"));
  const auto benSession = sessionOf(bob, key("ben"));

  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(ann->id, ben->id));
  ASSERT_FALSE(alice.save(game));
  const std::string path = "/classes/OnlineGameVO/" + game->id;
  EXPECT_NE(bob.raw("PUT", path, benSession, R"({"status":1})").status, 200) << "not the owner yet";

  game->ownerId = ben->id;
  ASSERT_FALSE(alice.save(game));
  const auto stored = Json::parse(bob.raw("GET", path, benSession).body);
  EXPECT_EQ(stored["ownerId"], ben->id);
  EXPECT_EQ(stored["ACL"], (Json{{"*", {{"read", true}}}, {ben->id, {{"read", true}, {"write", true}}}}));

  game->status = OnlineGameVO::STATUS_ABORTED;
  auto refused = alice.save(game);
  ASSERT_TRUE(refused) << "the old owner may not write any more";
  EXPECT_EQ(refused->status, BackendError::NOT_FOUND);
  EXPECT_NE(alice.raw("PUT", path, annSession, R"({"status":2})").status, 200);
  EXPECT_NE(alice.raw("DELETE", path, annSession).status, 200);

  EntityPtr bens;
  bob.backend.load(OnlineGameVO::KIND, game->id, [&](const EntityPtr& r) { bens = r; }, nullptr);
  ASSERT_TRUE(bob.pump([&] { return bens != nullptr; }));
  EXPECT_FALSE(bob.save(bens)) << "the new owner writes";
}

struct RefusedCall {
  const char* what;
  std::string method;
  std::string path;
  std::string body;
  platform::net::HttpHeaders headers;
};

TEST_F(BackendServerTest, TheServerRefusesWhatAClientMayNotDo) {
  Client alice, bob;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  const auto benSession = sessionOf(bob, key("ben"));
  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(ann->id, ben->id));
  ASSERT_FALSE(alice.save(game));
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->setChallenger(*ann);
  challenge->setChallengee(*ben);
  ASSERT_FALSE(alice.save(challenge));
  const std::string gamePath = "/classes/OnlineGameVO/" + game->id;

  // the master key stays in the server's folder, readable by its owner only
  struct stat keyFile {};
  ASSERT_EQ(::stat((server->dataFolder() / "master.key").c_str(), &keyFile), 0);
  EXPECT_EQ(keyFile.st_mode & 0777, 0600u);
  std::string masterKey;
  std::ifstream(server->dataFolder() / "master.key") >> masterKey;
  ASSERT_FALSE(masterKey.empty());

  const RefusedCall calls[] = {
      {"a write of another player's record", "PUT", gamePath, R"({"status":3})", {}},
      {"an ACL chosen by a client", "PUT", gamePath, R"({"ACL":{"*":{"read":true,"write":true}}})", {}},
      {"a delete of another player's record", "DELETE", gamePath, "", {}},
      {"a record made for another player", "POST", "/classes/OnlineGameVO",
       Json{{"ownerId", ann->id}, {"status", 0}}.dump(), {}},
      {"a record handed to no player", "PUT", "/classes/OnlineChallengeVO/" + challenge->id,
       R"({"ownerId":"nobody00"})", {}},
      {"a new class", "POST", "/classes/Cheat", R"({"a":1})", {}},
      {"a new field", "PUT", "/classes/OnlineChallengeVO/" + challenge->id, R"({"cheat":1})", {}},
      {"a change of another player's record", "PUT", "/users/" + ann->id, R"({"ranking":3000})", {}},
      {"a change of the own account name", "PUT", "/users/" + ben->id, R"({"username":"x"})", {}},
      {"a user name that is not a key hash", "POST", "/users", R"({"username":"plainkey","password":"plainkey"})",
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
  ASSERT_TRUE(carol.login(key("cid")));
  const auto cidSession = sessionOf(carol, key("cid"));
  const std::string challengePath = "/classes/OnlineChallengeVO/" + challenge->id;
  EXPECT_FALSE(bob.raw("PUT", challengePath, benSession, R"({"challengeeName":"b"})").ok());
  EXPECT_FALSE(carol.raw("PUT", challengePath, cidSession, R"({"challengeeName":"c"})").ok());
  EXPECT_FALSE(carol.raw("DELETE", challengePath, cidSession).ok());
  ASSERT_FALSE(alice.reload(challenge)) << "a stranger's delete left it";
  EXPECT_TRUE(bob.raw("DELETE", challengePath, benSession).ok());
  auto gone = alice.reload(challenge);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, BackendError::NOT_FOUND);
}

TEST_F(BackendServerTest, EveryQueryFormOfTheGameFindsWhatItShould) {
  Client alice, bob, carol;
  auto ann = alice.login(key("ann"));
  auto ben = bob.login(key("ben"));
  auto cid = carol.login(key("cid"));
  ASSERT_TRUE(ann && ben && cid);
  ann->name = "ann" + suffix;
  ann->setRealName("Ann" + suffix + "@Example.org");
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
  open->challengerRanking = 1500;
  open->queryHelper = OnlineChallengeVO::randomQueryFor(2) + suffix;
  ASSERT_FALSE(carol.save(open));
  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(ann->id, ben->id));
  ASSERT_FALSE(alice.save(game));

  auto ids = [](const std::vector<EntityPtr>& found) {
    std::vector<std::string> out;
    for (const auto& r : found) out.push_back(r->id);
    std::sort(out.begin(), out.end());
    return out;
  };
  // lobby refresh
  EXPECT_EQ(ids(bob.query(OnlineChallengeVO::KIND, "challengeeId == ? OR challengerId == ?", {ben->id, ben->id})),
            std::vector<std::string>{toBen->id});
  EXPECT_EQ(ids(bob.query(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {ben->id, ben->id})),
            std::vector<std::string>{game->id});
  // a challenge to a chosen player, issued by either
  EXPECT_EQ(ids(bob.query(OnlineChallengeVO::KIND, "queryHelper == ? OR queryHelper == ?",
                          {OnlineChallengeVO::queryFor(1, ben->id, ann->id), OnlineChallengeVO::queryFor(1, ann->id, ben->id)}, 1)),
            std::vector<std::string>{toBen->id});
  // the random search: strictly within 200 points
  const std::string random = OnlineChallengeVO::randomQueryFor(2) + suffix;
  const char* window = "queryHelper == ? AND challengerRanking > ? AND challengerRanking < ?";
  EXPECT_EQ(bob.query(OnlineChallengeVO::KIND, window, {random, 1301, 1699}, 1).size(), 1u);
  EXPECT_EQ(bob.query(OnlineChallengeVO::KIND, window, {random, 1500, 1700}, 1).size(), 0u);
  EXPECT_EQ(bob.query(OnlineChallengeVO::KIND, window, {random, 1300, 1500}, 1).size(), 0u);
  // nickname and player search
  EXPECT_EQ(ids(bob.query(platform::backend::PlayerEntity::KIND, "name == ?", {"ann" + suffix}, 1)),
            std::vector<std::string>{ann->id});
  const std::string mail = "ann" + suffix + "@example.org";
  auto found = bob.query(platform::backend::PlayerEntity::KIND, "name == ? OR searchName == ?", {mail, mail});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<OnlinePlayerVO>(found[0])) << "players found are OnlinePlayerVOs";
  EXPECT_EQ(bob.query(platform::backend::PlayerEntity::KIND, "name == ? OR searchName == ?", {"ann", "ann"}).size(), 0u)
      << "nothing matches on a part of a name";
  std::vector<std::string> both{ann->id, cid->id};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(ids(bob.query(platform::backend::PlayerEntity::KIND, "id IN ?", {Json::array({ann->id, cid->id, "gone0000"})})),
            both);
  // a typed search text can never change the query
  for (const std::string hostile : {R"({"$ne":""})", "\" OR 1=1 --", ".*", "%"})
    EXPECT_EQ(bob.query(platform::backend::PlayerEntity::KIND, "name == ? OR searchName == ?", {hostile, hostile}).size(), 0u)
        << hostile;
}

/// What the game's query of one page, or its count, answers.
struct PageAnswer {
  std::vector<EntityPtr> records;
  std::optional<std::int64_t> count;
  std::optional<BackendError> failure;
};

// The rankings: players who have played by rating, best first and equal ratings by
// nickname, in bounded pages; the own place is one more than the players rated higher.
// The ratings are written as the server would book them (with its master key), far
// above every other player of this server, so these five lead.
TEST_F(BackendServerTest, RankingsComeInBoundedPagesByRatingAndTheOwnPlaceIsACount) {
  static int round = 0;
  const int base = 50'000'000 + 1000 * ++round;
  std::ifstream keyFile(server->dataFolder() / "master.key");
  std::string masterKey;
  std::getline(keyFile, masterKey);
  ASSERT_FALSE(masterKey.empty());
  const int ratings[] = {base + 30, base + 20, base + 20, base + 10, base};
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<std::string> names, ids;
  for (int i = 0; i < 5; ++i) {
    clients.push_back(std::make_unique<Client>());
    auto player = clients.back()->login(key("rk" + std::to_string(i)));
    ASSERT_TRUE(player);
    player->name = "rk" + std::to_string(i) + suffix;
    ASSERT_FALSE(clients.back()->save(player));
    const Json booked = {{"ranking", ratings[i]}, {"gamesPlayed", 1 + i}};
    const auto put = clients.back()->raw("PUT", "/classes/_User/" + player->id, "", booked.dump(),
                                         {{"X-Parse-Master-Key", masterKey}});
    ASSERT_EQ(put.status, 200) << put.body;
    names.push_back(player->name);
    ids.push_back(player->id);
  }
  auto& me = *clients[3];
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
    for (const auto& r : answer.records)
      if (auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(r)) out.push_back(player->name);
    return out;
  };
  EXPECT_EQ(namesOf(page(0, 2)), (std::vector<std::string>{names[0], names[1]}));
  EXPECT_EQ(namesOf(page(2, 2)), (std::vector<std::string>{names[2], names[3]})) << "equal ratings by nickname";
  EXPECT_EQ(namesOf(page(4, 1)), (std::vector<std::string>{names[4]}));

  PageAnswer higher;
  me.backend.count(
      platform::backend::PlayerEntity::KIND, "gamesPlayed > ? AND ranking > ?", {0, base + 10},
      [&](std::int64_t n) { higher.count = n; }, [&](const BackendError& e) { higher.failure = e; });
  ASSERT_TRUE(me.pump([&] { return higher.count || higher.failure; }));
  ASSERT_FALSE(higher.failure) << higher.failure->message;
  EXPECT_EQ(*higher.count, 3) << "rk0 and both rk1 and rk2 are rated higher than rk3";

  // the game's task: the first page with the own place
  GameBackend::install(std::shared_ptr<platform::backend::IBackend>(&clients[3]->backend, [](platform::backend::IBackend*) {}));
  std::optional<platform::mvc::Body> result;
  auto task = std::make_shared<LoadRankingsTask>(0, 3, base + 10);
  task->setResponder(std::make_shared<Responder>([&](const platform::mvc::Body& data) { result = data; },
                                                 [&](const platform::mvc::Body& data) { result = data; }));
  task->execute();
  ASSERT_TRUE(me.pump([&] { return result.has_value(); }));
  GameBackend::reset();
  ASSERT_TRUE(result->isMap()) << result->asString();
  EXPECT_EQ((*result)["place"].toInt(), 4);
  ASSERT_TRUE((*result)["players"].list());
  EXPECT_EQ((*result)["players"].list()->size(), 3u);

  // every page is bounded, and its order is only ever field names
  for (const auto& [skip, limit] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5000}, {-1, 10}, {200000, 10}}) {
    const auto refused = page(skip, limit);
    ASSERT_TRUE(refused.failure) << skip << " " << limit;
    EXPECT_EQ(refused.failure->status, BackendError::BAD_REQUEST);
  }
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
  auto time = [&] {
    std::optional<std::int64_t> now;
    alice.backend.serverTime([&](std::int64_t t) { now = t; }, nullptr);
    EXPECT_TRUE(alice.pump([&] { return now.has_value(); }));
    return now.value_or(0);
  };
  const auto local = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(time()), static_cast<double>(local), 60000.0);

  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(ann->id, ann->id));
  ASSERT_FALSE(alice.save(game));
  auto remaining = [&] { return game->updatedAt + Constants::TIME_PER_ONLINE_MOVE - static_cast<double>(time()); };
  EXPECT_GT(remaining(), Constants::TIME_PER_ONLINE_MOVE - 60000.0);
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE - 60000);
  EXPECT_GT(remaining(), 0) << "a minute left";
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  EXPECT_LE(remaining(), 0) << "48 hours after the last save the move has run out";
}

/// The lobby refresh of the online proxy against the server, its clock moved on.
class OnlineProxyOnServer : public test::FacadeFixture {
 protected:
  void SetUp() override {
    if (!server) GTEST_SKIP() << "no game backend: " << BackendServer::missingTools() << ServerEnvironment::_error;
    server->setClockOffsetMs(0);
    FacadeFixture::SetUp();
    client = std::make_shared<Client>();
    GameBackend::install(std::shared_ptr<platform::backend::IBackend>(client, &client->backend));
    SecureTimer::setServices(std::make_shared<BackendServerTime>(), nullptr);
    TessilonFacade::resetForTests();
  }
  void TearDown() override {
    FacadeFixture::TearDown();
    SecureTimer::reset();
    GameBackend::reset();
    if (server) server->setClockOffsetMs(0);
  }
  std::shared_ptr<Client> client;
};

TEST_F(OnlineProxyOnServer, ARefreshListsRunningMatchesAndHandsTimedOutOnesOn) {
  auto proxy = TessilonFacade::onlineProxy();
  auto trace = test::NotificationTrace::listen({OnlineNotifications::LOGIN_SUCCESS,
                                                OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS,
                                                OnlineNotifications::ALL_GAMES_REFRESH_FAILURE,
                                                OnlineNotifications::HANDLE_TIMED_OUT_GAME});
  EXPECT_FALSE(proxy->isLoggedIn());
  proxy->login("idproxy-" + std::to_string(::getpid()));
  ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::LOGIN_SUCCESS) == 1; }));
  ASSERT_TRUE(proxy->isLoggedIn());

  Client other;
  auto rival = other.login("idrival-" + std::to_string(::getpid()));
  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(rival->id, proxy->player()->id));
  ASSERT_FALSE(other.save(game));

  proxy->refreshGames();
  ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS) == 1; }));
  ASSERT_EQ(proxy->games().size(), 1u);
  EXPECT_GT(proxy->games()[0]->remainingTime, Constants::TIME_PER_ONLINE_MOVE - 60000.0);

  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  SecureTimer::reset();  // forget the cached time: the server's clock moved on
  SecureTimer::setServices(std::make_shared<BackendServerTime>(), nullptr);
  proxy->refreshGames();
  ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS) == 2; }));
  EXPECT_TRUE(proxy->games().empty());
  EXPECT_EQ(trace->count(OnlineNotifications::HANDLE_TIMED_OUT_GAME), 1);
}

TEST_F(BackendServerTest, AServerStoppedInTheMiddleLosesNothingAndWorksAgainOnceBack) {
  Client alice;
  auto ann = alice.login(key("ann"));
  ASSERT_TRUE(ann);
  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(ann->id, ann->id));
  game->gameMode = 1;
  ASSERT_FALSE(alice.save(game));

  server->stop();
  game->gameMode = 2;
  auto failure = alice.save(game);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NO_ANSWER) << failure->message;
  EXPECT_FALSE(failure->message.empty());
  EXPECT_EQ(game->gameMode, 2) << "the record keeps what the game set";
  alice.backend.queueSave(game);  // dropped with its failure, the queue goes on
  ASSERT_TRUE(alice.pump([&] { return alice.backend.queuedCount() == 0; }));

  ASSERT_TRUE(server->start()) << server->error();
  auto stored = std::make_shared<OnlineGameVO>();
  stored->id = game->id;
  stored->markStored(true);
  ASSERT_FALSE(alice.reload(stored)) << "the session survived the restart";
  EXPECT_EQ(stored->gameMode, 1) << "what was stored before the stop is still there";
  EXPECT_FALSE(alice.save(game)) << "the next call works";
  ASSERT_FALSE(alice.reload(stored));
  EXPECT_EQ(stored->gameMode, 2);
}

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
  alice.backend.save(ann, [&](const EntityPtr&) { annSaved = true; }, [&](const BackendError& e) { annFailure = e; });
  bob.backend.save(ben, [&](const EntityPtr&) { benSaved = true; }, [&](const BackendError& e) { benFailure = e; });
  ASSERT_TRUE(alice.pump([&] {
    bob.http->poll();
    auto calls = std::move(bob.posted);
    bob.posted.clear();
    for (auto& call : calls) call();
    return (annSaved || annFailure) && (benSaved || benFailure);
  }));
  EXPECT_NE(annSaved, benSaved) << "exactly one of them gets the nickname";
  const auto& failure = annFailure ? annFailure : benFailure;
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::CONFLICT) << failure->message;
  EXPECT_EQ(alice.query(platform::backend::PlayerEntity::KIND, "name == ?", {nick}).size(), 1u);

  // players without a nickname do not collide, and a nickname is lower case
  ann->name = "";
  ben->name = "";
  EXPECT_FALSE(alice.save(ann));
  EXPECT_FALSE(bob.save(ben));
  ann->name = "Upper" + suffix;
  EXPECT_TRUE(alice.save(ann));
}

/// This device's facade against the server, the other player a second client.
class OnlinePlayOnServer : public OnlineProxyOnServer {
 protected:
  void SetUp() override {
    OnlineProxyOnServer::SetUp();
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
    static int run = 0;
    tag = std::to_string(::getpid()) + "-" + std::to_string(++run);
    proxy = TessilonFacade::onlineProxy();
    proxy->login("idme-" + tag);
    ASSERT_TRUE(client->pump([&] { return trace->count(OnlineNotifications::LOGIN_SUCCESS) == 1; }));
    them = other.login("idthem-" + tag);
    ASSERT_TRUE(them);
    them->name = "them" + tag;
    ASSERT_FALSE(other.save(them));
  }
  void send(const char* name, platform::mvc::Body body = {}) {
    TessilonFacade::instance().sendNotification(name, body);
  }
  bool waitFor(const char* name, int count = 1) {
    return client->pump([&] { return trace->count(name) >= count; });
  }
  EntityPtr loadAsOther(const char* kind, const std::string& id, std::optional<BackendError>* failure = nullptr) {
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
    for (int i = 0; i < 200; ++i) {
      client->pump([] { return true; });
      client->http->poll();
      for (auto calls = std::move(client->posted); auto& call : calls) call();
      client->posted.clear();
      std::optional<BackendError> failure;
      loadAsOther(kind, id, &failure);
      if (failure && failure->status == BackendError::NOT_FOUND) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string tag;
  std::shared_ptr<OnlineProxy> proxy;
  std::shared_ptr<test::NotificationTrace> trace;
  Client other;
  OnlinePlayerPtr them;
};

TEST_F(OnlinePlayOnServer, ATakenUpRandomChallengeBecomesAMatchThatOnlyItsOwnerWrites) {
  // the other player's open random challenge
  auto open = std::make_shared<OnlineChallengeVO>();
  open->gameMode = 0;
  open->setChallenger(*them);
  open->queryHelper = OnlineChallengeVO::randomQueryFor(0);
  ASSERT_FALSE(other.save(open));

  send(OnlineNotifications::CREATE_CHALLENGE,
       platform::mvc::BodyMap{{"type", "challenge"}, {"gameMode", 0}, {"boughtGameSlot", false}});
  ASSERT_TRUE(waitFor(OnlineNotifications::CREATE_CHALLENGE_SUCCESS));
  auto taken = trace->entries.back().body.as<OnlineChallengeVO>();
  ASSERT_TRUE(taken);
  ASSERT_EQ(taken->challengerId, them->id) << "the only open random challenge of the mode";
  send(OnlineNotifications::CREATE_GAME,
       platform::mvc::BodyMap{{"type", "game"}, {"challenge", taken}, {"boughtGameSlot", false}});
  ASSERT_TRUE(waitFor(OnlineNotifications::CREATE_GAME_SUCCESS));
  auto record = proxy->games().at(0);
  EXPECT_EQ(record->ownerId, proxy->player()->id);
  // the queued delete of the taken-up challenge went through: the server let the taker delete it
  ASSERT_TRUE(becomesGone(OnlineChallengeVO::KIND, open->id));

  // a move and the pass: the record is the other player's now
  send(OnlineNotifications::LOAD_GAME, record);
  ASSERT_TRUE(waitFor(OnlineNotifications::LOAD_GAME_SUCCESS));
  TessilonFacade::gameProxy()->vo()->players[1]->points = 12;
  TessilonFacade::gameProxy()->vo()->currentPlayerIndex = 0;
  send(OnlineNotifications::PASS_TO_NEXT_PLAYER);
  ASSERT_TRUE(client->pump([&] {
    return trace->count(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE) + trace->count(OnlineNotifications::SYNC_GAME_FAILED) > 0;
  }));
  ASSERT_EQ(trace->count(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE), 1);
  auto seen = std::dynamic_pointer_cast<OnlineGameVO>(loadAsOther(OnlineGameVO::KIND, record->id));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->ownerId, them->id);
  EXPECT_EQ(seen->playerIdx, 0);

  // this device may no longer write it: a pass of a second copy is refused by the server
  auto copy = std::make_shared<OnlineGameVO>(*record);
  copy->status = OnlineGameVO::STATUS_ENDED;
  bool refused = false;
  client->backend.save(copy, nullptr, [&](const BackendError&) { refused = true; });
  ASSERT_TRUE(client->pump([&] { return refused; }));
  // nor a third player
  Client third;
  ASSERT_TRUE(third.login("idthird-" + tag));
  const auto thirdSession = sessionOf(third, "idthird-" + tag);
  EXPECT_FALSE(third.raw("PUT", "/classes/OnlineGameVO/" + record->id, thirdSession, R"({"status":3})").ok());
  EXPECT_FALSE(third.raw("PUT", "/classes/OnlineGameVO/" + record->id, thirdSession,
                         Json{{"ownerId", third.backend.currentPlayer()->id}}.dump())
                   .ok());
  EXPECT_FALSE(third.raw("DELETE", "/classes/OnlineGameVO/" + record->id, thirdSession).ok());
  // and the owner may hand it only to a player of the match
  seen->ownerId = third.backend.currentPlayer()->id;
  EXPECT_TRUE(other.save(seen));
}

TEST_F(OnlinePlayOnServer, TheirTimeOutIsBookedOnceAndTheirLateAbortBooksNothingMore) {
  auto game = std::make_shared<OnlineGameVO>();
  game->fromValueObject(*sampleMatch(them->id, proxy->player()->id));
  ASSERT_FALSE(other.save(game));  // their move
  server->setClockOffsetMs(Constants::TIME_PER_ONLINE_MOVE);
  SecureTimer::reset();
  SecureTimer::setServices(std::make_shared<BackendServerTime>(), nullptr);
  proxy->refreshGames();
  ASSERT_TRUE(waitFor("SHOW_INFO_MESSAGE_EFFECT")) << ::testing::PrintToString(trace->names());
  auto reloaded = std::make_shared<OnlinePlayerVO>();
  reloaded->id = proxy->player()->id;
  reloaded->markStored(true);
  ASSERT_FALSE(other.reload(reloaded));
  EXPECT_EQ(reloaded->ranking, 1466);
  EXPECT_EQ(reloaded->appliedTimeOuts, std::vector<std::string>{game->id});

  // their client aborts late and hands the record to me
  game->status = OnlineGameVO::STATUS_ABORTED;
  game->ownerId = proxy->player()->id;
  ASSERT_FALSE(other.save(game));
  proxy->refreshGames();
  ASSERT_TRUE(becomesGone(OnlineGameVO::KIND, game->id)) << ::testing::PrintToString(trace->names());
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
  explicit PlayerProcess(const std::string& who) {
    _home = std::filesystem::temp_directory_path() /
            ("tessilon-player-" + who + "-" + std::to_string(::getpid()) + "-" + std::to_string(++_count));
    std::filesystem::create_directories(_home);
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string home = _home.string();
      ::setenv("HOME", home.c_str(), 1);
      for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        ::setenv(name, (home + "/" + name).c_str(), 1);
      const std::string url = server->url();
      ::execl(TESSILON_ONLINE_DRIVER, TESSILON_ONLINE_DRIVER, url.c_str(), BackendServer::APP_ID,
              BackendServer::CLIENT_KEY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    _to = ::fdopen(in[1], "w");
    _from = ::fdopen(out[0], "r");
  }
  ~PlayerProcess() {
    if (_to) {
      std::fputs("quit\n", _to);
      std::fclose(_to);
    }
    if (_pid > 0) ::waitpid(_pid, nullptr, 0);
    if (_from) std::fclose(_from);
    std::error_code ignored;
    std::filesystem::remove_all(_home, ignored);
  }
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  /// Sends a command and reads its answer (an object without "ok" when the process died).
  Json operator()(const std::string& command) {
    if (!_to || !_from) return Json::object();
    std::fputs((command + "\n").c_str(), _to);
    std::fflush(_to);
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, _from)) {
      line += buffer;
      if (!line.empty() && line.back() == '\n') break;
    }
    auto reply = Json::parse(line, nullptr, false);
    return reply.is_object() ? reply : Json::object();
  }

 private:
  static inline int _count = 0;
  std::filesystem::path _home;
  pid_t _pid = -1;
  FILE* _to = nullptr;
  FILE* _from = nullptr;
};

TEST_F(BackendServerTest, TwoPlayersInTwoProcessesPlayAWholeMatchAndAThirdMayNotTouchIt) {
  PlayerProcess ann("ann"), ben("ben");
  const std::string annNick = "ann" + suffix, benNick = "ben" + suffix;
  auto annLogin = ann("login " + key("ann") + " " + annNick + " ann" + suffix + "@example.org");
  auto benLogin = ben("login " + key("ben") + " " + benNick + " ben" + suffix + "@example.org");
  ASSERT_TRUE(annLogin.value("ok", false)) << annLogin.dump();
  ASSERT_TRUE(benLogin.value("ok", false)) << benLogin.dump();
  const std::string annId = annLogin["id"], benId = benLogin["id"];

  // ann finds ben by his nickname, in capitals, and challenges him
  std::string shouted = benNick;
  std::transform(shouted.begin(), shouted.end(), shouted.begin(), [](unsigned char c) { return std::toupper(c); });
  auto challenged = ann("challenge " + shouted + " 1");
  ASSERT_TRUE(challenged.value("ok", false)) << challenged.dump();
  EXPECT_EQ(challenged["to"], benId);

  auto benLobby = ben("refresh");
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
    PlayerProcess* player;
    const char* command;
    const std::string* nextOwner;
  };
  const Turn turns[] = {{&ben, "move 30", &annId}, {&ann, "move 10", &benId}, {&ben, "move 5", &annId},
                        {&ann, "fold", &benId}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.command);
    (*turn.player)("refresh");
    auto played = (*turn.player)(turn.command);
    ASSERT_TRUE(played.value("ok", false)) << played.dump();
    auto lobby = (turn.player == &ann ? ben : ann)("refresh");
    ASSERT_EQ(lobby["games"].size(), 1u) << lobby.dump();
    EXPECT_EQ(lobby["games"][0]["owner"], *turn.nextOwner);
  }
  // ben folds too: the match ends by the rules on his move; he books his result and hands the record to ann
  ben("refresh");
  auto last = ben("fold");
  ASSERT_TRUE(last.value("ok", false)) << last.dump();
  EXPECT_TRUE(last.value("ended", false)) << last.dump();
  EXPECT_EQ(last["info"], "You won your game against " + annNick + "! Rating: +16") << last.dump();

  // a third player may neither end nor delete their match
  PlayerProcess cid("cid");
  ASSERT_TRUE(cid("login " + key("cid") + " cid" + suffix + " cid" + suffix + "@example.org").value("ok", false));
  auto attempt = cid("write " + gameId);
  EXPECT_TRUE(attempt.value("read", false)) << attempt.dump();
  EXPECT_FALSE(attempt.value("saved", true)) << attempt.dump();
  EXPECT_FALSE(attempt.value("removed", true)) << attempt.dump();

  // ann gets the ended match, books her result and closes it
  annLobby = ann("refresh");
  ASSERT_EQ(annLobby["games"].size(), 1u) << annLobby.dump();
  EXPECT_EQ(annLobby["games"][0]["status"], OnlineGameVO::STATUS_ENDED);
  EXPECT_EQ(annLobby["games"][0]["owner"], annId);
  auto closed = ann("end");
  ASSERT_TRUE(closed.value("ok", false)) << closed.dump();

  annLobby = ann("refresh");
  benLobby = ben("refresh");
  EXPECT_EQ(benLobby["ranking"], 1466) << "35 points against 10: ben won";
  EXPECT_EQ(benLobby["played"], 1);
  EXPECT_EQ(benLobby["won"], 1);
  EXPECT_EQ(annLobby["ranking"], 1434);
  EXPECT_EQ(annLobby["played"], 1);
  EXPECT_EQ(annLobby["won"], 0);
  for (const auto* lobby : {&annLobby, &benLobby}) {
    EXPECT_TRUE((*lobby)["games"].empty()) << lobby->dump();
    EXPECT_TRUE((*lobby)["challenges"].empty()) << lobby->dump();
    EXPECT_TRUE((*lobby)["list"].empty()) << lobby->dump();
  }
}

}  // namespace
}  // namespace tessilon
