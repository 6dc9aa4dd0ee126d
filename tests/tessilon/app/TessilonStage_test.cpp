/*
 * Drives the application stage through scaling, start-up, background, idling and failure without a
 * real window or real time. Two plain tests call the static scaling function; the others share a
 * fixture that builds the stage object on a hand-moved clock, a null texture factory and a splash
 * that records its progress. A test moves the clock, steps the loop, then looks at splash reports,
 * recorded notifications, proxies and the user store. Much of that state is global, so the fixture
 * sets it before the stage object exists and clears it afterwards.
 */
#include "tessilon/TessilonStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/NullTextureFactory.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/splash/BaseSplashScreen.h"
#include "tessilon/view/interfaces/popup/IPopUp.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon::test {
namespace {

using Scaling = TessilonStage::Scaling;

// Window sizes against the design: the scale, the logical size and the viewport.
TEST(TessilonStageScaling, WindowSizesGiveUniformScaleLogicalSizeAndViewport) {
  // The scale is the smaller of width / 960 and height / 640, and the logical size is the window
  // divided by it. For 1920 x 1080 the ratios are 2 and 1.6875, so height decides and the logical
  // width is 1920 / 1.6875 = 1137.78. For 1024 x 768 width decides and the logical height grows to
  // 768 / 1.06667 = 720.
  struct Case {
    int width, height;
    double scale, logicalWidth, logicalHeight;
    int viewportWidth, viewportHeight;
  };
  const std::vector<Case> cases = {
      {960, 640, 1, 960, 640, 960, 640},
      {1920, 1080, 1.6875, 1137.78, 640, 1920, 1080},
      {1024, 768, 1.06667, 960, 720, 1024, 768},
      {1136, 640, 1, 1136, 640, 1136, 640},
      {480, 320, 0.5, 960, 640, 480, 320},
      // width limits and 965 / 960 x 960 comes out under 965: the viewport still
      // takes the whole width
      {965, 700, 1.00521, 960, 696.37, 965, 700},
  };
  for (const auto& c : cases) {
    const auto s = TessilonStage::scalingFor(c.width, c.height);
    ASSERT_TRUE(s.has_value()) << c.width << "x" << c.height;
    EXPECT_NEAR(s->scale, c.scale, 1e-4) << c.width << "x" << c.height;
    EXPECT_NEAR(s->logicalWidth, c.logicalWidth, 1e-2) << c.width << "x" << c.height;
    EXPECT_NEAR(s->logicalHeight, c.logicalHeight, 1e-2) << c.width << "x" << c.height;
    EXPECT_EQ(s->viewportWidth, c.viewportWidth) << c.width << "x" << c.height;
    EXPECT_EQ(s->viewportHeight, c.viewportHeight) << c.width << "x" << c.height;
    // The 960 x 640 design has to fit whatever the window's shape, so neither logical side may
    // fall below it. The 1e-9 absorbs rounding in the division.
    EXPECT_GE(s->logicalWidth, 960 - 1e-9);
    EXPECT_GE(s->logicalHeight, 640 - 1e-9);
  }
}

// A refused size gives an empty optional. The pair 47 x 400 shows that one short side is enough,
// and 0 x 0 would otherwise mean dividing by a scale of zero.
TEST(TessilonStageScaling, TooSmallOrTooLargeWindowsAreIgnored) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{{40, 30}, {47, 400}, {0, 0}, {200000, 200000}}) {
    EXPECT_FALSE(TessilonStage::scalingFor(w, h).has_value()) << w << "x" << h;
  }
}

/// A splash that is ready at once and keeps every progress report.
class RecordingSplash : public BaseSplashScreen {
 public:
  RecordingSplash() : BaseSplashScreen("no_font") { addLabel(); }
  [[nodiscard]] bool isReady() const override { return true; }
  void setProgress(double percent, const std::string& task) override {
    reports.emplace_back(percent, task);
    BaseSplashScreen::setProgress(percent, task);
  }
  std::vector<std::pair<double, std::string>> reports;
};

