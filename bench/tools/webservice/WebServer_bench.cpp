// Round trips to the web-service stand-in on 127.0.0.1, as the game makes them.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/runtime/WallClock.h"
#include "webservice/DesCipher.h"
#include "webservice/SystemRandomSource.h"
#include "webservice/WebServer.h"
#include "webservice/WebService.h"
#include "webservice/WebServiceStore.h"

namespace tessilon::tools::webservice {
namespace {

using nlohmann::json;

/// A served stand-in over a fresh data file, with hashing as shipped.
class StandIn {
 public:
  explicit StandIn(const HttpLimits& limits = HttpLimits()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "webservice-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    _folder = pattern;
    _store = std::make_unique<WebServiceStore>(_folder / "data.sqlite");
    _service = std::make_unique<WebService>(*_store, _random, _clock);
    _server = std::make_unique<WebServer>(*_service, _cipher, limits);
    port = _server->start("127.0.0.1", 0).value_or(0);
  }
  ~StandIn() {
    _server->stop();
    _server.reset();
    _service.reset();
    _store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  /// Posts `request` enciphered on `client`; the reply's code, -1 when unreadable.
  int post(httplib::Client& client, const char* path, const json& request) const {
    const auto result = client.Post(path, _cipher.encrypt(request.dump()), "text/plain");
    if (!result) return -1;
    const auto plain = _cipher.decrypt(result->body);
    return plain ? json::parse(*plain, nullptr, false).value("responseCode", -1) : -1;
  }

  std::string login(httplib::Client& client, const std::string& email) const {
    const auto result =
        client.Post("/services/login.php",
                    _cipher.encrypt(json({{"email", email}, {"password", "secret"}}).dump()), "text/plain");
    const auto plain = result ? _cipher.decrypt(result->body) : std::nullopt;
    return plain ? json::parse(*plain, nullptr, false).value("accountID", "") : "";
  }

  int port = 0;

 private:
  std::filesystem::path _folder;
  DesCipher _cipher = *DesCipher::fromKeyText("BenchKey");
  SystemRandomSource _random;
  platform::runtime::SystemWallClock _clock;
  std::unique_ptr<WebServiceStore> _store;
  std::unique_ptr<WebService> _service;
  std::unique_ptr<WebServer> _server;
};

/// A kept-alive client that, like the game's (curl), sends without delay.
std::unique_ptr<httplib::Client> gameLikeClient(int port) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  return client;
}

json syncRequest(const std::string& account) {
  return {{"uuid", "u"}, {"accountID", account}, {"timestamp", 1}, {"progress", {{"gamesWon", 1}}}};
}

// One sync on a kept-alive connection: the reply must not wait for the
// client's delayed acknowledgement (about 40 ms without TCP_NODELAY). With
// the data file on a disk, the file's syncs take most of the time; TMPDIR on
// a memory file system shows the network's part.
void BM_KeptAliveSyncRoundTrip(benchmark::State& state) {
  StandIn standIn;
  const auto client = gameLikeClient(standIn.port);
  const std::string account = standIn.login(*client, "bench@example.com");
  for (auto _ : state) {
    if (standIn.post(*client, "/services/sync.php", syncRequest(account)) != 0)
      state.SkipWithError("sync failed");
  }
}
BENCHMARK(BM_KeptAliveSyncRoundTrip)->Unit(benchmark::kMillisecond);

// The same sync while other clients keep logging in (each login hashes its
// password): the hashing must not hold the sync back.
void BM_SyncWhileOthersLogIn(benchmark::State& state) {
  StandIn standIn;
  const auto client = gameLikeClient(standIn.port);
  const std::string account = standIn.login(*client, "bench@example.com");
  std::atomic<bool> stop{false};
  std::vector<std::thread> others;
  others.reserve(static_cast<std::size_t>(state.range(0)));
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
    others.emplace_back([&standIn, &stop, i] {
      const auto other = gameLikeClient(standIn.port);
      while (!stop) standIn.login(*other, "other" + std::to_string(i) + "@example.com");
    });
  }
  for (auto _ : state) {
    if (standIn.post(*client, "/services/sync.php", syncRequest(account)) != 0)
      state.SkipWithError("sync failed");
  }
  stop = true;
  for (std::thread& other : others) other.join();
}
BENCHMARK(BM_SyncWhileOthersLogIn)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Syncs per second that `clients` parallel clients get served, each on its own
// kept-alive connection and account, for two seconds. Each sync is one commit
// of the data file; WAL with synchronous=NORMAL lets a commit wait for no disk
// flush. The data file lives under TMPDIR (a disk unless it is a memory file system).
void BM_SyncsPerSecond(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  // all clients come from 127.0.0.1 here, so the address gets room for all of them
  HttpLimits limits;
  limits.connectionsPerAddress = 128;
  limits.maxConnections = 128;
  limits.workerThreads = 160;
  StandIn standIn(limits);
  std::vector<std::string> accounts;
  {
    const auto client = gameLikeClient(standIn.port);
    for (int i = 0; i < clients; ++i)
      accounts.push_back(standIn.login(*client, "c" + std::to_string(i) + "@x.org"));
  }
  std::int64_t served = 0;
  std::int64_t failed = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> count{0};
    std::atomic<std::int64_t> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(clients);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        const auto client = gameLikeClient(standIn.port);
        while (!stop) {
          if (standIn.post(*client, "/services/sync.php", syncRequest(accounts[i])) == 0) {
            ++count;
          } else {
            ++failures;
          }
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    stop = true;
    for (std::thread& thread : threads) thread.join();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    served += count;
    failed += failures;
  }
  state.counters["syncs_per_s"] = static_cast<double>(served) / seconds;
  state.counters["failed"] = static_cast<double>(failed);
  std::printf("stand-in syncs per second with %d clients: %.0f\n", clients,
              static_cast<double>(served) / seconds);
}
BENCHMARK(BM_SyncsPerSecond)->Arg(1)->Arg(8)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace tessilon::tools::webservice
