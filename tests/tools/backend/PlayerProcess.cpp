/*
 * Runs a driver program as a child process and talks to it over two pipes, one for commands and
 * one for replies. send() writes a line and flushes it, read() blocks until a full reply line or
 * the end of the stream, and the call operator does one after the other. If a pipe cannot be made,
 * both streams stay null, so send() does nothing and read() gives an empty object.
 */
#include "tools/backend/PlayerProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace tessilon::testing {

PlayerProcess::PlayerProcess(const std::string& who, const std::string& driver, const std::string& serverUrl,
                             const std::string& appId, const std::string& clientKey,
                             const std::map<std::string, std::string>& environment) {
  static int count = 0;
  _home = std::filesystem::temp_directory_path() /
          ("tessilon-player-" + who + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::filesystem::create_directories(_home);
  int in[2], out[2];
  if (::pipe(in) != 0) return;
  if (::pipe(out) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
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
    // Set last, so an entry for HOME or an XDG folder replaces the one set above.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execl(driver.c_str(), driver.c_str(), serverUrl.c_str(), appId.c_str(), clientKey.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  _to = ::fdopen(in[1], "w");
  _from = ::fdopen(out[0], "r");
}

PlayerProcess::~PlayerProcess() {
  if (_to) {
    std::fputs("quit\n", _to);
    std::fclose(_to);
  }
  // The wait comes before the folder is removed, so the driver has ended and cannot write there
  // any more.
  if (_pid > 0) ::waitpid(_pid, nullptr, 0);
  if (_from) std::fclose(_from);
  std::error_code ignored;
  std::filesystem::remove_all(_home, ignored);
}

void PlayerProcess::send(const std::string& command) {
  if (!_to) return;
  std::fputs((command + "\n").c_str(), _to);
  std::fflush(_to);
}

PlayerProcess::Json PlayerProcess::read() {
  if (!_from) return Json::object();
  std::string line;
  char buffer[4096];
  // A reply longer than the buffer arrives in pieces, which are joined until one ends in a
  // newline.
  while (std::fgets(buffer, sizeof buffer, _from)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') break;
  }
  // With exceptions off, broken or empty text parses to a discarded value, which is no object.
  auto reply = Json::parse(line, nullptr, false);
  return reply.is_object() ? reply : Json::object();
}

PlayerProcess::Json PlayerProcess::operator()(const std::string& command) {
  send(command);
  return read();
}

}  // namespace tessilon::testing
