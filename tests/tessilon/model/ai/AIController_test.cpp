/*
 * Checks which notification a computer player sends on its turn and how it ranks, shuffles and
 * picks its moves. The fixture replaces the commands behind four move notifications with small
 * ones that at most alter the hand, so a test reads the choice from the trace and the dragged tile
 * from the proxy. Tests of a whole turn call computerTurn first, which starts a match, gives the
 * computer the turn and the token and begins the trace; they then adjust hand, pool or flags and
 * play.
 */
#include "tessilon/model/ai/AIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/mvc/Command.h"
#include "platform/runtime/Timer.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/support/BoardSketch.h"
#include "tessilon/support/MatchFixture.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {
namespace {

using test::MatchFixture;
using test::NotificationTrace;

const std::vector<std::string> kMoves{"COIN_BOARD_DROP", "ACTION_CHANGE_COINS", "ACTION_ROUND_DISMISS",
                                      "ACTION_FOLD"};

class Inert : public platform::mvc::Command {
 public:
  void execute(platform::mvc::Notification&) override {}
};

CoinPtr tile(int id, int number) {
  return std::make_shared<CoinVO>(id, 0, 0, number, CoinType::TYPE_PLAYER_NUMBER);
}

std::vector<CoinPtr> hand(std::initializer_list<int> numbers) {
  std::vector<CoinPtr> out;
  int id = 5000;
  for (int n : numbers) out.push_back(tile(++id, n));
  return out;
}

// A drop that lands: the dragged tile leaves the current hand, and nothing else happens.
class Landing : public platform::mvc::Command {
 public:
  void execute(platform::mvc::Notification&) override {
    const CoinPtr dragged = TessilonFacade::tessilonProxy()->currentDragCoin;
    auto player = TessilonFacade::playerProxy()->currentPlayer();
    if (!dragged || !player) return;
    // Matching by id rather than by pointer lets this work when the controller drags a copy of the
    // tile, as the strongest level does.
    std::erase_if(player->coins, [&](const CoinPtr& coin) { return coin->id == dragged->id; });
  }
};

// A change that lands: the hand holds new tiles of the same numbers, and nothing else happens.
class ChangeLanding : public platform::mvc::Command {
 public:
  void execute(platform::mvc::Notification&) override {
    auto player = TessilonFacade::playerProxy()->currentPlayer();
    if (!player) return;
    // Each tile becomes a new object with its id raised by 100, so 5001 turns into 5101. A saved
    // copy of the hand keeps the old tiles, while the numbers still allow the same moves.
    for (auto& coin : player->coins) coin = tile(coin->id + 100, coin->number);
  }
};

class AIControllerTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // The controller is judged by what it sends; the commands that would act on it stay still,
    // but a drop takes its tile, as a landed drop does.
    for (const auto& name : kMoves)
      TessilonFacade::instance().registerCommand(name, [] { return std::make_shared<Inert>(); });
    // Has to follow the loop, which has just registered an inert command under the drop's name.
    landDrops(true);
    TessilonFacade::instance().registerCommand("ACTION_CHANGE_COINS",
                                               [] { return std::make_shared<ChangeLanding>(); });
  }

  static void landDrops(bool land) {
    TessilonFacade::instance().registerCommand("COIN_BOARD_DROP",
                                               [land]() -> std::shared_ptr<platform::mvc::Command> {
                                                 if (land) return std::make_shared<Landing>();
                                                 return std::make_shared<Inert>();
                                               });
  }

  // The computer's turn in a match of the type, on the shipped board.
  std::shared_ptr<AIController> computerTurn(std::int32_t type, std::vector<CoinPtr> coins) {
    me = makePlayer("1");
    cpu = makePlayer("2", true);
    startMatch(type, GameMode::CLASSIC, {me, cpu});
    // Two steps bring the turn to the second player listed, the computer. The proxy keeps its
    // current player separately, and the landing commands look there for the hand, so both must
    // agree.
    game->nextPlayer();
    game->nextPlayer();
    players->setCurrentPlayer(cpu);
    cpu->hasPlayToken = true;
    cpu->isAllowedToChange = true;
    cpu->coins = std::move(coins);
    trace = NotificationTrace::listen(kMoves);
    auto ai = std::dynamic_pointer_cast<AIController>(game->getAIController("2"));
    return ai;
  }

  PlayerPtr me, cpu;
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(AIControllerTest, FactoryLevels) {
  struct Case {
    std::int32_t type, difficulty;
    bool change;
    double pass, notBest;
  };
  // Type 9 ends up with the same values as type 0. Types 4 and 5 have zero for both probabilities,
  // so they neither pass by chance nor pick a weaker move on purpose.
  const Case cases[] = {{2, 2, true, 0.32, 0.75}, {3, 3, true, 0.12, 0.35}, {4, 4, true, 0, 0},
                        {5, 5, true, 0, 0},       {0, 0, false, 0, 0},      {9, 0, false, 0, 0}};
  for (const auto& c : cases) {
    auto ai = AIFactory::getAIController(c.type);
    EXPECT_EQ(ai->difficulty(), c.difficulty);
    EXPECT_EQ(ai->doesChange(), c.change);
    EXPECT_EQ(ai->suddenPassProbability(), c.pass);
    EXPECT_EQ(ai->notBestMoveProbability(), c.notBest);
  }
}