class ErrorTracker : public RecordingTracker {
 public:
  void logError(const std::string& id, const std::string& message, const std::string& = "") override {
    errors.push_back(id + ": " + message);
  }
  std::vector<std::string> errors;
};

/// The whole start-up on a stepped clock: packaged assets without pixels.
class TessilonStageTest : public FlowFixture {
 protected:
  void SetUp() override {
    useBuildApplicationFolder();
    FlowFixture::SetUp();
    // A fatal assertion inside the base set-up returns from that function alone, so its outcome is
    // asked for here before building on a half-made fixture.
    if (HasFatalFailure()) return;
    ResourceManager::getInstance().clear();
    Constants::system().version = "1.6.0";
    Constants::system().tracker = errorTracker;
    ScreenJuggler::reset();
    // This fixture's loop hides the one inherited from FlowFixture. The game proxy has to be put
    // on this one, or step() would not drive what the match schedules.
    TessilonFacade::gameProxy()->setEventLoop(&loop);
    splash = std::make_shared<RecordingSplash>();
    // The stage object receives raw pointers to the loop and the factory, so both must outlive it.
    // The empty third member is the asset reader, which the broken-asset tests fill in.
    app = std::make_unique<TessilonStage>(TessilonStage::Environment{&loop, &factory, {}, ""}, stage, splash);
    app->onScaling = [this](const Scaling& s) { scalings.push_back(s); };
    sentResizes = NotificationTrace::listen({"STAGE_RESIZED", "SYNC_ACCOUNT", "RETRIEVE_MESSAGES"});
  }
  // The stage object goes first, while the loop, the factory and the display stage it was given
  // still exist. The game proxy is taken off the loop because it is reached through the global
  // facade, while the loop dies with this fixture.
  void TearDown() override {
    app.reset();
    stage->removeChildren();
    TessilonFacade::gameProxy()->setEventLoop(nullptr);
    TessilonSprite::bitmapProvider.reset();
    ScreenJuggler::reset();
    Assets::resetForTests();
    Constants::system().version.clear();
    FlowFixture::TearDown();
  }

  // One step is 5 ms of clock time and one pass of the loop, so step(200) is one second. The clock
  // moves first, so what falls due in those 5 ms can run in the same pass.
  void step(int times = 1) {
    for (int i = 0; i < times; ++i) {
      clock.advance(5);
      loop.step();
    }
  }
  // The wait is capped at 3000 steps, 15 seconds of clock time, so a start-up that hangs ends in a
  // failed assertion and not in an endless loop.
  void startToTheEnd() {
    app->start();
    for (int i = 0; i < 3000 && !app->started(); ++i) step();
    ASSERT_TRUE(app->started());
    step(400);  // the fade
  }
  [[nodiscard]] int count(const std::string& name) const {
    int n = 0;
    for (const auto& entry : sentResizes->entries) n += entry.name == name;
    return n;
  }

  // Declaration order matters: loop is built from clock, and members are destroyed in reverse, so
  // app would still go before the factory, loop and clock it uses.
  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  platform::assets::NullTextureFactory factory;
  std::shared_ptr<RecordingSplash> splash;
  std::unique_ptr<TessilonStage> app;
  std::vector<Scaling> scalings;
  std::shared_ptr<NotificationTrace> sentResizes;
  std::shared_ptr<ErrorTracker> errorTracker = std::make_shared<ErrorTracker>();
};

