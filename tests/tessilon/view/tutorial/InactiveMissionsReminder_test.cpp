/*
 * Starts matches on the real game screen and checks when the reminder of free mission slots
 * appears and how a touch ends it. The reminder registers under BaseTutorialMediator::NAME, the
 * name a running tutorial step also uses, so that one name tells whether either is active. The
 * user's slots, warning flag and tutorial state have to be set before create(), because the new
 * match is what triggers the decision.
 */
#include <gtest/gtest.h>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/TutorialStepStandIn.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"
#include "tessilon/view/tutorial/TutorialMediatorInactiveMissions.h"

// The reminder of free mission slots after a new match, on the real game screen.
namespace tessilon::test {
namespace {

class InactiveMissionsReminderTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    app->view = root;
    // Together with the two slots below, this makes the reminder due at the next match; the tests
    // then take away one condition at a time.
    user->setWarnInactiveMissions(true);
    user->setMissionSlots(2);
  }
  void TearDown() override {
    if (registered()) TessilonFacade::instance().removeMediator(BaseTutorialMediator::NAME);
    ScreenFixture::TearDown();
  }
  /// Plays missions until none is left to play; the slots then equal the active ones.
  std::int32_t fillSlots() {
    for (const auto& mission : user->missions()) {
      // Stops as soon as at least one mission is active. Missions that are already active or
      // cannot be paused are passed over. The caller makes the returned count the number of slots,
      // so one active mission gives one slot and leaves none free.
      if (user->numActiveMissions() >= 1) break;
      if (mission->active() || !mission->canBePaused()) continue;
      mission->setActive(true);
      user->setMissionActivity(mission);
    }
    return user->numActiveMissions();
  }
  [[nodiscard]] static bool registered() {
    return TessilonFacade::instance().hasMediator(BaseTutorialMediator::NAME);
  }
};

TEST_F(InactiveMissionsReminderTest, ShowsAfterASoloOrComputerMatchOnlyWhileItsConditionsHold) {
  struct Case {
    const char* what;
    std::int32_t type;
    bool tutorialRunning;
    // A value of -1 asks for as many slots as there are active missions; others are used as they
    // stand.
    std::int32_t slots;
    bool warn;
    bool shown;
  };
  const Case cases[] = {
      {"single player", GameType::SINGLE_PLAYER, false, 2, true, true},
      {"easy computer", GameType::AI_EASY, false, 2, true, true},
      {"hard computer", GameType::AI_HARD, false, 2, true, true},
      {"two players", GameType::DUAL_PLAYER, false, 2, true, false},
      {"time attack", GameType::TIME_ATTACK, false, 2, true, false},
      {"every slot in use", GameType::SINGLE_PLAYER, false, -1, true, false},
      {"no warning wanted", GameType::SINGLE_PLAYER, false, 2, false, false},
      {"during the tutorial", GameType::SINGLE_PLAYER, true, 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A reminder left from the previous case would hold the name and the layer, and the next case
    // would read as shown whatever its conditions.
    if (registered()) TessilonFacade::instance().removeMediator(BaseTutorialMediator::NAME);
    root->setTutorialLayerVisible(false);
    if (c.tutorialRunning) {
      test::runTutorialStep();
    } else {
      user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
      user->setTutorialStep(0);
    }
    // fillSlots() runs only for the -1 case and activates a mission for good, which is why it is
    // called here and not while the table is built.
    user->setMissionSlots(c.slots >= 0 ? c.slots : fillSlots());
    user->setWarnInactiveMissions(c.warn);
    create(c.type, GameMode::CLASSIC);
    if (!c.tutorialRunning) {
      EXPECT_EQ(registered(), c.shown);  // a running step holds the one name
    }
    // The layer has to exist and also hang on the root. This is checked during the tutorial too,
    // where the name is taken by the step and cannot tell whether the reminder came up.
    EXPECT_EQ(root->tutorialLayerView() && root->tutorialLayerView()->parent() == root.get(), c.shown);
  }
}

TEST_F(InactiveMissionsReminderTest, ATouchAfterHalfASecondDismissesItAndStillReachesTheGame) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  ASSERT_TRUE(registered());
  auto layer = root->tutorialLayerView();
  ASSERT_TRUE(layer);
  // The layer takes no touches itself, so a tap passes through it to the control below.
  EXPECT_FALSE(layer->touchable());
  EXPECT_FALSE(app->modalState()) << "the game stays free";
  EXPECT_GT(root->getChildIndex(root->effectLayerObject()), root->getChildIndex(layer.get()));
  animate(1.2);
  EXPECT_TRUE(layer->shows(layer->finger()));

  // The 1.2 s of animation above do not count towards the 500 ms: that delay runs on the clock
  // moved by advance(), so this tap still comes too early.
  tap({480, 320});
  EXPECT_TRUE(registered()) << "armed only after 500 ms";
  // 600 ms take the clock past the 500 ms delay, so the next touch dismisses the reminder.
  advance(600);
  screenTrace->clear();
  const auto b = root->menuButton()->getBounds(nullptr);
  tap({b.x + b.width / 2, b.y + b.height / 2});
  EXPECT_FALSE(registered());
  EXPECT_EQ(root->tutorialLayerView(), nullptr);
  EXPECT_TRUE(root->drawer()->isLeftDrawerOpen()) << "the same tap opened the menu";
}

}  // namespace
}  // namespace tessilon::test
