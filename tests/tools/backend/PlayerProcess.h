#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace tessilon::testing {

/// One player's game in a process of its own (tessilon_online_driver), with its own
/// HOME and XDG folders; one command line in, one JSON line out. A command can be
/// sent and its answer read later, so that two players act at once.
class PlayerProcess {
 public:
  using Json = nlohmann::json;

  /// Starts `driver` against the backend at `serverUrl`, with `environment` added.
  PlayerProcess(const std::string& who, const std::string& driver, const std::string& serverUrl,
                const std::string& appId, const std::string& clientKey,
                const std::map<std::string, std::string>& environment = {});
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  /// Sends a command and reads its answer (an object without "ok" when the process died).
  Json operator()(const std::string& command);
  void send(const std::string& command);
  Json read();

 private:
  std::filesystem::path _home;
  pid_t _pid = -1;
  FILE* _to = nullptr;
  FILE* _from = nullptr;
};

}  // namespace tessilon::testing