TEST_F(TessilonStageTest, StartUpShowsItsProgressOpensTheGameScreenAndRemovesTheSplash) {
  startToTheEnd();
  // Two fixed reports open the list and two close it, so five means at least one loading report
  // between them. With exactly five, the loop below checks index 2 alone.
  ASSERT_GE(splash->reports.size(), 5u);
  EXPECT_EQ(splash->reports.front(), (std::pair<double, std::string>{5, "Creating the world..."}));
  EXPECT_EQ(splash->reports[1], (std::pair<double, std::string>{10, "Bringing Tessilon to life..."}));
  const auto& loaded = splash->reports[splash->reports.size() - 2];
  EXPECT_EQ(loaded, (std::pair<double, std::string>{95, "Last Minute preparations..."}));
  EXPECT_EQ(splash->reports.back(), (std::pair<double, std::string>{100, "All done... ENJOY!"}));
  for (std::size_t i = 2; i + 2 < splash->reports.size(); ++i) {
    EXPECT_EQ(splash->reports[i].second, "Inventing Mathematics...");
    EXPECT_GE(splash->reports[i].first, 10);
    EXPECT_LE(splash->reports[i].first, 90);
  }
  EXPECT_EQ(app->splash(), nullptr) << "removed after the fade";
  EXPECT_EQ(splash->parent(), nullptr);
  EXPECT_TRUE(app->root() && app->root()->parent() == stage.get());
  EXPECT_TRUE(TessilonFacade::tessilonProxy()->isInitialized);
  EXPECT_NE(TessilonFacade::gameProxy()->vo(), nullptr);
  EXPECT_GE(count("STAGE_RESIZED"), 1);
}

TEST_F(TessilonStageTest, ResizeAfterStartUpRescalesAndLaysOutAndTooSmallIsIgnored) {
  startToTheEnd();
  sentResizes->entries.clear();
  app->resize(1920, 1080);
  ASSERT_EQ(count("STAGE_RESIZED"), 1);
  const auto body = sentResizes->entries.back().body;
  EXPECT_NEAR(body["width"].asDouble(), 1137.78, 0.01);
  EXPECT_EQ(body["height"].asDouble(), 640);
  EXPECT_DOUBLE_EQ(TessilonFacade::tessilonProxy()->scaleX, 1.6875);
  EXPECT_NEAR(stage->stageWidth(), 1137.78, 0.01);
  // A refused size must leave the last accepted one in force: no second notification, the same
  // scale, and no further onScaling call, which is why the last recorded viewport is still 1920
  // wide.
  app->resize(40, 30);
  EXPECT_EQ(count("STAGE_RESIZED"), 1) << "ignored";
  EXPECT_DOUBLE_EQ(TessilonFacade::tessilonProxy()->scaleX, 1.6875);
  EXPECT_EQ(scalings.back().viewportWidth, 1920);
}

TEST_F(TessilonStageTest, BackgroundPausesAndSavesAndTheForegroundResumesAndFetchesMessages) {
  startToTheEnd();
  // the pop-ups start-up opens for this profile pause the match: the updates screen,
  // then the login screen it hands on to for a profile without an account
  TessilonFacade::instance().sendNotification("ACTION_HIDE_POPUP");
  step(200);
  TessilonFacade::instance().sendNotification("ACTION_HIDE_POPUP");
  step(200);
  auto game = TessilonFacade::gameProxy();
  ASSERT_TRUE(game->isRunning());
  (void)userStore->remove(Constants::STATISTICS_SO_NAME);
  // The statistics and the recorded notifications are cleared first, so what is found after
  // setActive(false) must come from that call.
  sentResizes->entries.clear();

  app->setActive(false);
  EXPECT_EQ(loop.frameRate(), 1);
  EXPECT_FALSE(app->rendering());
  EXPECT_TRUE(game->isPaused());
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->isActive);
  EXPECT_TRUE(userStore->exists(Constants::STATISTICS_SO_NAME)) << "statistics saved";
  EXPECT_EQ(count("SYNC_ACCOUNT"), 0) << "logged out: nothing sent";

  app->setActive(true);
  EXPECT_EQ(loop.frameRate(), 60);
  EXPECT_TRUE(game->isRunning());
  EXPECT_EQ(count("RETRIEVE_MESSAGES"), 1);
  EXPECT_EQ(count("SYNC_ACCOUNT"), 0);

  // a logged-in account syncs both ways
  user->account()->setUser("player@example.org", "secret");
  // Leaving sends one SYNC_ACCOUNT and coming back another. The logged-out round above sent none,
  // so the total since the record was cleared is 2.
  app->setActive(false);
  app->setActive(true);
  EXPECT_EQ(count("SYNC_ACCOUNT"), 2);
}

