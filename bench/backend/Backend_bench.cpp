// Round trips to the game backend on this machine (PostgreSQL and Parse Server,
// started once for the run): a match record saved, and a lobby refresh (the
// challenge and the match query of one player).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "platform/backend/RestBackend.h"
#include "platform/net/HttpClient.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/OnlineChallengeVO.h"
#include "tessilon/model/vo/OnlineGameVO.h"
#include "tessilon/util/GameBackend.h"
#include "tools/backend/BackendServer.h"

namespace {

using namespace tessilon;
using platform::backend::BackendError;
using platform::backend::EntityPtr;

struct Session {
  testing::BackendServer server;
  std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>();
  std::vector<std::function<void()>> posted;
  std::unique_ptr<platform::backend::RestBackend> backend;
  std::string error;

  Session() {
    if (auto missing = testing::BackendServer::missingTools(); !missing.empty()) {
      error = missing;
      return;
    }
    if (!server.start()) {
      error = server.error();
      return;
    }
    backend = std::make_unique<platform::backend::RestBackend>(
        http, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
        platform::backend::RestBackend::Config{server.url(), testing::BackendServer::APP_ID,
                                               testing::BackendServer::CLIENT_KEY, "", 10000});
    GameBackend::registerKinds(*backend);
    bool done = false;
    backend->login("idbench", [&](const auto&) { done = true; }, [&](const BackendError& e) {
      error = e.message;
      done = true;
    });
    pump(done);
  }
  void pump(const bool& done) {
    while (!done) {
      http->poll();
      auto calls = std::move(posted);
      posted.clear();
      for (auto& call : calls) call();
    }
  }
};

Session& session() {
  static Session s;
  return s;
}

std::shared_ptr<OnlineGameVO> match(const std::string& me) {
  auto game = std::make_shared<GameVO>();
  for (int i = 0; i < 66; ++i) game->addCoin(std::make_shared<CoinVO>(i, -1, -1, i % 16, 1));
  for (int i = 0; i < 59; ++i) game->board->addCoin(std::make_shared<CoinVO>(100 + i, i / 5, i % 5, 0, 0));
  for (const auto& id : {me, std::string("other")}) {
    auto player = std::make_shared<PlayerVO>();
    player->id = id;
    for (int i = 0; i < 5; ++i) player->addCoin(std::make_shared<CoinVO>(200 + i, -1, -1, i + 1, 1));
    game->addPlayer(player);
  }
  auto online = std::make_shared<OnlineGameVO>();
  online->fromValueObject(*game);
  return online;
}

void BM_RecordSave(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  auto record = match(s.backend->currentPlayer()->id);
  for (auto _ : state) {
    bool done = false;
    s.backend->save(record, [&](const EntityPtr&) { done = true; }, [&](const BackendError&) { done = true; });
    s.pump(done);
  }
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMillisecond);

void BM_LobbyRefresh(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  const auto me = s.backend->currentPlayer()->id;
  for (int i = 0; i < 5; ++i) {  // a lobby with a few matches and challenges
    bool done = false;
    s.backend->save(match(me), [&](const EntityPtr&) { done = true; }, [&](const BackendError&) { done = true; });
    s.pump(done);
    auto challenge = std::make_shared<OnlineChallengeVO>();
    challenge->challengerId = me;
    done = false;
    s.backend->save(challenge, [&](const EntityPtr&) { done = true; }, [&](const BackendError&) { done = true; });
    s.pump(done);
  }
  for (auto _ : state) {
    bool done = false;
    s.backend->query(
        OnlineChallengeVO::KIND, "challengeeId == ? OR challengerId == ?", {me, me}, 0,
        [&](const auto&) {
          s.backend->query(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {me, me}, 0,
                           [&](const auto&) { done = true; }, [&](const BackendError&) { done = true; });
        },
        [&](const BackendError&) { done = true; });
    s.pump(done);
  }
}
BENCHMARK(BM_LobbyRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
