/*
 * Lays out the game screen, nine pop-ups and the login form in an offscreen window and asks of
 * each whether its shown texts are drawn whole. The suite runs once per window size, and the
 * window has to be open and the stage sized before the base fixture builds the screens. Teardown
 * goes the other way, closing the window last.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

// The game screen and every pop-up a new player meets, at the smallest window and at a
// full-HD one: each shown text fits its box (no picture: the check reads the layout).
namespace tessilon::test {
namespace {

struct WindowSize {
  int width, height;
};

class TextsFitTest : public PopUpFixture,
                     protected OffscreenWindow,
                     public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    // openWindow reports an error as text, and an empty one means success. The assertion ends
    // SetUp here, before anything is built on a window that did not open.
    ASSERT_EQ(openWindow(GetParam().width, GetParam().height), "");
    textures = factory.get();
    // Set before the base SetUp, so that the screens are laid out for this size from the start.
    stage->setStageSize(GetParam().width, GetParam().height);
    PopUpFixture::SetUp();
  }
  void TearDown() override {
    auto& facade = TessilonFacade::instance();
    // The facade is one instance for the whole test program, so a mediator left registered would
    // still be there for the next test.
    for (const char* name : {"AboutMediator", "UpdatesMediator", "AchievementsMediator"}) {
      if (facade.hasMediator(name)) facade.removeMediator(name);
    }
    PopUpFixture::TearDown();
    // The stage and the bitmaps are let go while the window is still open, since they depend on
    // the textures it provides.
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
  void expectTextsFit(const std::string& screen) {
    SCOPED_TRACE(screen);
    EXPECT_TRUE(everyShownTextDraws(*stage));
  }
};

TEST_P(TextsFitTest, TheGameScreenAndThePopUpsShowTheirTextsWhole) {
  create(GameType::SINGLE_PLAYER, 0);
  animate(1);
  expectTextsFit("game screen");
  const std::pair<const char*, platform::mvc::Body> popUps[] = {
      {ActionNotifications::DISPLAY_ABOUT, {}},
      {Notifications::DISPLAY_UPDATE_DIALOG, {}},
      {ActionNotifications::DISPLAY_NEW_GAME_DIALOG, {}},
      {ActionNotifications::DISPLAY_HIGHSCORE, {}},
      {ActionNotifications::DISPLAY_ACHIEVEMENTS, {}},
      {ActionNotifications::DISPLAY_POWER_UPS, {}},
      {ActionNotifications::DISPLAY_MESSAGES, {}},
      {Notifications::DISPLAY_LOGIN_DIALOG, {}},
      {Notifications::DISPLAY_GAME_END_DIALOG, endBody(1234, 0, 1, 197, 16)},
  };
  // The addresses serve only to tell the contents apart. A request that had no effect would leave
  // the previous content in place, and the set would end with 8 entries instead of 9.
  std::set<const void*> shown;
  for (const auto& popUp : popUps) {
    send(popUp.first, popUp.second);
    // Lets the change of screens and the entrance animations settle, so the texts are measured at
    // their final places.
    animate(2);
    ASSERT_TRUE(frame->content()) << popUp.first;
    shown.insert(frame->content().get());
    expectTextsFit(popUp.first);
  }
  EXPECT_EQ(shown.size(), std::size(popUps)) << "each request showed its own screen";
  // the e-mail form behind the account choice
  send(Notifications::DISPLAY_LOGIN_DIALOG);
  animate(1);
  auto login = std::dynamic_pointer_cast<LoginPopUpContent>(frame->content());
  ASSERT_TRUE(login);
  // Turns the same login content from the account choice to its input fields, a second layout that
  // the loop above did not reach.
  login->showInput();
  animate(1);
  expectTextsFit("login form");
}

INSTANTIATE_TEST_SUITE_P(Windows, TextsFitTest,
                         ::testing::Values(WindowSize{960, 640}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in such
                           // names, hence the plain "960x640".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tessilon::test
