#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/assets/NullTextureFactory.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/ui/FocusManager.h"
#include "tessilon/TessilonStage.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/support/DesktopInput.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/support/StandInServer.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/facebook/DebugFacebook.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/components/popup/PopUp.h"
#include "tessilon/view/components/popup/PromptDialog.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/views/EffectLayer.h"
#include "tessilon/view/views/GeneralActionBar.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

// A new player's account, with the running game (start-up, stage, frame loop) on a
// stepped clock, the mouse and keyboard as SDL reports them and the web-service stand-in
// on 127.0.0.1: the first start leaves the tutorial by its account button, the next start
// offers the login screen, an e-mail account is made there with the keyboard (Tab,
// Enter) and shows in the account button, its unread messages show as the badge on the return to the
// foreground, and the player logs out, finds the form empty and fails a login with a wrong password.
namespace tessilon::test {
namespace {

using Button = LoginPopUpContent::Button;

class AccountFlowTest : public FlowFixture {
 protected:
  static constexpr long WAIT_MS = 15000;

  void SetUp() override {
    useBuildApplicationFolder();
    FlowFixture::SetUp();
    if (HasFatalFailure()) return;
    Constants::system().version = "1.6.0";
    Constants::system().facebook = std::make_shared<DebugFacebook>(&loop);
    // a fresh profile: nothing stored
    (void)userStore->remove(Constants::STATISTICS_SO_NAME);
    user->load();
    ASSERT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED);

    standIn.emplace(TEST_KEY, 1798027200000);
    ASSERT_TRUE(standIn->start());
    platform::ui::FocusManager::shared().setHost(&textHost);
    mouse = std::make_unique<platform::display::TouchProcessor>(*stage);
    input = std::make_unique<DesktopInput>(*stage, *mouse);
  }
  void TearDown() override {
    stopGame();
    input.reset();
    mouse.reset();
    platform::ui::FocusManager::shared().clearFocus();
    platform::ui::FocusManager::shared().setHost(nullptr);
    standIn.reset();
    Constants::system().facebook = nullptr;
    Constants::system().version.clear();
    FlowFixture::TearDown();
  }

  // the program's run
  void startGame() {
    ResourceManager::getInstance().clear();
    ScreenJuggler::reset();
    TessilonFacade::gameProxy()->setEventLoop(&loop);
    game =
        std::make_unique<TessilonStage>(TessilonStage::Environment{&loop, &factory, {}, ""}, stage, nullptr);
    game->start();
    for (int i = 0; i < 3000 && !game->started(); ++i) step();
    ASSERT_TRUE(game->started());
    step(400);
  }
  void stopGame() {
    if (!game) return;
    game->close();
    game.reset();
    stage->removeChildren();
    TessilonFacade::gameProxy()->setEventLoop(nullptr);
    TessilonSprite::bitmapProvider.reset();
    ScreenJuggler::reset();
    Assets::resetForTests();
  }
  /// Quits and starts again on the same stored profile, as the next start does.
  void restartGame() {
    stopGame();
    // a new process: in the foreground again
    loop.setActive(true);
    TessilonFacade::resetForTests();
    user = TessilonFacade::userProxy();
    TessilonFacade::tessilonProxy()->setStage(stage);
    startGame();
  }
  void step(int times = 1) {
    for (int i = 0; i < times; ++i) {
      clock.advance(5);
      loop.step();
      standIn->client().poll();
    }
  }
  /// Lets the frame loop and the HTTP client run until `done` or WAIT_MS.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step(4);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void settle(double seconds) { step(static_cast<int>(seconds * 200)); }

  /// Clicks into the input, empties it with the keyboard and types the text.
  void typeInto(const platform::ui::TextInput& field, const char* text) {
    input->clickOn(field);
    ASSERT_TRUE(field.hasFocus());
    input->pressKey(SDLK_END);
    for (std::size_t i = field.length(); i > 0; --i) input->pressKey(SDLK_BACKSPACE);
    input->typeText(text);
  }

  // what the player sees
  [[nodiscard]] std::shared_ptr<PopUp> frame() const {
    return std::dynamic_pointer_cast<PopUp>(game->root()->popUp());
  }
  [[nodiscard]] bool showing(const std::shared_ptr<IPopUpContent>& content) const {
    return game->root()->isPopUpVisible() && frame()->content() == content;
  }
  [[nodiscard]] std::string accountLabel() const {
    return game->root()->accountButton()->textField()->text();
  }
  [[nodiscard]] std::shared_ptr<EffectLayer> effects() const {
    return std::dynamic_pointer_cast<EffectLayer>(game->root()->effectLayer());
  }
  [[nodiscard]] std::string banner() const {
    const auto& message = effects()->messageEffect();
    return message && message->parent() ? message->message() : "";
  }
  [[nodiscard]] std::shared_ptr<PromptDialog> prompt() const {
    auto view = std::dynamic_pointer_cast<PromptDialog>(effects()->promptDialog());
    return view && view->parent() ? view : nullptr;
  }

  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  platform::assets::NullTextureFactory factory;
  std::unique_ptr<TessilonStage> game;
  std::unique_ptr<platform::display::TouchProcessor> mouse;
  std::unique_ptr<DesktopInput> input;  ///< SDL's events as the window would deliver them
  NoWindowHost textHost;
  std::optional<StandInServer> standIn;  ///< from SetUp to TearDown
};

TEST_F(AccountFlowTest, ANewPlayerLogsInFromTheStartUpPromptSeesTheBadgeAndLogsOut) {
  // 1. the first start: the tutorial, left by its account button for the new game screen
  startGame();
  ASSERT_TRUE(game->root()->tutorialLayerView());
  const auto tutorialButton = game->root()->tutorialLayerView()->loginButtonView();
  ASSERT_TRUE(tutorialButton && tutorialButton->stage());
  input->clickOn(*tutorialButton);
  settle(1);
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::ALL_FINISHED);
  EXPECT_TRUE(showing(frame()->createNewGameContent()));
  EXPECT_EQ(accountLabel(), "Login");

