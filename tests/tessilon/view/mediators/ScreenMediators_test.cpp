/*
 * Changes the model, sends notifications or taps the real views, and then reads the outcome from
 * the score bar, rack, action bars and drawer. Time moves by animate(), so a test can look shortly
 * before and shortly after a value is due to change. Where the outcome is a message rather than a
 * picture, a notification trace records it, and the test clears that trace just before the step it
 * wants to judge.
 */
#include <gtest/gtest.h>

#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/support/TutorialStepStandIn.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/mediators/GeneralActionBarMediator.h"
#include "tessilon/view/mediators/ScoreBarMediator.h"
#include "tessilon/view/views/GeneralActionBar.h"

// The screen mediators against the model, on the real views.
namespace tessilon::test {
namespace {

class ScreenMediatorsTest : public ScreenFixture {
 protected:
  // The cast result is dereferenced at once, so the index must belong to a ScoreDisplay that
  // exists. Panel 1 is asked for only after a game against the computer was created.
  ScoreDisplay& panel(int index) {
    return *std::dynamic_pointer_cast<ScoreDisplay>(root->scoreBarView()->getDisplay(index));
  }
};

TEST_F(ScreenMediatorsTest, TheClockShowsMinutesAndSecondsAndTurnsRedAtTen) {
  struct Case {
    double ms;
    const char* text;
    bool red;
  };
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  const auto& clock = root->scoreBarView()->timeDisplay();
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->parent(), root->scoreBarView().get());
  // Part seconds are cut off, not rounded: 65500 ms is 65.5 s and reads 1:05. Red follows the
  // shown second, so 10999 ms, which reads 0:10, is red already although more than ten seconds
  // remain.
  for (const Case& c : {Case{65500, "1:05", false}, Case{10999, "0:10", true}, Case{0, "0:00", true},
                        Case{600000, "10:00", false}}) {
    SCOPED_TRACE(c.text);
    TessilonFacade::instance().sendNotification("REMAINING_TIME_CHANGED", c.ms);
    EXPECT_EQ(clock->text(), c.text);
    EXPECT_EQ(clock->color(), c.red ? ScoreBar::CLOCK_RED : ScoreBar::CLOCK_GREEN);
    // The pulse is caught 0.2 s after the change, and 0.3 s later the scale must be exactly 1
    // again. A pulse therefore ends within half a second and cannot spill into the next case.
    animate(0.2);
    if (c.red) {
      EXPECT_GT(clock->scaleX(), 1.2) << "pulses";
    } else {
      EXPECT_DOUBLE_EQ(clock->scaleX(), 1);
    }
    animate(0.3);
    EXPECT_DOUBLE_EQ(clock->scaleX(), 1);
  }
  TessilonFacade::instance().sendNotification("END_GAME_TIME_ATTACK");
  EXPECT_NE(clock->parent(), nullptr) << "a match that ran out of time keeps its clock";
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  EXPECT_EQ(clock->parent(), nullptr) << "gone at the next clear";
}

TEST_F(ScreenMediatorsTest, PointsCountAfterTheWaitAndEndOnTheLastValue) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(3);
  auto& display = panel(0);
  EXPECT_EQ(display.shownPoints(), 0);
  players->setPoints(120);
  animate(1.7);
  EXPECT_EQ(display.shownPoints(), 0) << "waits 1.8 s";
  // The new value also starts the wait again. After another 1.7 s, which is 3.4 s after the 120,
  // the panel still shows 0; a surviving first count would have shown by then. The next 0.6 s
  // brings the time since this value to 2.3 s, enough for the rest of the wait and the whole
  // count.
  players->setPoints(99999);  // a second value replaces the waiting count
  animate(1.7);
  EXPECT_EQ(display.shownPoints(), 0);
  animate(0.6);
  EXPECT_EQ(display.shownPoints(), 99999);
  // 99999 needs all five places, so the leading digit shows. A smaller number is padded to four
  // places only, which is why the same digit is hidden for 42.
  EXPECT_TRUE(display.digits()[0]->visible());
  players->setPoints(42);
  animate(2.3);
  EXPECT_EQ(display.shownPoints(), 42);
  EXPECT_FALSE(display.digits()[0]->visible()) << "42 reads 0042";
}

TEST_F(ScreenMediatorsTest, TheMultiplierBadgeIsOnThePanelOnlyWhileTheMultiplierIsNotOne) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto& display = panel(0);
  players->setPointsMultiplier(4);
  ASSERT_TRUE(display.badge());
  EXPECT_EQ(display.badge()->parent(), &display);
  EXPECT_EQ(display.badge()->multiplier(), 4);
  EXPECT_TRUE(display.badge()->isRunning());
  // Going back to 1 takes the badge off the panel and stops it, but badge() still returns the
  // object, so its parent and running state can be read afterwards.
  players->setPointsMultiplier(1);
  EXPECT_EQ(display.badge()->parent(), nullptr);
  EXPECT_FALSE(display.badge()->isRunning());
}

