/*
 * Plays single drops through the notification system and checks what they send, score and change.
 * A test creates a match, gives the player a fixed hand, prepares fields, chain or random draws
 * where needed, and clears the trace before the drop if it looks at the complete answer. Results
 * are then read from the trace, the player state, the board, the noted move and the user record.
 * Most scoring tests use the centre field (6,2), where a tile 3 finds three pairs and scores 9.
 * Hand size matters throughout: dropping the last tile adds a finish bonus, so a second tile keeps
 * that bonus out.
 */
#include "tessilon/controller/commands/DropOnBoardCommand.h"

#include <gtest/gtest.h>

#include "tessilon/app/StartupFixture.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/support/TutorialStepStandIn.h"

namespace tessilon {
namespace {

using test::FlowFixture;

// Adds up the entries with this key, so a statistic the move does not list reads as 0.
double propertyOf(const MoveVO& move, const std::string& key) {
  double sum = 0;
  for (const auto& entry : move.affectedProperties) {
    if (entry.property == key) sum += entry.value;
  }
  return sum;
}

class DropTest : public FlowFixture {
 protected:
  /// What the drop sent: the trace without the drop itself, which mediators hear last.
  std::vector<std::string> sentByDrop() const {
    // Works on a copy, so the trace itself keeps the drop. std::remove moves the names to keep
    // forward and returns their new end; erase then cuts off the rest.
    auto names = trace->names();
    names.erase(std::remove(names.begin(), names.end(), "COIN_BOARD_DROP"), names.end());
    return names;
  }