  // 2. the next start offers the login screen, at the account choice
  restartGame();
  auto login = frame()->loginContent();
  ASSERT_TRUE(showing(login)) << "the start-up prompt";
  settle(2);
  EXPECT_EQ(login->bubbleText()->text(),
            "Log in to keep your progress safe and to play on all your devices!");
  EXPECT_FALSE(login->accountButton(Button::GameCenter)->enabled()) << "no game centre here";

  // the social network is not supported here: the button explains, nothing is sent
  input->clickOn(*login->accountButton(Button::Facebook));
  settle(0.5);
  ASSERT_TRUE(prompt());
  EXPECT_EQ(prompt()->message()->text(), "Sorry, Facebook is currently not supported. We are working on it!");
  input->clickOn(*prompt()->acceptButton());
  settle(1);
  EXPECT_FALSE(prompt());
  EXPECT_TRUE(user->account()->isInitial());

  // 3. the e-mail form: a new address makes a new account
  input->clickOn(*login->accountButton(Button::User));
  settle(1);
  ASSERT_TRUE(login->emailInput()->stage());
  // as on a desktop: the address, Tab to the password, Enter to log in
  typeInto(*login->emailInput(), "Kim.Lee@Example.com");
  input->pressKey(SDLK_TAB);
  ASSERT_TRUE(login->passwordInput()->hasFocus()) << "Tab goes on to the password";
  EXPECT_TRUE(textHost.on) << "typing still reaches the window's text input";
  input->typeText("hunter2");
  EXPECT_EQ(login->email(), "Kim.Lee@Example.com");
  EXPECT_EQ(login->password(), "hunter2") << "what was typed after Tab is kept";
  EXPECT_EQ(login->passwordInput()->textField()->text().find("hunter2"), std::string::npos) << "masked";
  input->pressKey(SDLK_RETURN);
  EXPECT_TRUE(frame()->busyShown()) << "Enter logs in";
  ASSERT_TRUE(runUntil([&] { return user->account()->isLoggedIn(); }));
  settle(1);
  EXPECT_EQ(user->account()->email, "kim.lee@example.com");
  EXPECT_EQ(user->account()->name, "kim.lee");
  EXPECT_EQ(banner(), "Welcome, kim.lee!");
  EXPECT_FALSE(game->root()->isPopUpVisible()) << "the screen closed";
  EXPECT_EQ(accountLabel(), "Logout") << "the account button shows the account";

  // 4. messages wait on the server; coming back to the foreground fetches them
  const std::string account = user->account()->accountID;
  for (const char* text : {"Welcome to Tessilon!", "Your first week is on us."}) {
    standIn->store().insertMessage(
        {"TESSILONY", "", "Tessilon", account, 21, text, std::nullopt, 1798027200000, false});
  }
  const auto retrievals = NotificationTrace::listen({"USER_THREADS_UPDATED"});
  // twice in a row: the second return finds the first retrieval still out and is dropped
  for (int i = 0; i < 2; ++i) {
    game->setActive(false);
    game->setActive(true);
  }
  ASSERT_TRUE(runUntil([&] { return user->numberOfUnreadMessages == 2; }));
  settle(1);
  EXPECT_EQ(retrievals->count("USER_THREADS_UPDATED"), 1);
  const auto& badge = game->root()->messagesIcon();
  ASSERT_TRUE(badge && badge->stage()) << "the badge shows";
  EXPECT_EQ(badge->numberOfMessages(), 2);
  ASSERT_EQ(user->threads.size(), 1u);
  EXPECT_EQ(user->threads[0]->numUnread, 2);

  // 5. logging out asks first, then syncs and clears
  input->clickOn(*game->root()->accountButton());
  settle(0.5);
  ASSERT_TRUE(prompt());
  input->clickOn(*prompt()->acceptButton());
  ASSERT_TRUE(runUntil([&] { return !user->account()->isLoggedIn(); }));
  settle(1);
  EXPECT_TRUE(user->account()->isInitial());
  EXPECT_EQ(accountLabel(), "Login");

  // 6. logged out, the account button opens the login screen; a wrong password is refused
  input->clickOn(*game->root()->accountButton());
  settle(2);
  ASSERT_TRUE(showing(login));
  input->clickOn(*login->accountButton(Button::User));
  settle(1);
  EXPECT_EQ(login->email(), "") << "after the logout the form is empty";
  EXPECT_EQ(login->password(), "");
  input->clickOn(*login->emailInput());
  input->typeText("kim.lee@example.com");
  EXPECT_EQ(login->email(), "kim.lee@example.com") << "nothing left over to type onto";
  typeInto(*login->passwordInput(), "wrong");
  input->clickOn(*login->loginButton());
  ASSERT_TRUE(runUntil([&] { return banner() == "The password is not correct."; }));
  settle(1);
  EXPECT_FALSE(user->account()->isLoggedIn());
  EXPECT_TRUE(showing(login)) << "the form stays for another try";
  EXPECT_TRUE(login->passwordInput()->stage()) << "the inputs are back";
  EXPECT_FALSE(frame()->busyShown());
  EXPECT_EQ(accountLabel(), "Login");
}

}  // namespace
}  // namespace tessilon::test
