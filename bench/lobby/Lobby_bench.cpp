// A lobby refresh of a player with 50 matches and 50 challenges on the game backend
// of this machine (PostgreSQL and Parse Server, started once for the run): the online
// proxy's round trips (challenges, server time, matches) and the lobby's list built
// from the answer; and the list build alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/assets/NullTextureFactory.h"
#include "platform/backend/RestBackend.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Mediator.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/MemoryStore.h"
#include "tessilon/GameLifetime.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/BackendServerTime.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/lobby/OnlineLobbyBox.h"
#include "tools/backend/BackendServer.h"

namespace {

using namespace tessilon;
using platform::backend::BackendError;
using platform::backend::EntityPtr;

// Together these make the 100 rows of the list benchmark.
constexpr int MATCHES = 50;
constexpr int CHALLENGES = 50;

/// Notes the end of each games refresh.
class RefreshWatch : public platform::mvc::Mediator {
 public:
  RefreshWatch() : Mediator("RefreshWatch") {}
  [[nodiscard]] std::vector<std::string> listNotificationInterests() const override {
    return {OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS, OnlineNotifications::ALL_GAMES_REFRESH_FAILURE};
  }
  void handleNotification(platform::mvc::Notification& n) override {
    // Either outcome ends the wait. The failed flag is written anew on each notification, so an
    // old failure does not stick to a later refresh.
    done = true;
    failed = n.name() == OnlineNotifications::ALL_GAMES_REFRESH_FAILURE;
  }
  bool done = false;
  bool failed = false;
};

// The game's own client side around one player, me, with a second client for the rival. The
// constructor goes from servers to assets to logins to stored records, and a step that reports an
// error leaves its message in error, which makes the benchmarks skip.
struct Session {
  std::unique_ptr<GameLifetime> lifetime = std::make_unique<GameLifetime>();
  testing::BackendServer server;
  std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>();
  std::vector<std::function<void()>> posted;
  std::shared_ptr<platform::backend::RestBackend> me, rival;
  // Declared before the loop that is built on it, since members are initialised in the order of
  // their declaration.
  platform::runtime::ManualClock assetClock;
  platform::runtime::EventLoop loop{assetClock};
  platform::assets::NullTextureFactory textures;
  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(960, 640);
  std::shared_ptr<OnlineLobbyBox> box;
  std::shared_ptr<RefreshWatch> watch = std::make_shared<RefreshWatch>();
  std::string error;

