#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tessilon::testing {

/// The game backend of tools/backend run by a test: a private PostgreSQL cluster
/// in a temporary folder and Parse Server on a free 127.0.0.1 port, started by
/// start() and ended by stop() (and by the destructor). Restarting keeps the
/// data. The test process's death ends the server too.
class BackendServer {
 public:
  static constexpr const char* APP_ID = "tessilon-test";
  static constexpr const char* CLIENT_KEY = "test-client-key";

  BackendServer();
  /// A second API server over the database of `first` (which must run first), on a
  /// port and data folder of its own, its clock moved with `first`'s.
  explicit BackendServer(const BackendServer& first, int unused);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  /// Why the server cannot run on this machine ("" when it can): no node, no PostgreSQL.
  [[nodiscard]] static std::string missingTools();

  /// Starts the server and waits until it answers; false with the reason in error().
  bool start();
  /// Stops it, keeping its data.
  void stop();
  [[nodiscard]] bool running() const { return _pid > 0; }

  /// Moves the server's clock by this many milliseconds from the next request on.
  void setClockOffsetMs(std::int64_t offset);
  /// Runs one SQL statement on the server's own database (tests set up what no
  /// client may write this way); its output, or none when psql failed.
  [[nodiscard]] std::optional<std::string> sql(const std::string& statement) const;
  /// Stops or starts the server's PostgreSQL alone, the API server left running.
  bool setDatabaseRunning(bool running);

  [[nodiscard]] std::string url() const;  ///< ".../parse", no trailing "/"
  [[nodiscard]] int port() const { return _port; }
  [[nodiscard]] const std::filesystem::path& dataFolder() const { return _data; }
  [[nodiscard]] const std::string& error() const { return _error; }

 private:
  std::filesystem::path _root;  ///< the temporary folder, removed at the end
  std::filesystem::path _data;
  std::filesystem::path _clockFile;
  std::filesystem::path _uriFile;  ///< the other server's database, for a second server
  int _port = 0;
  pid_t _pid = -1;
  std::string _error;
};

}  // namespace tessilon::testing
