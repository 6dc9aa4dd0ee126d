#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/support/RewardsFixture.h"
#include "webservice/DesCipher.h"
#include "webservice/SystemRandomSource.h"
#include "webservice/WebServer.h"
#include "webservice/WebService.h"
#include "webservice/WebServiceStore.h"

namespace tessilon::test {

/// The game's user record, high-score table and commands against the web-service
/// stand-in, served on 127.0.0.1 at a free port over a fresh data file, reached
/// through the real HTTP client. Both sides use the test cipher key.
class StandInFixture : public RewardsFixture {
 protected:
  static constexpr long WAIT_MS = 10000;

  void SetUp() override {
    RewardsFixture::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "tessilon-standin-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    cipher = tools::webservice::DesCipher::fromKeyText(TEST_KEY);
    ASSERT_TRUE(cipher);
    serverStore = std::make_unique<tools::webservice::WebServiceStore>(folder / "data.sqlite");
    service = std::make_unique<tools::webservice::WebService>(*serverStore, random, serverClock, 10);
    client = std::make_shared<platform::net::HttpClient>();
    WebServiceEnvelope::setHttpClient(client);
  }

  void TearDown() override {
    dropConnections();
    if (server) server->stop();
    server.reset();
    WebServiceEnvelope::setHttpClient(nullptr);
    client.reset();
    service.reset();
    serverStore.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    RewardsFixture::TearDown();
  }

  /// Serves, with the hook when given, and points the game's host setting at it.
  void startServer(tools::webservice::WebServer::ReplyHook hook = {}) {
    server = std::make_unique<tools::webservice::WebServer>(*service, *cipher);
    if (hook) server->setReplyHook(std::move(hook));
    const auto bound = server->start("127.0.0.1", 0);
    ASSERT_TRUE(bound);
    port = *bound;
    pointAt("http://127.0.0.1:" + std::to_string(port));
  }
  /// Stops the server; its port then refuses connections.
  void stopServer() {
    dropConnections();
    server->stop();
    server.reset();
  }
  /// A new client: the old one's kept-alive connections close with it, so the
  /// server need not wait for them to time out when it stops.
  void dropConnections() {
    client = std::make_shared<platform::net::HttpClient>();
    WebServiceEnvelope::setHttpClient(client);
  }
  void pointAt(const std::string& url) {
    auto settings = platform::runtime::Settings::global();
    settings.set("webservice.host", url);
    platform::runtime::Settings::setGlobal(settings);
  }

  /// Polls the client until `done` holds or WAIT_MS pass; whether it held.
  bool pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Polls until the client has nothing under way.
  bool settle() {
    return pump([this] { return !client->busy(); });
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

  std::filesystem::path folder;
  std::optional<tools::webservice::DesCipher> cipher;
  tools::webservice::SystemRandomSource random;
  platform::runtime::ManualWallClock serverClock{NOW};  // set once, before the server's threads read it
  std::unique_ptr<tools::webservice::WebServiceStore> serverStore;
  std::unique_ptr<tools::webservice::WebService> service;
  std::unique_ptr<tools::webservice::WebServer> server;
  std::shared_ptr<platform::net::HttpClient> client;
  int port = 0;
};

}  // namespace tessilon::test
