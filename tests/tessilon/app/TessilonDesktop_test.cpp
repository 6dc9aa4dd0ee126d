#include "tessilon/TessilonDesktop.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Settings.h"
#include "tessilon/Version.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon::test {
namespace {

TEST(TessilonDesktop, FillsTheConfigurationForLinuxWithOnlinePlayOffUnlessASettingTurnsItOn) {
  auto clock = std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::EventLoop loop(*clock);
  struct Case {
    const char* online;  // nullptr: not set
    bool expected;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"true", true}, Case{"off", false}, Case{"banana", false}}) {
    platform::runtime::Settings settings;
    if (c.online) settings.set(TessilonDesktop::ONLINE_SETTING, c.online);
    settings.set(TessilonDesktop::BACKEND_KEY_SETTING, "C858F297-5483-443A-9FD8-659101650362");
    SystemVO system;
    TessilonDesktop::fillSystem(system, settings, &loop, clock);
    EXPECT_EQ(system.onlineGameSupported, c.expected) << (c.online ? c.online : "unset");
    EXPECT_EQ(system.platform, "Linux");
    EXPECT_EQ(system.version, APP_VERSION);
    EXPECT_FALSE(system.isPro);
    ASSERT_NE(system.tracker, nullptr);
    EXPECT_TRUE(system.tracker->active());
    EXPECT_NE(system.facebook, nullptr);
    EXPECT_FALSE(system.assetsURI.empty());
    EXPECT_EQ(system.assetsURI.back(), '/');
    EXPECT_FALSE(system.zephrandDownloadLink.has_value()) << "no link configured";
  }
}

TEST(TessilonDesktop, ResidentMemoryIsRead) { EXPECT_GT(TessilonDesktop::residentBytes(), 0); }

}  // namespace
}  // namespace tessilon::test