TEST_F(AIControllerTest, RanksByNumberFieldMultiplierAndHits) {
  // (6,2) plain between 2 and 3; (6,0) double... use sketches with one target each.
  struct Case {
    const char* name;
    std::vector<std::string> sketch;
    int tileNumber;
    double multiplier;
    double result;
  };
  // Thirteen rows of five and four fields in turn. The 2 sits at (4,2) and the 3 at (5,2), the
  // pair that a tile dropped on (6,2) is measured against; each case then overwrites rows 6 and 7.
  const std::vector<std::string> plain{". . . . .", ". . . .",   ". . . . .", ". . . .",   ". . 2 . .",
                                       ". . 3 .",   ". . . . .", ". . . .",   ". . . . .", ". . . .",
                                       ". . . . .", ". . . .",   ". . . . ."};
  auto with = [&](const char* centre, const char* row7 = ". . . .") {
    auto s = plain;
    s[6] = std::string(". . ") + centre + " . .";
    s[7] = row7;
    return s;
  };
  // A result is the tile number times the player's multiplier for each pair hit, tripled on a 3x
  // field, with 1000 added on a plus field. That gives 5 x 4 = 20 with the chain multiplier, 5 +
  // 1000 = 1005 on the plus and 5 x 3 x 2 pairs = 30 on the triple.
  const Case cases[] = {
      {"one pair", with("."), 5, 1, 5},
      {"chain multiplier", with("."), 5, 4, 20},
      {"plus field", with("+"), 5, 1, 1005},
      {"triple, two pairs", with("3x", ". 3 . ."), 5, 1, 30},  // (2,3) and (3,2) both sum to 5
      {"tile zero", with("."), 0, 1, 0},
  };
  auto ai = AIFactory::getAIController(4);
  ai->setRandomSource([] { return 0.0; });
  for (const auto& c : cases) {
    auto p = makePlayer("x");
    p->pointsMultiplier = c.multiplier;
    ai->setPlayer(p);
    auto board = test::sketchBoard(c.sketch);
    if (c.tileNumber == 0) {  // 0 fits 2 and 3 by nothing; give it a pair of equal numbers
      // The move scores 0 x 1 = 0, yet it has to stay in the list of moves or the search below
      // finds nothing.
      board->getCoinAt(5, 2)->number = 2;
    }
    auto moves = ai->calculatePossibleMoves(*board, {tile(1, c.tileNumber)}, GameMode::CLASSIC);
    auto centre = board->getCoinAt(6, 2);
    auto it = std::find_if(moves.begin(), moves.end(),
                           [&](const auto& m) { return m.dropHits.front()->targetCoin == centre; });
    ASSERT_NE(it, moves.end()) << c.name;
    EXPECT_EQ(it->result, c.result) << c.name;
  }
}

