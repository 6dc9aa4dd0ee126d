// handover_bench: two players' games in two processes against the real game backend
// and web-service stand-in. Each waits for the other's pass, and for the other's chat,
// through the game's own push channels only: nobody refreshes and no polling runs.
//
//   handover_median_ms  from the pass until the other process's lists hold the match on its move
//   chat_median_ms      from the chat being sent until the other process has received it
//
// Prints "name=value" lines; exits 1 when the servers cannot run or a step fails.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/backend/BackendServer.h"
#include "tools/backend/PlayerProcess.h"

namespace {

using tessilon::testing::BackendServer;
using tessilon::testing::PlayerProcess;
using Json = nlohmann::json;

constexpr int HANDOVERS = 10;
constexpr int CHATS = 10;
constexpr const char* CIPHER_KEY = "Bn4q7Wz2";

/// The stand-in as its own process, with its push channel.
class StandIn {
 public:
  explicit StandIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto settings = folder / "settings.ini";
    std::ofstream(settings) << "[cipher]\nkey = " << CIPHER_KEY << "\n";
    const auto data = (folder / "ws.sqlite").string();
    int out[2];
    if (::pipe(out) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execl(TESSILON_WEBSERVICE, TESSILON_WEBSERVICE, "--port", "0", "--push-port", "0", "--data",
              data.c_str(), "--settings", settings.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    FILE* from = ::fdopen(out[0], "r");
    char line[128];
    if (std::fgets(line, sizeof line, from)) port = std::atoi(line);
    if (std::fgets(line, sizeof line, from) && std::string(line).rfind("push ", 0) == 0)
      pushPort = std::atoi(line + 5);
    _from = from;
  }
  ~StandIn() {
    if (_pid > 0) {
      ::kill(_pid, SIGTERM);
      ::waitpid(_pid, nullptr, 0);
    }
    if (_from) std::fclose(_from);
  }
  int port = 0;
  int pushPort = 0;

 private:
  pid_t _pid = -1;
  FILE* _from = nullptr;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool check(const Json& reply, const char* step) {
  if (reply.value("ok", false)) return true;
  std::fprintf(stderr, "handover_bench: %s failed: %s\n", step, reply.dump().c_str());
  return false;
}

int run() {
  if (const auto missing = BackendServer::missingTools(); !missing.empty()) {
    std::fprintf(stderr, "handover_bench: no game backend on this machine: %s\n", missing.c_str());
    return 1;
  }
  // the secret the backend signs its players' identity with and the stand-in checks:
  // made by the backend's start, found by the stand-in through the same setting
  const auto identityKey = std::filesystem::temp_directory_path() /
                           ("tessilon-handover-identity-" + std::to_string(::getpid()) + ".key");
  ::setenv("TESSILON_IDENTITY_KEY_FILE", identityKey.c_str(), 1);
  struct RemoveKey {
    std::filesystem::path file;
    ~RemoveKey() {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  } removeKey{identityKey};
  BackendServer backend;
  if (!backend.start()) {
    std::fprintf(stderr, "handover_bench: the game backend did not start: %s\n", backend.error().c_str());
    return 1;
  }
  const auto folder =
      std::filesystem::temp_directory_path() / ("tessilon-handover-" + std::to_string(::getpid()));
  StandIn standIn(folder);
  if (!standIn.port || !standIn.pushPort) {
    std::fprintf(stderr, "handover_bench: the stand-in did not start\n");
    return 1;
  }
  const std::map<std::string, std::string> environment{
      {"TESSILON_DRIVER_WEBSERVICE", "http://127.0.0.1:" + std::to_string(standIn.port)},
      {"TESSILON_DRIVER_PUSH", "ws://127.0.0.1:" + std::to_string(standIn.pushPort) + "/"},
      {"TESSILON_DRIVER_CIPHER_KEY", CIPHER_KEY}};
  auto player = [&](const std::string& who) {
    return std::make_unique<PlayerProcess>(who, TESSILON_ONLINE_DRIVER, backend.url(), BackendServer::APP_ID,
                                           BackendServer::CLIENT_KEY, environment);
  };
  const std::string tag = std::to_string(::getpid());
  auto ann = player("ann"), ben = player("ben");
  const auto annLogin = (*ann)("online ann" + tag + " ann" + tag + "@example.org");
  const auto benLogin = (*ben)("online ben" + tag + " ben" + tag + "@example.org");
  if (!check(annLogin, "ann's login") || !check(benLogin, "ben's login")) return 1;
  if (!check((*ann)("challenge ben" + tag + " 1"), "the challenge")) return 1;
  (*ben)("refresh");
  if (!check((*ben)("accept"), "the acceptance")) return 1;
  for (auto* p : {ann.get(), ben.get()}) {
    if (!check((*p)("await-live"), "the push channels")) return 1;
    (*p)("refresh");
  }

  // the challenged player moves first
  std::vector<double> handovers;
  PlayerProcess* mover = ben.get();
  PlayerProcess* waiter = ann.get();
  for (int i = 0; i < HANDOVERS; ++i) {
    waiter->send("await-turn");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the wait has begun
    const auto moved = (*mover)("move 1");
    const auto turn = waiter->read();
    if (!check(moved, "a pass") || !check(turn, "waiting for the pass")) return 1;
    handovers.push_back(turn["atMs"].get<double>() - moved["startMs"].get<double>());
    if (moved.value("ended", false)) break;
    std::swap(mover, waiter);
  }

  std::vector<double> chats;
  PlayerProcess* sender = ann.get();
  PlayerProcess* receiver = ben.get();
  std::string receiverId = benLogin["id"], senderId = annLogin["id"];
  for (int i = 0; i < CHATS; ++i) {
    receiver->send("await-chat");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto sent = (*sender)("chat " + receiverId + " hello number " + std::to_string(i));
    const auto came = receiver->read();
    if (!check(sent, "a chat") || !check(came, "waiting for the chat")) return 1;
    chats.push_back(came["atMs"].get<double>() - sent["startMs"].get<double>());
    std::swap(sender, receiver);
    std::swap(senderId, receiverId);
  }

  auto figures = [](const char* name, const std::vector<double>& samples) {
    std::printf("%s_median_ms=%.0f\n", name, median(samples));
    std::printf("%s_max_ms=%.0f\n", name, *std::max_element(samples.begin(), samples.end()));
    std::printf("%s_samples=%zu\n", name, samples.size());
  };
  figures("handover", handovers);
  figures("chat", chats);
  ann.reset();
  ben.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

}  // namespace

int main() { return run(); }
