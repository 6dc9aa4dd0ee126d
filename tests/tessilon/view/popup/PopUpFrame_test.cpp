/*
 * Tests the pop-up frame itself: its fade, the swap of contents, the busy overlay, the close
 * button and the pausing of the match behind it. Some tests open a screen by notification, which
 * brings in PopUpMediator and a content mediator; others hand a CountingContent directly to the
 * root view to watch only the frame. Mediators and the pause state change at once, whereas alpha
 * and visibility follow the fade, so the place of each animate call decides what can be observed.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

class PopUpFrameTest : public PopUpFixture {};

/// A content that counts its calls from the root view.
class CountingContent : public PopUpContent {
 public:
  CountingContent() : PopUpContent("CountingContent") {}
  [[nodiscard]] std::string title() const override { return "COUNTING"; }
  // Calls the base first, so the counter adds to the normal preparation and does not replace it;
  // cleanUpOnClose works the same way.
  void prepareBeforeShow() override {
    PopUpContent::prepareBeforeShow();
    ++prepared;
  }
  void cleanUpOnClose() override {
    PopUpContent::cleanUpOnClose();
    ++cleaned;
  }
  int prepared = 0;
  int cleaned = 0;
};

TEST_F(PopUpFrameTest, GameEndRequestFadesTheFrameInPausesAndRegistersItsMediator) {
  create(GameType::AI_EASY, 0);
  send("DISPLAY_GAME_END_DIALOG", endBody(100, 0, 1, 16, 16));

  ASSERT_TRUE(root->isPopUpVisible());
  EXPECT_EQ(frame->content(), frame->gameEndContent());
  EXPECT_EQ(frame->titleField()->text(), "GAME OVER");
  EXPECT_TRUE(registered("GameEndMediator"));
  EXPECT_EQ(popUpMediator->activeMediator()->getMediatorName(), "GameEndMediator");
  EXPECT_TRUE(game->isPaused());
  // Read before any animation step, the only moment at which the starting value can be seen.
  EXPECT_DOUBLE_EQ(root->popUpLayer()->alpha(), 0.0) << "the layer starts transparent";
  animate(0.6);
  EXPECT_DOUBLE_EQ(root->popUpLayer()->alpha(), 1.0);
  EXPECT_EQ(frame->content()->displayObject()->parent(), frame.get());
  const auto area = frame->contentBounds();
  EXPECT_DOUBLE_EQ(frame->content()->x(), area.x);
  EXPECT_DOUBLE_EQ(frame->content()->y(), area.y);

  // the same request again changes nothing
  send("DISPLAY_GAME_END_DIALOG", endBody(100, 0, 1, 16, 16));
  // Both bodies carry a reward of 16, so a second effect would show that the repeated request had
  // been processed.
  EXPECT_EQ(popUpTrace->count("GAIN_REWARD_EFFECT"), 1) << "the second body is dropped";

  send("ACTION_HIDE_POPUP");
  // The mediator is gone and the match runs again before the fade-out ends; only the layer's
  // visibility has to wait for the animation.
  EXPECT_FALSE(registered("GameEndMediator"));
  EXPECT_FALSE(popUpMediator->activeMediator());
  EXPECT_FALSE(game->isPaused());
  animate(0.6);
  EXPECT_FALSE(root->isPopUpVisible());
  EXPECT_EQ(frame->content(), frame->gameEndContent()) << "the frame keeps its last content";
}

TEST_F(PopUpFrameTest, AnotherContentReplacesTheShownOneAtOnce) {
  auto first = std::make_shared<CountingContent>();
  auto second = std::make_shared<CountingContent>();
  root->showPopUp(first);
  animate(0.6);
  // Shown just before the swap, so the checks below can tell that the overlay goes with the old
  // content, without a fade.
  frame->showBusyMessage("Working...");
  root->showPopUp(second);

  EXPECT_EQ(first->cleaned, 1);
  EXPECT_EQ(second->prepared, 1);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(second->parent(), frame.get());
  EXPECT_FALSE(frame->busyShown()) << "a new content drops the busy message at once";
  EXPECT_EQ(frame->busyOverlay()->parent(), nullptr);
  EXPECT_DOUBLE_EQ(root->popUpLayer()->alpha(), 1.0) << "no fade between two contents";
}

TEST_F(PopUpFrameTest, BusyMessageCoversTheContentButNotTheCloseButton) {
  auto content = std::make_shared<CountingContent>();
  root->showPopUp(content);
  animate(0.6);

  frame->hideBusyMessage();
  EXPECT_FALSE(frame->busyShown()) << "hiding nothing does nothing";

  frame->showBusyMessage("Saving...");
  EXPECT_TRUE(frame->busyShown());
  EXPECT_DOUBLE_EQ(frame->busyGroup()->y(), 640) << "the group comes from below";
  animate(0.5);
  EXPECT_DOUBLE_EQ(frame->busyOverlay()->alpha(), 1.0);
  const auto area = frame->contentBounds();
  // The group comes to rest centred in the content area. With an area at y 100 of height 400 and a
  // group height of 200 that is 100 + (400 - 200) / 2 = 200.
  EXPECT_DOUBLE_EQ(frame->busyGroup()->y(), area.y + (area.height - PopUp::BUSY_HEIGHT) / 2);

  // A second message while one is showing replaces the text.
  frame->showBusyMessage("Still saving...");
  EXPECT_EQ(frame->busyText()->text(), "Still saving...");

  // a touch in the middle of the content lands on the overlay; the close button stays reachable
  const auto middle = frame->localToGlobal({area.x + area.width / 2, area.y + area.height / 2});
  EXPECT_EQ(stage->hitTest(middle, true), frame->busyOverlay().get());

  // With true, busyShown turns false immediately while the overlay stays attached until its fade
  // ends. Code that needs the overlay gone has to check its parent, not the flag.
  frame->hideBusyMessage(true);
  EXPECT_FALSE(frame->busyShown());
  EXPECT_EQ(frame->busyOverlay()->parent(), frame.get()) << "animated: still fading";
  animate(0.5);
  EXPECT_EQ(frame->busyOverlay()->parent(), nullptr);
  EXPECT_EQ(frame->busyGroup()->parent(), nullptr);

  frame->showBusyMessage("Again...");
  bool closed = false;
  frame->addEventListener("popupClose", [&](auto&) { closed = true; });
  tapOn(*frame->closeButton());
  EXPECT_TRUE(closed) << "the close button lies outside the overlay";
  EXPECT_FALSE(frame->busyShown()) << "hiding the frame drops the busy message";
}

TEST_F(PopUpFrameTest, TutorialLocksTheCloseButton) {
  create(GameType::AI_EASY, 0);
  send("DISPLAY_GAME_END_DIALOG", endBody(0, 0, 1, 0, 16));
  send("TUTORIAL_FORBID_ALL_ACTIONS");
  EXPECT_FALSE(frame->closeButton()->enabled());
  // Lifts the screen's own guard against closing unsaved, so that the tutorial lock alone can be
  // what keeps it open.
  gameEnd()->setClosable(true);
  tapOn(*frame->closeButton());
  EXPECT_TRUE(root->isPopUpVisible() && popUpMediator->activeMediator())
      << "a locked close button does nothing";
  send("TUTORIAL_ALLOW_ALL_ACTIONS");
  EXPECT_TRUE(frame->closeButton()->enabled());
}

TEST_F(PopUpFrameTest, UnsavedGameEndScreenClosesOnTheSecondPress) {
  create(GameType::AI_EASY, 0);
  send("DISPLAY_GAME_END_DIALOG", endBody(0, 0, 1, 0, 16));
  animate(0.6);

  // The first press only shows a message and leaves the match paused. The second one closes the
  // screen, resumes the match and clears any busy message.
  tapOn(*frame->closeButton());
  EXPECT_TRUE(registered("GameEndMediator")) << "the first press keeps the screen";
  ASSERT_EQ(popUpTrace->count("SHOW_ERROR_MESSAGE_EFFECT"), 1);
  EXPECT_TRUE(game->isPaused());

  tapOn(*frame->closeButton());
  EXPECT_FALSE(registered("GameEndMediator"));
  EXPECT_EQ(popUpTrace->count("HIDE_BUSY_MESSAGE_EFFECT"), 1);
  EXPECT_FALSE(game->isPaused());
}

TEST_F(PopUpFrameTest, HideWithoutAFrameShownStillResumesTheMatch) {
  create(GameType::AI_EASY, 0);
  // Paused directly, with no pop-up opened, so the hide request has to resume the match even
  // though there is no frame to close.
  game->pause();
  send("ACTION_HIDE_POPUP");
  EXPECT_FALSE(game->isPaused());
}

// A time attack started behind an open pop-up (the missions screen's prompt starts one)
// waits behind it: its clock does not run until the frame closes.
TEST_F(PopUpFrameTest, AMatchStartedBehindAPopUpWaitsForItToClose) {
  create(GameType::TIME_ATTACK, 0);
  send("ACTION_DISPLAY_ABOUT");
  animate(0.5);
  ASSERT_TRUE(frame->stage());
  // This second match is the one under test: it is created while the frame is on the stage and
  // must start out paused.
  create(GameType::TIME_ATTACK, 0);
  const double start = game->remainingTime();
  EXPECT_TRUE(game->isPaused());
  advance(5000);
  EXPECT_DOUBLE_EQ(game->remainingTime(), start) << "no second ran behind the frame";
  // A direct resume has no effect while the frame is up, so other callers cannot start the clock
  // early.
  game->resume();  // whoever resumes it meanwhile
  EXPECT_TRUE(game->isPaused());

  send("ACTION_HIDE_POPUP");
  EXPECT_TRUE(game->isRunning());
  advance(2000);
  // Only the 2000 after closing count; the 5000 spent behind the frame are not made up for.
  EXPECT_DOUBLE_EQ(game->remainingTime(), start - 2000);
  // The fixture's TearDown does not list this mediator, so the test removes it here if closing has
  // left it registered.
  if (registered("AboutMediator")) TessilonFacade::instance().removeMediator("AboutMediator");
}

}  // namespace
}  // namespace tessilon::test