  Session() {
    // The last argument 0 keeps a folder that is already set in the environment.
    setenv("TESSILON_APP_DIR", TESSILON_BENCH_APP_DIR, 0);
    if (auto missing = testing::BackendServer::missingTools(); !missing.empty()) {
      error = missing;
      return;
    }
    if (!server.start()) {
      error = server.error();
      return;
    }
    // Both clients use the same HttpClient and the same queue, so one step() moves both along.
    auto client = [this] {
      return std::make_shared<platform::backend::RestBackend>(
          http, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
          platform::backend::RestBackend::Config{server.url(), testing::BackendServer::APP_ID,
                                                 testing::BackendServer::CLIENT_KEY, "", 10000});
    };
    me = client();
    rival = client();
    // Only me is installed as the game's backend. The rival just learns the record kinds, so that
    // it can save challenges of its own.
    GameBackend::install(me);
    GameBackend::registerKinds(*rival);
    SecureTimer::setServices(std::make_shared<BackendServerTime>(),
                             std::make_shared<platform::runtime::SystemClock>());
    UserProxy::setDefaultStore(std::make_shared<platform::runtime::MemoryStore>());
    if (!CryptUtil::setKey("BenchKey")) error = "cipher key";
    TessilonFacade::resetForTests();
    ResourceManager::getInstance().clear();
    bool loaded = false;
    Assets::loadAssets(
        "", [&] { loaded = true; }, {}, [&](const std::string& message) { error = message; },
        {.loop = &loop, .textures = &textures, .reader = {}});
    // The loop ends when loading is done, when an error is reported, or after 200 steps, so a load
    // that never finishes cannot hang the run.
    for (int step = 0; step < 200 && !loaded && error.empty(); ++step) loop.step();
    if (!loaded) return;
    TessilonLocale::setLocale("en_US");
    auto bitmap = TessilonFacade::bitmapProxy();
    // The result holds a message only on failure; an empty one means the textures are ready.
    if (auto failure = bitmap->initializeTextures(true)) {
      error = *failure;
      return;
    }
    TessilonSprite::bitmapProvider = bitmap;
    // Must be registered before the first refresh, because refresh() waits for the flag this
    // mediator sets.
    TessilonFacade::instance().registerMediator(watch);
    // The rival logs in directly on its client, while me goes through the online proxy, whose
    // state the refresh uses. Both must be in before seed() reads their ids.
    if (!login(*rival, "idlobbyrival")) return;
    auto online = TessilonFacade::onlineProxy();
    online->login("idlobbyme");
    // the login answers with a notification; the player is the backend's once it is in
    while (!online->isLoggedIn() && error.empty()) step();
    seed();
    box = std::make_shared<OnlineLobbyBox>();
    stage->addChild(box);
    box->setSize(900, 506);
  }
  // The box leaves the stage and is released before the game state. As the first member, lifetime
  // would otherwise be destroyed last, after the server and the clients; the explicit reset ends
  // it while they still exist.
  ~Session() {
    if (box) box->removeFromParent();
    box.reset();
    lifetime.reset();
  }
  // One turn of the network. The queue is taken over before its calls run, so a call can post
  // another one without disturbing the loop; that one waits for the next turn.
  void step() {
    http->poll();
    auto calls = std::move(posted);
    posted.clear();
    for (auto& call : calls) call();
  }
  void pump(const bool& done) {
    while (!done) step();
  }
  // Blocks until the login is answered. The result looks at the shared error, so a message left by
  // an earlier step also makes it false.
  bool login(platform::backend::RestBackend& client, const std::string& key) {
    bool done = false;
    client.login(
        key, [&](const auto&) { done = true; },
        [&](const BackendError& e) {
          error = e.message;
          done = true;
        });
    pump(done);
    return error.empty();
  }
  void save(platform::backend::RestBackend& client, const EntityPtr& record) {
    bool done = false;
    client.save(
        record, [&](const EntityPtr&) { done = true; },
        [&](const BackendError& e) {
          error = e.message;
          done = true;
        });
    pump(done);
  }
  /// Half of the matches on the player's move, half on the rival's; challenges to the
  /// player and of the player, half each.
  void seed() {
    const auto myId = me->currentPlayer()->id;
    const auto rivalId = rival->currentPlayer()->id;
    // matches are made by the server alone (an accepted challenge): stored as it stores them
    const std::string rows =
        "SELECT 'bench' || lpad(i::text, 6, '0'), now(), now(), '{*}', "
        "ARRAY[CASE WHEN i % 2 = 0 THEN '" +
        rivalId + "' ELSE '" + myId + "' END], 0, '" + rivalId + "', '" + myId + "', '" + rivalId + "-" +
        myId + "', CASE WHEN i % 2 = 0 THEN '" + rivalId + "' ELSE '" + myId +
        "' END, 'r', i % 2, 0, 1, 0, "
        "jsonb_build_array(jsonb_build_object('id', '" +
        rivalId +
        "', 'n', 'rival', 'p', 10 * i), "
        "jsonb_build_object('id', '" +
        myId +
        "', 'n', 'me', 'p', 5 * i)), '[]', '[]' "
        "FROM generate_series(0, " +
        std::to_string(MATCHES - 1) + ") AS i";
    if (!server.sql(
            "INSERT INTO \"OnlineGameVO\" (\"objectId\", \"createdAt\", \"updatedAt\", \"_rperm\", "
            "\"_wperm\", "
            "\"status\", \"player1Id\", \"player2Id\", \"playerQuery\", \"ownerId\", \"publicAccess\", "
            "\"playerIdx\", \"gameMode\", \"state\", \"turn\", \"players\", \"coins\", \"board\") " +
            rows))
      error = "the matches could not be stored";
    // Stops at the first failed save, so its message is the one reported.
    for (int i = 0; i < CHALLENGES && error.empty(); ++i) {
      auto challenge = std::make_shared<OnlineChallengeVO>();
      challenge->gameMode = i % 3;
      // Even challenges come from the rival and name the player; odd ones are the player's own and
      // name nobody. Each is saved by the client of its challenger, 25 on either side.
      if (i % 2 == 0) {
        challenge->challengerId = rivalId;
        challenge->challengerName = "rival";
        challenge->challengeeId = myId;
        challenge->challengeeName = "me";
        // The index at the end sets otherwise equal challenges apart: 0 and 6 have the same game
        // mode and the same two players.
        challenge->queryHelper =
            OnlineChallengeVO::queryFor(challenge->gameMode, rivalId, myId) + std::to_string(i);
        save(*rival, challenge);
      } else {
        challenge->challengerId = myId;
        challenge->challengerName = "me";
        challenge->queryHelper = OnlineChallengeVO::randomQueryFor(challenge->gameMode) + std::to_string(i);
        save(*me, challenge);
      }
    }
  }
  /// One refresh through the online proxy; false when it failed.
  bool refresh() {
    // Cleared before the request, or the flag left by the previous refresh would end the wait at
    // once.
    watch->done = false;
    TessilonFacade::onlineProxy()->refreshGames();
    pump(watch->done);
    return !watch->failed;
  }
  void buildList() {
    // Works from the lists the proxy already holds: nothing is pumped here, so no round trip
    // enters the figure.
    const auto list = TessilonFacade::onlineProxy()->getChallengesAndGames();
    box->setGameList(&list);
    benchmark::DoNotOptimize(box->gameList()->activeRendererCount());
  }
};

// Built on first use and shared, so the matches and challenges are stored once for both
// benchmarks.
Session& session() {
  static Session s;
  return s;
}

void BM_LobbyRefresh50Matches50Challenges(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    // The round trips and the list build are timed together, as the player waits for both.
    if (!s.refresh()) return state.SkipWithError("the refresh failed");
    s.buildList();
  }
  // The number of entries in the list, reported beside the time to show how much was built.
  state.counters["listed"] = static_cast<double>(s.box->gameList()->items().size());
}
BENCHMARK(BM_LobbyRefresh50Matches50Challenges)->Unit(benchmark::kMillisecond);

void BM_LobbyListBuild100Rows(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  // Runs before the timed loop, so the lists are filled even when this benchmark is run alone, and
  // the round trips stay out of its time.
  if (!s.refresh()) return state.SkipWithError("the refresh failed");
  for (auto _ : state) s.buildList();
  state.counters["listed"] = static_cast<double>(s.box->gameList()->items().size());
}
BENCHMARK(BM_LobbyListBuild100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