TEST_F(TessilonStageTest, BackgroundBeforeTheSplashShowsOnlyChangesTheFrameRate) {
  (void)userStore->remove(Constants::STATISTICS_SO_NAME);
  app->setActive(false);
  EXPECT_EQ(loop.frameRate(), 1);
  EXPECT_FALSE(userStore->exists(Constants::STATISTICS_SO_NAME));
  EXPECT_TRUE(TessilonFacade::tessilonProxy()->isActive);
}

TEST_F(TessilonStageTest, ClosingTheWindowSavesAsTheBackgroundDoes) {
  startToTheEnd();
  (void)userStore->remove(Constants::STATISTICS_SO_NAME);
  user->setIsPro(true);
  app->close();
  EXPECT_TRUE(userStore->exists(Constants::STATISTICS_SO_NAME));
  EXPECT_TRUE(TessilonFacade::gameProxy()->hasSavedGame()) << "a Pro player's match is saved";
}

/// A content and a frame with nothing to draw, so the root view can show a pop-up.
class BlankContent : public DisplayObjectAdapter<platform::display::Sprite>, public IPopUpContent {
 public:
  [[nodiscard]] std::string title() const override { return "blank"; }
  void prepareBeforeShow() override {}
  void cleanUpOnClose() override {}
  void updateLayout(const platform::display::Rectangle&) override {}
};
class BlankFrame : public DisplayObjectAdapter<platform::display::Sprite>, public IPopUp {
 public:
  [[nodiscard]] std::shared_ptr<IPopUpContent> content() const override { return _content; }
  void setContent(std::shared_ptr<IPopUpContent> content) override { _content = std::move(content); }
  void setBackgroundBlendMode(const std::string&) override {}
  void hideBusyMessage(bool) override {}
  void updateLayout(const platform::display::Rectangle&) override {}

 private:
  std::shared_ptr<IPopUpContent> _content;
};

TEST_F(TessilonStageTest, ComingBackUnderAnOpenPopUpKeepsTheMatchPaused) {
  app->start();
  // The root view exists before start-up has ended, so the wait is split: first until there is a
  // root to install the blank frame on, then until started().
  for (int i = 0; i < 3000 && !app->root(); ++i) step();
  ASSERT_TRUE(app->root());
  app->root()->installPopUp(std::make_shared<BlankFrame>());
  for (int i = 0; i < 3000 && !app->started(); ++i) step();
  step(400);
  auto game = TessilonFacade::gameProxy();
  ASSERT_TRUE(game->isRunning());

  app->root()->showPopUp(std::make_shared<BlankContent>());
  EXPECT_TRUE(game->isPaused()) << "the pop-up mediator pauses";
  app->setActive(false);
  // Coming to the foreground resumes a match that the background paused. Here the pause belongs to
  // the pop-up, so it has to last until hidePopUp().
  app->setActive(true);
  EXPECT_TRUE(game->isPaused()) << "the time-attack clock must not run behind the pop-up";
  app->root()->hidePopUp();
  EXPECT_TRUE(game->isRunning());
}

