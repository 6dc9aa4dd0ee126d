/*
 * Plays turns through the facade: a test creates a match, sets the hand, pool or flags, sends a
 * player action as a notification, and reads the result from the game, the players and the
 * notification trace. Passing, folding and dropping decide who gets the token next and when the
 * match ends. Computer turns and the pass-the-device overlay also depend on time, which the tests
 * move with advance(). create() has to come first, because the other helpers work on the match it
 * starts; trace->clear() sets the point from which notifications are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/TouchEvent.h"
#include "platform/runtime/Timer.h"
#include "tessilon/controller/commands/PassDeviceOverlay.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/support/FlowFixture.h"

namespace tessilon {
namespace {

using test::FlowFixture;

// pass() and fold() name no player and act for whoever has the turn, so two identical calls in a
// row can belong to two different players.
class TurnFlowTest : public FlowFixture {
 protected:
  void send(const char* name, platform::mvc::Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  void pass() { send("ACTION_ROUND_DISMISS"); }
  void fold() { send("ACTION_FOLD"); }
  void touch(platform::display::TouchPhase phase) {
    platform::display::Touch t;
    t.phase = phase;
    platform::display::TouchEvent event({t});
    stage->dispatchEvent(event);
  }
};

// Being ready to fold and having folded are separate states. A passes without a drop and becomes
// ready, and B's turn then starts with B ready too. B's fold hands the turn back without ending
// the match, because A is only ready; A's own fold is the second one and ends it.
TEST_F(TurnFlowTest, PassWithoutADropMakesBothPlayersReadyAndFoldsEndTheMatch) {
  create(GameType::DUAL_PLAYER, GameMode::CLASSIC);
  const PlayerPtr a = game->players()[0];
  const PlayerPtr b = game->players()[1];
  ASSERT_EQ(players->currentPlayer(), a);

  pass();
  EXPECT_EQ(a->status, PlayerStatus::PASSED);
  EXPECT_TRUE(a->isReadyToFold);
  EXPECT_FALSE(a->hasPlayToken);
  EXPECT_EQ(players->currentPlayer(), b);
  EXPECT_EQ(players->myPlayer(), b);  // the device goes to B
  EXPECT_TRUE(b->isReadyToFold);
  EXPECT_TRUE(b->hasPlayToken);
  EXPECT_EQ(b->status, PlayerStatus::PLAYING);

  fold();
  EXPECT_TRUE(b->hasFolded);
  EXPECT_EQ(b->status, PlayerStatus::FOLDED);
  EXPECT_EQ(players->currentPlayer(), a);
  EXPECT_TRUE(a->isReadyToFold);
  EXPECT_EQ(trace->count("END_GAME"), 0);

  fold();
  EXPECT_EQ(trace->count("END_GAME"), 1);
  EXPECT_TRUE(tracker->logged("end_game_fold"));
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
}

// With one player the turn comes straight back, so after the pass the status is PLAYING rather
// than PASSED, and a single fold ends the match.
TEST_F(TurnFlowTest, ASinglePlayerWhoPassedWithoutDroppingEndsTheMatchByFolding) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  pass();
  EXPECT_TRUE(players->isReadyToFold());
  EXPECT_TRUE(players->hasToken());
  EXPECT_EQ(players->status(), PlayerStatus::PLAYING);
  fold();
  EXPECT_EQ(trace->count("END_GAME"), 1);
  EXPECT_EQ(players->currentPlayer()->pointHistory.size(), 2u);  // the pass and the fold
}

TEST_F(TurnFlowTest, APassRefillsTheHandToFiveWhileThePoolLasts) {
  struct Case {
    int pool;
    int handAfter;
  };
  // The hand starts with 2 tiles, so the pass asks for 5 - 2 = 3 whatever the pool holds. A pool
  // of 50 gives all 3 (hand 5), a pool of 1 gives one (hand 3), an empty pool gives none (hand 2).
  for (const Case& c : {Case{50, 5}, Case{1, 3}, Case{0, 2}}) {
    SCOPED_TRACE(c.pool);
    create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
    giveHand({7, 9});
    drainPool(c.pool);
    trace->clear();
    pass();
    EXPECT_EQ(players->numCoins(), c.handAfter);
    EXPECT_GE(trace->count("PLAYER_COINS_CHANGED"), 1);
    ASSERT_NE(firstOf("PROVIDE_COINS"), nullptr);
    EXPECT_EQ((*firstOf("PROVIDE_COINS")).body["quantity"].asInt(), 3);
  }
}

TEST_F(TurnFlowTest, ProvideCoinsDrawsWhatThePoolHoldsAndHonoursTheBound) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  giveHand({});
  drainPool(3);
  send("PROVIDE_COINS", platform::mvc::BodyMap{{"quantity", 5}});
  EXPECT_EQ(players->numCoins(), 3);
  EXPECT_EQ(game->numCoins(), 0);
  for (const auto& coin : players->currentPlayer()->coins)
    EXPECT_EQ(coin->type, CoinType::TYPE_PLAYER_NUMBER);

  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  giveHand({});
  // The bound is exclusive: maxValue 3 allows numbers below 3, and all five tiles must still be
  // found among those.
  send("PROVIDE_COINS", platform::mvc::BodyMap{{"quantity", 5}, {"maxValue", 3}});
  ASSERT_EQ(players->numCoins(), 5);
  for (const auto& coin : players->currentPlayer()->coins) EXPECT_LT(coin->number, 3);
}

TEST_F(TurnFlowTest, AFoldedPlayerWhoDropsIsNoLongerFolded) {
  create(GameType::DUAL_PLAYER, GameMode::CLASSIC);
  const PlayerPtr a = game->players()[0];
  pass();  // A ready, B ready
  fold();  // B folds
  ASSERT_EQ(players->currentPlayer(), a);
  auto hand = giveHand({3, 7});
  drop(hand[0], 6, 2);
  EXPECT_FALSE(a->isReadyToFold);
  EXPECT_FALSE(a->hasFolded);
  pass();  // the turn goes to B, who folded: B is not made ready by A
  // Fails only if B is ready and not folded at the same time; the ready flag from A's first pass
  // may remain while B still counts as folded.
  EXPECT_FALSE(game->players()[1]->isReadyToFold && !game->players()[1]->hasFolded);
  fold();  // B folds again: A has not folded, the match goes on
  EXPECT_EQ(trace->count("END_GAME"), 0);
}

// With no time left the turn still starts, so the status is PLAYING, but the token is withheld.
TEST_F(TurnFlowTest, ATimeAttackTurnAfterTheClockRanOutGivesNoToken) {
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  game->vo()->remainingTime = 0;
  pass();
  EXPECT_FALSE(players->hasToken());
  EXPECT_EQ(players->status(), PlayerStatus::PLAYING);
}

TEST_F(TurnFlowTest, TheComputerThinksSevenHundredToFourteenHundredMsAndThreeHundredWhenSkipped) {
  struct Case {
    double draw;
    bool skipped;
    std::int64_t delay;
  };
  // The delay is 700 ms plus the draw's share of another 700, cut to whole milliseconds: 0.5 gives
  // 700 + 350 = 1050, and 0.999 gives 700 + 699.3, so 1399. With thinking skipped it is a flat
  // 300, even for a draw of 0.7.
  for (const Case& c :
       {Case{0.0, false, 700}, Case{0.5, false, 1050}, Case{0.999, false, 1399}, Case{0.7, true, 300}}) {
    SCOPED_TRACE(c.delay);
    create(GameType::AI_HARD, GameMode::CLASSIC);
    const PlayerPtr cpu = game->players()[1];
    auto controller = game->getAIController(cpu->id);
    ASSERT_NE(controller, nullptr);
    // The flag and the scripted draw must be in place before pass(), because the pass hands over
    // the token and arms the timer with its delay at once.
    controller->setThinkingTimeSkipped(c.skipped);
    random.script({c.draw});
    pass();
    ASSERT_EQ(players->currentPlayer(), cpu);
    EXPECT_TRUE(controller->timer().running());
    EXPECT_EQ(controller->timer().delay(), c.delay);
    if (!c.skipped) {
      EXPECT_EQ(random.pending(), 0u);
    }

    // nothing before the time, one move at it
    trace->clear();
    // The computer's hand is not set here, so the four names together cover the moves it may
    // choose. Stopping one millisecond short and then adding it pins the exact firing time.
    advance(c.delay - 1);
    EXPECT_EQ(
        tracedNames({"COIN_BOARD_DROP", "ACTION_CHANGE_COINS", "ACTION_ROUND_DISMISS", "ACTION_FOLD"}).size(),
        0u);
    advance(1);
    EXPECT_EQ(
        tracedNames({"COIN_BOARD_DROP", "ACTION_CHANGE_COINS", "ACTION_ROUND_DISMISS", "ACTION_FOLD"}).size(),
        1u);
  }
}

TEST_F(TurnFlowTest, FastForwardPlaysTheNextMoveAtOnceAndTheRestOfTheTurnAfter300Ms) {
  create(GameType::AI_HARD, GameMode::CLASSIC);
  pass();
  const PlayerPtr cpu = players->currentPlayer();
  ASSERT_TRUE(cpu->isControlledByAI);
  giveHand({3, 5, 9});  // 3 on the centre, then 5 next to it: two drops at least
  auto controller = game->getAIController(cpu->id);
  // what the fast-forward button does
  controller->setThinkingTimeSkipped(true);
  // The pass has already armed the timer with the normal thinking time. Left running, it could
  // fire as well and play an extra move.
  controller->timer().stop();
  trace->clear();
  controller->playSingleMove();
  EXPECT_EQ(trace->count("COIN_BOARD_DROP"), 1);
  // The token stays with the computer after the first drop, so the timer is armed again, now with
  // the skipped delay; the second drop comes at 300 ms and not at 299.
  ASSERT_TRUE(players->hasToken());
  EXPECT_EQ(controller->timer().delay(), 300);
  advance(299);
  EXPECT_EQ(trace->count("COIN_BOARD_DROP"), 1);
  advance(1);
  EXPECT_EQ(trace->count("COIN_BOARD_DROP"), 2);
}

// Fields switched off (as a damaged saved match can leave them) make the game turn the
// computer's drop down; its turn still ends, and the match goes back to the player.
TEST_F(TurnFlowTest, AComputerMoveTheGameRefusesStillEndsTheTurn) {
  struct Case {
    const char* name;
    int pool;
    bool readyToFold;  ///< my pass without a drop made it ready
    const char* expected;
  };
  // Once its drop is refused, the computer passes if the pool has tiles and it is not ready to
  // fold; being ready or facing an empty pool makes it fold instead.
  for (const Case& c :
       {Case{"pool left", 50, false, "ACTION_ROUND_DISMISS"}, Case{"ready to fold", 50, true, "ACTION_FOLD"},
        Case{"empty pool", 0, false, "ACTION_FOLD"}}) {
    SCOPED_TRACE(c.name);
    create(GameType::AI_HARD, GameMode::CLASSIC);
    const PlayerPtr me = game->players()[0];
    pass();
    const PlayerPtr cpu = players->currentPlayer();
    ASSERT_TRUE(cpu->isControlledByAI);
    giveHand({3, 5, 9});
    drainPool(c.pool);
    // Set after pass(), since a pass without a drop makes the next player ready; the cases with
    // false need that flag taken back.
    cpu->isReadyToFold = c.readyToFold;
    for (const auto& field : game->board()->coins) field->dropEnabled = false;
    auto numbersOnBoard = [&] {
      return std::count_if(game->board()->coins.begin(), game->board()->coins.end(),
                           [](const CoinPtr& field) { return field->holdsNumber(); });
    };
    const auto numbersBefore = numbersOnBoard();
    auto controller = game->getAIController(cpu->id);
    ASSERT_TRUE(controller->timer().running());
    trace->clear();
    // Thinking takes from 700 to just under 1400 ms, so this step covers any draw. The refused
    // drop and the end of the turn must both fall within it.
    advance(1400);
    EXPECT_EQ(trace->count("COIN_BOARD_DROP"), 1);
    EXPECT_EQ(trace->count(c.expected), 1);
    EXPECT_EQ(numbersOnBoard(), numbersBefore);  // nothing was placed
    EXPECT_FALSE(cpu->hasPlayToken);
    EXPECT_EQ(players->currentPlayer(), me);
  }
}

// A change the game turns down (the right held, no change left: a damaged restore) leaves
// the hand and the token as they were and arms no timer: the computer ends its turn as
// one with nothing left to do.
TEST_F(TurnFlowTest, AComputerChangeTheGameRefusesStillEndsTheTurn) {
  create(GameType::AI_HARD, GameMode::CLASSIC);
  const PlayerPtr me = game->players()[0];
  pass();
  const PlayerPtr cpu = players->currentPlayer();
  ASSERT_TRUE(cpu->isControlledByAI);
  giveHand({80, 81, 90});  // no move anywhere
  cpu->isAllowedToChange = true;
  cpu->availableChanges = 0;
  trace->clear();
  advance(1400);
  EXPECT_EQ(trace->count("ACTION_CHANGE_COINS"), 1);
  EXPECT_EQ(trace->count("ACTION_ROUND_DISMISS") + trace->count("ACTION_FOLD"), 1);
  EXPECT_FALSE(cpu->hasPlayToken);
  EXPECT_EQ(players->currentPlayer(), me);
}

TEST_F(TurnFlowTest, ATokenGivenToAHumanStartsNoTimer) {
  create(GameType::AI_HARD, GameMode::CLASSIC);
  auto controller = game->getAIController(game->players()[1]->id);
  ASSERT_EQ(players->currentPlayer(), game->players()[0]);
  EXPECT_TRUE(players->hasToken());
  EXPECT_FALSE(controller->timer().running());
}

TEST_F(TurnFlowTest, PassTheDeviceOverlayWaitsHalfASecondForALiftedTouch) {
  create(GameType::DUAL_PLAYER, GameMode::CLASSIC);
  // also shown before the first turn
  EXPECT_TRUE(PassDeviceOverlay::isShown());
  EXPECT_TRUE(app->modalState());
  // The waits lie on both sides of half a second: 600 ms is enough and 300 is too early. A further
  // 300 is enough again, so the early touch did not restart the wait, but Began does not close the
  // overlay; only Ended does.
  advance(600);
  touch(platform::display::TouchPhase::Ended);
  EXPECT_FALSE(PassDeviceOverlay::isShown());

  pass();
  EXPECT_TRUE(app->modalState());
  ASSERT_NE(lastOf("SHOW_PASS_DEVICE_TEXT"), nullptr);
  EXPECT_TRUE(lastOf("SHOW_PASS_DEVICE_TEXT")->body.asBool());
  EXPECT_EQ(lastOf("HIDE_STORE_COINS") != nullptr, true);
  advance(300);
  touch(platform::display::TouchPhase::Ended);
  EXPECT_TRUE(app->modalState());  // too early
  advance(300);
  touch(platform::display::TouchPhase::Began);
  EXPECT_TRUE(app->modalState());  // not lifted
  trace->clear();
  touch(platform::display::TouchPhase::Ended);
  EXPECT_FALSE(app->modalState());
  // Closing sends the same SHOW_PASS_DEVICE_TEXT as opening, but not with a true body, and then
  // brings the store coins back. The clear() just before the touch keeps the opening notification
  // out of this list.
  EXPECT_EQ(tracedNames({"SHOW_PASS_DEVICE_TEXT", "SHOW_STORE_COINS"}),
            (std::vector<std::string>{"SHOW_PASS_DEVICE_TEXT", "SHOW_STORE_COINS"}));
  EXPECT_FALSE(trace->entries.front().body.asBool() &&
               trace->entries.front().name == "SHOW_PASS_DEVICE_TEXT");
  EXPECT_FALSE(PassDeviceOverlay::isListening());
  // B already held the token behind the overlay
  EXPECT_TRUE(players->hasToken());
  EXPECT_EQ(players->currentPlayer(), game->players()[1]);
}

}  // namespace
}  // namespace tessilon