  /// A running single-player classic match with the first player's turn.
  void singlePlayer(std::int32_t mode = GameMode::CLASSIC) {
    create(GameType::SINGLE_PLAYER, mode);
    trace->clear();
  }
};

TEST_F(DropTest, WithoutTheTokenNothingIsSentAndNothingChanges) {
  singlePlayer();
  auto hand = giveHand({3, 7});
  players->setHasToken(false);
  // Cleared after the token is taken, so that nothing sent by that step can pass for an answer to
  // the drop.
  trace->clear();
  // The next test shows that a 3 fits this field, so the missing token alone stops the drop.
  drop(hand[0], 6, 2);
  EXPECT_TRUE(sentByDrop().empty());
  EXPECT_EQ(players->numCoins(), 2);
  EXPECT_FALSE(game->board()->getCoinAt(6, 2)->holdsNumber());
  EXPECT_FALSE(game->hasLastMove());
}

TEST_F(DropTest, ThreeOnTheCentreAtTheStartScoresThreePairsInTheDocumentedOrder) {
  // The user record counts a statistic only while a mission watches it; without this call the user
  // checks further down would find no increase.
  watchEveryStatistic();
  singlePlayer();
  auto hand = giveHand({3, 7, 9});
  drop(hand[0], 6, 2);

  EXPECT_DOUBLE_EQ(players->points(), 9);
  EXPECT_DOUBLE_EQ(players->pointsMultiplier(), 1);
  EXPECT_TRUE(players->hasToken());
  EXPECT_TRUE(players->isAllowedToUndo());
  EXPECT_FALSE(players->isAllowedToChange());
  EXPECT_EQ(players->numCoins(), 2);
  EXPECT_TRUE(game->numberSet());
  auto field = game->board()->getCoinAt(6, 2);
  EXPECT_EQ(field->number, 3);
  EXPECT_EQ(field->type, CoinType::TYPE_BOARD_NUMBER);

  // points per pair 3, three pairs
  const auto* gain = firstOf("GAIN_POINTS_EFFECT");
  ASSERT_NE(gain, nullptr);
  EXPECT_DOUBLE_EQ(gain->body["points"].asDouble(), 3);
  EXPECT_DOUBLE_EQ(gain->body["multiplier"].asDouble(), 1);
  EXPECT_EQ(gain->body["dropHits"].list()->size(), 3u);
  EXPECT_EQ(user->combo3x(), 1);
  EXPECT_EQ(user->droppedNumbers(), 1);
  EXPECT_EQ(user->pointsCollected(), 9);

  // The list is both the filter and the expected result, so notifications with other names may
  // come in between unnoticed. The token change stands in it twice: once when the token is taken,
  // once when it is given back after the effects.
  const std::vector<std::string> order = {"LAST_MOVES_AVAILABLE_CHANGED",
                                          "PLAYER_TOKEN_CHANGED",
                                          "COIN_UPDATED_ON_BOARD",
                                          "FREEZE_BOARD",
                                          "PLAYER_COINS_REMOVED",
                                          "PLAYER_COINS_CHANGED",
                                          "PLAYER_POINTS_CHANGED",
                                          "GAIN_POINTS_EFFECT",
                                          "DROP_COIN_EFFECT",
                                          "PLAYER_TOKEN_CHANGED"};
  EXPECT_EQ(tracedNames(order), order);
}

TEST_F(DropTest, ALastTileDropRunsEveryStepInOrder) {
  // time attack, level 5 with a lucky draw, the hand's last tile: every step of a drop
  watchEveryStatistic();
  // Level and draw belong together: at level 5 a draw of 0.01 wins the lucky charm, while at level
  // 1 no draw would be made.
  user->setLevel(5);
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  auto hand = giveHand({3});
  random.script({0.01});
  trace->clear();
  drop(hand[0], 6, 2);
  const std::vector<std::string> steps = {
      "LAST_MOVES_AVAILABLE_CHANGED",       // the undo move
      "PLAYER_TOKEN_CHANGED",               // the token taken
      "COIN_UPDATED_ON_BOARD",              // the board
      "FREEZE_BOARD",                       //
      "PLAYER_COINS_REMOVED",               // the hand
      "PLAYER_POINTS_CHANGED",              // the points
      "GAIN_POINTS_EFFECT",                 //
      "DROP_COIN_EFFECT",                   //
      "TESSILONS_CHANGED",                  // the lucky charm
      "LUCKY_CHARM_EFFECT",                 //
      "GAIN_REWARD_EFFECT",                 //
      "PLAYER_POINTS_CHANGED",              // the finish bonus
      "ALL_COINS_FINISHED_EFFECT",          //
      "GAIN_FINISHED_EXTRA_POINTS_EFFECT",  //
      "LAST_MOVES_AVAILABLE_CHANGED",       // nothing left to undo
      "PLAYER_COINS_ADDED",                 // the new hand
      "PROVIDE_COINS",                      //
      "PLAYER_TOKEN_CHANGED",               // the token back
      "REMAINING_TIME_CHANGED",             // the time-attack seconds
      "GAIN_SECONDS_EFFECT",
  };
  EXPECT_EQ(tracedNames(steps), steps);
  EXPECT_EQ(user->droppedNumbers(), 1);
  EXPECT_EQ(user->finishedRounds(), 1);
  // Three pairs at 3 points give 9, and emptying the hand adds 100.
  EXPECT_EQ(user->pointsCollected(), 9 + 100);
  EXPECT_EQ(players->numCoins(), 5);
  EXPECT_TRUE(players->hasToken());
  EXPECT_FALSE(players->isAllowedToUndo());
}

TEST_F(DropTest, ScoringTable) {
  // A triple field in the open with exactly two pairs for a tile 0: (3,3) and (5,5).
  struct Case {
    const char* name;
    int tile;
    std::int32_t fieldType;
    double chain;
    double userMultiplier;
    double received;
    double displayed;
    double chainAfter;
  };
  // A tile 0 counts 20 per pair. First row: 2 pairs x 20 x 3 for the field x 4 for the chain = 480
  // displayed, and x 1.5 for the user = 720 received. Second row: 2 x 20 x 2 = 80 for both. Third
  // row: 2 x 20 x 2 for the chain = 80 displayed, x 2 for the user = 160 received. None of the
  // fields is an operator field, so the chain falls back to 1.
  const Case cases[] = {
      {"tile 0 on a triple, chain 4, user 1.5", 0, CoinType::TYPE_3X, 4, 1.5, 720, 480, 1},
      {"tile 0 on a double, chain 1, user 1", 0, CoinType::TYPE_2X, 1, 1, 80, 80, 1},
      {"tile 0 on a plain field, chain 2, user 2", 0, CoinType::TYPE_EMPTY, 2, 2, 160, 80, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    singlePlayer();
    user->setPointsMultiplier(c.userMultiplier);
    clearField(2, 2, c.fieldType);
    // Two equal numbers differ by 0, so both 3 - 3 and 5 - 5 fit the tile 0.
    place(1, 1, 3);
    place(1, 2, 3);
    place(3, 1, 5);
    place(3, 2, 5);
    players->setPointsMultiplier(c.chain);
    // The 9 stays in the hand, so no finish bonus mixes into the points.
    auto hand = giveHand({c.tile, 9});
    drop(hand[0], 2, 2);
    // Calling back() on an empty move list would be undefined, so the test stops here if no move
    // was noted.
    ASSERT_TRUE(game->hasLastMove());
    const MovePtr move = game->vo()->lastMoves.back();
    EXPECT_DOUBLE_EQ(move->receivedPoints, c.received);
    EXPECT_DOUBLE_EQ(move->displayedPoints, c.displayed);
    EXPECT_DOUBLE_EQ(move->previousMultiplier, c.chain);
    EXPECT_DOUBLE_EQ(players->points(), c.received);
    EXPECT_DOUBLE_EQ(players->pointsMultiplier(), c.chainAfter);
  }
}

TEST_F(DropTest, OperatorFieldsRaiseTheChainUpToEight) {
  // The first step doubles 1 to 2, the following ones add 2, and 8 is the ceiling that maps to
  // itself.
  const std::pair<double, double> steps[] = {{1, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 8}};
  for (auto [before, after] : steps) EXPECT_DOUBLE_EQ(DropOnBoardCommand::nextChainMultiplier(before), after);

  // A tile 5 on the plus field (4,3) next to 2 and 3, chain 2: 10 points, chain 4.
  singlePlayer();
  place(5, 3, 3);
  players->setPointsMultiplier(2);
  auto hand = giveHand({5, 9});
  drop(hand[0], 4, 3);
  // The drop scores with the chain it found, 5 x 2 = 10. The rise to 4 comes afterwards and is not
  // part of these points.
  EXPECT_DOUBLE_EQ(players->points(), 10);
  EXPECT_DOUBLE_EQ(players->pointsMultiplier(), 4);
  const auto* it = firstOf("GAIN_MULTIPLIER_EFFECT");
  ASSERT_NE(it, nullptr);
  EXPECT_DOUBLE_EQ(it->body["multiplier"].asDouble(), 4);
  // the source is the field as it was: still a plus field
  EXPECT_EQ(it->body["source"].as<CoinVO>()->type, CoinType::TYPE_PLUS);
  // The move notes every statistic; the user record counts none while no mission watches.
  EXPECT_EQ(game->vo()->lastMoves.back()->affectedProperties.size(), 3u);
  EXPECT_EQ(user->localProgress()->droppedNumbers, 0);
  EXPECT_EQ(user->localProgress()->specialFieldsUsed, 0);
}

TEST_F(DropTest, StatisticsGoToTheUserAndTheMoveOnlyWhileTheOwnHumanPlays) {
  watchEveryStatistic();
  singlePlayer();
  place(5, 3, 3);
  auto hand = giveHand({5, 9});
  drop(hand[0], 4, 3);
  const MovePtr move = game->vo()->lastMoves.back();
  EXPECT_DOUBLE_EQ(propertyOf(*move, UserProperties::DROPPED_NUMBERS), 1);
  EXPECT_DOUBLE_EQ(propertyOf(*move, UserProperties::SPECIAL_FIELDS_USED), 1);
  // One pair at 5 points with the chain at 1 gives 5. The same 5 becomes the user's highest drop,
  // yet the move carries no value for that statistic.
  EXPECT_DOUBLE_EQ(propertyOf(*move, UserProperties::POINTS_COLLECTED), 5);
  EXPECT_DOUBLE_EQ(propertyOf(*move, UserProperties::HIGHEST_DROP), 0);  // never undone
  EXPECT_EQ(user->specialFieldsUsed(), 1);
  EXPECT_EQ(user->highestDrop(), 5);
}

TEST_F(DropTest, AComputerDropIsNeitherMultipliedNorCountedAndFinishesForAHundred) {
  watchEveryStatistic();
  // Both values differ from what is expected below. Applied to the computer's drop they would turn
  // the 9 into 18 and the finish bonus of 100 into 150.
  user->setPointsMultiplier(2);
  user->setFinishRoundBonus(150);
  create(GameType::AI_HARD, GameMode::CLASSIC);
  // The human has the first turn; dismissing it passes turn and token to the computer.
  TessilonFacade::instance().sendNotification("ACTION_ROUND_DISMISS");
  ASSERT_TRUE(players->currentPlayer()->isControlledByAI);
  ASSERT_TRUE(players->hasToken());
  // Read after the dismissal, so the comparison covers the drop alone.
  const auto before = user->droppedNumbers();
  auto hand = giveHand({3});
  trace->clear();
  drop(hand[0], 6, 2);
  EXPECT_DOUBLE_EQ(players->points(), 9 + 100);
  EXPECT_EQ(user->droppedNumbers(), before);
  const auto* it = firstOf("GAIN_FINISHED_EXTRA_POINTS_EFFECT");
  ASSERT_NE(it, nullptr);
  EXPECT_DOUBLE_EQ(it->body.asDouble(), 100);
  EXPECT_EQ(players->numCoins(), 5);  // a new hand
}

TEST_F(DropTest, RefusedDrops) {
  struct Case {
    const char* name;
    bool tutorial;
    int tile;
    int row, column;  // target
    std::vector<std::string> sent;
  };
  // (3,2) has the one pair 1 and 2: a 9 does not fit, a 3 does.
  const Case cases[] = {
      {"a field holding a number", false, 3, 4, 2, {"COIN_BOARD_INVALID_DROP"}},
      {"a field without pairs", false, 3, 0, 0, {}},
      {"no matching pair", false, 9, 3, 2, {"COIN_BOARD_INVALID_DROP"}},
      {"tutorial: a dimmed field", true, 3, 0, 0, {"TUTORIAL_NOT_DROP_ENABLED"}},
      {"tutorial: no matching pair", true, 9, 3, 2, {"COIN_BOARD_INVALID_DROP", "TUTORIAL_INVALID_DROP"}},
      {"tutorial: a legal drop on another field", true, 3, 6, 2, {"TUTORIAL_INCORRECT_DROP_TARGET"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    singlePlayer();
    if (c.tutorial) {
      test::runTutorialStep();
    } else {
      // Keeps the tutorial's extra answers out of the plain cases.
      user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
    }
    // The tutorial asks for field (9,1), so a fitting 3 on (6,2) is still the wrong target. A 9 on
    // (3,2) misses both the pair and the target, and its answer names the misfit: the fit is
    // judged before the target.
    app->allowedTutorialDrop = c.tutorial ? game->board()->getCoinAt(9, 1) : nullptr;
    auto hand = giveHand({c.tile});
    trace->clear();
    drop(hand[0], c.row, c.column);
    EXPECT_EQ(sentByDrop(), c.sent);
    // A refusal costs nothing: the tile stays in the hand, no move is noted for undo and the token
    // remains, so the turn goes on.
    EXPECT_EQ(players->numCoins(), 1);
    EXPECT_FALSE(game->hasLastMove());
    EXPECT_TRUE(players->hasToken());
  }
  // The last case leaves a field of its match set here; resetting it ends the restriction to one
  // target.
  app->allowedTutorialDrop = nullptr;
}

TEST_F(DropTest, ATileNotInTheHandIsNotPlaced) {
  singlePlayer();
  giveHand({7});
  // The 3 would fit the centre and the player holds the token. The one obstacle is that the hand
  // contains just the 7, not this newly made tile.
  auto stranger = std::make_shared<CoinVO>(game->createCoinId(), 0, 0, 3, CoinType::TYPE_PLAYER_NUMBER);
  trace->clear();
  drop(stranger, 6, 2);
  EXPECT_TRUE(sentByDrop().empty());
  EXPECT_FALSE(game->board()->getCoinAt(6, 2)->holdsNumber());
}

TEST_F(DropTest, LuckyCharmByLevel) {
  struct Case {
    std::int32_t level;
    double draw;
    bool wins;
  };
  // At level 5 a draw wins up to and including 0.05 and loses at 0.06. At level 1 even 0.0 wins
  // nothing.
  const Case cases[] = {{1, 0.0, false}, {5, 0.04, true}, {5, 0.05, true}, {5, 0.06, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    singlePlayer();
    user->setLevel(c.level);
    // The cases share one user, so a win of 50 is measured against the balance at the start of its
    // own case.
    const double balance = user->tessilons();
    auto hand = giveHand({3, 7});
    random.script({c.draw});
    drop(hand[0], 6, 2);
    EXPECT_EQ(trace->count("LUCKY_CHARM_EFFECT"), c.wins ? 1 : 0);
    EXPECT_EQ(trace->count("GAIN_REWARD_EFFECT"), c.wins ? 1 : 0);
    EXPECT_DOUBLE_EQ(user->tessilons(), balance + (c.wins ? 50 : 0));
    // The level 1 case leaves its scripted draw unused. The loop after this check consumes such
    // leftovers, so that the next case meets its own draw first.
    if (c.level == 1) {
      EXPECT_EQ(random.pending(), 1u);  // nothing drawn at level 1
    }
    while (random.pending() > 0) (void)random.source()();
  }
}

TEST_F(DropTest, EmptyHandAndEmptyPoolEndTheMatchAfterTheFinishBonus) {
  singlePlayer();
  // With nothing left in the pool the emptied hand cannot be refilled. The bonus is still paid,
  // but the match ends instead of providing new tiles.
  drainPool(0);
  auto hand = giveHand({3});
  drop(hand[0], 6, 2);
  // "END_GAME" reaches the trace after its command has ended the match.
  const std::vector<std::string> order = {
      "GAIN_POINTS_EFFECT", "ALL_COINS_FINISHED_EFFECT", "GAIN_FINISHED_EXTRA_POINTS_EFFECT",
      "GAME_ENDED",         "DISPLAY_GAME_END_DIALOG",   "END_GAME"};
  EXPECT_EQ(tracedNames(order), order);
  EXPECT_EQ(trace->count("PROVIDE_COINS"), 0);
  EXPECT_FALSE(players->hasToken());
  EXPECT_TRUE(tracker->logged("end_game_no_coins"));
  EXPECT_DOUBLE_EQ(players->points(), 9 + 100);
}

TEST_F(DropTest, FillingTheLastFreeFieldEndsTheMatchWithTilesLeft) {
  singlePlayer();
  // Writes straight into the fields and leaves the centre as the one free place. Number fields
  // stay drop-enabled, so the flag is set along with type and number.
  for (const auto& field : game->board()->coins) {
    if (!field->holdsNumber() && !(field->row == 6 && field->column == 2)) {
      field->type = CoinType::TYPE_BOARD_NUMBER;
      field->number = 50;
      field->dropEnabled = true;
    }
  }
  // The 9 is held back so that the end must come from the full board and not from an empty hand.
  auto hand = giveHand({3, 9});
  drop(hand[0], 6, 2);
  EXPECT_EQ(trace->count("END_GAME"), 1);
  EXPECT_TRUE(tracker->logged("end_game_board_full"));
  EXPECT_EQ(players->numCoins(), 1);
}

TEST_F(DropTest, TimeAttackGrantsFiveSecondsAfterTheDropsEffects) {
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  const double before = game->remainingTime();
  auto hand = giveHand({3, 7});
  trace->clear();
  drop(hand[0], 6, 2);
  // The remaining time is kept in milliseconds, so five seconds are 5000.
  EXPECT_DOUBLE_EQ(game->remainingTime(), before + 5000);
  const auto names = sentByDrop();
  ASSERT_FALSE(names.empty());
  // The new time is announced before its effect, and both come after everything else the drop
  // sends.
  EXPECT_EQ(names.back(), "GAIN_SECONDS_EFFECT");
  EXPECT_EQ(names[names.size() - 2], "REMAINING_TIME_CHANGED");
  EXPECT_EQ(lastOf("GAIN_SECONDS_EFFECT")->body.as<CoinVO>(), game->board()->getCoinAt(6, 2));
}

TEST_F(DropTest, HighestDropIsRaisedOnlyPastTheMergedBest) {
  watchEveryStatistic();
  struct Case {
    double chain;
    std::int32_t remoteBest;
    std::int32_t localBestAfter;
  };
  // 3 on the centre scores 9 x chain
  const Case cases[] = {{16.0 + 2.0 / 3.0, 200, 100}, {27.0 + 7.0 / 9.0, 200, 250}};
  // The best to beat is the larger of local 100 and remote 200. The first chain gives 9 x 16 2/3 =
  // 150, which is above the local value but below 200, so 100 stays. The second gives 9 x 27 7/9 =
  // 250, passes 200 and is written to the local record.
  for (const auto& c : cases) {
    singlePlayer();
    user->localProgress()->highestDrop = 100;
    user->remoteProgress()->highestDrop = c.remoteBest;
    players->setPointsMultiplier(c.chain);
    auto hand = giveHand({3, 7});
    drop(hand[0], 6, 2);
    EXPECT_EQ(user->localProgress()->highestDrop, c.localBestAfter);
  }
}

platform::display::Point pointOf(const platform::mvc::Body& body) {
  return {body["x"].asDouble(), body["y"].asDouble()};
}

// Runs the same winning drop on top of either fixture, so the two tests differ in whether a screen
// exists. Because the base depends on the template parameter, its members have to be reached
// through this->.
template <class Base>
class LuckyCharmFlight : public Base {
 protected:
  /// Where the lucky charm flies after a winning drop on the centre of a new solo
  /// match: the start of "LUCKY_CHARM_EFFECT", then the start and end of "GAIN_REWARD_EFFECT".
  std::vector<platform::display::Point> flight() {
    this->create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
    this->user->setLevel(5);
    auto hand = this->giveHand({3, 7});
    this->trace->clear();
    this->random.script({0.0});
    this->drop(hand[0], 6, 2);
    const auto* charm = this->firstOf("LUCKY_CHARM_EFFECT");
    const auto* reward = this->firstOf("GAIN_REWARD_EFFECT");
    // Returning an empty list avoids reading through a null pointer and makes the comparison in
    // the calling test fail.
    if (!charm || !reward) return {};
    const auto ends = reward->body["sourceAndTarget"].list();
    if (!ends || ends->size() != 2) return {};
    return {pointOf(charm->body), pointOf((*ends)[0]), pointOf((*ends)[1])};
  }
};

using LuckyCharmOffScreenTest = LuckyCharmFlight<FlowFixture>;
using LuckyCharmOnScreenTest = LuckyCharmFlight<test::StartupFixture>;

TEST_F(LuckyCharmOffScreenTest, WithoutAScreenItFliesFromAndToTheScreensCentre) {
  const platform::display::Point centre{Constants::WIDTH / 2.0, Constants::HEIGHT / 2.0};
  EXPECT_EQ(flight(), (std::vector<platform::display::Point>{centre, centre, centre}));
}

TEST_F(LuckyCharmOnScreenTest, FliesFromTheDroppedOnTileToThePowerUpButton) {
  // The screen must be up before the drop, because the effects carry their positions as plain
  // coordinates.
  startUp();
  const auto points = flight();
  const auto tile = root->board()->getCoinAt(6, 2)->globalCenter();
  const auto button = root->gameActionBar()->powerUpButton()->globalCenter();
  // If the two centres coincided, the expected path could not tell the tile from the button.
  ASSERT_NE(tile, button);
  EXPECT_EQ(points, (std::vector<platform::display::Point>{tile, tile, button}));
}

}  // namespace
}  // namespace tessilon