// The game screen left alone runs no frame and the loop sleeps; an animation started
// then is drawn frame by frame from its beginning to its end, and the screen goes idle
// again. The drawing listener stands for the window's: it draws only a damaged stage.
TEST_F(TessilonStageTest, AnIdleScreenDrawsNothingAndAnAnimationStartedThenIsDrawn) {
  startToTheEnd();
  loop.setFrameDemand([this] { return app->wantsFrame(); });
  std::vector<double> drawnX;  // the root's x at each drawn frame
  // Clearing the damage means a later frame counts only if something damaged the stage again. The
  // listener refers to the local drawnX, so the loop must not be stepped once the test body has
  // ended.
  loop.addFrameListener([this, &drawnX](double) {
    if (!stage->isDamaged()) return;
    drawnX.push_back(app->root()->x());
    stage->clearDamage();
  });
  // The loop as run() drives it, for `ms` of the clock; the steps it took.
  auto runFor = [this](std::int64_t ms) {
    int steps = 0;
    for (const std::int64_t end = clock.nowMs() + ms; clock.nowMs() < end; ++steps) {
      // Moves on by the time the loop asks to sleep, but at least 1 ms, so a sleep time of zero or
      // less cannot stall the test, and not past the end of the span. The loop condition keeps the
      // upper bound at 1 or more, as std::clamp needs a low bound that is not above the high one.
      clock.advance(std::clamp<std::int64_t>(loop.sleepTimeMs(), 1, end - clock.nowMs()));
      loop.step();
    }
    return steps;
  };
  runFor(2000);  // what start-up left to draw
  drawnX.clear();
  const std::uint64_t framesBefore = loop.framesRun();
  const int idleSteps = runFor(10000);
  EXPECT_TRUE(drawnX.empty()) << drawnX.size() << " frames drawn while idle";
  EXPECT_EQ(loop.framesRun(), framesBefore) << "no frame runs at all while idle";
  EXPECT_LE(idleSteps, 60) << "the loop sleeps between steps (60 fps would be 600)";

  const double from = app->root()->x();
  // Moving 30 units in half a second is about 1 unit per frame at 60 frames a second. A first
  // drawn position below from + 2 therefore shows that the ten idle seconds were not counted into
  // the tween.
  ScreenJuggler::get().tween(app->root(), 0.5, {.x = from + 30}, platform::tween::Ease::linear);
  runFor(1000);
  ASSERT_GE(drawnX.size(), 25u) << "about 30 frames for half a second at 60 fps";
  EXPECT_GT(drawnX.front(), from);
  EXPECT_LT(drawnX.front(), from + 2) << "drawn from its beginning, not ten seconds in";
  for (std::size_t i = 1; i < drawnX.size(); ++i) EXPECT_GT(drawnX[i], drawnX[i - 1]) << "frame " << i;
  EXPECT_DOUBLE_EQ(drawnX.back(), from + 30) << "its end is drawn";

  drawnX.clear();
  runFor(5000);
  EXPECT_TRUE(drawnX.empty()) << "idle again";
  EXPECT_FALSE(app->wantsFrame());
}

// An endless pulse alone is drawn at the modest decoration rate and still keeps its
// speed; anything else that animates beside it brings back every frame.
TEST_F(TessilonStageTest, AnEndlessPulseAloneIsDrawnAtAModestRate) {
  startToTheEnd();
  loop.setFrameDemand([this] { return app->wantsFrame(); });
  int drawn = 0;
  loop.addFrameListener([this, &drawn](double) {
    if (!stage->isDamaged()) return;
    ++drawn;
    stage->clearDamage();
  });
  auto runFor = [this](std::int64_t ms) {
    int steps = 0;
    for (const std::int64_t end = clock.nowMs() + ms; clock.nowMs() < end; ++steps) {
      clock.advance(std::clamp<std::int64_t>(loop.sleepTimeMs(), 1, end - clock.nowMs()));
      loop.step();
    }
    return steps;
  };
  runFor(2000);
  auto& juggler = ScreenJuggler::get();
  const auto root = app->root();
  // reverse() with repeatCount(0) gives a fade that runs back and forth without end, which is what
  // is drawn at the decoration rate.
  juggler.tween(root, 0.5, {.alpha = 0.5}, platform::tween::Ease::linear).reverse().repeatCount(0);
  drawn = 0;
  // The juggler's own time is compared with the 10 seconds of the clock, because drawing fewer
  // frames must not slow the animation down.
  const double before = juggler.elapsedTime();
  const int steps = runFor(10000);
  const int rate = TessilonStage::DECORATION_FRAME_RATE;
  EXPECT_GE(drawn, 10 * rate - 10) << "the pulse goes on";
  EXPECT_LE(drawn, 10 * rate + 2) << "not at 60 frames a second";
  EXPECT_LE(steps, 10 * rate + 20) << "the loop sleeps between them";
  EXPECT_NEAR(juggler.elapsedTime() - before, 10, 0.3) << "at its own speed";

  juggler.tween(root, 1, {.x = root->x() + 30}, platform::tween::Ease::linear);
  drawn = 0;
  runFor(500);
  EXPECT_GE(drawn, 25) << "a move beside it is drawn at 60 frames a second";
  // This takes both the pulse and the move off the root. The 100 ms leave time to draw a last
  // damaged frame; with no decoration pending, nextDecorationMs() gives -1.
  juggler.removeTweens(root.get());
  runFor(100);
  EXPECT_FALSE(app->wantsFrame());
  EXPECT_EQ(app->nextDecorationMs(), -1);
}