TEST_F(AIControllerTest, ShuffleUsesOneRangeForEveryPosition) {
  auto make = [](int n) {
    std::vector<IAIController::Move> moves(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) moves[static_cast<std::size_t>(i)].result = i;
    return moves;
  };
  auto results = [](const std::vector<IAIController::Move>& moves) {
    std::vector<double> out;
    out.reserve(moves.size());
    for (const auto& m : moves) out.push_back(m.result);
    return out;
  };
  // j = floor(u x (n - 1)) for i = 4, 3, 2, 1.
  std::vector<double> draws{0.0, 0.5, 0.99, 0.25};
  std::size_t next = 0;
  auto scripted = [&] { return draws[next++]; };
  // From 0 1 2 3 4, draw 0.0 swaps places 4 and 0, 0.5 swaps 3 and 2, 0.99 gives j = 3 and swaps 2
  // and 3 back, and 0.25 gives j = 1, which leaves place 1 alone. The factor stays at 4 instead of
  // shrinking with i, so j can be greater than i.
  auto five = make(5);
  AIController::shuffle(five, scripted);
  EXPECT_EQ(results(five), (std::vector<double>{4, 1, 2, 3, 0}));
  EXPECT_EQ(next, 4u);
  for (double u : {0.0, 0.7, 0.999}) {
    auto two = make(2);
    // Here j = floor(u x 1), which is 0 for a draw below 1, so the single step swaps both places.
    AIController::shuffle(two, [u] { return u; });
    EXPECT_EQ(results(two), (std::vector<double>{1, 0}));  // two entries are always reversed
  }
  auto one = make(1);
  int drawsTaken = 0;
  AIController::shuffle(one, [&] {
    ++drawsTaken;
    return 0.5;
  });
  EXPECT_EQ(results(one), std::vector<double>{0});
  EXPECT_EQ(drawsTaken, 0);
}

TEST_F(AIControllerTest, HardComputerAlwaysDropsABestMoveAndBreaksTiesByChance) {
  std::set<std::string> targets;
  for (int round = 0; round < 30; ++round) {
    // Two tiles 3 rank alike on the centre; the rest rank lower.
    auto ai = computerTurn(GameType::AI_HARD, hand({3, 1, 3}));
    const auto handBefore = cpu->coins;
    for (int k = 0; k < round; ++k) (void)game->randomDraw();  // a different stream each round
    ai->playSingleMove();
    ASSERT_EQ(trace->names(), std::vector<std::string>{"COIN_BOARD_DROP"});
    auto target = trace->entries[0].body.as<CoinVO>();
    auto dragged = TessilonFacade::tessilonProxy()->currentDragCoin;
    ASSERT_TRUE(target && dragged);
    EXPECT_EQ(target, game->board()->getCoinAt(target->row, target->column));  // the board's own field
    EXPECT_EQ(cpu->coins.size(), handBefore.size() - 1);
    // Nothing ranks above what it chose.
    auto ranked = ai->calculatePossibleMoves(*game->board(), handBefore, GameMode::CLASSIC);
    double best = 0;
    for (const auto& m : ranked) best = std::max(best, m.result);
    auto hits = BoardUtil::getDropHits(*game->board(), dragged, target, GameMode::CLASSIC);
    // Rebuilds the result of the dropped tile from its hits, with multiplier 1 and the 1000 for a
    // plus field, so that it compares directly with the ranked results.
    double chosen = AIController::dropHitResult(hits, 1) + (target->isSpecialArithmetic() ? 1000 : 0);
    EXPECT_EQ(chosen, best);
    // The tile id is part of the key, so dropping 5001 or 5003, the two 3s, on the same field
    // counts as two choices.
    targets.insert(std::to_string(target->row) + "," + std::to_string(target->column) + ":" +
                   std::to_string(dragged->id));
  }
  EXPECT_GT(targets.size(), 1u);  // equal results are chosen among at random
}

