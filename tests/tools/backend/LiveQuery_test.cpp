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
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/OnlineChallengeVO.h"
#include "tessilon/model/vo/OnlineGameVO.h"
#include "tessilon/model/vo/OnlinePlayerVO.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/util/GameBackend.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PlayerProcess.h"

namespace tessilon {
namespace {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::IBackend;
using platform::backend::RestBackend;
using Json = nlohmann::json;
using testing::BackendServer;

constexpr auto WAIT = std::chrono::seconds(20);

BackendServer* server = nullptr;
std::string startError;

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
    server = nullptr;
    _server.reset();
  }

 private:
  std::unique_ptr<BackendServer> _server;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

/// One game client with live updates, driven by its own event loop.
struct Client {
  Client()
      : http(std::make_shared<platform::net::HttpClient>()),
        backend(http, [this](std::function<void()> call) { loop.post(std::move(call)); },
                {server->url(), BackendServer::APP_ID, BackendServer::CLIENT_KEY, "", 10000}) {
    GameBackend::registerKinds(backend);
    loop.addPoller([this] { http->poll(); });
    EXPECT_TRUE(backend.enableLiveUpdates(loop));
    backend.setLiveStateHandler([this](bool live) { states.push_back(live); });
  }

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
    return backend.subscribe(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {id, id},
                             [this](const IBackend::Change& change) { changes.push_back(change); });
  }

  std::optional<BackendError> save(const EntityPtr& record) {
    bool saved = false;
    std::optional<BackendError> failure;
    backend.save(record, [&](const EntityPtr&) { saved = true; }, [&](const BackendError& e) { failure = e; });
    EXPECT_TRUE(pump([&] { return saved || failure; }));
    return failure;
  }

  platform::runtime::SystemClock clock;
  platform::runtime::EventLoop loop{clock};
  std::shared_ptr<platform::net::HttpClient> http;
  RestBackend backend;
  std::vector<IBackend::Change> changes;
  std::vector<bool> states;
};

std::shared_ptr<OnlineGameVO> matchOf(const std::string& first, const std::string& second) {
  auto game = std::make_shared<GameVO>();
  game->gameMode = 1;
  game->state = GameVO::STATE_RUNNING;
  game->currentPlayerIndex = 0;
  game->addCoin(std::make_shared<CoinVO>(100, -1, -1, 5, 1));
  for (const auto& id : {first, second}) {
    auto player = std::make_shared<PlayerVO>();
    player->id = id;
    player->name = "n" + id;
    player->ranking = 1450;
    player->hasPlayToken = id == first;
    game->addPlayer(player);
  }
  auto record = std::make_shared<OnlineGameVO>();
  record->fromValueObject(*game);
  return record;
}

class LiveQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server) {
      const auto missing = BackendServer::missingTools();
      if (!missing.empty()) GTEST_SKIP() << "no game backend on this machine: " << missing;
      FAIL() << "the game backend did not start: " << startError;
    }
    static int run = 0;
    suffix = std::to_string(::getpid()) + "-" + std::to_string(++run);
  }
  std::string key(const std::string& who) const { return "id" + who + "-" + suffix; }

  std::string suffix;
};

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

  auto game = matchOf(ann->id, ben->id);
  ASSERT_FALSE(alice.save(game));
  ASSERT_TRUE(bob.pump([&] { return !bob.changes.empty(); })) << "the new match is pushed to its other player";
  EXPECT_EQ(bob.changes.back().id, game->id);
  EXPECT_EQ(bob.changes.back().ownerId, ann->id);

  bob.changes.clear();
  game->ownerId = ben->id;  // the pass
  const auto passed = std::chrono::steady_clock::now();
  ASSERT_FALSE(alice.save(game));
  ASSERT_TRUE(bob.pump([&] { return !bob.changes.empty(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - passed, std::chrono::seconds(2));
  EXPECT_EQ(bob.changes.back().kind, OnlineGameVO::KIND);
  EXPECT_EQ(bob.changes.back().ownerId, ben->id) << "the change tells whose move it is";
  EXPECT_FALSE(bob.changes.back().gone);

  carol.idle(std::chrono::milliseconds(500));
  snoop.idle(std::chrono::milliseconds(500));
  EXPECT_TRUE(carol.changes.empty()) << "not her match";
  EXPECT_TRUE(snoop.changes.empty()) << "a refused subscription hears nothing";
  EXPECT_FALSE(snoop.backend.liveUpdates()) << "and does not count as live";
  ASSERT_FALSE(alice.changes.empty());
  EXPECT_EQ(alice.changes.back().ownerId, ben->id) << "the own write is told too; the game sorts it out";
}

TEST_F(LiveQueryTest, WithoutSessionOrAfterTheLogoutNothingIsPushed) {
  Client alice, bob;
  const auto ann = alice.login(key("ann"));
  const auto ben = bob.login(key("ben"));
  ASSERT_TRUE(ann && ben);
  ASSERT_NE(bob.watchGames(ben->id), 0u);
  ASSERT_TRUE(bob.pump([&] { return bob.backend.liveUpdates(); }));
  bob.backend.logout();
  EXPECT_FALSE(bob.backend.liveUpdates());
  EXPECT_EQ(bob.watchGames(ben->id), 0u) << "a guest cannot subscribe";

  ASSERT_FALSE(alice.save(matchOf(ann->id, ben->id)));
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
  ASSERT_TRUE(bob.pump([&] { return bob.backend.liveUpdates(); })) << "connected and subscribed again";
  EXPECT_EQ(bob.states.back(), true);

  auto game = matchOf(ann->id, ben->id);
  ASSERT_FALSE(alice.save(game));
  game->ownerId = ben->id;
  ASSERT_FALSE(alice.save(game));
  ASSERT_TRUE(bob.pump([&] { return !bob.changes.empty() && bob.changes.back().ownerId == ben->id; }));
  EXPECT_EQ(bob.changes.back().id, game->id);
}

TEST_F(LiveQueryTest, APassReachesTheOtherPlayersGameInAnotherProcessWithoutARefresh) {
  auto player = [](const std::string& who) {
    return std::make_unique<testing::PlayerProcess>(who, TESSILON_ONLINE_DRIVER, server->url(),
                                                    BackendServer::APP_ID, BackendServer::CLIENT_KEY);
  };
  auto ann = player("ann"), ben = player("ben");
  const std::string benNick = "ben" + suffix;
  ASSERT_TRUE((*ann)("login " + key("ann") + " ann" + suffix + " ann" + suffix + "@example.org").value("ok", false));
  ASSERT_TRUE((*ben)("login " + key("ben") + " " + benNick + " " + benNick + "@example.org").value("ok", false));
  ASSERT_TRUE((*ann)("challenge " + benNick + " 1").value("ok", false));
  ASSERT_EQ((*ben)("refresh")["challenges"].size(), 1u);
  ASSERT_TRUE((*ben)("accept").value("ok", false));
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
  ASSERT_TRUE((*ann)("move 3").value("ok", false));
  EXPECT_TRUE(ben->read().value("ok", false));
}

}  // namespace
}  // namespace tessilon
