#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "platform/runtime/WallClock.h"
#include "webservice/DesCipher.h"
#include "webservice/IRandomSource.h"
#include "webservice/IdentityToken.h"
#include "webservice/WebServer.h"
#include "webservice/WebService.h"
#include "webservice/WebServiceStore.h"

namespace tessilon::tools::webservice::test {

/// Bytes 0, 1, 2, ... so salts and account ids differ but repeat run to run.
/// A test may hold the next fill back, to catch its caller in the middle.
class CountingRandomSource final : public IRandomSource {
 public:
  void fill(std::span<std::uint8_t> bytes) override {
    std::unique_lock lock(_mutex);
    if (_holdNext) {
      _holdNext = false;
      _holding = true;
      _changed.notify_all();
      _changed.wait(lock, [this] { return !_holding; });
    }
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(_next++);
  }

  // holding
  void holdNextFill() {
    const std::lock_guard lock(_mutex);
    _holdNext = true;
  }
  /// Waits until a fill is held; false when none came in time.
  bool awaitHeld(std::chrono::milliseconds patience) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, patience, [this] { return _holding; });
  }
  void release() {
    const std::lock_guard lock(_mutex);
    _holdNext = false;
    _holding = false;
    _changed.notify_all();
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  unsigned _next = 0;
  bool _holdNext = false;
  bool _holding = false;
};

/// A wall clock the test sets while the server's threads read it.
class TestWallClock final : public platform::runtime::WallClock {
 public:
  explicit TestWallClock(std::int64_t epochMs) : now(epochMs) {}
  [[nodiscard]] std::int64_t epochMs() const override { return now.load(); }

  std::atomic<std::int64_t> now;
};

/// An HTTP reply as it arrived, and its body deciphered when it could be.
struct RawReply {
  int status = 0;
  std::string body;
  std::optional<std::string> plain;
};

/// The stand-in served on 127.0.0.1 at a free port over a fresh SQLite file,
/// with a settable clock, and a client that enciphers like the game.
class WebServiceFixture : public ::testing::Test {
 protected:
  /// Wednesday 23 December 2026, 12:00 UTC.
  static constexpr std::int64_t WEDNESDAY_NOON_MS = 1'798'027'200'000;
  static constexpr const char* TEST_KEY = "Ts7kQ2pX";
  /// The secret the test backend shares with the stand-in.
  static constexpr const char* IDENTITY_SECRET = "test-identity-secret-0123456789";

  void SetUp() override;
  void TearDown() override;

  /// Stops the server, closes the data file, runs `between` (which may change
  /// the file) and serves the file again on a new port, with the limits as
  /// they are now.
  void restart(const std::function<void()>& between = {});

  void serve();

  // talking to the server
  RawReply postRaw(const std::string& path, const std::string& body);
  /// Enciphers `plain`, posts it, deciphers the reply.
  RawReply postPlain(const std::string& path, const std::string& plain);
  /// A JSON request; the reply object (null when the reply could not be read).
  nlohmann::json postJson(const std::string& path, const nlohmann::json& request, int* status = nullptr);
  /// An XML request; false when the reply is not readable XML.
  bool postXml(const std::string& path, const pugi::xml_document& request, pugi::xml_document& reply,
               int* status = nullptr);

  // identities
  /// What the game backend would hand the logged-in `player` named `name`: a
  /// token valid for an hour.
  [[nodiscard]] std::string tokenFor(const std::string& player, const std::string& name) const;

  // accounts
  /// Logs in (creating the account) and returns its id.
  std::string loginAccount(const std::string& email, const std::string& password = "secret");

  std::filesystem::path _folder;
  std::filesystem::path _dataFile;
  TestWallClock _clock{WEDNESDAY_NOON_MS};
  CountingRandomSource _random;
  std::optional<DesCipher> _cipher;
  std::unique_ptr<WebServiceStore> _store;
  std::unique_ptr<WebService> _service;
  HttpLimits _httpLimits;        // of the next serve()
  LoginLimits _loginLimits;      // of the next serve()
  MessageLimits _messageLimits;  // of the next serve()
  std::unique_ptr<WebServer> _server;
  std::unique_ptr<httplib::Client> _client;
  int _port = 0;
};

}  // namespace tessilon::tools::webservice::test
