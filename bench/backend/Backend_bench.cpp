// Round trips to the game backend on this machine (PostgreSQL and Parse Server,
// started once for the run), each beside its floor: the raw REST round trip of the
// same server for a request of the same kind.
//   - a hand-over with the server's checks (owner, fields, clock, the game's drop
//     rules in tessilon_rules_check, the turn counter) against a raw GET of the
//     same match record;
//   - the lobby refresh (the challenge and the match query of one player, paged)
//   against one raw query of the same server;
//   - the rules check alone, one JSON line to the helper and back.
// BM_Ratios prints hand-over / raw GET and lobby refresh / raw query.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/backend/RestBackend.h"
#include "platform/crypto/Sha256.h"
#include "platform/net/HttpClient.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tools/backend/BackendServer.h"

namespace {

using namespace tessilon;
using platform::backend::BackendError;
using platform::backend::EntityPtr;
using Json = nlohmann::json;

// One player of the benchmark, with two ways to the server: the backend client for the game's own
// calls, and a session token for raw requests that go around it.
struct Player {
  std::unique_ptr<platform::backend::RestBackend> backend;
  std::string session;
};

// The fixture behind the benchmarks: server, both logged-in players and their running match. A
// failed step leaves its message in error, and a benchmark that finds one there skips itself.
// Members are destroyed in reverse order, so the server goes last, after the clients that talk to
// it.
struct Session {
  testing::BackendServer server;
  std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>();
  // Calls the backends hand over for later; pump() runs them on the benchmark's own thread.
  std::vector<std::function<void()>> posted;
  Player ann, ben;
  std::shared_ptr<OnlineGameVO> game;  ///< a running match between them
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
    // Both backends share one HttpClient and one queue, so a single pump() serves whichever player
    // is waiting.
    for (auto* p : {&ann, &ben}) {
      p->backend = std::make_unique<platform::backend::RestBackend>(
          http, [this](std::function<void()> call) { posted.push_back(std::move(call)); },
          platform::backend::RestBackend::Config{server.url(), testing::BackendServer::APP_ID,
                                                 testing::BackendServer::CLIENT_KEY, "", 10000});
      GameBackend::registerKinds(*p->backend);
      const std::string key = p == &ann ? "idbenchann" : "idbenchben";
      bool done = false;
      p->backend->login(
          key, [&](const auto&) { done = true; },
          [&](const BackendError& e) {
            error = e.message;
            done = true;
          });
      pump(done);
      // A second login, as a plain REST request, because the raw requests need a session token of
      // their own. The username is the SHA-256 hex of the key and the password is the key itself.
      const auto reply =
          raw("POST", "/login", "",
              Json{{"username", platform::crypto::Sha256::hex(key)}, {"password", key}}.dump());
      p->session = Json::parse(reply, nullptr, false).value("sessionToken", "");
    }
    // Needs both logins, since the match is built from the ids of the two current players.
    if (error.empty()) makeMatch();
  }

  // Drives the network until done turns true. It is taken by reference because the callbacks run
  // in here are what set it. The loop has no time limit of its own, so whoever starts a request
  // must set the flag on failure as well as on success.
  void pump(const bool& done) {
    while (!done) {
      http->poll();
      // The queue is emptied before its calls run: a call may post another one, which would
      // otherwise grow the vector while it is being walked. New calls wait for the next turn.
      auto calls = std::move(posted);
      posted.clear();
      for (auto& call : calls) call();
    }
  }

  // Sends one request without the backend layer and blocks until the answer is in. It uses the
  // same HttpClient and the same pump() as the backends, so a floor and the figure beside it share
  // their transport costs.
  std::string raw(const std::string& method, const std::string& path, const std::string& session,
                  const std::string& body = "") {
    platform::net::HttpRequest request;
    request.method = method;
    request.url = server.url() + path;
    request.headers = {{"X-Parse-Application-Id", testing::BackendServer::APP_ID},
                       {"X-Parse-REST-API-Key", testing::BackendServer::CLIENT_KEY}};
    // The login request itself comes without a token, so the header is left out for an empty
    // session.
    if (!session.empty()) request.headers.emplace_back("X-Parse-Session-Token", session);
    if (!body.empty()) {
      request.headers.emplace_back("Content-Type", "application/json");
      request.body = body;
    }
    bool done = false;
    std::string reply;
    http->send(std::move(request), [&](const platform::net::HttpResult& r) {
      reply = r.body;
      done = true;
    });
    // The callback writes to locals of this call, so the call must not return before it has run.
    pump(done);
    return reply;
  }