TEST_F(ScreenMediatorsTest, AComputerOpponentGetsTheRightPanelAndTheTurnFadesBetweenThem) {
  create(GameType::AI_EASY, GameMode::CLASSIC);
  // Alphas are compared exactly below, so the fade has to be over first. The same wait follows the
  // pass.
  animate(1.5);
  EXPECT_EQ(panel(1).displayObject()->parent(), root->scoreBarView().get());
  EXPECT_DOUBLE_EQ(panel(0).alpha(), 1);
  EXPECT_DOUBLE_EQ(panel(1).alpha(), 0.5);
  EXPECT_DOUBLE_EQ(root->storeView()->alpha(), 1);
  const auto mediator = std::dynamic_pointer_cast<ScoreBarMediator>(
      TessilonFacade::instance().retrieveMediator("ScoreBarMediator"));
  ASSERT_TRUE(mediator);
  EXPECT_EQ(mediator->currentPlayerDisplay().get(), &panel(0));
  tap(root->gameActionBarView()->passButton()->globalCenter());
  animate(1.5);
  EXPECT_DOUBLE_EQ(panel(1).alpha(), 1);
  EXPECT_DOUBLE_EQ(panel(0).alpha(), 0.5);
  EXPECT_DOUBLE_EQ(root->storeView()->alpha(), 0.5) << "the rack dims while the computer plays";
  EXPECT_NE(root->skipButton()->parent(), nullptr) << "fast forward offered";
  // fast forward: the computer moves inside the press
  screenTrace->clear();
  tap(centreOf(*root->skipButton(), 380, 60));
  EXPECT_EQ(root->skipButton()->parent(), nullptr);
  // Which move the computer picks is left open, so the four possible notifications are added up
  // and the sum must be 1. There is no animate() after the tap, so the move must have been made
  // during the press itself.
  EXPECT_EQ(screenTrace->count("COIN_BOARD_DROP") + screenTrace->count("ACTION_CHANGE_COINS") +
                screenTrace->count("ACTION_ROUND_DISMISS") + screenTrace->count("ACTION_FOLD"),
            1)
      << "one move, played at once";
  EXPECT_TRUE(game->getAIController(game->players()[1]->id)->thinkingTimeSkipped());
}

TEST_F(ScreenMediatorsTest, TwoPowerUpRequestsBeforeAnAcceptApplyTheSecond) {
  auto trace2 = NotificationTrace::listen({"SHOW_PROMPT_DIALOG_EFFECT", "HIDE_PROMPT_DIALOG_EFFECT",
                                           "REWARD_UNDO", "REWARD_CHANGE_COINS", "ACTION_REWARD_UNDO"});
  const auto undo = RewardsUtil::undoReward();
  const auto change = RewardsUtil::changeReward();
  auto& facade = TessilonFacade::instance();
  facade.sendNotification("ASK_FOR_POWERUP_USAGE", undo);
  // Kept before the second request adds entries of its own, because the test later accepts through
  // this older dialog.
  const auto first = trace2->entries.back().body.as<PromptDialogVO>();
  facade.sendNotification("ASK_FOR_POWERUP_USAGE", change);
  ASSERT_TRUE(first);
  std::vector<std::string> purchased;
  // Listens for both purchases, so buying the undo as well, or instead, would show up in the size
  // or the name.
  auto buyer = NotificationTrace::listen({undo->purchaseNotification, change->purchaseNotification});
  trace2->clear();
  // The handler belongs to the dialog that asked about the undo, yet the change is bought:
  // accepting uses the latest request, not the one the dialog was opened for. The dialog is hidden
  // before anything else in the trace happens.
  first->acceptButtonHandler(*first);
  ASSERT_FALSE(trace2->entries.empty());
  EXPECT_EQ(trace2->entries.front().name, "HIDE_PROMPT_DIALOG_EFFECT");
  ASSERT_EQ(buyer->entries.size(), 1u);
  EXPECT_EQ(buyer->entries[0].name, change->purchaseNotification);
  EXPECT_EQ(buyer->entries[0].body.as<PowerUpVO>(), change);
}

TEST_F(ScreenMediatorsTest, TheTutorialLocksTheAccountAndMenuButtons) {
  auto& facade = TessilonFacade::instance();
  facade.sendNotification("TUTORIAL_FORBID_ALL_ACTIONS");
  EXPECT_FALSE(root->menuButton()->enabled());
  EXPECT_FALSE(root->accountButton()->enabled());
  test::runTutorialStep();
  facade.sendNotification("TUTORIAL_ALLOW_ALL_ACTIONS");
  EXPECT_FALSE(root->menuButton()->enabled()) << "still in the tutorial";
  user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
  // The same notification left the menu button off a moment ago. What differs now is the tutorial
  // status, so the unlock needs both the finished tutorial and this message.
  facade.sendNotification("TUTORIAL_ALLOW_ALL_ACTIONS");
  EXPECT_TRUE(root->menuButton()->enabled());
  EXPECT_TRUE(root->accountButton()->enabled());
}

