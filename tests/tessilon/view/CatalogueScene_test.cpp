/*
 * Draws one fixed scene through the real asset loading and rendering path and holds its pixels
 * against a stored picture. SetUp opens the window first, because its factory makes the textures,
 * then steps an event loop by hand until the assets are in and creates the proxy that hands out
 * textures and fonts. buildScene turns these into a display list, and the test renders that list
 * once, reads it back and either stores or compares it. Time moves in fixed steps, so the
 * particles do not depend on how fast the machine runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/SteppedRandom.h"
#include "tessilon/util/Assets.h"

// Draws a scene of packaged pictures, text, a nine-slice frame and particles offscreen
// and compares it with tests/tessilon/reference/catalogue_scene.png.
// TESSILON_UPDATE_REFERENCES=1 writes the frame as the new reference instead.
namespace tessilon {
namespace {

using namespace platform;

// Rooted in the source tree rather than the build folder, so an update run overwrites the picture
// the next comparison reads.
const std::filesystem::path REFERENCE = test::sourceTree() / "tests/tessilon/reference/catalogue_scene.png";

class CatalogueSceneTest : public ::testing::Test, protected test::OffscreenWindow {
 protected:
  void SetUp() override {
    test::useBuildApplicationFolder();
    // openWindow answers with an error text, and an empty one means success. A fatal failure here
    // skips the test body, but TearDown still runs.
    ASSERT_EQ(openWindow(960, 640), "");

    runtime::ManualClock clock;
    runtime::EventLoop loop(clock);
    std::string failure;
    bool loaded = false;
    // The callbacks write to locals of SetUp by reference, so loading has to finish while this
    // function is still running.
    Assets::loadAssets(
        "", [&] { loaded = true; }, {}, [&](const std::string& message) { failure = message; },
        {.loop = &loop, .textures = factory.get(), .reader = {}});
    // Stops at success, at the first error or after 100 steps, so a stuck load fails below instead
    // of hanging. In that last case the failure text is empty.
    for (int step = 0; step < 100 && !loaded && failure.empty(); ++step) loop.step();
    ASSERT_TRUE(loaded) << failure;
    proxy = std::make_unique<BitmapProxy>();
    ASSERT_FALSE(proxy->initializeTextures(true));
  }
  void TearDown() override {
    // GPU textures go before the renderer that made them.
    stage.reset();
    // Owners let go from the outside in: the stage with its images, the proxy, the shared assets,
    // and last the window.
    proxy.reset();
    Assets::resetForTests();
    closeWindow();
  }

  // Each picture is added on top of the earlier ones, so the order of calls decides what covers
  // what. The result is returned for changes after it is on the stage.
  display::ImagePtr image(const display::TexturePtr& texture, double x, double y) {
    EXPECT_TRUE(texture);
    auto result = display::Image::make(texture);
    result->setPosition(x, y);
    stage->addChild(result);
    return result;
  }

  void buildScene() {
    stage = std::make_shared<display::Stage>(960, 640, 0x000000);
    // Stretched over the whole stage and added first, so it lies beneath everything else.
    auto backdrop = image(proxy->getColoredPixel("f3f3f3"), 0, 0);
    backdrop->setWidth(960);
    backdrop->setHeight(640);

    // A nine-slice frame stretched well beyond its picture.
    const auto frameTexture = proxy->popUpBackground();
    ASSERT_TRUE(frameTexture);
    const double margin = 40;
    // The rectangle is the stretchable centre, 40 in from each edge: a 200 by 120 picture would
    // have a centre of 120 by 40. The picture must be larger than 80 both ways.
    auto frame = std::make_shared<display::Scale9Image>(
        frameTexture, display::Rectangle{margin, margin, frameTexture->width() - 2 * margin,
                                         frameTexture->height() - 2 * margin});
    frame->setPosition(20, 20);
    frame->setWidth(560);
    frame->setHeight(360);
    stage->addChild(frame);

    // Tiles with digits, field icons and badges from both atlases.
    for (int i = 0; i < 5; ++i) {
      // The tiles stand at x 60, 160, 260, 360 and 460. The first four carry the numbers 3 to 6,
      // the fifth the plus icon.
      const double x = 60 + i * 100, y = 60;
      image(proxy->getCoinBackground(i == 4 ? CoinType::TYPE_PLUS : CoinType::TYPE_PLAYER_NUMBER), x, y);
      if (i < 4) {
        image(proxy->getCoinNumber(i + 3), x + 30, y + 18);
      } else {
        image(proxy->getCoinIcon(CoinType::TYPE_PLUS), x + 22, y + 16);
      }
    }
    image(proxy->getGameTypeIcon(GameType::AI_HARD), 60, 170);
    image(proxy->getGameTypeIcon(GameType::TIME_ATTACK), 160, 170);
    image(proxy->getPlayerStatusBig(PlayerStatus::PASSED), 260, 170);
    auto tinted = image(proxy->buttonIconColorPass(), 460, 170);
    tinted->setColor(0xff8080);
    auto turned = image(proxy->tutorialMonsterWaving(), 640, 20);
    turned->setScale(0.6);
    // Radians, about 11.5 degrees.
    turned->setRotation(0.2);

    // Scaled and rotated text in both fonts.
    auto title =
        std::make_shared<display::TextField>(420, 80, "Tessilon 1234", proxy->getSizedFont(48), 48, 0xffffff);
    title->setPosition(60, 300);
    title->setRotation(-8 * std::numbers::pi / 180);
    title->setScale(1.2);
    title->setColor(0x3d6e12);
    stage->addChild(title);
    // The umlauts and the sharp s make the font supply glyphs beyond ASCII. Only the width is
    // scaled, so the stretch is uneven as well as turned.
    auto german = std::make_shared<display::TextField>(360, 60, "Größe über Maß!", proxy->getGreenFont(32),
                                                       32, 0xffffff, true);
    german->setPosition(80, 470);
    german->setRotation(12 * std::numbers::pi / 180);
    german->setScaleX(1.4);
    stage->addChild(german);

    // A burst that has been running for a while.
    auto burst = particles::ParticleSystem::create(*proxy->explosionEffectConfig(), proxy->starEffect(),
                                                   std::make_shared<test::SteppedRandom>());
    burst->setEmitterPosition(760, 440);
    stage->addChild(burst);
    burst->start();
    // 24 steps of 1/60 make 0.4 seconds, whatever the real clock says.
    for (int frameIndex = 0; frameIndex < 24; ++frameIndex) burst->advanceTime(1.0 / 60);
    ASSERT_GT(burst->emitter().numParticles(), 20u);
  }

  std::unique_ptr<BitmapProxy> proxy;
  std::shared_ptr<display::Stage> stage;
};

TEST_F(CatalogueSceneTest, DrawsLikeTheReferencePicture) {
  buildScene();
  // The pixels are read before present, because a back buffer need not keep its contents once it
  // has been shown.
  renderer->renderFrame(*stage);
  const auto frame = renderer->readPixels();
  renderer->present();
  ASSERT_TRUE(frame);

  // A true result means the picture was just written, so the test reports a skip instead of
  // comparing the frame with itself.
  if (test::updateReferencePicture(*stage, *frame, REFERENCE)) GTEST_SKIP() << "wrote " << REFERENCE;
  // The same driver draws the same frame; a missing tile digit (about 400 pixels off,
  // mean 0.1) is beyond these bounds.
  EXPECT_TRUE(test::matchesReferencePicture(*stage, *frame, REFERENCE));
}

}  // namespace
}  // namespace tessilon
