#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/assets/NullTextureFactory.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/TessilonStage.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/model/vo/missions/IMission.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/support/StandInServer.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

// A new player plays as a guest first: a mission started then is still active after the
// first login (whose sync merges the guest's progress into the new account) and after the
// next start of the program. The running game on a stepped clock, the web-service
// stand-in on 127.0.0.1.
namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

class FirstLoginProgressTest : public FlowFixture {
 protected:
  static constexpr long WAIT_MS = 15000;

  void SetUp() override {
    useBuildApplicationFolder();
    FlowFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked about
    // here before its objects are used.
    if (HasFatalFailure()) return;
    Constants::system().version = "1.6.0";
    (void)userStore->remove(Constants::STATISTICS_SO_NAME);  // a fresh profile
    user->load();
    standIn.emplace(TEST_KEY, 1798027200000);
    ASSERT_TRUE(standIn->start());
  }
  void TearDown() override {
    stopGame();
    standIn.reset();
    Constants::system().version.clear();
    FlowFixture::TearDown();
  }

  void startGame() {
    ResourceManager::getInstance().clear();
    ScreenJuggler::reset();
    // The proxy gets the address of the fixture's loop, which stopGame() takes back; after a
    // restart it has to be handed over again.
    TessilonFacade::gameProxy()->setEventLoop(&loop);
    game =
        std::make_unique<TessilonStage>(TessilonStage::Environment{&loop, &factory, {}, ""}, stage, nullptr);
    game->start();
    // At most 3000 steps of 5 ms, so a start-up that hangs fails after 15 s of game time instead
    // of looping on.
    for (int i = 0; i < 3000 && !game->started(); ++i) step();
    ASSERT_TRUE(game->started());
    step(400);
  }
  void stopGame() {
    if (!game) return;
    game->close();
    game.reset();
    // The stage belongs to the fixture and outlives the game, so views left on it would still be
    // there at the next start.
    stage->removeChildren();
    TessilonFacade::gameProxy()->setEventLoop(nullptr);
    TessilonSprite::bitmapProvider.reset();
    ScreenJuggler::reset();
    Assets::resetForTests();
  }
  /// Quits and starts again on the same stored profile.
  void restartGame() {
    stopGame();
    loop.setActive(true);
    TessilonFacade::resetForTests();
    // Without this the checks would go on reading the proxy from before the restart and prove
    // nothing about the stored profile.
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
  bool runUntil(const std::function<bool()>& done) {
    // Measured on the real clock because the HTTP exchange takes real time; the manual clock
    // advances 20 ms per pass however long the server needs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step(4);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static void send(const std::string& name, Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  /// The first mission that can be played and is not yet.
  [[nodiscard]] MissionPtr anInactiveMission() const {
    for (const auto& mission : user->missions()) {
      if (mission->canBePaused() && !mission->active() && !mission->isCompleted()) return mission;
    }
    return nullptr;
  }
  [[nodiscard]] std::vector<std::int32_t> activeIds() const {
    // Ids keep the order of the mission list, so comparing two results with == checks the order as
    // well.
    std::vector<std::int32_t> ids;
    for (const auto& mission : user->missions())
      if (mission->canBePaused() && mission->active()) ids.push_back(mission->id());
    return ids;
  }

  // Declared before the loop that refers to it, and both before the game, because members are
  // destroyed in reverse order.
  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  platform::assets::NullTextureFactory factory;
  std::unique_ptr<TessilonStage> game;
  std::optional<StandInServer> standIn;
};

TEST_F(FirstLoginProgressTest, AMissionStartedAsAGuestIsStillActiveAfterTheFirstLoginAndARestart) {
  // the first start: the tutorial, left by its account button
  startGame();
  ASSERT_TRUE(game->root()->tutorialLayerView());
  const auto tutorialButton = game->root()->tutorialLayerView()->loginButtonView();
  ASSERT_TRUE(tutorialButton && tutorialButton->stage());
  tutorialButton->dispatchEventWith(platform::display::Event::TRIGGERED);
  step(200);
  ASSERT_EQ(user->tutorialStatus(), TutorialStatus::ALL_FINISHED);
  send("ACTION_HIDE_POPUP");
  step(100);
  ASSERT_EQ(user->numActiveMissions(), 0);
  const auto mission = anInactiveMission();
  ASSERT_TRUE(mission);
  send("ACTION_TOGGLE_MISSION", Body(mission));
  step(100);
  ASSERT_EQ(user->numActiveMissions(), 1) << "1 of " << user->missionSlots() << " active";
  const auto started = activeIds();
  // the guest plays the mission's first level to its end
  const std::string watched = mission->affectedProperty();
  ASSERT_TRUE(user->addPropertyValue(watched, static_cast<std::int32_t>(mission->requiredValue())));
  step(200);
  const std::int32_t level = mission->level();
  ASSERT_GE(level, 2) << "the first level was completed";
  // Taken after the steps that follow the completed level, so what that level changed is already
  // part of the figures the later starts must match.
  const double total = user->propertyValue(watched);
  const double balance = user->tessilons();

  // the next start offers the login; the first login makes the account, its sync follows
  restartGame();
  ASSERT_EQ(activeIds(), started) << "a guest's restart";
  send("ACTION_LOGIN",
       Body(BodyMap{
           {"type", AccountVO::TYPE_USER}, {"email", "kim.lee@example.com"}, {"password", "hunter2"}}));
  ASSERT_TRUE(runUntil([&] { return user->account()->isLoggedIn(); }));
  ASSERT_TRUE(runUntil([&] { return !user->syncInProgress; }));
  step(100);
  EXPECT_EQ(activeIds(), started) << "right after the first sync";
  EXPECT_DOUBLE_EQ(user->tessilons(), balance);
  EXPECT_DOUBLE_EQ(user->propertyValue(watched), total);

  // Up to here the merged progress could exist in memory alone; this start has to find it in the
  // stored profile.
  restartGame();
  ASSERT_TRUE(runUntil([&] { return !user->syncInProgress; }));  // the start-up's sync
  step(100);
  EXPECT_TRUE(user->account()->isLoggedIn());
  EXPECT_EQ(user->numActiveMissions(), 1) << "1 of " << user->missionSlots() << " active";
  EXPECT_EQ(activeIds(), started);
  EXPECT_DOUBLE_EQ(user->tessilons(), balance);
  EXPECT_DOUBLE_EQ(user->propertyValue(watched), total);
  // `mission` is still the object from the first start, so only its id is used, to find the one
  // the present proxy holds.
  const auto again = user->getMission(mission->id());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->level(), level) << "the level the guest reached";
}

}  // namespace
}  // namespace tessilon::test
