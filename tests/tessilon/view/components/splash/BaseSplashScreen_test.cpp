/*
 * Checks the splash screen's base class: progress text, layout of label and bar, failure message,
 * disposal and the closing fade. A small subclass adds the label in its constructor, so each test
 * can read it at once. Time passes only when a test advances its own juggler, which makes the
 * state in the middle of the fade exact. The fade ends by disposing the splash, after which its
 * parts are gone.
 */
#include "tessilon/view/components/splash/BaseSplashScreen.h"

#include <gtest/gtest.h>

#include "platform/display/Stage.h"

namespace tessilon {
namespace {

// The base with its label and bar, as a subclass makes it.
class LabelledSplash : public BaseSplashScreen {
 public:
  LabelledSplash() : BaseSplashScreen("no_such_font") { addLabel(); }
};

TEST(BaseSplashScreenTest, ShowsTheTaskWithThePercentRoundedHalvesUp) {
  struct Case {
    double percent;
    const char* task;
    const char* label;
  };
  // 37.5 and 99.5 lie exactly on a half and go up to 38 and 100, while 0.49 stays at 0.
  const Case cases[] = {
      {37.5, "Inventing Mathematics...", "Inventing Mathematics... [38%]"},
      {50, "Inventing Mathematics...", "Inventing Mathematics... [50%]"},
      {5, "Creating the world...", "Creating the world... [5%]"},
      {0.49, "x", "x [0%]"},
      {99.5, "All done... ENJOY!", "All done... ENJOY! [100%]"},
  };
  auto splash = std::make_shared<LabelledSplash>();
  EXPECT_EQ(splash->progressLabel()->text(), "LOADING...");
  for (const auto& c : cases) {
    splash->setProgress(c.percent, c.task);
    EXPECT_EQ(splash->progressLabel()->text(), c.label);
  }
}

TEST(BaseSplashScreenTest, LabelAndBarFollowTheScreenSize) {
  auto splash = std::make_shared<LabelledSplash>();
  splash->setSize(1280, 800);
  const auto& label = splash->progressLabel();
  EXPECT_DOUBLE_EQ(label->x(), 0);
  EXPECT_DOUBLE_EQ(label->y(), 675);
  EXPECT_DOUBLE_EQ(label->fontSize(), 40);
  EXPECT_DOUBLE_EQ(label->localBounds().width, 1280);
  EXPECT_TRUE(label->bold());
  EXPECT_EQ(label->color(), 0x000000u);
  EXPECT_FALSE(splash->progressBar()->visible()) << "no bar before the first progress";

  splash->setProgress(37.5, "Inventing Mathematics...");
  const auto& bar = splash->progressBar();
  EXPECT_TRUE(bar->visible());
  // On a 1280 wide screen the bar starts at a tenth (128) and takes eight tenths (1024). The fill
  // is the progress share of that frame: 1024 * 0.375 = 384.
  EXPECT_DOUBLE_EQ(bar->x(), 128);
  EXPECT_DOUBLE_EQ(bar->y(), 665);
  EXPECT_DOUBLE_EQ(splash->barFrame().width, 1024);
  EXPECT_DOUBLE_EQ(splash->barFrame().height, 60);
  EXPECT_DOUBLE_EQ(splash->barFill().width, 384);
  EXPECT_DOUBLE_EQ(splash->barFill().height, 60);
  // The outline is two pixels wide, centred on the frame's edges.
  const auto outer = bar->bounds();
  // Half of the two-pixel line falls outside the frame on each side: x is 128 - 1, the width 1024
  // + 2 and the height 60 + 2.
  EXPECT_DOUBLE_EQ(outer.x, 127);
  EXPECT_DOUBLE_EQ(outer.width, 1026);
  EXPECT_DOUBLE_EQ(outer.height, 62);
  EXPECT_EQ(splash->getChildIndex(bar.get()) + 1, splash->getChildIndex(label.get()))
      << "the label is drawn over the bar";
}

TEST(BaseSplashScreenTest, AFailureMessageReplacesTheProgressAndHidesTheBar) {
  auto splash = std::make_shared<LabelledSplash>();
  splash->setSize(960, 640);
  splash->setProgress(40, "Inventing Mathematics...");
  // Progress is shown first, so the bar is visible and the message has something to hide. The text
  // appears as given, with no percent added.
  splash->showMessage("asset \"whirl_pex\" (assets/effects/whirl.pex): cannot read the file");
  EXPECT_EQ(splash->progressLabel()->text(),
            "asset \"whirl_pex\" (assets/effects/whirl.pex): cannot read the file");
  EXPECT_FALSE(splash->progressBar()->visible());
}

TEST(BaseSplashScreenTest, TakesNoTouchesHasNoPictureAndLetsGoOfItsPartsOnDispose) {
  auto splash = std::make_shared<LabelledSplash>();
  EXPECT_FALSE(splash->touchable());
  EXPECT_FALSE(splash->isReady());
  EXPECT_FALSE(splash->bitmap());
  splash->dispose();
  // The accessors return null after dispose, so callers must test them before use.
  EXPECT_FALSE(splash->progressLabel());
  EXPECT_FALSE(splash->progressBar());
  EXPECT_EQ(splash->numChildren(), 0);
  splash->setProgress(10, "after dispose");  // nothing to draw, nothing breaks
  splash->setSize(10, 10);
}

TEST(BaseSplashScreenTest, FadesOutGrowingCentredThenRemovesItselfAndReportsOnce) {
  platform::display::Stage stage(1000, 600);
  auto splash = std::make_shared<LabelledSplash>();
  splash->setSize(1000, 600);
  stage.addChild(splash);
  platform::tween::Juggler juggler;
  int done = 0;
  splash->fadeOut(juggler, 1000, 600, [&] { ++done; });

  // Half of the 0.7 s fade: the scale has gone from 1 to 2 and the alpha from 1 to 0.5. Centring
  // the doubled splash gives (1000 - 2000) / 2 = -500 and (600 - 1200) / 2 = -300.
  juggler.advance(0.35);
  EXPECT_DOUBLE_EQ(splash->scaleX(), 2);
  EXPECT_DOUBLE_EQ(splash->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(splash->x(), -500);
  EXPECT_DOUBLE_EQ(splash->y(), -300);
  EXPECT_EQ(done, 0);

  juggler.advance(0.35);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(splash->parent());
  EXPECT_FALSE(splash->progressLabel()) << "disposed";
  // The local pointer keeps the splash alive past its removal, and further time must not report a
  // second end.
  juggler.advance(1);
  EXPECT_EQ(done, 1);
}

TEST(BaseSplashScreenTest, CentringCutsToWholePixelsAndHalvesDown) {
  platform::tween::Juggler juggler;
  auto splash = std::make_shared<LabelledSplash>();
  splash->setSize(101, 51);
  splash->fadeOut(juggler, 200, 100);
  juggler.advance(0.7 / 20);          // scale 1.1: 111.1 x 56.1
  // Centring without the cuts would give 44.45 and 21.95, so the exact comparison catches a change
  // to either rounding step.
  EXPECT_DOUBLE_EQ(splash->x(), 44);  // trunc(88.9) = 88, halved
  EXPECT_DOUBLE_EQ(splash->y(), 21);  // trunc(43.9) = 43, halved down
}

}  // namespace
}  // namespace tessilon
