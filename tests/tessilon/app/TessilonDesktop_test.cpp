/*
 * Covers what the desktop program settles before and around its main run: the system
 * configuration, the command line, the memory reading and the choice of display. Settings fill a
 * SystemVO, arguments become an action with options or an error text, and a display driver is
 * either accepted or answered with a problem. The functions are called directly, with a manual
 * clock and no window.
 */
#include "tessilon/TessilonDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Settings.h"
#include "tessilon/Version.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon::test {
namespace {

TEST(TessilonDesktop, FillsTheConfigurationForLinuxWithOnlinePlayOffUnlessASettingTurnsItOn) {
  // Made before the loop, which refers to it, and so destroyed after it.
  auto clock = std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::EventLoop loop(*clock);
  struct Case {
    const char* online;  // nullptr: not set
    bool expected;
  };
  for (const Case& c :
       {Case{nullptr, false}, Case{"true", true}, Case{"off", false}, Case{"banana", false}}) {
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

// A refusal must carry a message containing errorPart, and the other actions must leave the error
// empty. Limits differ by option: --quit-after accepts 0, but --autoplay starts at 1. Numbers are
// plain digits, so "1e3" is refused, and a value too long for a 64-bit integer is refused too. The
// screen after --measure-idle is optional: "drawer" is taken as one, while "lobby" is not known as
// a screen and is reported as an unknown option.
TEST(TessilonDesktop, TheCommandLineTakesEachOptionAndRefusesWhatCannotWorkByName) {
  using Action = TessilonDesktop::CommandLine::Action;
  struct Case {
    std::vector<std::string> args;
    Action action;
    const char* errorPart;  ///< for a refusal: what the message must say
  };
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{"--autoplay", "3", "--screenshot", "s.png", "--quit-after", "0", "--driver", "software"},
       Action::Run,
       ""},
      {{"--measure-startup", "--version"}, Action::Version, ""},
      {{"-h"}, Action::Help, ""},
      {{"--measure-memory", "--window-size", "1920x1080"}, Action::Run, ""},
      {{"--driver", "nonsense"},
       Action::Refuse,
       "unknown render driver \"nonsense\": use opengles2, opengl or software"},
      {{"--driver"}, Action::Refuse, "--driver needs a render driver"},
      {{"--autoplay", "0"}, Action::Refuse, "--autoplay takes a number of moves from 1"},
      {{"--autoplay", "-3"}, Action::Refuse, "not \"-3\""},
      {{"--autoplay", "99999999999999999999"}, Action::Refuse, "--autoplay takes"},
      {{"--quit-after", "1e3"}, Action::Refuse, "--quit-after takes milliseconds"},
      {{"--quit-after"}, Action::Refuse, "--quit-after needs a time"},
      {{"--screenshot"}, Action::Refuse, "--screenshot needs a file name"},
      {{"--fullscreen"}, Action::Refuse, "unknown option \"--fullscreen\""},
      {{"--measure-idle", "drawer", "--window-size", "1920x1080"}, Action::Run, ""},
      {{"--measure-idle", "lobby"}, Action::Refuse, "unknown option \"lobby\""},
      {{"--window-size", "1920"}, Action::Refuse, "--window-size takes WIDTHxHEIGHT"},
      {{"--window-size", "10x10"}, Action::Refuse, "not \"10x10\""},
      {{"--window-size", "99999x1080"}, Action::Refuse, "--window-size takes"},
      {{"--window-size"}, Action::Refuse, "--window-size needs a size"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const auto line = TessilonDesktop::parseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Refuse) {
      EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << line.error;
    } else {
      EXPECT_TRUE(line.error.empty());
    }
  }
  // The table above checks only action and error; from here on the parsed values themselves are
  // compared.
  const auto line = TessilonDesktop::parseCommandLine(
      {"--autoplay", "3", "--screenshot", "s.png", "--quit-after", "250", "--driver", "opengl"});
  EXPECT_EQ(line.options.autoplayMoves, 3);
  EXPECT_EQ(line.options.screenshot, "s.png");
  EXPECT_EQ(line.options.quitAfterMs, 250);
  EXPECT_EQ(line.options.driver, "opengl");
  EXPECT_TRUE(line.options.measureScreen.empty());
  const auto measuring =
      TessilonDesktop::parseCommandLine({"--measure-idle", "tutorial", "--window-size", "1920x1080"});
  EXPECT_TRUE(measuring.options.measureIdle);
  EXPECT_EQ(measuring.options.measureScreen, "tutorial");
  EXPECT_EQ(measuring.options.windowWidth, 1920);
  EXPECT_EQ(measuring.options.windowHeight, 1080);
  // Leaving out the screen name is no error; measureScreen just stays empty.
  EXPECT_TRUE(TessilonDesktop::parseCommandLine({"--measure-idle"}).options.measureScreen.empty());
  EXPECT_TRUE(TessilonDesktop::parseCommandLine({"--measure-memory"}).options.measureMemory);
}

// What counts is the pair of driver picked and driver requested. "offscreen" and "dummy" show
// nothing, so they are refused when they were merely picked, for instance because no display was
// found, and accepted when asked for by name. The drivers with a real display pass without a
// request.
TEST(TessilonDesktop, OnlyAWindowOnADisplayOrAnOffscreenRunAskedForGoesAhead) {
  struct Case {
    const char* picked;
    const char* requested;
    bool refused;
  };
  const Case cases[] = {{"x11", "", false},       {"wayland", "", false}, {"KMSDRM", "", false},
                        {"offscreen", "", true},  {"dummy", "", true},    {"offscreen", "offscreen", false},
                        {"dummy", "dummy", false}};
  for (const auto& c : cases) {
    const auto problem = TessilonDesktop::displayProblem(c.picked, c.requested);
    EXPECT_EQ(problem.has_value(), c.refused) << c.picked << " / " << c.requested;
    // The message exists only for a refusal, so it is read only then.
    if (problem) {
      EXPECT_NE(problem->find("no display"), std::string::npos) << *problem;
    }
  }
}

}  // namespace
}  // namespace tessilon::test