TEST_F(ScreenMediatorsTest, TheDrawerMenuOpensShowsFiguresAndClosesBeforeTheChosenScreen) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto& facade = TessilonFacade::instance();
  // The count is assigned directly, and the notification after it tells the view side. Both happen
  // while the drawer is closed, and the text must be right once it is open.
  user->numberOfUnreadMessages = 3;
  facade.sendNotification("MESSAGES_UNREAD_CHANGED");
  tap(centreOf(*root->menuButton(), 125, 98));
  animate(0.5);
  ASSERT_TRUE(root->drawer()->isLeftDrawerOpen());
  const auto& menu = *root->generalActionBarView();
  EXPECT_EQ(menu.messagesButton()->text(), "3 MESSAGE(S)");
  EXPECT_EQ(menu.worldRecordField()->text(), "0");
  // These two arrive with the drawer already open, so the power bar has to follow changes while it
  // is showing.
  facade.sendNotification("LEVEL_CHANGED", 7);
  facade.sendNotification("TESSILONS_CHANGED", 12345);
  EXPECT_EQ(menu.powerBar()->level(), 7);
  EXPECT_EQ(menu.powerBar()->points(), 12345);

  screenTrace->clear();
  tap(centreOf(*menu.highscoreButton(), 330, 100));
  // The whole list is compared, so the order counts: the menu is told to hide before the highscore
  // screen is requested.
  EXPECT_EQ(screenTrace->names(), (std::vector<std::string>{"HIDE_MENU", "ACTION_DISPLAY_HIGHSCORE"}));
  EXPECT_FALSE(root->drawer()->isLeftDrawerOpen());
}

TEST_F(ScreenMediatorsTest, ThePlayZephrandEntryIsOfferedOnlyWithAStoreLinkToOpen) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  tap(centreOf(*root->menuButton(), 125, 98));
  animate(0.5);
  const auto& menu = *root->generalActionBarView();
  ASSERT_TRUE(menu.siblingGameButton());
  EXPECT_FALSE(menu.siblingGameButton()->visible()) << "no link configured: no entry that does nothing";
  const double without = menu.scroller()->viewPort()->height();

  // a configured link brings the entry back at the end of the column
  auto& facade = TessilonFacade::instance();
  Constants::system().zephrandDownloadLink = "https://store.example.test/zephrand";
  // Removing the mediator and registering it again makes it set up its view anew with the link now
  // configured. The view objects stay the same, so the menu reference taken earlier remains
  // usable.
  facade.registerMediator(facade.removeMediator(GeneralActionBarMediator::NAME));
  animate(0.1);
  EXPECT_TRUE(menu.siblingGameButton()->visible());
  EXPECT_GT(menu.siblingGameButton()->y(), menu.infoButton()->y());
  EXPECT_GT(menu.scroller()->viewPort()->height(), without) << "the column made room for it";
  // The system constants are reached without the fixture, so a link left here could show up in
  // other tests of the same process.
  Constants::system().zephrandDownloadLink.reset();
  facade.registerMediator(facade.removeMediator(GeneralActionBarMediator::NAME));
  animate(0.1);
  EXPECT_FALSE(menu.siblingGameButton()->visible());
  EXPECT_DOUBLE_EQ(menu.scroller()->viewPort()->height(), without) << "and closes up again without it";
}

TEST_F(ScreenMediatorsTest, UndoIsOfferedForCurrencyOnlyWhenTheBalanceCoversIt) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto& bar = *root->gameActionBarView();
  const auto cost = RewardsUtil::undoReward()->costs;
  // Emptying the balance first makes the next amount exact, whatever the user owned before.
  user->removeTessilons(user->tessilons());
  user->addTessilons(cost - 1);
  players->setIsAllowedToUndo(true);
  players->setIsAllowedToUndo(false);
  EXPECT_FALSE(bar.undoEnabled()) << "nothing to take back";
  // with a move on the stack: one short disables, enough shows the star
  struct Case {
    double balance;
    bool enabled;
  };
  // The two balances sit on either side of the limit: one below the cost is refused, and a balance
  // equal to the cost is enough. The star goes with the enabled state.
  for (const Case& c : {Case{cost - 1.0, false}, Case{double(cost), true}}) {
    user->removeTessilons(user->tessilons());
    user->addTessilons(c.balance);
    game->addLastMove(Factory::getMoveVO());
    TessilonFacade::instance().sendNotification("LAST_MOVES_AVAILABLE_CHANGED");
    EXPECT_EQ(bar.undoEnabled(), c.enabled);
    EXPECT_EQ(bar.undoButton()->starOverlayVisible(), c.enabled);
  }
}

}  // namespace
}  // namespace tessilon::test
