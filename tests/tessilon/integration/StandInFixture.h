#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/support/StandInServer.h"

namespace tessilon::test {

/// The game's user record, high-score table and commands against the web-service
/// stand-in, served on 127.0.0.1 at a free port over a fresh data file, reached
/// through the real HTTP client. Both sides use the test cipher key.
class StandInFixture : public RewardsFixture {
 protected:
  static constexpr long WAIT_MS = 10000;

  void SetUp() override {
    RewardsFixture::SetUp();
    if (HasFatalFailure()) return;
    standIn.emplace(TEST_KEY, NOW);
  }

  void TearDown() override {
    standIn.reset();
    RewardsFixture::TearDown();
  }

  /// Serves, with the hook when given, and points the game's host setting at it.
  void startServer(tools::webservice::WebServer::ReplyHook hook = {}) {
    ASSERT_TRUE(standIn->start(std::move(hook)));
  }
  /// Stops the server; its port then refuses connections.
  void stopServer() { standIn->stop(); }

  /// Polls the client (and the game backend, when a test has one) until `done`
  /// holds or WAIT_MS pass; whether it held.
  bool pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      standIn->client().poll();
      if (pollBackend) pollBackend();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Polls until the client (and the game backend) has nothing under way.
  bool settle() {
    return pump([this] { return !standIn->client().busy() && (!backendBusy || !backendBusy()); });
  }

  /// An account made by logging in through the game's envelope, as the login command does.
  std::string createAccount(const std::string& email) {
    std::string id;
    bool answered = false;
    WebServiceEnvelope::postJson(ServiceConstants::LOGIN_SERVICE(), "text/plain",
                                 platform::mvc::BodyMap{{"email", email}, {"password", "secret"}},
                                 [&](const WebServiceEnvelope::JsonReply& reply) {
                                   answered = true;
                                   id = reply.value["accountID"].asString();
                                 });
    EXPECT_TRUE(pump([&] { return answered; }));
    return id;
  }
  void logIn(const std::string& accountID) {
    user->account()->setUser("kim@example.com", "secret");
    user->account()->accountID = accountID;
  }

  std::optional<StandInServer> standIn;  ///< from SetUp to TearDown
  std::function<void()> pollBackend;     ///< set by a test with a game backend
  std::function<bool()> backendBusy;
};

}  // namespace tessilon::test
