/*
 * Requests undos, hints and hand changes by notification and checks what each one gives, costs and
 * refuses. The tests arrange the board, hand, points or pool first, because the outcome depends on
 * them: an undo needs a recorded move and the right to undo, a change needs the right to change
 * and a change left, and a hint needs neither. A refused request must leave the state as it was,
 * so several tests keep a copy from before the request and compare it afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/support/FlowFixture.h"

namespace tessilon {
namespace {

using test::FlowFixture;

class UndoChangeHintTest : public FlowFixture {
 protected:
  void send(const char* name, platform::mvc::Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  void undo() { send("ACTION_UNDO"); }
  void hint() { send("ACTION_REQUEST_HINT"); }
  // Gives up the whole hand: the body lists the very tile objects the current player holds, which
  // is how the game can tell them from tiles outside the hand.
  void changeHand() {
    platform::mvc::BodyList coins;
    for (const auto& coin : players->currentPlayer()->coins) coins.emplace_back(coin);
    send("ACTION_CHANGE_COINS", platform::mvc::Body(coins));
  }
};

TEST_F(UndoChangeHintTest, UndoOfAnOperatorDropRestoresFieldPointsChainAndStatistics) {
  watchEveryStatistic();
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  // Puts a 3 beside the plus field (4,3), so that dropping a 5 there makes the sum 2 + 3. With the
  // multiplier at 2 the drop scores 5 * 2 = 10, the amount the undo has to take back.
  place(5, 3, 3);
  players->setPointsMultiplier(2);
  auto hand = giveHand({5, 9});
  drop(hand[0], 4, 3);
  ASSERT_DOUBLE_EQ(players->points(), 10);
  ASSERT_EQ(user->droppedNumbers(), 1);
  // The board view marks the field a tile landed on; undo must take the mark away.
  auto field = game->board()->getCoinAt(4, 3);
  field->marked = true;
  trace->clear();

  undo();
  // The field is reset in place: it is the same object as before the undo, with its operator type
  // back and its number 0.
  ASSERT_EQ(game->board()->getCoinAt(4, 3), field);
  EXPECT_EQ(field->type, CoinType::TYPE_PLUS);
  EXPECT_EQ(field->number, 0);
  EXPECT_FALSE(field->marked);
  EXPECT_DOUBLE_EQ(players->points(), 0);
  EXPECT_DOUBLE_EQ(players->pointsMultiplier(), 2);
  EXPECT_EQ(user->droppedNumbers(), 0);
  EXPECT_EQ(user->specialFieldsUsed(), 0);
  EXPECT_EQ(user->highestDrop(), 10);  // the best drop stays
  ASSERT_EQ(players->numCoins(), 2);
  // The returned tile joins the end of the hand as a new tile: same number, but a new id, so the
  // dropped tile's id no longer finds it.
  const auto& back = players->currentPlayer()->coins.back();
  EXPECT_EQ(back->number, 5);
  EXPECT_EQ(back->type, CoinType::TYPE_PLAYER_NUMBER);
  EXPECT_NE(back->id, hand[0]->id);
  ASSERT_NE(lastOf("LOSE_POINTS_BY_UNDO_EFFECT"), nullptr);
  EXPECT_DOUBLE_EQ(lastOf("LOSE_POINTS_BY_UNDO_EFFECT")->body["points"].asDouble(), -10);
  EXPECT_EQ(lastOf("LOSE_POINTS_BY_UNDO_EFFECT")->body["source"].as<CoinVO>(), field);
  // the turn goes on without the free change
  EXPECT_TRUE(players->hasToken());
  EXPECT_FALSE(players->isAllowedToChange());
  EXPECT_FALSE(players->isAllowedToUndo());
}

TEST_F(UndoChangeHintTest, OnlyOneFreeUndoPerTurnAndNoneAfterAnEmptiedHand) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto hand = giveHand({3, 5, 9});
  drop(hand[0], 6, 2);  // 3 on the centre
  drop(hand[1], 7, 2);  // 5 next to 3 and 2 (and 1, 4)
  // Two moves are recorded and the first undo removes one. The second request is refused although
  // a move is still there, because the turn's free undo is spent; moves and points stay as they
  // are.
  ASSERT_EQ(game->vo()->lastMoves.size(), 2u);
  undo();
  EXPECT_EQ(game->vo()->lastMoves.size(), 1u);
  const double points = players->points();
  undo();  // refused
  EXPECT_EQ(game->vo()->lastMoves.size(), 1u);
  EXPECT_DOUBLE_EQ(players->points(), points);

  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto last = giveHand({3});
  // This drop empties the hand, which leaves no move to take back, so the 3 stays on the centre
  // after undo().
  drop(last[0], 6, 2);
  EXPECT_FALSE(game->hasLastMove());
  EXPECT_FALSE(players->isAllowedToUndo());
  undo();
  EXPECT_EQ(game->board()->getCoinAt(6, 2)->number, 3);
}

TEST_F(UndoChangeHintTest, AnUndoInTimeAttackTakesFiveSecondsAndMayEndTheMatch) {
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  auto hand = giveHand({3, 7});
  drop(hand[0], 6, 2);
  // Three seconds are left, fewer than the five an undo costs, so the charge uses up the clock and
  // the match ends within the same request.
  game->setRemainingTime(3000);
  trace->clear();
  undo();
  EXPECT_EQ(trace->count("LOSE_SECONDS_EFFECT"), 1);
  EXPECT_EQ(trace->count("END_GAME_TIME_ATTACK"), 1);
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
}

TEST_F(UndoChangeHintTest, HintsCostTwentyPointsWithOrWithoutAMove) {
  struct Case {
    const char* name;
    std::vector<int> hand;
    double pointsBefore;
    const char* effect;
  };
  const Case cases[] = {
      {"a move", {3, 9}, 10, "HINT_EFFECT"},
      {"no move", {99}, 10, "NO_MORE_MOVES_EFFECT"},
      {"a move, more points", {3}, 50, "HINT_EFFECT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
    giveHand(c.hand);
    players->setPoints(c.pointsBefore);
    trace->clear();
    hint();
    EXPECT_EQ(trace->count(c.effect), 1);
    // Points stop at zero: 10 - 20 gives 0, while 50 - 20 gives 30. The effect reports the full
    // -20 in both cases.
    EXPECT_DOUBLE_EQ(players->points(), std::max(0.0, c.pointsBefore - 20));
    ASSERT_NE(lastOf("LOSE_POINTS_BY_HINT_EFFECT"), nullptr);
    EXPECT_EQ(lastOf("LOSE_POINTS_BY_HINT_EFFECT")->body.asInt(), -20);
    EXPECT_EQ(players->hintsUsedInRound(), 1);
  }
}

TEST_F(UndoChangeHintTest, AHintShowsTheHardestComputersBestDrop) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  // 5 on the plus field (4,3) next to 2 and 3 ranks 1005; 3 on the centre ranks 9.
  place(5, 3, 3);
  auto hand = giveHand({3, 5});
  hint();
  ASSERT_NE(lastOf("HINT_EFFECT"), nullptr);
  auto hit = lastOf("HINT_EFFECT")->body.as<DropHitVO>();
  ASSERT_NE(hit, nullptr);
  // Both ends of the hit are the live tile and field, compared by pointer, not copies with equal
  // numbers.
  EXPECT_EQ(hit->sourceCoin, hand[1]);
  EXPECT_EQ(hit->targetCoin, game->board()->getCoinAt(4, 3));
}

TEST_F(UndoChangeHintTest, TheFifthHintIsGivenAndChargedButCountsFour) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  giveHand({3});
  players->setPoints(1000);
  // Five hints at 20 points take 1000 down to 900, so the last one is shown and paid for too,
  // while the counter stops at 4.
  for (int i = 0; i < 5; ++i) hint();
  EXPECT_EQ(players->hintsUsedInRound(), 4);
  EXPECT_DOUBLE_EQ(players->points(), 900);
  EXPECT_EQ(trace->count("HINT_EFFECT"), 5);
}

TEST_F(UndoChangeHintTest, AChangeSwapsTheWholeHandForTilesNotGivenUp) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  // Copied before the change, because the hand itself is replaced; the copy shows that no old tile
  // came back and that all of them went to the pool.
  const std::vector<CoinPtr> before = players->currentPlayer()->coins;
  const int pool = game->numCoins();
  trace->clear();
  changeHand();
  const auto& after = players->currentPlayer()->coins;
  ASSERT_EQ(after.size(), 5u);
  for (const auto& coin : after) {
    EXPECT_EQ(std::find(before.begin(), before.end(), coin), before.end());
  }
  for (const auto& coin : before) {
    EXPECT_NE(std::find(game->coins().begin(), game->coins().end(), coin), game->coins().end());
  }
  // Five tiles leave the pool and five return to it, so its size does not move.
  EXPECT_EQ(game->numCoins(), pool);
  EXPECT_EQ(players->availableChanges(), 2);
  EXPECT_TRUE(players->isAllowedToChange());
  EXPECT_TRUE(players->hasToken());
  EXPECT_EQ(players->status(), PlayerStatus::CHANGED);
  // a change is not acting: a pass right after it makes the player ready to fold
  TessilonFacade::instance().sendNotification("ACTION_ROUND_DISMISS");
  EXPECT_TRUE(players->isReadyToFold());
}

TEST_F(UndoChangeHintTest, RefusedChanges) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  players->setAvailableChanges(0);
  const auto before = players->currentPlayer()->coins;
  changeHand();
  EXPECT_EQ(players->currentPlayer()->coins, before);

  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto hand = giveHand({3, 7, 9});
  drop(hand[0], 6, 2);  // the drop takes the free change
  const auto kept = players->currentPlayer()->coins;
  changeHand();
  EXPECT_EQ(players->currentPlayer()->coins, kept);

  // a tile that is not in the hand is not given up, so the pool gains nothing
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  const int pool = game->numCoins();
  // Built with a valid id but never put into the hand, so giving it up must neither grow the pool
  // nor draw a replacement.
  auto stranger = std::make_shared<CoinVO>(game->createCoinId(), 0, 0, 12, CoinType::TYPE_PLAYER_NUMBER);
  send("ACTION_CHANGE_COINS", platform::mvc::BodyList{stranger});
  EXPECT_EQ(game->numCoins(), pool);
  EXPECT_EQ(players->numCoins(), 5);
}

TEST_F(UndoChangeHintTest, AChangeWithASmallPoolShrinksTheHand) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  drainPool(2);
  changeHand();
  EXPECT_EQ(players->numCoins(), 2);
  // New tiles are drawn before the old ones go back: the pool of 2 empties into the hand, then
  // receives the 5 given up. Returning them first would have filled the hand to five.
  EXPECT_EQ(game->numCoins(), 5);
  EXPECT_FALSE(players->isAllowedToChange());
}

}  // namespace
}  // namespace tessilon
