#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/SteppedRandom.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/util/TutorialUtil.h"
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/tutorial/TutorialLayer.h"

// The tutorial's start screen, its first guided drop, the unlock on the power-ups screen,
// its last step over the new game screen and the missions screen drawn
// offscreen, compared with tests/tessilon/reference/tutorial/*.png.
// TESSILON_UPDATE_REFERENCES=1 writes the frames as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/tutorial";

class TutorialShotTest : public PopUpFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    TutorialLayer::particleRandom = [] { return std::make_shared<SteppedRandom>(); };
    PopUpFixture::SetUp();
    app->view = root;
  }
  void TearDown() override {
    auto& facade = TessilonFacade::instance();
    for (const char* name : {"MissionsMediator", "PowerUpsMediator", "CreateNewGameMediator", "BaseTutorialMediator"}) {
      if (facade.hasMediator(name)) facade.removeMediator(name);
    }
    PopUpFixture::TearDown();
    TutorialLayer::particleRandom = nullptr;
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
  /// Moves the loop's clock and the screen's animations on together.
  void wait(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      advance(50);
      ScreenJuggler::get().advance(0.05);
    }
  }
  void expectLikeReference(const std::string& name) {
    renderer->renderFrame(*stage);
    const auto frame = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(frame);
    const auto reference = REFERENCES / (name + ".png");
    if (updateReferencePicture(*stage, *frame, reference)) GTEST_SKIP() << "wrote " << reference;
    EXPECT_TRUE(
        matchesReferencePicture(*stage, *frame, reference, {.clearlyOffPixels = 200, .meanDifference = 0.1}));
  }
  void startTutorial() {
    random.script({0.11, 0.52, 0.33, 0.74, 0.95, 0.26, 0.67, 0.08, 0.49, 0.3, 0.71, 0.12, 0.53, 0.94, 0.35});
    user->setTutorialStatus(TutorialStatus::NOT_STARTED);
    TutorialUtil::start();
    wait(0.05);
  }

};

TEST_F(TutorialShotTest, TheStartScreenShowsTheGuideTheBubbleAndTheLoginButton) {
  startTutorial();
  wait(2.5);  // the finger has bounced in and pulses; the shower runs
  expectLikeReference("start_screen_960x640");
}

TEST_F(TutorialShotTest, TheFirstGuidedDropShowsGlowsBordersAndTheDraggingFinger) {
  startTutorial();
  wait(1.5);
  tapOn(*root->tutorialLayerView()->bubble());
  wait(0.1);
  tap({480, 320});
  wait(2.2);  // the demonstration is under way
  expectLikeReference("first_number_960x640");
}

TEST_F(TutorialShotTest, TheUnlockStepPointsAtThePowerUpsScreensActivateButton) {
  startTutorial();
  wait(1.5);
  // straight to the unlock, as after the reward of the tutorial match
  user->setTutorialStep(9);
  send("TUTORIAL_STEP_COMPLETED");
  wait(3);
  ASSERT_TRUE(root->isPopUpVisible());
  expectLikeReference("unlock_960x640");
}

TEST_F(TutorialShotTest, TheLastStepCheersOverTheNewGameScreen) {
  startTutorial();
  wait(1.5);
  user->setTutorialStep(10);
  send("TUTORIAL_STEP_COMPLETED");
  wait(3);
  ASSERT_TRUE(root->isPopUpVisible());
  expectLikeReference("finish_960x640");
}

TEST_F(TutorialShotTest, TheMissionsScreenListsTheMissionsInTheirOrder) {
  user->setHasSeenMissionHowTo(true);
  user->setMissionSlots(2);
  user->setWarnInactiveMissions(true);
  send("DISPLAY_ACHIEVEMENTS");
  wait(1);
  expectLikeReference("missions_960x640");
}

}  // namespace
}  // namespace tessilon::test
