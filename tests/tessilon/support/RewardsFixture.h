/*
 * Sets up a match whose user record, high scores, texts, clock, tracker and web services all
 * belong to the test. SetUp installs these in the process-wide holders first, runs the base
 * set-up, and only then fetches the proxies and builds progress and missions. A test acts through
 * `user` and `highscores`, answers requests with reply(), replyRaw() or failTransport(), and reads
 * what was logged from `tracker`. Since the holders outlive the fixture, TearDown has to empty or
 * restore each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/runtime/MemoryStore.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/WallClock.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/support/MatchFixture.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon::test {

/// Keeps every analytics event with its properties.
class PropertyTracker : public ITracker {
 public:
  struct Event {
    std::string name;
    platform::mvc::BodyMap properties;
  };
  [[nodiscard]] bool active() const override { return true; }
  void setActive(bool) override {}
  void logEvent(const std::string& name, TrackerProperties properties = nullptr) override {
    // Null properties are stored as an empty map, so a test can look up a key without checking for
    // null first.
    events.push_back({name, properties ? *properties : platform::mvc::BodyMap{}});
  }
  void logError(const std::string& id, const std::string&, const std::string& = "") override {
    errors.push_back(id);
  }
  void startTimedEvent(const std::string&, TrackerProperties = nullptr) override {}
  void stopTimedEvent(const std::string&, TrackerProperties = nullptr) override {}
  void setUserId(const std::string&) override {}
  void setUserInfo(int, const std::string&) override {}
  void startSession() override {}

  // Gives the first event of that name, or null. The pointer goes into `events`, so logging
  // another event may invalidate it.
  [[nodiscard]] const Event* find(const std::string& name) const {
    for (const auto& e : events)
      if (e.name == name) return &e;
    return nullptr;
  }

  std::vector<Event> events;
  std::vector<std::string> errors;
};

/// A match fixture with a user record and a high-score table on in-memory stores
/// (progress made, missions built, the application set up), English texts, a
/// recording tracker, a fixed wall clock and a fake HTTP client answering the web
/// services by hand.
class RewardsFixture : public MatchFixture {
 protected:
  static constexpr std::int64_t NOW = 1798027200000;  // 2026-12-23 12:00 UTC
  static constexpr const char* HOST = "http://services.test:8080";

  void SetUp() override {
    UserProxy::setDefaultStore(userStore);
    HighscoreProxy::setDefaultStore(highscoreStore);
    http = std::make_shared<platform::net::FakeHttpClient>();
    WebServiceEnvelope::setHttpClient(http);
    // Taken before the host is changed; the edit below goes into a copy, so TearDown can put the
    // whole set back.
    savedSettings = platform::runtime::Settings::global();
    auto settings = savedSettings;
    settings.set("webservice.host", HOST);
    platform::runtime::Settings::setGlobal(settings);
    wall->set(NOW);
    // The first argument, where OnlineFixture passes its ManualClock, is null: this fixture
    // supplies only a wall clock.
    Clocks::set(nullptr, wall);
    Constants::system().tracker = tracker;
    Constants::system().isPro = false;
    Constants::system().platform = "Linux";
    Constants::system().version = "1.6.0";
    Constants::system().proDownloadLink.clear();
    TessilonLocale::setLocale(TessilonLocale::EN_US);
    // Cleared before parsing so that no texts from an earlier bundle mix with those of BUNDLE.
    ResourceManager::getInstance().clear();
    ASSERT_FALSE(ResourceManager::getInstance().parseBundle(TessilonLocale::EN_US, BUNDLE));
    // Stores, client, clock and texts are in place by now, so anything the base set-up builds from
    // them gets the test's versions.
    MatchFixture::SetUp();
    user = TessilonFacade::userProxy();
    highscores = TessilonFacade::highscoreProxy();
    user->createLocalAndRemoteProgress();
    user->createMissions();
    TessilonFacade::tessilonProxy()->isInitialized = true;
    // Last, once the locale, the texts and the user's progress that rewards may draw on are ready.
    RewardsUtil::rebuild();
  }

  void TearDown() override {
    // The base goes first, while the stores and the HTTP client it may still use are installed.
    MatchFixture::TearDown();
    UserProxy::setDefaultStore(nullptr);
    HighscoreProxy::setDefaultStore(nullptr);
    WebServiceEnvelope::setHttpClient(nullptr);
    // SetUp leaves the timeout alone; this covers a test that changed it.
    WebServiceEnvelope::setTimeoutMs(WebServiceEnvelope::DEFAULT_TIMEOUT_MS);
    platform::runtime::Settings::setGlobal(savedSettings);
    Clocks::reset();
    // The system record is global, so the fixture's tracker must be taken out of it before the
    // next test logs anything.
    Constants::system().tracker = nullptr;
    Constants::system().isPro = false;
    Constants::system().highscoreReceivers.clear();
    ResourceManager::getInstance().clear();
    TessilonLocale::setLocale("");
    RewardsUtil::rebuild();
  }

  /// Sets the balance (through the local record's currency).
  void setBalance(double balance) {
    // Goes through the record's own operations: setBalance(50) on a balance of 30 removes 30, then
    // adds 50.
    user->removeTessilons(user->tessilons());
    user->addTessilons(balance);
  }

  // answering the fake client
  /// The newest request, deciphered.
  [[nodiscard]] std::string lastRequestText() const {
    // Returns readable text in each failing case, "" when nothing was sent and a marker when
    // decryption yields nothing, so a comparison in a test fails with a message instead of a
    // crash.
    if (http->sent().empty()) return "";
    auto plain = CryptUtil::decrypt(http->sent().back().request.body);
    return plain ? *plain : "<not deciphered>";
  }
  /// Answers the newest pending request with `text` enciphered, and delivers it.
  void reply(const std::string& text, long status = 200) {
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the function returns void.
    ASSERT_FALSE(http->pending().empty());
    auto body = CryptUtil::encrypt(text);
    ASSERT_TRUE(body);
    http->respond(http->pending().back(), status, *body);
    http->poll();
  }
  /// Answers the newest pending request with a raw body, and delivers it.
  void replyRaw(const std::string& body, long status = 200) {
    ASSERT_FALSE(http->pending().empty());
    http->respond(http->pending().back(), status, body);
    http->poll();
  }
  // Ends the newest pending request with a connection error, so the game gets no status and no
  // body at all, unlike reply("", 500).
  void failTransport() {
    ASSERT_FALSE(http->pending().empty());
    http->fail(http->pending().back(), platform::net::TransportErrorKind::ConnectionFailed);
    http->poll();
  }

  // One "key = text" pair per line; {0}, {1} and {2} mark where arguments go, so "LEVEL {0}" with
  // 7 reads "LEVEL 7".
  static constexpr const char* BUNDLE =
      "error.maxtessilons = Full purse\n"
      "error.missions.tessilons = You need {0} Tessilons for this.\n"
      "error.nonewhighscore = No new record\n"
      "rewards.level.title = LEVEL {0}\n"
      "rewards.level.description = Jump to level {0}, then {1} and {2}.\n"
      "rewards.missionslot.title = {0} MISSION SLOTS\n"
      "rewards.undo.title = EXTRA UNDO\n";

  // GoogleTest makes a new fixture object for each test, so both stores start empty without being
  // cleared.
  std::shared_ptr<platform::runtime::MemoryStore> userStore =
      std::make_shared<platform::runtime::MemoryStore>();
  std::shared_ptr<platform::runtime::MemoryStore> highscoreStore =
      std::make_shared<platform::runtime::MemoryStore>();
  std::shared_ptr<platform::net::FakeHttpClient> http;
  std::shared_ptr<platform::runtime::ManualWallClock> wall =
      std::make_shared<platform::runtime::ManualWallClock>();
  std::shared_ptr<PropertyTracker> tracker = std::make_shared<PropertyTracker>();
  platform::runtime::Settings savedSettings;
  std::shared_ptr<UserProxy> user;
  std::shared_ptr<HighscoreProxy> highscores;
};

}  // namespace tessilon::test
