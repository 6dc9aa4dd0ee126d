/*
 * Plays the tutorial by pressing and dragging at stage points, then checks what came of it in two
 * ways: notifications counted in `gates`, and the state held by the proxies, the hand, the board
 * and the tutorial layer. Counts in `gates` add up until clear() or a relaunch, so a check covers
 * the whole stretch since then, not just the last tap. Time moves on through wait(), which tests
 * use to land just before or just after a step's delay. relaunch() swaps the facade, proxies, view
 * tree and traces while the stored profile stays, so views fetched before it belong to the old
 * program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TouchProcessor.h"
#include "tessilon/app/StartupFixture.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/AboutPopUpContent.h"
#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"
#include "tessilon/view/components/popup/PopUp.h"
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/components/popup/UpdatesPopUpContent.h"
#include "tessilon/view/tutorial/TutorialLayer.h"
#include "tessilon/view/tutorial/TutorialMediatorActivateReward.h"
#include "tessilon/view/tutorial/TutorialMediatorDoublePoints.h"
#include "tessilon/view/tutorial/TutorialMediatorFinish.h"
#include "tessilon/view/tutorial/TutorialMediatorFirstNumber.h"
#include "tessilon/view/tutorial/TutorialMediatorIntroMastered.h"
#include "tessilon/view/tutorial/TutorialMediatorNeighbors.h"
#include "tessilon/view/tutorial/TutorialMediatorNoMoreMoves.h"
#include "tessilon/view/tutorial/TutorialMediatorPassedSuccessfully.h"
#include "tessilon/view/tutorial/TutorialMediatorSecondNumber.h"
#include "tessilon/view/tutorial/TutorialMediatorStartScreen.h"
#include "tessilon/view/tutorial/TutorialMediatorWelcome.h"
#include "tessilon/view/tutorial/TutorialUtil.h"
#include "tessilon/view/views/GeneralActionBar.h"

// A new player's first start, from an empty profile to the end of the tutorial, with the
// mouse on the real views and a stepped clock: every step's gate lets only its own move
// through and answers every other move with its hint.
namespace tessilon::test {
namespace {

using platform::display::Point;

// SetUp and relaunch() listen with this same list, so a count means the same before and after a
// restart. DISPLAY_LOGIN_DIALOG is not in it, which is why the update test opens a trace of its
// own.
const std::vector<std::string> GATE_NAMES = {
    "TUTORIAL_STEP_COMPLETED",
    "TUTORIAL_FORBID_ALL_ACTIONS",
    "TUTORIAL_ALLOW_ALL_ACTIONS",
    "TUTORIAL_ALLOW_PASS",
    "TUTORIAL_USER_DRAGS_INVALID_NUMBER",
    "TUTORIAL_NOT_DROP_ENABLED",
    "TUTORIAL_INVALID_DROP",
    "TUTORIAL_INCORRECT_DROP_TARGET",
    "TUTORIAL_GAME_ENDED",
    "TUTORIAL_HINT",
    "ACTION_ROUND_DISMISS",
    "ACTION_FOLD",
    "ACTION_REQUEST_HINT",
    "ACTION_CHANGE_COINS",
    "CREATE_NEW_GAME",
    "DISPLAY_NEW_GAME_DIALOG",
    "DISPLAY_REWARDS",
    "GAIN_REWARD_EFFECT",
    "GAME_TYPE_ACTIVATED_EFFECT",
    "HINT_EFFECT",
    "COIN_DRAG_START",
    "DISPLAY_GAME_END_DIALOG",
    "DISPLAY_ACHIEVEMENTS",
};

// Adds a touch processor, the `gates` trace and a restart to the startup fixture. Tests call
// startUp() themselves, after SetUp has emptied the profile, so the program reads a new player's
// state when it starts.
class TutorialFlowTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // an empty store: the profile a new player starts with
    (void)userStore->remove(Constants::STATISTICS_SO_NAME);
    // The load has to come after the removal: it makes the proxy take its state from the emptied
    // store, and the assertion below confirms that the tutorial counts as not started.
    user->load();
    ASSERT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED);
    gates = NotificationTrace::listen(GATE_NAMES);
    mouse = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    // The touch processor was built on the stage, so it goes before the base fixture takes its own
    // parts down.
    mouse.reset();
    StartupFixture::TearDown();
  }

  /// Quits and starts the program again on the same stored profile.
  void relaunch() {
    // Tears down from the outside in: pointer input first, then the view tree, then the shared
    // texture provider, the running animations and the facade. The stores are left alone, since
    // what they hold is what the restarted program should find.
    mouse.reset();
    root->removeFromParent();
    root.reset();
    TessilonSprite::bitmapProvider.reset();
    ScreenJuggler::reset();
    TessilonFacade::resetForTests();
    // The reset facade hands out new proxies, so the fixture's pointers are fetched again; the old
    // ones would still show the state from before the restart. The new game proxy also needs the
    // loop, the random source and the store given to it again.
    game = TessilonFacade::gameProxy();
    players = TessilonFacade::playerProxy();
    game->setEventLoop(&loop);
    game->setRandomSource(random.source());
    game->setLocalStore(store);
    user = TessilonFacade::userProxy();
    app = TessilonFacade::tessilonProxy();
    app->setStage(stage);
    auto bitmap = TessilonFacade::bitmapProxy();
    // A failed assertion here returns from relaunch() alone; the test that called it carries on
    // with a half-built program.
    ASSERT_FALSE(bitmap->initializeTextures(true));
    TessilonSprite::bitmapProvider = bitmap;
    Factory::initialize(bitmap->placeHolder());
    root = std::make_shared<Tessilon>();
    stage->addChild(root);
    root->initialize();
    // Both traces are new and start listening before startUp(), so what the start itself sends is
    // counted from zero. That is how a test can expect one CREATE_NEW_GAME right after relaunch()
    // without a clear().
    trace = NotificationTrace::listen(flowNames());
    gates = NotificationTrace::listen(GATE_NAMES);
    mouse = std::make_unique<platform::display::TouchProcessor>(*stage);
    startUp();
  }

  /// Moves the loop's clock and the screen's animations on together.
  void wait(double seconds) {
    // Goes in steps of 50 ms, loop clock first and animations second. The small tolerance keeps
    // rounding in the repeated sum from adding a step: wait(0.1) runs at t = 0 and t = 0.05 and
    // stops. A length that is no multiple of 0.05 is rounded up, so 0.12 would take three steps.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      advance(50);
      ScreenJuggler::get().advance(0.05);
    }
  }

  // No time passes between press and release, so whatever a check sees straight after a tap was
  // caused by the touch itself and not by a timer.
  void tap(Point p) {
    mouse->pointerDown(p);
    mouse->pointerUp(p);
  }
  // Presses the centre of the object's bounds, not the object: whatever the touch processor finds
  // at that point gets the touch. Step 1 relies on this when it taps the text to reach the bubble
  // beneath.
  void tapOn(const platform::display::DisplayObject& object) {
    const auto b = object.getBounds(nullptr);
    tap({b.x + b.width / 2, b.y + b.height / 2});
  }
  // The stop halfway gives the drag a move before it reaches the target, as a real pointer would.
  // As with tap(), the clock stands still from press to release.
  void drag(Point from, Point to) {
    mouse->pointerDown(from);
    mouse->pointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    mouse->pointerMove(to);
    mouse->pointerUp(to);
  }
  // Uses the same offset inside a tile as rackPoint(), so a tile is gripped and released at
  // matching spots.
  [[nodiscard]] Point fieldPoint(int row, int column) const {
    const auto& view = *root->boardView()->getCoinAt(row, column)->displayObject();
    return view.localToGlobal({45.5, 40});
  }
  // Takes the first rack tile with this number, so with two 6s in the hand the earlier one is
  // dragged. Tiles without data are skipped. If the number is missing, the failure is recorded but
  // the caller still gets a default point and goes on dragging from there.
  [[nodiscard]] Point rackPoint(std::int32_t number) const {
    for (const auto& tile : root->storeView()->currentCoins()) {
      if (tile->data() && tile->data()->number == number) return tile->localToGlobal({45.5, 40});
    }
    ADD_FAILURE() << "no rack tile " << number;
    return {};
  }
  void dragNumber(std::int32_t number, int row, int column) {
    drag(rackPoint(number), fieldPoint(row, column));
  }

  // The steps are looked up under one shared mediator name, so this gives whichever step is
  // registered now, or null once the tutorial is over.
  [[nodiscard]] std::shared_ptr<BaseTutorialMediator> step() const {
    return std::dynamic_pointer_cast<BaseTutorialMediator>(
        TessilonFacade::instance().retrieveMediator(BaseTutorialMediator::NAME));
  }
  // Checks the stored step number and the concrete mediator class separately, because the number
  // could move on without the matching mediator being registered. Both checks let the test go on.
  template <class M>
  void expectStep(int number) {
    EXPECT_EQ(user->tutorialStep(), number);
    EXPECT_TRUE(std::dynamic_pointer_cast<M>(step())) << "step " << number << " is not registered";
  }
  [[nodiscard]] std::shared_ptr<TutorialLayer> layer() const { return root->tutorialLayerView(); }
  // An absent layer reads as empty text, so a comparison after the tutorial has closed fails with
  // a message instead of a crash.
  [[nodiscard]] std::string bubbleText() const { return layer() ? layer()->text()->text() : ""; }
  // Keeps the order of the player's tiles. The starting hand is therefore compared in order, while
  // playGuidedDrop() sorts its copy first.
  [[nodiscard]] std::vector<std::int32_t> hand() const {
    std::vector<std::int32_t> numbers;
    for (const auto& c : players->currentPlayer()->coins) numbers.push_back(c->number);
    return numbers;
  }
  [[nodiscard]] std::int32_t numberAt(int row, int column) const {
    return game->board()->getCoinAt(row, column)->number;
  }
  [[nodiscard]] GameActionBar& bar() const { return *root->gameActionBarView(); }
  [[nodiscard]] const platform::display::DisplayObject& button(const std::shared_ptr<IButton>& b) const {
    return *b->displayObject();
  }

  /// A guided drop step: refused moves keep everything and show their hints; the
  /// allowed drop lands and, once the token is back, the step is done.
  void playGuidedDrop(const TutorialMediatorGuidedDrop::Script& script, std::int32_t wrongNumber,
                      const std::vector<std::int32_t>& handAfter) {
    // `wrongNumber` has to be in the hand and differ from the script's number, and `handAfter` has
    // to be in ascending order. The trace adds the script's number to failure messages, since
    // three steps share this code.
    SCOPED_TRACE(script.number);
    // Gives the step time to activate. For step 4 this adds to the 1.0 s the caller has already
    // waited, 2.5 s in all, which is past its 1.6 s delay.
    wait(1.5);
    EXPECT_FALSE(app->modalState());
    EXPECT_EQ(app->allowedTutorialNumber, script.number);
    ASSERT_TRUE(app->allowedTutorialDrop);
    EXPECT_EQ(app->allowedTutorialDrop, game->board()->getCoinAt(script.target.row, script.target.column));
    EXPECT_EQ(bubbleText(), getString(script.textKey));
    EXPECT_TRUE(layer()->shows(layer()->glow(0)));
    EXPECT_TRUE(layer()->shows(layer()->glow(1)));
    // The third border belongs to scripts that mark three fields; with another count it has to
    // stay hidden.
    EXPECT_EQ(layer()->shows(layer()->border(2)), script.numBordered == 3);
    const auto before = hand();

    gates->clear();
    dragNumber(wrongNumber, script.target.row, script.target.column);
    EXPECT_EQ(gates->count("TUTORIAL_USER_DRAGS_INVALID_NUMBER"), 1);
    EXPECT_EQ(gates->count("COIN_DRAG_START"), 0) << "no drag starts with another number";
    EXPECT_EQ(bubbleText(), getString("tutorial.message.wrongnumber", {platform::mvc::Body(script.number)}));

    // the top field is empty and lies beside no number: no equation there
    gates->clear();
    dragNumber(script.number, 0, 0);
    // Either refusal will do, but exactly one of them has to be sent, hence the sum.
    EXPECT_EQ(gates->count("TUTORIAL_INVALID_DROP") + gates->count("TUTORIAL_NOT_DROP_ENABLED"), 1);
    EXPECT_NE(bubbleText(), getString(script.textKey));

    // the pass button stays locked under the gate
    gates->clear();
    tapOn(button(bar().passButton()));
    EXPECT_EQ(gates->count("ACTION_ROUND_DISMISS"), 0);
    // Compared with the hand from before the first refused drag, so this one check covers the
    // wrong number, the wrong field and the locked pass button together.
    EXPECT_EQ(hand(), before);

    gates->clear();
    dragNumber(script.number, script.target.row, script.target.column);
    // There is no wait after the drag, so the tile has to land and the step has to complete within
    // the pointer events themselves.
    EXPECT_EQ(numberAt(script.target.row, script.target.column), script.number);
    auto left = hand();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, handAfter);
    EXPECT_EQ(gates->count("TUTORIAL_STEP_COMPLETED"), 1);
  }

  std::shared_ptr<NotificationTrace> gates;
  std::unique_ptr<platform::display::TouchProcessor> mouse;
};

TEST_F(TutorialFlowTest, AFirstStartWalksThroughEveryStepToTheNewGameScreen) {
  startUp();
  // ---- step 1: the start screen over the prepared match
  ASSERT_TRUE(layer());
  EXPECT_EQ(layer()->parent(), root.get());
  expectStep<TutorialMediatorStartScreen>(1);
  EXPECT_EQ(game->vo(), nullptr) << "the step makes the match when it activates";
  // A single 50 ms step is enough for the start screen to activate and deal its match. The hand
  // below is fixed, and the later steps depend on exactly these five tiles.
  wait(0.05);
  ASSERT_TRUE(game->vo());
  EXPECT_EQ(game->gameType(), GameType::SINGLE_PLAYER);
  EXPECT_EQ(hand(), (std::vector<std::int32_t>{6, 6, 7, 8, 14}));
  EXPECT_EQ(tracker->timed, (std::vector<std::string>{"start play_tutorial"}));
  EXPECT_TRUE(app->modalState());
  EXPECT_EQ(layer()->modalOverlay()->parent(), layer().get());
  EXPECT_TRUE(layer()->starfire());
  EXPECT_FALSE(bar().passEnabled());
  EXPECT_FALSE(root->menuButton()->enabled());
  wait(1.5);
  EXPECT_EQ(bubbleText(), getString("tutorial.step.00"));

  gates->clear();
  tap({40, 620});  // the white backing: nothing
  tapOn(*root->menuButton());
  EXPECT_EQ(gates->count("TUTORIAL_STEP_COMPLETED"), 0);
  EXPECT_EQ(user->tutorialStep(), 1);
  tapOn(*layer()->text());  // the text takes no touches: the bubble below it does
  EXPECT_EQ(gates->count("TUTORIAL_STEP_COMPLETED"), 1);

  // ---- step 2: welcome, any touch
  expectStep<TutorialMediatorWelcome>(2);
  wait(0.1);
  EXPECT_FALSE(layer()->starfire()) << "the shower belongs to the start screen";
  EXPECT_EQ(bubbleText(), getString("tutorial.step.01"));
  EXPECT_TRUE(app->modalState());
  tap({480, 320});

  // ---- steps 3 and 4: guided drops
  expectStep<TutorialMediatorFirstNumber>(3);
  // The 8 is the refused number and the 7 is the one that lands: 6 6 7 8 14 becomes 6 6 8 14. The
  // next guided step then places the 8 and leaves 6 6 14.
  playGuidedDrop(TutorialMediatorFirstNumber::SCRIPT, 8, {6, 6, 8, 14});
  wait(1.0);
  expectStep<TutorialMediatorSecondNumber>(4);
  EXPECT_NE(bubbleText(), getString("tutorial.step.03")) << "activated only after 1.6 s";
  playGuidedDrop(TutorialMediatorSecondNumber::SCRIPT, 14, {6, 6, 14});

  // ---- step 5: neighbours, any touch
  wait(2.0);
  expectStep<TutorialMediatorNeighbors>(5);
  EXPECT_TRUE(app->modalState());
  EXPECT_TRUE(layer()->shows(layer()->neighbors()));
  tap({480, 320});

  // ---- step 6: the double drop scores twice
  expectStep<TutorialMediatorDoublePoints>(6);
  // Read before the drop so that the gain can be measured. Placing a 6 that scores twice has to
  // bring at least 2 * 6 = 12 points.
  const double pointsBefore = players->currentPlayer()->points;
  playGuidedDrop(TutorialMediatorDoublePoints::SCRIPT, 14, {6, 14});
  EXPECT_GE(players->currentPlayer()->points - pointsBefore, 2 * 6);

  // ---- step 7: no more moves; the pass opens after 1.5 s
  expectStep<TutorialMediatorNoMoreMoves>(7);
  // Stops 0.2 s short of the delay, and the next 0.3 s bring the total to 3.7 s, just past it. The
  // two checks together pin the activation to that gap.
  wait(3.4);
  EXPECT_FALSE(layer()->shows(layer()->questionMark(0))) << "activated only after 3.6 s";
  wait(0.3);
  EXPECT_TRUE(layer()->shows(layer()->questionMark(0)));
  // Not cleared again until step 11, so later counts run from here. The early tap on the pass
  // button must add nothing, and the allowed one then makes the total exactly 1.
  gates->clear();
  tapOn(button(bar().passButton()));
  EXPECT_EQ(gates->count("ACTION_ROUND_DISMISS"), 0);
  wait(1.6);
  EXPECT_TRUE(layer()->shows(layer()->questionMark(1)));
  EXPECT_EQ(gates->count("TUTORIAL_ALLOW_PASS"), 1);
  EXPECT_TRUE(bar().passEnabled());
  EXPECT_FALSE(bar().hintEnabled());
  EXPECT_EQ(bubbleText(), getString("tutorial.step.06"));
  wait(1.2);
  tapOn(button(bar().passButton()));
  EXPECT_EQ(gates->count("ACTION_ROUND_DISMISS"), 1);
  // Two tiles were left after the double drop, so a full hand of five shows that the pass drew
  // three new ones.
  EXPECT_EQ(hand().size(), 5u);

  // ---- step 8: the new tiles glow
  expectStep<TutorialMediatorPassedSuccessfully>(8);
  wait(0.1);
  EXPECT_TRUE(layer()->shows(layer()->glow(0)));
  tap({480, 320});

  // ---- step 9: free play
  expectStep<TutorialMediatorIntroMastered>(9);
  wait(0.2);
  // -1 and a null target mean that no particular number or field is demanded any more, unlike in
  // the guided steps.
  EXPECT_EQ(app->allowedTutorialNumber, -1);
  EXPECT_EQ(app->allowedTutorialDrop, nullptr);
  EXPECT_TRUE(bar().hintEnabled());
  EXPECT_FALSE(bar().powerUpsEnabled()) << "still the tutorial";
  EXPECT_FALSE(root->menuButton()->enabled());
  auto free = std::dynamic_pointer_cast<TutorialMediatorIntroMastered>(step());
  ASSERT_TRUE(free);
  // waiting gives the hint tip, and the next wait a free hint
  wait(30.1);
  EXPECT_EQ(bubbleText(), getString("tutorial.step.hint"));
  tap({480, 600});  // closes as the touch begins
  EXPECT_FALSE(layer()->shows(layer()->monster()));
  // the player plays what the search finds until the hand has no move, then passes and folds
  for (int guard = 0; guard < 60 && !gates->count("TUTORIAL_GAME_ENDED"); ++guard) {
    wait(0.2);
    // Without the token the player cannot act, so the round is skipped and the wait at the top of
    // the loop moves the match on. Skipped rounds still use up `guard`.
    if (!players->hasToken()) continue;
    if (app->modalState()) {  // the multiplier tip locks the screen until a touch ends
      EXPECT_EQ(bubbleText(), getString("tutorial.step.multiplier"));
      tap({480, 600});
      continue;
    }
    auto moves = AIFactory::getAIController(4)->calculatePossibleMoves(
        *game->board(), players->currentPlayer()->coins, game->gameMode());
    // Drops are tried in the first six rounds at most; after that the player passes even if moves
    // remain, which brings the match to a fold and an end well within 60 rounds. The first hit of
    // the first move found is enough, as the test needs a legal drop and not a good one.
    if (!moves.empty() && guard < 6) {
      const auto& hit = moves.front().dropHits.front();
      drag(rackPoint(hit->sourceCoin->number), fieldPoint(hit->targetCoin->row, hit->targetCoin->column));
    } else if (players->isReadyToFold()) {
      wait(0.1);
      EXPECT_EQ(bubbleText(), getString("tutorial.step.fold"));
      tapOn(button(bar().foldButton()));
    } else {
      tapOn(button(bar().passButton()));
    }
  }
  // Also catches a loop that ran out of rounds without the match ending.
  ASSERT_EQ(gates->count("TUTORIAL_GAME_ENDED"), 1);
  EXPECT_EQ(gates->count("DISPLAY_GAME_END_DIALOG"), 0)
      << "the tutorial match ends without its result screen";
  // Taken before the wait because the 200 are paid while the final message of this step activates,
  // not at the moment the match ends.
  const double balance = user->tessilons();
  wait(0.1);
  EXPECT_DOUBLE_EQ(user->tessilons(), balance + 200);
  EXPECT_EQ(gates->count("GAIN_REWARD_EFFECT"), 1);
  EXPECT_EQ(bubbleText(), getString("tutorial.step.08"));
  EXPECT_TRUE(layer()->shows(layer()->powerBarView()));
  tap({480, 320});

  // ---- step 10: the reward unlocks the easy computer on the power-ups screen
  expectStep<TutorialMediatorActivateReward>(10);
  wait(2.5);
  EXPECT_EQ(gates->count("DISPLAY_REWARDS"), 1);
  const auto item = RewardsUtil::getGameTypePowerUp(GameType::AI_EASY);
  ASSERT_TRUE(item);
  auto frame = std::dynamic_pointer_cast<PopUp>(root->popUp());
  ASSERT_TRUE(frame);
  const auto powerUps = frame->powerUpsContent();
  ASSERT_TRUE(root->isPopUpVisible());
  ASSERT_EQ(frame->content(), powerUps);
  EXPECT_EQ(powerUps->listDisplayState(), IPowerUpsPopUpContent::FEATURES_STATE);
  ASSERT_TRUE(powerUps->selectedPowerUp());
  EXPECT_EQ(powerUps->selectedPowerUp()->purchaseNotification, item->purchaseNotification);
  EXPECT_EQ(bubbleText(), getString("tutorial.step.09"));
  // the finger points at the activate button, and the overlay lets the tap through
  ASSERT_TRUE(layer()->shows(layer()->finger()));
  const auto activateBounds = powerUps->activateButton()->getBounds(nullptr);
  const Point fingertip = layer()->finger()->localToGlobal({37, 6});  // the tip in the finger's picture
  // the tip touches the button's right end, beside its label
  const double buttonRight = activateBounds.x + activateBounds.width;
  // Allows 6 units to either side of the button's right edge, while the two checks below keep the
  // tip between its top and bottom.
  EXPECT_NEAR(fingertip.x, buttonRight, 6) << "fingertip at " << fingertip.x << "," << fingertip.y;
  EXPECT_GT(fingertip.y, activateBounds.y);
  EXPECT_LT(fingertip.y, activateBounds.y + activateBounds.height);
  const auto label = powerUps->activateButton()->textField();
  ASSERT_TRUE(label);
  const auto glyphs = label->textBounds();
  // The text bounds are relative to the label, so their right end is converted to stage
  // coordinates before it is compared with the fingertip.
  EXPECT_GT(fingertip.x, label->localToGlobal({glyphs.x + glyphs.width, 0}).x) << "the label stays readable";
  // the screen cannot be left without the unlock
  EXPECT_FALSE(frame->closeButton()->enabled());
  tapOn(*frame->closeButton());
  wait(0.6);
  EXPECT_EQ(frame->content(), powerUps);
  EXPECT_TRUE(root->isPopUpVisible());
  const double beforeUnlock = user->tessilons();
  // The player has to be able to pay for the unlock, or the tutorial could not go on from here.
  EXPECT_GE(beforeUnlock, item->costs);
  ASSERT_TRUE(powerUps->activateButton()->enabled());
  tapOn(*powerUps->activateButton());
  EXPECT_EQ(gates->count("GAME_TYPE_ACTIVATED_EFFECT"), 1);
  EXPECT_TRUE(user->hasActivatedGameType(GameType::AI_EASY));
  EXPECT_DOUBLE_EQ(user->tessilons(), beforeUnlock - item->costs);

  // ---- step 11: the new game screen; its start button ends the tutorial with the same tap
  expectStep<TutorialMediatorFinish>(11);
  // 2.3 s is just short of the delay and the following 0.8 s go past it, so the text has to change
  // between the two checks.
  wait(2.3);
  EXPECT_NE(bubbleText(), getString("tutorial.step.10")) << "activated only after 2.4 s";
  wait(0.8);
  EXPECT_EQ(bubbleText(), getString("tutorial.step.10"));
  EXPECT_TRUE(root->isPopUpVisible());
  gates->clear();
  tapOn(*frame->createNewGameContent()->startButton());
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::ALL_FINISHED);
  EXPECT_EQ(step(), nullptr);
  EXPECT_EQ(root->tutorialLayerView(), nullptr);
  EXPECT_FALSE(app->modalState());
  EXPECT_EQ(gates->count("CREATE_NEW_GAME"), 1);
  // The match starts with the computer opponent unlocked a step earlier, without the test choosing
  // it on the screen.
  EXPECT_EQ(game->gameType(), GameType::AI_EASY);
  EXPECT_TRUE(root->menuButton()->enabled());
  // The power-ups may still be off if the new match opened with someone else's turn, so that case
  // is accepted too.
  EXPECT_TRUE(bar().powerUpsEnabled() || !players->hasToken());
  EXPECT_EQ(tracker->timed.back(), "stop play_tutorial");

  // ---- the next start goes straight to a match
  relaunch();
  EXPECT_EQ(root->tutorialLayerView(), nullptr);
  EXPECT_EQ(step(), nullptr);
  EXPECT_EQ(gates->count("CREATE_NEW_GAME"), 1);
  EXPECT_EQ(gates->count("TUTORIAL_STEP_COMPLETED"), 0);
}

TEST_F(TutorialFlowTest, QuittingHalfwayStartsAgainAtTheFirstStepWithControlsThatWork) {
  startUp();
  wait(1.5);
  tapOn(*layer()->bubble());
  wait(0.1);
  tap({480, 320});
  wait(1.5);
  // The same drop that the first guided step asks for: the 7 onto row 9, column 1. It puts the
  // quit in the middle of the tutorial, with a tile on the board that must be gone after the
  // restart.
  dragNumber(7, 9, 1);
  expectStep<TutorialMediatorSecondNumber>(4);
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED) << "only the end is stored";

  relaunch();
  expectStep<TutorialMediatorStartScreen>(1);
  wait(0.05);
  ASSERT_TRUE(game->vo());
  EXPECT_EQ(hand(), (std::vector<std::int32_t>{6, 6, 7, 8, 14}));
  EXPECT_EQ(numberAt(9, 1), 0) << "a new tutorial match";
  wait(1.5);
  tapOn(*layer()->bubble());
  wait(0.1);
  expectStep<TutorialMediatorWelcome>(2);
  tap({480, 320});
  wait(1.5);
  dragNumber(7, 9, 1);
  EXPECT_EQ(numberAt(9, 1), 7);
}

TEST_F(TutorialFlowTest, TheLoginButtonLeavesAtOnceAndTheNextStartPlaysAMatch) {
  startUp();
  wait(1.5);
  gates->clear();
  // Drops the events logged during the start, so the checks below see just what the login button
  // caused.
  tracker->events.clear();
  tapOn(*layer()->loginButtonView());
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::ALL_FINISHED);
  EXPECT_TRUE(user->hasActivatedGameType(GameType::AI_EASY));
  EXPECT_EQ(step(), nullptr);
  EXPECT_EQ(root->tutorialLayerView(), nullptr);
  EXPECT_EQ(gates->count("DISPLAY_NEW_GAME_DIALOG"), 1);
  EXPECT_TRUE(root->isPopUpVisible());
  EXPECT_FALSE(app->modalState());
  EXPECT_TRUE(tracker->logged("tutorial_login_instead"));
  EXPECT_FALSE(tracker->logged("tutorial_step_complete"));
  EXPECT_TRUE(root->menuButton()->enabled());
  EXPECT_TRUE(root->accountButton()->enabled());

  relaunch();
  EXPECT_EQ(step(), nullptr);
  EXPECT_EQ(gates->count("CREATE_NEW_GAME"), 1);
}

TEST_F(TutorialFlowTest, ARestartAfterTheEndStoresTheStartAtOnceAndPlaysFromTheFirstStep) {
  startUp();
  wait(1.5);
  tapOn(*layer()->loginButtonView());
  ASSERT_EQ(user->tutorialStatus(), TutorialStatus::ALL_FINISHED);
  wait(1);

  TutorialUtil::restart();
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED);
  // Checked without a wait: the restart has to register the first step and lock the menu before it
  // returns. The pop-up gets 0.6 s to close.
  expectStep<TutorialMediatorStartScreen>(1);
  EXPECT_FALSE(root->menuButton()->enabled());
  wait(0.6);
  EXPECT_FALSE(root->isPopUpVisible()) << "the open pop-up went";
  EXPECT_EQ(hand(), (std::vector<std::int32_t>{6, 6, 7, 8, 14}));

  // the stored record says "not started": leaving now plays it again next time
  relaunch();
  expectStep<TutorialMediatorStartScreen>(1);
}

// A new player who left the tutorial finds the about screen in the drawer menu, and its
// restart button plays the tutorial again from its first step over the running match.
TEST_F(TutorialFlowTest, TheAboutScreenFromTheMenuPlaysTheTutorialAgain) {
  startUp();
  wait(1.5);
  tapOn(*layer()->loginButtonView());
  ASSERT_EQ(user->tutorialStatus(), TutorialStatus::ALL_FINISHED);
  wait(1);
  auto frame = std::dynamic_pointer_cast<PopUp>(root->popUp());
  ASSERT_TRUE(frame);
  tapOn(*frame->closeButton());  // the new game screen that leaving opened
  wait(1);
  ASSERT_FALSE(root->isPopUpVisible());

  tapOn(*root->menuButton());
  wait(1);
  const auto& menu = root->generalActionBarView();
  // Taps go to a point on the stage, so an entry outside the visible part of the menu could not be
  // hit. Scrolling to the end brings the info button into reach.
  menu->scroller()->setVerticalScrollPosition(menu->scroller()->maxVerticalScrollPosition());
  wait(0.5);
  ASSERT_TRUE(menu->infoButton()->enabled());
  gates->clear();
  tapOn(*menu->infoButton());
  wait(1);
  const auto about = frame->aboutContent();
  ASSERT_TRUE(root->isPopUpVisible());
  ASSERT_EQ(frame->content(), about);
  EXPECT_EQ(frame->titleField()->text(), getString("popup.about.title"));

  tapOn(*about->restartButton());
  EXPECT_EQ(user->tutorialStatus(), TutorialStatus::NOT_STARTED);
  // Restarting from the about screen is itself announced as one completed step, and the start
  // screen follows from it without a wait.
  EXPECT_EQ(gates->count("TUTORIAL_STEP_COMPLETED"), 1);
  expectStep<TutorialMediatorStartScreen>(1);
  wait(0.6);
  EXPECT_FALSE(root->isPopUpVisible());
  EXPECT_EQ(hand(), (std::vector<std::int32_t>{6, 6, 7, 8, 14})) << "the tutorial match";
  EXPECT_FALSE(root->menuButton()->enabled());
  wait(1.5);
  EXPECT_EQ(bubbleText(), getString("tutorial.step.00"));
  tapOn(*layer()->bubble());
  wait(0.1);
  expectStep<TutorialMediatorWelcome>(2);
}

// After an update the returning player is thanked once: the reward is paid at the show
// and kept, the close leads on to the login, and the next start of the same version
// shows nothing.
TEST_F(TutorialFlowTest, AnUpdateIsThankedOncePerVersion) {
  // The version is shared by the whole process, so it is put back by a destructor, which also runs
  // when an assertion leaves the test early.
  struct RestoreVersion {
    std::string version = Constants::system().version;
    ~RestoreVersion() { Constants::system().version = version; }
  } restore;
  // This first run has to happen under the old version and finish the tutorial, so that the next
  // start finds a returning player and not a new one.
  startUp();
  wait(1.5);
  tapOn(*layer()->loginButtonView());
  wait(1);
  const double balance = user->tessilons();

  // Changed between the two runs, so the restarted program sees a version that differs from the
  // one it last ran with. It stays changed for the second relaunch, which therefore counts as the
  // same version.
  Constants::system().version = restore.version + ".1";
  relaunch();
  wait(1);
  auto frame = std::dynamic_pointer_cast<PopUp>(root->popUp());
  ASSERT_TRUE(frame);
  ASSERT_TRUE(root->isPopUpVisible());
  ASSERT_EQ(frame->content(), frame->updatesContent());
  EXPECT_DOUBLE_EQ(user->tessilons(), balance + Constants::UPDATE_REWARD);
  EXPECT_EQ(gates->count("GAIN_REWARD_EFFECT"), 1);
  const auto logins = NotificationTrace::listen({"DISPLAY_LOGIN_DIALOG"});
  tapOn(*frame->closeButton());
  EXPECT_EQ(logins->count("DISPLAY_LOGIN_DIALOG"), 1) << "no account chosen yet";
  wait(1);

  relaunch();
  wait(1);
  // The relaunch built a new view tree, so the pop-up is fetched again; the old pointer would
  // still show the updates screen from the previous run.
  frame = std::dynamic_pointer_cast<PopUp>(root->popUp());
  EXPECT_NE(frame->content(), frame->updatesContent());
  EXPECT_EQ(gates->count("GAIN_REWARD_EFFECT"), 0);
  EXPECT_DOUBLE_EQ(user->tessilons(), balance + Constants::UPDATE_REWARD) << "the reward was stored";
}

}  // namespace
}  // namespace tessilon::test