  /// ann challenges ben, who accepts; the first state as the game deals it.
  void makeMatch() {
    auto challenge = std::make_shared<OnlineChallengeVO>();
    challenge->gameMode = 1;
    challenge->challengerId = ann.backend->currentPlayer()->id;
    challenge->challengeeId = ben.backend->currentPlayer()->id;
    challenge->queryHelper =
        OnlineChallengeVO::queryFor(1, *challenge->challengeeId, challenge->challengerId);
    bool done = false;
    ann.backend->save(
        challenge, [&](const EntityPtr&) { done = true; },
        [&](const BackendError& e) {
          error = e.message;
          done = true;
        });
    pump(done);
    GameVO start;
    start.gameType = GameType::ONLINE;
    start.gameMode = 1;
    // One counter numbers the board's coins and then the store's, so no two coins of the match
    // share an id.
    std::int32_t id = 1;
    for (std::size_t r = 0; r < Constants::BOARD_LAYOUT.size(); ++r)
      for (std::size_t c = 0; c < Constants::BOARD_LAYOUT[r].size(); ++c)
        start.board->addCoin(std::make_shared<CoinVO>(id++, static_cast<int>(r), static_cast<int>(c),
                                                      Constants::BOARD_LAYOUT[r][c].number,
                                                      Constants::BOARD_LAYOUT[r][c].type));
    // Each store entry stands for several equal coins: a quantity of 3 adds three coins, each with
    // its own id.
    for (const auto& entry : Constants::COIN_STORE)
      for (int i = 0; i < entry.quantity; ++i)
        start.addCoin(std::make_shared<CoinVO>(id++, 0, 0, entry.number, CoinType::TYPE_BANK_NUMBER));
    for (const auto* p : {&ann, &ben}) {
      auto player = std::make_shared<PlayerVO>();
      player->id = p->backend->currentPlayer()->id;
      player->availableChanges = 3;
      // Deals five tiles numbered below 16. The index moves only past a coin that stays, because
      // taking one out brings the next coin to the same place. With numbers 20, 4, 7 the 20 is
      // passed over, 4 is taken at index 1, and 7 is then found at index 1 too. The loop also ends
      // when the store runs out.
      for (std::size_t i = 0; i < start.coins.size() && player->coins.size() < 5;) {
        if (start.coins[i]->number < 16) {
          auto tile = start.removeCoinAt(i);
          // The tile leaves the store for a player's hand, so its type changes with it.
          tile->type = CoinType::TYPE_PLAYER_NUMBER;
          player->addCoin(tile);
        } else {
          ++i;
        }
      }
      start.addPlayer(player);
    }
    // Players were added in the order ann, ben, so index 1 is ben: the one who accepts the
    // challenge moves first.
    start.currentPlayerIndex = 1;
    OnlineGameVO record;
    record.fromValueObject(start);
    Json fields = Json::object();
    record.writeFields(fields);
    // The match goes to the server under the id the record already has, which is the id the load
    // below asks for.
    fields["objectId"] = record.id;
    done = false;
    ben.backend->call(
        "acceptChallenge", Json{{"challengeId", challenge->id}, {"game", fields}},
        [&](const Json&) { done = true; },
        [&](const BackendError& e) {
          error = e.message;
          done = true;
        });
    pump(done);
    // The match is read back, so the benchmarks start from what the server stored and not from the
    // local record.
    EntityPtr loaded;
    done = false;
    ben.backend->load(
        OnlineGameVO::KIND, record.id,
        [&](const EntityPtr& r) {
          loaded = r;
          done = true;
        },
        [&](const BackendError& e) {
          error = e.message;
          done = true;
        });
    pump(done);
    // The cast gives null when nothing was loaded. An earlier error is kept, as it tells more
    // about the cause.
    game = std::dynamic_pointer_cast<OnlineGameVO>(loaded);
    if (!game && error.empty()) error = "no match";
  }
};

// Built on the first call and kept until the program ends, so the servers start once and the
// benchmarks share one match.
Session& session() {
  static Session s;
  return s;
}

// Milliseconds per iteration, left by each benchmark for BM_Ratios. A figure stays 0 when its
// benchmark was filtered out or skipped.
double handOverMs = 0, rawGetMs = 0, lobbyMs = 0, rawQueryMs = 0;

// Mean wall time in milliseconds: 2000 ms over 400 iterations give 5. Without iterations the
// result is 0, which avoids a division by zero.
double perIteration(std::chrono::steady_clock::time_point since, benchmark::State& state) {
  const auto total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
  return state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
}

