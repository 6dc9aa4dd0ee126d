/*
 * Runs the backend's start script as a child process and reaches its PostgreSQL cluster directly
 * where a test needs that. The constructors only prepare a folder and a port; start() forks, runs
 * the script and reads its output through a pipe until "ready " appears. From the fork on, _pid
 * marks the server as running, until stop() ends it and resets _pid. sql() and
 * setDatabaseRunning() go past the API server and use run() to call psql and pg_ctl on the cluster
 * below _data.
 */
#include "tools/backend/BackendServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace tessilon::testing {

namespace {

// Covers the whole wait in start(), not a single read.
constexpr auto START_TIMEOUT = std::chrono::seconds(90);

// Binding to port 0 lets the kernel choose a free port, which getsockname() then reports. A result
// of 0 means failure, and start() refuses to run with it.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

bool executableOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders(path);
  std::size_t start = 0;
  // Cuts PATH at its colons: "/bin:/usr/bin" is tried as "/bin/name", then "/usr/bin/name". Empty
  // entries are skipped, and the entry after the last colon ends the loop.
  while (start <= folders.size()) {
    const auto end = folders.find(':', start);
    auto file = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!file.empty() && ::access(file.append("/").append(name).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

std::filesystem::path toolsFolder() {
  return std::filesystem::path(TESSILON_SOURCE_DIR) / "tools" / "backend";
}

}  // namespace

BackendServer::BackendServer() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessilon-backend-XXXXXX").string();
  // mkdtemp() replaces the X letters in place, so pattern then holds the real folder name. If it
  // fails, _root stays empty, which start() and the destructor check.
  if (::mkdtemp(pattern.data())) {
    _root = pattern;
    // PostgreSQL runs as an unprivileged user when the tests run as root: it must reach the folder.
    ::chmod(_root.c_str(), 0711);
    _data = _root / "data";
    _clockFile = _root / "clock-offset";
  }
  // Chosen once per object, so url() stays the same when the server is stopped and started again.
  _port = freePort();
}

BackendServer::BackendServer(const BackendServer& first, int) : BackendServer() {
  // Both servers read the same offset file, so setClockOffsetMs() on either one moves both clocks.
  _clockFile = first._clockFile;
  if (_root.empty()) return;
  _uriFile = _root / "database.uri";
  // the first server's cluster, through its Unix socket
  {
    std::ofstream out(_uriFile, std::ios::trunc);
    out << "postgres://tessilon@localhost:5432/tessilon?host=" << (first._data / "postgres").string() << "\n";
  }
  ::chmod(_uriFile.c_str(), 0600);
}

BackendServer::~BackendServer() {
  // The server has to be gone before its folder is removed. The error code overload keeps a failed
  // removal from throwing out of the destructor.
  stop();
  std::error_code ignored;
  if (!_root.empty()) std::filesystem::remove_all(_root, ignored);
}

std::string BackendServer::missingTools() {
  if (!executableOnPath("node")) return "node is not installed (scripts/install-deps installs it)";
  if (::access("/usr/lib/postgresql/15/bin/initdb", X_OK) != 0)
    return "PostgreSQL 15 is not installed (scripts/install-deps installs it)";
  if (!std::filesystem::exists(toolsFolder() / "node_modules" / "parse-server"))
    return "the backend's npm packages are not installed (scripts/install-deps runs tools/backend/install)";
  return "";
}

std::string BackendServer::url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/parse"; }

namespace {

/// Runs a program (as the cluster's user when this process is root) and returns its output.
std::optional<std::string> run(std::vector<std::string> args) {
  // The arguments go to execv() as separate strings without a shell, so SQL text or folder names
  // need no quoting.
  if (::geteuid() == 0) args.insert(args.begin(), {"/usr/sbin/runuser", "-u", "tessilon-backend", "--"});
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    // The pointers refer to the strings in args, and execv() needs the closing null pointer to
    // find the end of the list.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string printed;
  std::array<char, 4096> buffer{};
  ssize_t n;
  // Reads to the end of the output before waiting: a child blocked on a full pipe would never
  // exit. The end only comes because the parent closed its own copy of the write end above.
  while ((n = ::read(out[0], buffer.data(), buffer.size())) > 0)
    printed.append(buffer.data(), static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A signal, a non-zero exit code or the 127 of a failed execv() all give no value, whereas
  // success without output gives an empty string.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return printed;
}

constexpr const char* PG_BIN = "/usr/lib/postgresql/15/bin/";

}  // namespace

std::optional<std::string> BackendServer::sql(const std::string& statement) const {
  const std::string socket = (_data / "postgres").string();
  // A host that is a folder path makes psql use the Unix socket there. The flags -tAq print bare
  // values without headers or padding, and ON_ERROR_STOP turns an SQL error into a failing exit
  // code.
  return run({std::string(PG_BIN) + "psql", "-h", socket, "-p", "5432", "-U", "tessilon", "-d", "tessilon",
              "-tAq", "-v", "ON_ERROR_STOP=1", "-c", statement});
}

bool BackendServer::setDatabaseRunning(bool running) {
  const std::string dir = (_data / "postgres").string();
  if (!running)
    return run({std::string(PG_BIN) + "pg_ctl", "-D", dir, "-m", "fast", "-w", "stop"}).has_value();
  // as the start script starts it
  const std::string options = "-c listen_addresses='' -c unix_socket_directories='" + dir +
                              "' -c unix_socket_permissions=0700 -p 5432 -c log_min_error_statement=panic "
                              "-c log_statement=none -c log_error_verbosity=terse";
  // The -l log file also keeps run() from hanging: a database server that inherited the pipe as
  // its output would hold it open, and the read loop would not end.
  return run({std::string(PG_BIN) + "pg_ctl", "-D", dir, "-l", dir + "/postgres.log", "-w", "-o", options,
              "start"})
      .has_value();
}

void BackendServer::setClockOffsetMs(std::int64_t offset) {
  // The temporary stream is closed at the end of the statement, so the new offset is in the file
  // before this returns.
  std::ofstream(_clockFile, std::ios::trunc) << offset << "\n";
}

bool BackendServer::start() {
  if (running()) return true;
  if (_root.empty() || _port == 0) {
    _error = "no temporary folder or free port";
    return false;
  }
  int out[2];
  if (::pipe(out) != 0) {
    _error = "no pipe";
    return false;
  }
  const std::string script = (toolsFolder() / "start").string();
  const std::string port = std::to_string(_port);
  // Taken before the fork so that the child can compare it with its parent.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    _error = "fork failed";
    return false;
  }
  if (pid == 0) {
    // The server goes with the test process, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl() took effect, no signal would follow; a changed parent id
    // reveals that case.
    if (::getppid() != parent) ::_exit(1);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const std::string data = _data.string();
    const std::string clock = _clockFile.string();
    const std::string uri = _uriFile.string();
    // benchmarks may run the server with an optimised build of the rules check
    const char* chosen = std::getenv("TESSILON_RULES_CHECK");
    const std::string rules = chosen && *chosen ? chosen : TESSILON_RULES_CHECK;
    // The path is set only by the constructor for a second server, so a first server runs without
    // --pg-uri-file.
    if (uri.empty()) {
      ::execl("/bin/bash", "bash", script.c_str(), "--data", data.c_str(), "--port", port.c_str(), "--app-id",
              APP_ID, "--client-key", CLIENT_KEY, "--rules-check", rules.c_str(), "--test-clock-file",
              clock.c_str(), static_cast<char*>(nullptr));
    } else {
      ::execl("/bin/bash", "bash", script.c_str(), "--data", data.c_str(), "--port", port.c_str(), "--app-id",
              APP_ID, "--client-key", CLIENT_KEY, "--rules-check", rules.c_str(), "--test-clock-file",
              clock.c_str(), "--pg-uri-file", uri.c_str(), static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  ::close(out[1]);
  _pid = pid;
  std::string printed;
  const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
  bool ready = false;
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{out[0], POLLIN, 0};
    // Wakes at least every 200 ms so that the deadline is checked even while the script prints
    // nothing.
    if (::poll(&waiting, 1, 200) <= 0) continue;
    std::array<char, 256> buffer{};
    const auto n = ::read(out[0], buffer.data(), buffer.size());
    if (n <= 0) break;  // the script ended
    printed.append(buffer.data(), static_cast<std::size_t>(n));
    // Searches all the text so far, because the word may arrive split, for example "rea" and then
    // "dy ".
    ready = printed.find("ready ") != std::string::npos;
  }
  ::close(out[0]);
  if (!ready) {
    _error = "the backend did not start; see " + (_data / "server.log").string() + " " + printed;
    // _pid is already set, so this also ends a script that is merely too slow, and leaves the
    // object ready for another start().
    stop();
    return false;
  }
  return true;
}

void BackendServer::stop() {
  // Makes a second call harmless, and keeps kill() from being called with -1, which would signal
  // every process it may reach.
  if (_pid <= 0) return;
  ::kill(_pid, SIGTERM);
  int status = 0;
  ::waitpid(_pid, &status, 0);
  // Reset only after waitpid() has collected the child, so running() turns false once the process
  // has really ended.
  _pid = -1;
}

}  // namespace tessilon::testing