TEST_F(AIControllerTest, EasyComputerPassesOrChangesAboutOneTimeInThree) {
  // The board never changes and the hand is dealt again each round: every play meets the same.
  auto ai = computerTurn(GameType::AI_EASY, hand({3, 1, 2}));
  const auto dealt = cpu->coins;
  auto ranked = ai->calculatePossibleMoves(*game->board(), cpu->coins, GameMode::CLASSIC);
  double best = 0;
  for (const auto& m : ranked) best = std::max(best, m.result);
  int drops = 0, others = 0, notBest = 0;
  for (int round = 0; round < 2000; ++round) {
    trace->clear();
    // A landed drop or change altered the hand in the round before. Putting the same tiles back
    // keeps best and ranked, worked out once above, valid for each round.
    cpu->coins = dealt;
    ai->playSingleMove();
    ASSERT_EQ(trace->entries.size(), 1u);
    if (trace->entries[0].name != "COIN_BOARD_DROP") {
      ++others;
      continue;
    }
    ++drops;
    auto target = trace->entries[0].body.as<CoinVO>();
    auto dragged = TessilonFacade::tessilonProxy()->currentDragCoin;
    notBest +=
        AIController::dropHitResult(BoardUtil::getDropHits(*game->board(), dragged, target, 0), 1) < best;
  }
  // Over 2000 independent plays the share has a standard deviation of about sqrt(0.32 x 0.68 /
  // 2000) = 0.010, so the tolerance spans nearly four of them.
  EXPECT_NEAR(others / 2000.0, 0.32, 0.04);
  // A random move is played 75 times in 100; it is the best one only now and then.
  const double randomShare = static_cast<double>(notBest) / drops;
  // A random pick among n moves hits the single best one 1 time in n. With n = 10, the expected
  // share of weaker drops would be 0.75 x 0.9 = 0.675. Passes and changes do not count, since the
  // share is taken over drops.
  const double worseMoves = 1.0 - 1.0 / static_cast<double>(ranked.size());  // the centre 3 is unique
  EXPECT_NEAR(randomShare, 0.75 * worseMoves, 0.05);
}

TEST_F(AIControllerTest, ChangesOnceWithoutMovesThenPassesUntilItDropsAgain) {
  auto ai = computerTurn(GameType::AI_HARD, hand({90, 81}));
  const auto handBefore = cpu->coins;
  ai->playSingleMove();
  ASSERT_EQ(trace->names(), std::vector<std::string>{"ACTION_CHANGE_COINS"});
  auto list = trace->entries[0].body.list();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  // ChangeLanding has already put new tiles in the hand, so this holds only because the sent list
  // keeps the old ones.
  EXPECT_EQ((*list)[0].as<CoinVO>(), handBefore[0]);  // the hand's own tiles, in a new list
  EXPECT_TRUE(ai->changedInPreviousRound());

  trace->clear();
  ai->playSingleMove();  // still nothing to play: no second change
  EXPECT_EQ(trace->names(), std::vector<std::string>{"ACTION_ROUND_DISMISS"});

  // A 3 can be dropped, and the drop clears the memory of the earlier change. That is why the
  // unplayable 90 after it leads to a change again and not to a pass.
  cpu->coins = hand({3});
  trace->clear();
  ai->playSingleMove();
  EXPECT_EQ(trace->names(), std::vector<std::string>{"COIN_BOARD_DROP"});
  EXPECT_FALSE(ai->changedInPreviousRound());
  cpu->coins = hand({90});
  trace->clear();
  ai->playSingleMove();
  EXPECT_EQ(trace->names(), std::vector<std::string>{"ACTION_CHANGE_COINS"});
}

TEST_F(AIControllerTest, PassOrFoldWhenItCannotChange) {
  struct Case {
    const char* name;
    int poolSize;
    bool allowedToChange;
    bool readyToFold;
    bool interacted;
    std::vector<int> coins;
    const char* expected;
  };
  // None of these hands has a move, and each case also rules out a change: no right to it, no
  // tiles, or too small a pool, such as 1 for a hand of two. The turn then ends in a pass, unless
  // the pool is empty or the player is ready to fold and has not interacted, which both give a
  // fold.
  const Case cases[] = {
      {"pool smaller than hand", 1, true, false, false, {90, 81}, "ACTION_ROUND_DISMISS"},
      {"empty pool folds", 0, true, false, false, {90, 81}, "ACTION_FOLD"},
      {"no change right", 70, false, false, false, {90, 81}, "ACTION_ROUND_DISMISS"},
      {"ready to fold, idle", 70, false, true, false, {90}, "ACTION_FOLD"},
      {"ready to fold but dropped", 70, false, true, true, {90}, "ACTION_ROUND_DISMISS"},
      // An empty hand has nothing to change, even with the right and a full pool.
      {"empty hand passes", 70, true, false, false, {}, "ACTION_ROUND_DISMISS"},
      {"empty hand, empty pool folds", 0, true, false, false, {}, "ACTION_FOLD"},
  };
  for (const auto& c : cases) {
    std::vector<CoinPtr> coins;
    int id = 7000;
    for (int n : c.coins) coins.push_back(tile(++id, n));
    auto ai = computerTurn(GameType::AI_HARD, coins);
    // Pool and flags are set after computerTurn, which starts a new match and itself sets
    // isAllowedToChange to true.
    game->vo()->coins.resize(static_cast<std::size_t>(c.poolSize));
    cpu->isAllowedToChange = c.allowedToChange;
    cpu->isReadyToFold = c.readyToFold;
    cpu->hasInteracted = c.interacted;
    ai->setThinkingTimeSkipped(true);
    ai->playSingleMove();
    EXPECT_EQ(trace->names(), std::vector<std::string>{c.expected}) << c.name;
    EXPECT_FALSE(ai->thinkingTimeSkipped()) << c.name;  // a pass or fold ends the fast forward
  }
}