void BM_HandOverChecked(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // the player to move passes with a point more: a turn the rules allow
    auto* mover = s.game->ownerId == s.ann.backend->currentPlayer()->id ? &s.ann : &s.ben;
    auto match = s.game->toValueObject();
    const auto moving = static_cast<std::size_t>(s.game->playerIdx);
    match->players[moving]->points += 1;
    // With two players the other index is 1 minus this one: 0 becomes 1 and 1 becomes 0.
    match->currentPlayerIndex = static_cast<std::int32_t>(1 - moving);
    s.game->fromValueObject(*match);
    // The next iteration picks its mover by the owner, so the saves alternate between ann's and
    // ben's backends.
    s.game->ownerId = match->players[1 - moving]->id;
    bool done = false;
    mover->backend->save(
        s.game, [&](const EntityPtr&) { done = true; },
        [&](const BackendError& e) {
          state.SkipWithError(e.message.c_str());
          done = true;
        });
    s.pump(done);
  }
  // The library may call the function several times with growing iteration counts; each call
  // overwrites the figure, so the last and longest run counts.
  handOverMs = perIteration(started, state);
}
BENCHMARK(BM_HandOverChecked)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawGetOfTheMatch(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.raw("GET", "/classes/OnlineGameVO/" + s.game->id, s.ann.session));
  rawGetMs = perIteration(started, state);
}
BENCHMARK(BM_RawGetOfTheMatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LobbyRefresh(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  const auto me = s.ben.backend->currentPlayer()->id;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bool done = false;
    // The match query starts in the callback of the challenge query, so the two follow one another
    // and their times add up. Only the end of the second, or a failure of either, lets pump()
    // return.
    s.ben.backend->query(
        OnlineChallengeVO::KIND, "challengeeId == ? OR challengerId == ?", {me, me}, 0,
        [&](const auto&) {
          s.ben.backend->query(
              OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {me, me}, 0,
              [&](const auto&) { done = true; }, [&](const BackendError&) { done = true; });
        },
        [&](const BackendError&) { done = true; });
    s.pump(done);
  }
  lobbyMs = perIteration(started, state);
}
BENCHMARK(BM_LobbyRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawQuery(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  const auto me = s.ben.backend->currentPlayer()->id;
  // The filter is JSON, whose braces and quotes must be percent-encoded inside a URL. The path is
  // built before the clock starts, so only the request is measured.
  const std::string path = "/classes/OnlineGameVO?limit=100&where=" +
                           platform::backend::RestBackend::percentEncode(Json{{"player2Id", me}}.dump());
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(s.raw("GET", path, s.ben.session));
  rawQueryMs = perIteration(started, state);
}
BENCHMARK(BM_RawQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// The helper alone: a hand-over check of the stored match, one line each way.
void BM_RulesCheckAlone(benchmark::State& state) {
  auto& s = session();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  // Named from the helper's side: in becomes its standard input, out its standard output.
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return state.SkipWithError("no pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::close(in[1]);
    ::close(out[0]);
    // A helper named in the environment wins; an unset or empty variable falls back to the path
    // compiled in.
    const char* chosen = std::getenv("TESSILON_RULES_CHECK");
    const char* program = chosen && *chosen ? chosen : TESSILON_RULES_CHECK;
    ::execl(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  FILE* to = ::fdopen(in[1], "w");
  FILE* from = ::fdopen(out[0], "r");
  Json fields = Json::object();
  s.game->writeFields(fields);
  // Built once, outside the loop, so its JSON work is not timed. The newline at the end marks the
  // end of the request, as the exchange goes line by line.
  const std::string line =
      Json{{"id", 1}, {"op", "handOver"}, {"before", fields}, {"after", fields}}.dump() + "\n";
  std::vector<char> reply(1 << 16);
  for (auto _ : state) {
    std::fputs(line.c_str(), to);
    // Without the flush the line could stay in the stdio buffer, and both processes would wait for
    // each other.
    std::fflush(to);
    if (!std::fgets(reply.data(), static_cast<int>(reply.size()), from))
      return state.SkipWithError("no answer");
  }
  // Closing the writing end first gives the helper the end of its input before waitpid waits for
  // it to exit.
  std::fclose(to);
  std::fclose(from);
  ::waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_RulesCheckAlone)->Unit(benchmark::kMicrosecond);

// Measures nothing itself. Benchmarks run in the order they are registered, so this one must stay
// last to find the four figures filled in.
void BM_Ratios(benchmark::State& state) {
  for (auto _ : state) {
  }
  // A ratio needs a measured floor: without one the counter is left out, and the printed line
  // shows 0.00.
  if (rawGetMs > 0) state.counters["handOver_per_rawGet"] = handOverMs / rawGetMs;
  if (rawQueryMs > 0) state.counters["lobby_per_rawQuery"] = lobbyMs / rawQueryMs;
  std::printf(
      "hand-over %.2f ms / raw GET %.2f ms = %.2f; lobby refresh %.2f ms / raw query %.2f ms = %.2f\n",
      handOverMs, rawGetMs, rawGetMs > 0 ? handOverMs / rawGetMs : 0.0, lobbyMs, rawQueryMs,
      rawQueryMs > 0 ? lobbyMs / rawQueryMs : 0.0);
}
// A fixed single iteration keeps the library from repeating the function to reach its minimum
// time, which would print the line again.
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
