#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/WallClock.h"
#include "webservice/DesCipher.h"
#include "webservice/SystemRandomSource.h"
#include "webservice/WebServer.h"
#include "webservice/WebService.h"
#include "webservice/WebServiceStore.h"

namespace tessilon::test {

/// The web-service stand-in for one test: a fresh data file in a temporary folder, the
/// service over it, served on 127.0.0.1 at a free port and reached through a real HTTP
/// client handed to the game's envelope. Fixtures hold it as a member and let it go in
/// TearDown, before their bases put their own settings back.
class StandInServer {
 public:
  /// The secret the test's game backend shares with the stand-in.
  static constexpr const char* IDENTITY_SECRET = "standin-test-identity-secret";

  // lifecycle
  /// Makes the folder, the store and the service on a wall clock fixed at `now`, and hands
  /// a new client to the envelope; nothing is served yet. Throws when the folder cannot
  /// be made or `keyText` is no cipher key.
  StandInServer(const std::string& keyText, std::int64_t now);
  /// Stops serving, then puts back the host setting, the envelope's client (none) and the folder.
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // serving
  /// Serves, with the hook when given, and points the game's host setting at it;
  /// false when nothing could be bound.
  [[nodiscard]] bool start(tools::webservice::WebServer::ReplyHook hook = {});
  /// Stops serving; the port then refuses connections.
  void stop();
  /// A new client: the old one's kept-alive connections close with it, so the
  /// server need not wait for them to time out when it stops.
  void dropConnections();

  // identities
  /// What the game backend hands its logged-in `player` named `name`: a token the stand-in takes.
  [[nodiscard]] std::string tokenFor(const std::string& player, const std::string& name) const;
  /// Signs like the game backend, for MemoryBackend::Store::identitySigner: the
  /// player's stored "name" is the name it proves.
  [[nodiscard]] std::function<std::string(const std::string&, const nlohmann::json&)> identitySigner() const;

  // parts
  [[nodiscard]] platform::net::HttpClient& client() { return *_client; }
  /// Where the stand-in writes its password-reset mails.
  [[nodiscard]] std::filesystem::path outbox() const { return _folder / "outbox"; }
  [[nodiscard]] tools::webservice::WebServiceStore& store() { return *_store; }
  [[nodiscard]] tools::webservice::WebService& service() { return *_service; }
  [[nodiscard]] const tools::webservice::DesCipher& cipher() const { return *_cipher; }

 private:
  platform::runtime::Settings _savedSettings;  ///< the global settings as they were before
  std::filesystem::path _folder;               ///< holds the data file; removed at the end
  std::optional<tools::webservice::DesCipher> _cipher;
  tools::webservice::SystemRandomSource _random;
  platform::runtime::ManualWallClock _clock;  ///< set once, before the server's threads read it
  std::unique_ptr<tools::webservice::WebServiceStore> _store;
  std::unique_ptr<tools::webservice::WebService> _service;
  std::unique_ptr<tools::webservice::WebServer> _server;  ///< while serving
  std::shared_ptr<platform::net::HttpClient> _client;
};

}  // namespace tessilon::test