TEST_F(AIControllerTest, DoesNothingOutOfTurn) {
  auto ai = computerTurn(GameType::AI_HARD, hand({3}));
  cpu->hasPlayToken = false;
  ai->playSingleMove();
  // The first play had the turn but no token; the next has the token but not the turn. A 3 is
  // playable, so if either condition were ignored a drop would show in the trace.
  cpu->hasPlayToken = true;
  players->setCurrentPlayer(me);
  game->nextPlayer();  // the index moves on to the human
  ai->playSingleMove();
  EXPECT_TRUE(trace->entries.empty());
}

TEST_F(AIControllerTest, TimerCompletionPlaysOneMove) {
  auto ai = computerTurn(GameType::AI_HARD, hand({3}));
  ai->timer().reset();
  ai->timer().setDelay(700);
  ai->timer().start();
  advance(699);
  EXPECT_TRUE(trace->entries.empty());
  advance(1);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"COIN_BOARD_DROP"});
  // 5000 is more than seven further delays of 700, so a repeating timer would show here: even with
  // the hand now empty, a play on the computer's turn sends a notification.
  advance(5000);
  EXPECT_EQ(trace->entries.size(), 1u);  // one-shot
}

TEST_F(AIControllerTest, StrongestLevelPlaysOnCopies) {
  auto ai = computerTurn(GameType::AI_VELMOTH, hand({3}));
  const auto handBefore = cpu->coins;
  ai->playSingleMove();
  ASSERT_EQ(trace->names(), std::vector<std::string>{"COIN_BOARD_DROP"});
  auto target = trace->entries[0].body.as<CoinVO>();
  auto real = game->board()->getCoinAt(target->row, target->column);
  EXPECT_NE(target, real);
  EXPECT_EQ(target->id, real->id);
  auto dragged = TessilonFacade::tessilonProxy()->currentDragCoin;
  EXPECT_NE(dragged, handBefore[0]);
  EXPECT_EQ(dragged->id, handBefore[0]->id);
  EXPECT_TRUE(cpu->coins.empty());  // the copy's id found the real tile
}

// A drop the game turns down changes nothing: the tile stays in the hand and the token
// stays held with no timer armed, so the same turn ends as one without a move.
TEST_F(AIControllerTest, ADropTheGameTurnsDownEndsTheTurnAsAPassOrFold) {
  struct Case {
    const char* name;
    std::int32_t type;
    int poolSize;
    const char* expected;
  };
  // The computer may change, and a pool of 70 covers its one tile, yet a refused drop leads to a
  // pass and not to a change.
  const Case cases[] = {
      {"pool left passes", GameType::AI_HARD, 70, "ACTION_ROUND_DISMISS"},
      {"empty pool folds", GameType::AI_HARD, 0, "ACTION_FOLD"},
      {"strongest level, on copies", GameType::AI_VELMOTH, 70, "ACTION_ROUND_DISMISS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ai = computerTurn(c.type, hand({3}));
    game->vo()->coins.resize(static_cast<std::size_t>(c.poolSize));
    landDrops(false);
    ai->setThinkingTimeSkipped(true);
    ai->playSingleMove();
    EXPECT_EQ(trace->names(), (std::vector<std::string>{"COIN_BOARD_DROP", c.expected}));
    EXPECT_FALSE(ai->thinkingTimeSkipped());
    // The facade keeps a registration after the case ends, so landing is restored before the next
    // match starts.
    landDrops(true);
  }
}

}  // namespace
}  // namespace tessilon