TEST_F(TessilonStageTest, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
  startToTheEnd();
  bool later = false;
  // The throwing call is due before the other one, so later turning true proves that the loop
  // carried on past the exception.
  loop.callLater(1, [] { throw std::runtime_error("handler broke"); });
  loop.callLater(2, [&] { later = true; });
  step(2);
  ASSERT_EQ(errorTracker->errors.size(), 1u);
  EXPECT_NE(errorTracker->errors[0].find("handler broke"), std::string::npos);
  EXPECT_TRUE(later);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ between cases. The path is compared with the requested URL.
struct BrokenAsset {
  const char* name;
  const char* path;
  std::optional<std::string> content;  ///< nullopt: missing
};

class TessilonStageBrokenAssetTest : public TessilonStageTest,
                                     public ::testing::WithParamInterface<BrokenAsset> {};

// Start-up ends with one failure naming the file, whatever breaks: a file missing, one
// that is not what it must be, or one whose contents the screen cannot be built from.
TEST_P(TessilonStageBrokenAssetTest, EndsStartUpOnceWithAMessageNamingItsFile) {
  const BrokenAsset& c = GetParam();
  // Answers for the one broken path and reads other files as usual. The query is cut off first,
  // since a URL carrying one would not equal the plain path and the intact file would be served.
  auto reader = [&c](const std::string& url) -> std::optional<std::string> {
    if (platform::assets::AssetManager::withoutQuery(url) == c.path) return c.content;
    return platform::assets::AssetManager::readFile(url);
  };
  // Replaces the stage object from SetUp by one with this reader, on the same stage and splash.
  // Callbacks belong to the object, so they are set on the new one before start().
  app =
      std::make_unique<TessilonStage>(TessilonStage::Environment{&loop, &factory, reader, ""}, stage, splash);
  std::vector<std::string> failures;
  bool started = false;
  app->onFailure = [&](const std::string& message) { failures.push_back(message); };
  app->onStarted = [&] { started = true; };
  app->start();
  // Runs the full 15 seconds instead of stopping at the first failure, so a second report from
  // loading still under way would show up in failures.
  step(3000);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(c.path), std::string::npos) << failures[0];
  EXPECT_TRUE(app->failed());
  EXPECT_FALSE(started);
  EXPECT_FALSE(app->started());
  ASSERT_FALSE(splash->reports.empty());
  EXPECT_EQ(splash->reports.back().second, failures[0]) << "the splash says it too";
}

// The cases break at different depths: a file that is absent, text that is not XML, a well-formed
// atlas that lists no pictures, and an emitter configuration without settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, TessilonStageBrokenAssetTest,
    ::testing::Values(BrokenAsset{"missing_picture", "assets/images/tessilon_big.png", std::nullopt},
                      BrokenAsset{"garbage_atlas", "assets/images/tessilon.xml", std::string("garbage")},
                      BrokenAsset{"atlas_without_its_pictures", "assets/images/tessilon.xml",
                                  std::string("<TextureAtlas imagePath=\"tessilon.png\"></TextureAtlas>")},
                      BrokenAsset{"effect_of_no_effect", "assets/effects/explosion.pex",
                                  std::string("<particleEmitterConfig/>")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessilon::test
