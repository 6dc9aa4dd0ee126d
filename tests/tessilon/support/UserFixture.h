#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Object.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MemoryStore.h"
#include "platform/runtime/WallClock.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/support/FacadeFixture.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RecordingTracker.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Random.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/ScriptedRandom.h"
#include "tessilon/util/TessilonLocale.h"

namespace tessilon::test {

/// A fresh facade whose user record lives in `store` (read when the test first
/// asks for the user proxy), with manual clocks, scripted draws, a recording
/// tracker and a few English texts.
class UserFixture : public FacadeFixture {
 protected:
  static constexpr std::int64_t NOW = 1767225600000;  // 2026-01-01 00:00 UTC

  void SetUp() override {
    FacadeFixture::SetUp();
    UserProxy::setDefaultStore(store);
    wall->set(NOW);
    Clocks::set(std::make_shared<platform::runtime::ManualClock>(), wall);
    Random::setSource(std::make_shared<ScriptedRandom>(std::vector<double>{0.25, 0.5, 0.75}));
    Constants::system().tracker = tracker;
    Constants::system().isPro = false;
    TessilonLocale::setLocale(TessilonLocale::EN_US);
    ResourceManager::getInstance().clear();
    ASSERT_FALSE(ResourceManager::getInstance().parseBundle(TessilonLocale::EN_US, BUNDLE));
  }
  void TearDown() override {
    FacadeFixture::TearDown();
    Clocks::reset();
    Random::setSource(nullptr);
    Constants::system().isPro = false;
    ResourceManager::getInstance().clear();
    TessilonLocale::setLocale("");
  }

  static constexpr const char* BUNDLE =
      "error.maxtessilons = Full purse\n"
      "error.missions.full = No slot free\n"
      "prompt.mission.deactivate.message = Pause it?\n"
      "prompt.mission.deactivate.accept = PAUSE\n"
      "mission.title.18 = BIG DROP\n"
      "mission.description.18 = Score {0} points with one drop.\n";

  static std::shared_ptr<UserProxy> user() { return TessilonFacade::userProxy(); }
  /// What start-up does with the user record.
  static std::shared_ptr<UserProxy> startUser() {
    auto u = user();
    u->createLocalAndRemoteProgress();
    u->createMissions();
    return u;
  }

  /// Puts a statistics object into the store, encoded and enciphered as the game does.
  void writeStored(const std::shared_ptr<platform::amf3::Object>& statistics) {
    UserProxy::registerClassAliases();  // the record classes may be written before any proxy exists
    auto bytes = platform::amf3::Encoder().encode(platform::amf3::Value(statistics));
    ASSERT_TRUE(bytes) << bytes.error();
    ASSERT_TRUE(CryptUtil::encryptBytes(*bytes));
    ASSERT_TRUE(store->write(Constants::STATISTICS_SO_NAME, *bytes));
  }
  /// The stored statistics object, deciphered and decoded; none when it is not one.
  [[nodiscard]] std::shared_ptr<platform::amf3::Object> readStored() const {
    auto bytes = store->read(Constants::STATISTICS_SO_NAME);
    if (!bytes || !CryptUtil::decryptBytes(*bytes)) return nullptr;
    auto value = platform::amf3::Decoder().decode(*bytes);
    return value ? value->object() : nullptr;
  }
  /// The raw bytes of the store.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> storedBytes() const {
    return store->read(Constants::STATISTICS_SO_NAME);
  }

  std::shared_ptr<platform::runtime::MemoryStore> store = std::make_shared<platform::runtime::MemoryStore>();
  std::shared_ptr<platform::runtime::ManualWallClock> wall =
      std::make_shared<platform::runtime::ManualWallClock>();
  std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
};

}  // namespace tessilon::test
