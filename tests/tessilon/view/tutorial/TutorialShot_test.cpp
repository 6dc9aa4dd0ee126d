#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/SteppedRandom.h"
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/components/renderers/MissionItemRenderer.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/tutorial/TutorialUtil.h"
#include "tessilon/view/views/ScoreBar.h"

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
    for (const char* name :
         {"MissionsMediator", "PowerUpsMediator", "CreateNewGameMediator", "BaseTutorialMediator"}) {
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
  /// Where a text's glyphs are on the stage.
  static platform::display::Rectangle glyphs(platform::display::TextField& field) {
    const auto local = field.textBounds();
    const auto topLeft = field.localToGlobal({local.x, local.y});
    const auto bottomRight = field.localToGlobal({local.x + local.width, local.y + local.height});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }
  static bool overlap(const platform::display::Rectangle& a, const platform::display::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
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
  // What a new player sees first is all on the atlases' first pages, decoded at start.
  for (const char* atlas : {"textures_xml", "textures_big_xml"}) {
    const auto pages = Assets::assets->getTextureAtlas(atlas)->pages();
    EXPECT_FALSE(pages.empty()) << atlas;
    for (std::size_t page = 0; page < pages.size(); ++page)
      EXPECT_FALSE(platform::render::SdlRenderer::isUploaded(*pages[page])) << atlas << " page " << page + 1;
  }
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

  // what the step points at stays in sight
  const auto layer = root->tutorialLayerView();
  const auto screen = frame->powerUpsContent();
  const auto bubble = layer->bubble()->getBounds(nullptr);
  const auto finger = layer->finger()->getBounds(nullptr);
  const auto activate = screen->activateButton()->getBounds(nullptr);
  for (const auto& [name, part] :
       {std::pair{"price", glyphs(*screen->priceField())},
        std::pair{"price icon", screen->costIcon()->getBounds(nullptr)},
        std::pair{"note", glyphs(*screen->noteField())},
        std::pair{"activate label", glyphs(*screen->activateButton()->textField())}}) {
    EXPECT_FALSE(overlap(bubble, part)) << "the bubble hides the " << name;
    EXPECT_FALSE(overlap(finger, part)) << "the finger covers the " << name;
  }
  EXPECT_FALSE(overlap(bubble, activate)) << "the bubble hides the activate button";
  EXPECT_LT(finger.x, activate.x + activate.width) << "the finger points at the button";
  EXPECT_FALSE(overlap(layer->banner()->getBounds(nullptr), glyphs(*frame->titleField())))
      << "the banner leaves the screen's title readable";

  // bought: the screen says so, rather than what the next item still costs
  tapOn(*screen->activateButton());
  wait(0.5);
  EXPECT_EQ(screen->noteField()->text(), "EASY COMPUTER is activated!");
  for (const auto& text : screen->detailTexts()) EXPECT_EQ(text.find("You need"), std::string::npos) << text;
  expectLikeReference("unlocked_960x640");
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

/// Straight into a step, as the driver goes there when the one before is done.
struct StepShot {
  int step;
  const char* picture;
};

class TutorialStepShotTest : public TutorialShotTest, public ::testing::WithParamInterface<StepShot> {};

// Every step the player meets (the start, the first drop, the unlock and the end have
// pictures of their own above): each shows its text in its bubble and leaves the score
// bar in sight.
TEST_P(TutorialStepShotTest, TheStepShowsItsBubbleAndTheScoreBar) {
  const auto& c = GetParam();
  startTutorial();
  wait(1.5);
  user->setTutorialStep(c.step - 1);
  send("TUTORIAL_STEP_COMPLETED");
  wait(3);
  if (c.step == 9) {  // free play shows nothing until the match ends with the reward
    send("TUTORIAL_GAME_ENDED");
    wait(3);
  }
  expectLikeReference(c.picture);
  const auto layer = root->tutorialLayerView();
  const auto banner = layer->banner()->getBounds(nullptr);
  const auto& bar = root->scoreBarView();
  EXPECT_FALSE(overlap(banner, bar->gameModeIcon()->getBounds(nullptr)));
  if (auto own = std::dynamic_pointer_cast<platform::display::DisplayObject>(bar->getDisplay(0))) {
    EXPECT_FALSE(overlap(banner, own->getBounds(nullptr))) << "the banner hides the points";
  }
  if (c.step == 5) {
    const auto bubble = layer->bubble()->getBounds(nullptr);
    const auto picture = layer->neighbors()->getBounds(nullptr);
    EXPECT_GE(picture.x, bubble.x);
    EXPECT_GE(picture.y, bubble.y);
    EXPECT_LE(picture.x + picture.width, bubble.x + bubble.width);
    EXPECT_LE(picture.y + picture.height, bubble.y + bubble.height * 0.9)
        << "inside the body, above the tail";
    EXPECT_FALSE(overlap(picture, glyphs(*layer->text()))) << "beside the text";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStepShotTest,
                         ::testing::Values(StepShot{2, "welcome_960x640"},
                                           StepShot{4, "second_number_960x640"},
                                           StepShot{5, "neighbours_960x640"},
                                           StepShot{6, "double_points_960x640"},
                                           StepShot{7, "no_more_moves_960x640"},
                                           StepShot{8, "passed_960x640"}, StepShot{9, "reward_960x640"}),
                         [](const auto& info) { return std::string(info.param.picture); });

TEST_F(TutorialShotTest, TheMissionsScreenListsTheMissionsInTheirOrder) {
  user->setHasSeenMissionHowTo(true);
  user->setMissionSlots(2);
  user->setWarnInactiveMissions(true);
  send("DISPLAY_ACHIEVEMENTS");
  wait(1);
  expectLikeReference("missions_960x640");

  // every counter stands wholly on its bar, so "10,000" keeps its comma (a white tail
  // below the bar, on the white row, read as "10.000")
  const auto& list = frame->achievementsContent()->list();
  bool tenThousand = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto row = std::dynamic_pointer_cast<MissionItemRenderer>(list->rendererAt(i));
    ASSERT_TRUE(row);
    const auto& caption = *row->progress()->caption()->textField();
    SCOPED_TRACE(caption.text());
    tenThousand = tenThousand || caption.text() == "0 / 10,000";
    const auto text = glyphs(const_cast<platform::display::TextField&>(caption));
    const auto bar = row->progress()->getBounds(nullptr);
    EXPECT_GE(text.y, bar.y);
    EXPECT_LE(text.y + text.height, bar.y + bar.height);
  }
  EXPECT_TRUE(tenThousand) << "numbers as the rest of the English game writes them";
}

}  // namespace
}  // namespace tessilon::test
