/*
 * Exercises the proxy that owns a match, from building the board and the tile pool to saving and
 * restoring it. The first suite drives it through turns, draws, undo, the time-attack clock and
 * the end of a match, with scripted random numbers and a simulated clock, and reads the
 * notifications sent on the way. The second plays a match part way, writes it to the store and
 * loads it back. It then damages the stored bytes or the loaded records and expects a match to be
 * either refused with a reason or complete enough to go on.
 */
#include "tessilon/model/GameProxy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/runtime/Timer.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/support/MatchFixture.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {
namespace {

using test::MatchFixture;
using test::NotificationTrace;

// Lists fields as "row,column" in board order, so the expected lists must follow that order too.
// Fields holding a number are left out because they can carry the flag as well; the first test
// counts four of those separately.
std::vector<std::string> enabledFreeFields(const BoardVO& board) {
  std::vector<std::string> out;
  for (const auto& f : board.coins) {
    if (f->dropEnabled && !f->holdsNumber())
      out.push_back(std::to_string(f->row) + "," + std::to_string(f->column));
  }
  return out;
}

class GameProxyTest : public MatchFixture {};

TEST_F(GameProxyTest, NewMatchFromTheShippedTablesInEachMode) {
  struct Case {
    std::int32_t mode;
    std::vector<std::string> enabled;
  };
  const Case cases[] = {
      {GameMode::CLASSIC, {"3,2", "5,1", "6,2", "7,2", "9,1"}},
      {GameMode::EXTENDED, {"3,1", "3,2", "5,1", "6,1", "6,2", "6,3", "7,2", "9,1", "9,2"}},
      {GameMode::MINIMAL, {"3,2", "6,2", "9,1"}},
  };
  for (const auto& c : cases) {
    // Listening starts before the match is built, and the flag notification is included to prove
    // that it is not sent while the board is being set up.
    auto trace = NotificationTrace::listen({"BOARD_CREATED", "COIN_DROP_ENABLED_CHANGED"});
    auto vo = startMatch(GameType::SINGLE_PLAYER, c.mode, {makePlayer("1")});
    ASSERT_EQ(vo->board->coins.size(), 59u);
    EXPECT_EQ(enabledFreeFields(*vo->board), c.enabled) << "mode " << c.mode;
    int numbersEnabled = 0;
    // The bool product counts as 0 or 1. These are the numbers the board starts with, which
    // enabledFreeFields leaves out.
    for (const auto& f : vo->board->coins) numbersEnabled += f->holdsNumber() && f->dropEnabled;
    EXPECT_EQ(numbersEnabled, 4);
    EXPECT_EQ(trace->names(), std::vector<std::string>{"BOARD_CREATED"});  // built quietly, announced once
    EXPECT_EQ(game->numCoins(), 76);
    // Of the 76 tiles 46 are below 16 and 30 are not. The bound matters because draws elsewhere
    // ask for a tile below 16.
    EXPECT_EQ(std::count_if(vo->coins.begin(), vo->coins.end(), [](auto& t) { return t->number < 16; }), 46);
    EXPECT_EQ(vo->board->getCoinAt(4, 2)->number, 1);
    EXPECT_EQ(vo->board->getCoinAt(6, 0)->type, CoinType::TYPE_2X);
  }
}

// Board fields and pool tiles share one range of ids, so 59 + 76 = 135 different ids must come out
// although the source repeats itself. The creation of ids therefore cannot rely on drawing again
// until a free one turns up.
TEST_F(GameProxyTest, IdsStayUniqueWhenDrawsCollide) {
  // A source stuck on one value: every draw collides after the first.
  game->setRandomSource([] { return 0.5; });
  auto vo = startMatch(GameType::DUAL_PLAYER, GameMode::CLASSIC, {});
  std::set<std::int32_t> ids;
  for (const auto& f : vo->board->coins) ids.insert(f->id);
  for (const auto& t : vo->coins) ids.insert(t->id);
  EXPECT_EQ(ids.size(), 59u + 76u);
  for (auto id : ids) EXPECT_TRUE(id >= 0 && id < CoinVO::ID_RANGE);

  const std::string first = game->createPlayerId();
  // Joining makes the first id a taken one. The next request draws the same 0.5 and has to move on
  // to another id.
  game->addPlayer(makePlayer(first));
  const std::string second = game->createPlayerId();
  EXPECT_NE(first, second);
  // 0.5 x 16777215 is 8388607.5, which rounds up. A first id without a collision is used exactly
  // as drawn.
  EXPECT_EQ(first, "8388608");  // round(0.5 x 16777215)
}

TEST_F(GameProxyTest, BoundedDrawChoosesAmongQualifyingTilesAndAlwaysEnds) {
  game->createGame();
  for (int n : {20, 3, 30, 5})
    game->addCoin(std::make_shared<CoinVO>(n, 0, 0, n, CoinType::TYPE_BANK_NUMBER));
  // With the pool 20, 3, 30, 5 the tiles below 16 are 3 and 5, so 0.99 picks index 1 of 2, the 5.
  // The draw is scaled to the qualifying tiles and not to the whole pool.
  random.script({0.99, 0.0});
  EXPECT_EQ(game->getRandomCoin(16)->number, 5);  // the second of the two below 16
  EXPECT_EQ(game->getRandomCoin(16)->number, 3);
  // Nothing below the bound: it still gives a tile rather than looping.
  random.script({0.0});
  // Only 20 and 30 are left, so the bound cannot be met and is dropped: 0.0 picks the first tile
  // of the whole pool. A caller that asks for a tile below 16 can therefore receive a larger one.
  EXPECT_EQ(game->getRandomCoin(16)->number, 20);
  random.script({0.0});
  EXPECT_EQ(game->getRandomCoin()->number, 30);
  // An empty pool gives null even without a bound, so callers have to check the result.
  EXPECT_EQ(game->getRandomCoin(), nullptr);
}

// 0.3 x 4 is 1.2, so index 1 is drawn. The last tile, 4, fills the gap and the pool becomes 1, 4,
// 3. Later draws index into this order, so removing tiles in another way would change which tile a
// given random number yields.
TEST_F(GameProxyTest, DrawTakesTheTileOutMovingTheLastIntoItsPlace) {
  game->createGame();
  for (int n : {1, 2, 3, 4}) game->addCoin(std::make_shared<CoinVO>(n, 0, 0, n, CoinType::TYPE_BANK_NUMBER));
  random.script({0.3});  // index 1 of 4
  EXPECT_EQ(game->getRandomCoin()->number, 2);
  std::vector<int> left;
  for (const auto& t : game->coins()) left.push_back(t->number);
  EXPECT_EQ(left, (std::vector<int>{1, 4, 3}));
}

// A new match has no current player until nextPlayer is called once; that first call gives seat 0.
// With a single seat the wrap leads back to the same player.
TEST_F(GameProxyTest, NextPlayerWrapsRoundTheSeats) {
  auto a = makePlayer("1"), b = makePlayer("2");
  startMatch(GameType::DUAL_PLAYER, GameMode::CLASSIC, {a, b});
  EXPECT_EQ(game->currentPlayer(), nullptr);
  EXPECT_EQ(game->nextPlayer(), a);
  EXPECT_EQ(game->nextPlayer(), b);
  EXPECT_EQ(game->nextPlayer(), a);
  startMatch(GameType::SINGLE_PLAYER, GameMode::CLASSIC, {a});
  EXPECT_EQ(game->nextPlayer(), a);
  EXPECT_EQ(game->nextPlayer(), a);
}

// On equal points the first seat wins, as the 120 to 120 case shows, and the other seat is the
// looser. With only one seat the winner is that player whatever the points, and there is no
// looser.
TEST_F(GameProxyTest, WinnerAndLooser) {
  struct Case {
    std::int32_t type;
    double first, second;
    int winner;  // seat index
    int looser;  // seat index, -1 none
  };
  const Case cases[] = {
      {GameType::DUAL_PLAYER, 120, 120, 0, 1}, {GameType::AI_HARD, 100, 130, 1, 0},
      {GameType::AI_EASY, 131, 130, 0, 1},     {GameType::SINGLE_PLAYER, 5, 0, 0, -1},
      {GameType::TIME_ATTACK, 5, 0, 0, -1},
  };
  for (const auto& c : cases) {
    std::vector<PlayerPtr> seats{makePlayer("1")};
    // A case without a looser is played with one seat, so the expected null is down to the number
    // of players and not to the score.
    if (c.looser >= 0) seats.push_back(makePlayer("2"));
    startMatch(c.type, GameMode::CLASSIC, seats);
    seats[0]->points = c.first;
    if (seats.size() > 1) seats[1]->points = c.second;
    EXPECT_EQ(game->winner(), seats[static_cast<std::size_t>(c.winner)]) << c.type;
    EXPECT_EQ(game->looser(), c.looser < 0 ? nullptr : seats[static_cast<std::size_t>(c.looser)]) << c.type;
  }
}

// The getters must work before any match exists. The default type is AI_NORMAL and not 0, which
// would be a single-player match. The last two calls have no result to compare; they only have to
// return.
TEST_F(GameProxyTest, DefaultsWithoutAMatch) {
  EXPECT_EQ(game->vo(), nullptr);
  EXPECT_EQ(game->gameType(), GameType::AI_NORMAL);
  EXPECT_EQ(game->gameMode(), GameMode::CLASSIC);
  EXPECT_EQ(game->coinDeck(), 0);
  EXPECT_FALSE(game->numberSet() || game->isRunning() || game->isTimeAttack() || game->hasLastMove());
  EXPECT_TRUE(game->coins().empty());
  EXPECT_EQ(game->winner(), nullptr);
  game->pause();
  game->resume();
}

// The kinds are not a partition: type 8 is both multiplayer and online, while type 9 counts as
// time attack only and not as single player.
TEST_F(GameProxyTest, KindOfMatchByType) {
  struct Case {
    std::int32_t type;
    bool single, multi, online, computer, timeAttack;
  };
  const Case cases[] = {
      {0, true, false, false, false, false}, {1, false, true, false, false, false},
      {2, false, false, false, true, false}, {5, false, false, false, true, false},
      {6, false, true, false, false, false}, {7, false, true, false, false, false},
      {8, false, true, true, false, false},  {9, false, false, false, false, true},
  };
  game->createGame();
  for (const auto& c : cases) {
    // Writes the field itself instead of calling setGameType, so the loop needs no new match and
    // sends no notification.
    game->vo()->gameType = c.type;
    EXPECT_EQ(game->isSinglePlayer(), c.single) << c.type;
    EXPECT_EQ(game->isMultiplayer(), c.multi) << c.type;
    EXPECT_EQ(game->isOnline(), c.online) << c.type;
    EXPECT_EQ(game->isComputerOpponent(), c.computer) << c.type;
    EXPECT_EQ(game->isTimeAttack(), c.timeAttack) << c.type;
  }
}

// One player who has folded does not end the round for the other; the answer turns true only with
// the second.
TEST_F(GameProxyTest, AllPlayersFoldedOnlyWhenEveryoneHas) {
  auto a = makePlayer("1"), b = makePlayer("2");
  startMatch(GameType::DUAL_PLAYER, GameMode::CLASSIC, {a, b});
  a->hasFolded = true;
  EXPECT_FALSE(game->didAllPlayersFold());
  b->hasFolded = true;
  EXPECT_TRUE(game->didAllPlayersFold());
}

// Writing the same type twice sends two notifications. This differs from setRemainingTime, which
// stays silent when the value does not change, so listeners here must cope with repeats.
TEST_F(GameProxyTest, KindSettersNotifyOnEveryWrite) {
  game->createGame();
  auto trace = NotificationTrace::listen({"GAME_TYPE_CHANGED", "GAME_MODE_CHANGED", "COIN_DECK_CHANGED"});
  game->setGameType(0);
  game->setGameType(0);
  game->setGameMode(0);
  game->setCoinDeck(0);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"GAME_TYPE_CHANGED", "GAME_TYPE_CHANGED",
                                                      "GAME_MODE_CHANGED", "COIN_DECK_CHANGED"}));
}

TEST_F(GameProxyTest, TimeAttackClockTicksOnlyWhileRunning) {
  startMatch(GameType::TIME_ATTACK, GameMode::CLASSIC, {makePlayer("1")});
  auto trace = NotificationTrace::listen({"REMAINING_TIME_CHANGED", "END_GAME_TIME_ATTACK"});
  game->setRemainingTime(2000);
  game->setRemainingTime(2000);  // the same value again sends nothing
  ASSERT_EQ(trace->entries.size(), 1u);
  // The test starts the clock itself; setting the remaining time does not do that.
  game->getTimer().reset();
  game->getTimer().start();

  // The clock steps once per full second: after 999 ms nothing has changed, and one more
  // millisecond takes off 1000.
  advance(999);
  EXPECT_EQ(game->remainingTime(), 2000);
  advance(1);
  EXPECT_EQ(game->remainingTime(), 1000);

  game->pause();
  // Three seconds pass while paused and none of them is charged, neither now nor after resume.
  advance(3000);
  EXPECT_EQ(game->remainingTime(), 1000);
  game->resume();
  trace->clear();
  advance(1000);  // shows 0 but does not end yet
  ASSERT_EQ(trace->names(), std::vector<std::string>{"REMAINING_TIME_CHANGED"});
  EXPECT_EQ(trace->entries[0].body.asDouble(), 0);
  // The stored time goes from 0 to -1000 while the notification still carries 0, so listeners
  // never see a negative time. The end is announced on this step, after the time change, which
  // gives the player the last second in full.
  advance(1000);  // below 0: still shows 0, and ends
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"REMAINING_TIME_CHANGED", "REMAINING_TIME_CHANGED",
                                                      "END_GAME_TIME_ATTACK"}));
  EXPECT_EQ(trace->entries[1].body.asDouble(), 0);
  // remainingTime() returns the raw value; code that displays it has to limit it to 0 on its own.
  EXPECT_EQ(game->remainingTime(), -1000);

  // Clearing the match must stop the timer too, or it would go on ticking for a match that is
  // gone.
  game->clear();
  EXPECT_FALSE(game->getTimer().running());
}

TEST_F(GameProxyTest, SetCoinOnBoardKeepsDropFlagsAndReportsAFullBoard) {
  auto vo = startMatch(GameType::SINGLE_PLAYER, GameMode::CLASSIC, {makePlayer("1")});
  auto trace = NotificationTrace::listen({"COIN_UPDATED_ON_BOARD", "COIN_DROP_ENABLED_CHANGED"});
  // 3 on the centre: its own flag stays (it holds a number), neighbours wake up.
  EXPECT_TRUE(game->setCoinOnBoard(6, 2, 3, CoinType::TYPE_BOARD_NUMBER));
  ASSERT_FALSE(trace->entries.empty());
  // The order is part of the contract: listeners hear of the placed number first and of the
  // changed drop flags afterwards.
  EXPECT_EQ(trace->entries[0].name, "COIN_UPDATED_ON_BOARD");
  EXPECT_EQ(trace->entries[0].body.as<CoinVO>(), vo->board->getCoinAt(6, 2));
  for (std::size_t i = 1; i < trace->entries.size(); ++i) {
    auto field = trace->entries[i].body.as<CoinVO>();
    // By the time the notifications are examined the flags must agree with the neighbour rule
    // worked out afresh from the board.
    EXPECT_EQ(field->dropEnabled, BoardUtil::hasValidNeighborPair(*vo->board, *field, GameMode::CLASSIC));
  }
  // Fill every other field; the last one reports no free field left, flags already updated.
  std::vector<CoinPtr> free;
  // Collected after the 3 was placed, so the centre is not in the list.
  for (const auto& f : vo->board->coins)
    if (!f->holdsNumber()) free.push_back(f);
  // Stops one short of the end. Written as i + 1 < size because size - 1 would wrap round to a
  // huge number on an empty list.
  for (std::size_t i = 0; i + 1 < free.size(); ++i) {
    EXPECT_TRUE(game->setCoinOnBoard(free[i]->row, free[i]->column, 7, CoinType::TYPE_BOARD_NUMBER));
  }
  // False means that no free field is left, not that the number was refused. It is still placed.
  EXPECT_FALSE(game->setCoinOnBoard(free.back()->row, free.back()->column, 7, CoinType::TYPE_BOARD_NUMBER));
}

// The second add is silent because a move was already available. The three takes bring the count
// from 1 to 4, and the third of them finds the stack empty and returns null. Adding one more and
// resetting bring it to 6. Moves come back last in, first out.
TEST_F(GameProxyTest, UndoStackNotifications) {
  startMatch(GameType::SINGLE_PLAYER, GameMode::CLASSIC, {makePlayer("1")});
  auto trace = NotificationTrace::listen({"LAST_MOVES_AVAILABLE_CHANGED"});
  auto m1 = std::make_shared<MoveVO>(), m2 = std::make_shared<MoveVO>();
  game->addLastMove(m1);
  game->addLastMove(m2);
  EXPECT_EQ(trace->entries.size(), 1u);
  EXPECT_EQ(game->getLastMove(), m2);
  EXPECT_EQ(game->getLastMove(), m1);
  EXPECT_EQ(game->getLastMove(), nullptr);
  EXPECT_EQ(trace->entries.size(), 4u);
  game->addLastMove(m1);
  game->resetLastMoves();
  EXPECT_FALSE(game->hasLastMove());
  EXPECT_EQ(trace->entries.size(), 6u);
}

// Ending removes the stored match, so a finished game cannot be continued from the store. The
// later resume and pause must not move the state away from ended.
TEST_F(GameProxyTest, EndedMatchStaysEndedAndForgetsTheSave) {
  auto me = makePlayer("1");
  startMatch(GameType::SINGLE_PLAYER, GameMode::CLASSIC, {me});
  game->saveGame();
  EXPECT_TRUE(game->hasSavedGame());
  auto trace = NotificationTrace::listen({"GAME_ENDED"});
  game->endGame();
  EXPECT_FALSE(game->hasSavedGame());
  EXPECT_EQ(trace->entries.size(), 1u);
  game->resume();
  game->pause();
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
}

// Only the seat marked as a computer gets a controller, and it takes its difficulty from the game
// type. Asking for a human player's controller gives null.
TEST_F(GameProxyTest, ComputerPlayersGetTheirControllers) {
  auto me = makePlayer("1"), cpu = makePlayer("2", true);
  auto trace = NotificationTrace::listen({"PLAYER_JOINED_GAME"});
  auto vo = startMatch(GameType::AI_EASY, GameMode::CLASSIC, {me, cpu});
  ASSERT_EQ(trace->entries.size(), 2u);
  EXPECT_EQ(trace->entries[1].body.as<PlayerVO>(), cpu);
  ASSERT_EQ(vo->aiControllers.size(), 1u);
  auto controller = game->getAIController("2");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->player(), cpu);
  EXPECT_EQ(controller->difficulty(), GameType::AI_EASY);
  EXPECT_EQ(game->getAIController("1"), nullptr);
}

// ---- the saved match ----

class SavedMatchTest : public MatchFixture {
 protected:
  // A match against the computer in the middle of play.
  void playSome() {
    // Creates its ids through the proxy instead of fixed texts. The computer's id is requested
    // once the first player has joined, so the two cannot be the same.
    me = makePlayer(game->createPlayerId());
    startMatch(GameType::AI_EASY, GameMode::EXTENDED, {me});
    cpu = makePlayer(game->createPlayerId(), true);
    players->addPlayer(cpu);
    game->addPlayer(cpu);
    for (auto& p : {me, cpu}) {
      // addCoin deals to whoever is the current player, so the seat has to be switched before its
      // five tiles are drawn. Each drawn tile leaves the pool, so no tile is in a hand and the
      // pool at once, which the structural check demands.
      players->setCurrentPlayer(p);
      for (int i = 0; i < 5; ++i) players->addCoin(game->getRandomCoin(16));
    }
    players->setCurrentPlayer(me);
    // The first call gives seat 0 and the second seat 1, so the index stored in the save is 1.
    game->nextPlayer();
    game->nextPlayer();  // the computer's turn
    players->setCurrentPlayer(cpu);
    // From here on fields get values that differ from those of a new match, so a member forgotten
    // by the save shows up as a difference after loading.
    me->points = 123.5;
    me->pointsMultiplier = 4;
    me->addHistoryEntry(100.7);
    me->status = PlayerStatus::PASSED;
    // Leaves four tiles in this hand against five in the other, so the round trip also covers a
    // hand that is not full.
    me->removeCoin(*me->coins[0]);
    // The undo move below must refer to the board's own record and not to a copy. After loading,
    // the test expects that same sharing.
    auto field = game->board()->getCoinAt(6, 2);
    game->setCoinOnBoard(6, 2, 3, CoinType::TYPE_BOARD_NUMBER);
    field->marked = true;
    auto move = std::make_shared<MoveVO>();
    move->setCoin = field;
    move->displayedPoints = 9;
    move->addPropertyValue("coins_dropped", 1);
    game->addLastMove(move);
    game->setRemainingTime(41000);
    game->getAIController(cpu->id)->setThinkingTimeSkipped(true);
  }

  // The same records that the match holds, so tests can compare a loaded save with them directly.
  PlayerPtr me, cpu;
};

TEST_F(SavedMatchTest, RoundTripRestoresTheMatchWithSharedRecords) {
  playSome();
  // A shared pointer keeps the played match alive for comparison even after setVo puts the loaded
  // one in its place.
  const GamePtr original = game->vo();
  game->saveGame();
  ASSERT_TRUE(game->hasSavedGame());
  const auto storedBefore = store->read(Constants::SAVEGAME_SO_NAME);

  std::string error;
  auto save = game->getSaveGame(&error);
  ASSERT_NE(save, nullptr) << error;
  EXPECT_EQ(store->read(Constants::SAVEGAME_SO_NAME), storedBefore);  // reading leaves the store alone
  EXPECT_EQ(save->myPlayerID, me->id);
  EXPECT_EQ(save->currentPlayerID, cpu->id);
  const GameVO& g = *save->game;
  // Loading builds new records; changing the loaded match cannot touch the running one.
  EXPECT_NE(save->game, original);
  EXPECT_EQ(g.gameType, GameType::AI_EASY);
  EXPECT_EQ(g.gameMode, GameMode::EXTENDED);
  EXPECT_EQ(g.currentPlayerIndex, 1);
  EXPECT_EQ(g.remainingTime, 41000);
  EXPECT_EQ(g.lastUpdated, original->lastUpdated);
  EXPECT_FALSE(g.id.has_value());
  ASSERT_EQ(g.players.size(), 2u);
  const PlayerVO& p = *g.players[0];
  EXPECT_EQ(p.points, 123.5);
  EXPECT_EQ(p.pointsMultiplier, 4);
  // The history holds whole numbers: the entry 100.7 was cut down to 100.
  EXPECT_EQ(p.pointHistory, std::vector<std::int32_t>{100});
  EXPECT_EQ(p.status, PlayerStatus::PASSED);
  ASSERT_EQ(p.coins.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(p.coins[i]->id, me->coins[i]->id);
    EXPECT_EQ(p.coins[i]->number, me->coins[i]->number);
  }
  ASSERT_EQ(g.coins.size(), original->coins.size());
  // Compared index by index, not as a set: a random number picks a tile by its position, so the
  // order of the pool has to survive as well.
  for (std::size_t i = 0; i < g.coins.size(); ++i) EXPECT_EQ(g.coins[i]->id, original->coins[i]->id);
  for (std::size_t i = 0; i < 59; ++i) {
    const auto& a = *g.board->coins[i];
    const auto& b = *original->board->coins[i];
    EXPECT_TRUE(a.id == b.id && a.type == b.type && a.number == b.number && a.dropEnabled == b.dropEnabled &&
                a.marked == b.marked)
        << i;
  }
  // Shared references come back shared.
  ASSERT_EQ(g.aiControllers.size(), 1u);
  // Compares pointers. A controller with an equal but separate player would act on a hand that the
  // match does not see.
  EXPECT_EQ(g.aiControllers[0]->player(), g.players[1]);
  EXPECT_TRUE(g.aiControllers[0]->thinkingTimeSkipped());
  ASSERT_EQ(g.lastMoves.size(), 1u);
  EXPECT_EQ(g.lastMoves[0]->setCoin, g.board->getCoinAt(6, 2));
  EXPECT_EQ(g.lastMoves[0]->affectedProperties.size(), 1u);
  EXPECT_EQ(g.lastMoves[0]->affectedProperties[0].property, "coins_dropped");
  // The level is not stored: it comes back from the game type.
  auto* ai = dynamic_cast<AIController*>(g.aiControllers[0].get());
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->suddenPassProbability(), 0.32);
  EXPECT_EQ(ai->notBestMoveProbability(), 0.75);
  EXPECT_FALSE(ai->changedInPreviousRound());
  // The restored match keeps drawing unique ids.
  game->setVo(save->game);
  std::set<std::int32_t> ids;
  for (int i = 0; i < 50; ++i) ids.insert(game->createCoinId());
  for (const auto& f : g.board->coins) EXPECT_EQ(ids.count(f->id), 0u);
}

// Each step first undoes the previous cause, so only one reason for not saving applies at a time:
// no own player, then an online match, then a cipher that fails. A save that cannot be enciphered
// is dropped and not written as it is.
TEST_F(SavedMatchTest, NothingIsWrittenWithoutOwnPlayerOnlineOrCipher) {
  playSome();
  players->clear();
  game->saveGame();
  EXPECT_FALSE(game->hasSavedGame());
  players->addPlayer(me);
  game->vo()->gameType = GameType::ONLINE;
  game->saveGame();
  EXPECT_FALSE(game->hasSavedGame());
  game->vo()->gameType = GameType::AI_EASY;
  game->setCipher(
      {[](const GameProxy::Bytes&) -> std::optional<GameProxy::Bytes> { return std::nullopt; }, {}});
  game->saveGame();
  EXPECT_FALSE(game->hasSavedGame());  // never in the clear
}

// Loading fails at three stages in turn, each with its own error: nothing stored, bytes that do
// not decipher, and bytes that decipher into something else.
TEST_F(SavedMatchTest, UnreadableStoresAreNoSavedMatch) {
  std::string error;
  EXPECT_EQ(game->getSaveGame(&error), nullptr);
  EXPECT_EQ(error, "no saved match");
  ASSERT_TRUE(store->write(Constants::SAVEGAME_SO_NAME, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(game->getSaveGame(&error), nullptr);
  EXPECT_EQ(error, "does not decipher");
  // Deciphers, but is not AMF3 of a saved match.
  std::vector<std::uint8_t> text{0x06, 0x05, 'h', 'i'};
  // Enciphering the value first carries it past the stage where the seven bytes above failed.
  ASSERT_TRUE(CryptUtil::encryptBytes(text));
  ASSERT_TRUE(store->write(Constants::SAVEGAME_SO_NAME, text));
  EXPECT_EQ(game->getSaveGame(&error), nullptr);
  EXPECT_EQ(error, "not a saved match");
}

TEST_F(SavedMatchTest, StructuralCheckRefusesBrokenMatches) {
  playSome();
  game->saveGame();
  // Each case breaks one rule and names the text expected for it, so a refusal for some other
  // reason counts as a failure.
  struct Case {
    const char* name;
    std::function<void(SaveGameVO&)> breakIt;
    const char* error;
  };
  // Some cases also depend on the order of the checks. With field 7 placed into slot 8 its column
  // or row is wrong too, yet sharing is what gets reported.
  const Case cases[] = {
      {"no game", [](SaveGameVO& s) { s.game = nullptr; }, "no match"},
      {"58 fields", [](SaveGameVO& s) { s.game->board->coins.pop_back(); }, "board is not 59 fields"},
      {"field moved", [](SaveGameVO& s) { s.game->board->coins[7]->row = 3; },
       "board field out of its row or column"},
      {"field shared", [](SaveGameVO& s) { s.game->board->coins[8] = s.game->board->coins[7]; },
       "board field missing or shared"},
      {"field type", [](SaveGameVO& s) { s.game->board->coins[0]->type = 11; },
       "board field type out of range"},
      {"tile type", [](SaveGameVO& s) { s.game->coins[0]->type = -1; }, "pool tile type out of range"},
      {"mode", [](SaveGameVO& s) { s.game->gameMode = 3; }, "game mode out of range"},
      {"type", [](SaveGameVO& s) { s.game->gameType = 10; }, "game type out of range"},
      {"state", [](SaveGameVO& s) { s.game->state = 4; }, "state out of range"},
      {"index", [](SaveGameVO& s) { s.game->currentPlayerIndex = 2; }, "current player index out of range"},
      {"index -1", [](SaveGameVO& s) { s.game->currentPlayerIndex = -1; },
       "current player index out of range"},
      {"six tiles",
       [](SaveGameVO& s) {
         // The tile is moved, not copied: it leaves the pool as it enters the hand. Otherwise it
         // would be in both, and the size of the hand would not be the only thing wrong.
         auto& hand = s.game->players[1]->coins;
         hand.push_back(s.game->coins.back());
         s.game->coins.pop_back();
       },
       "hand above five tiles"},
      {"tile in hand and pool", [](SaveGameVO& s) { s.game->players[0]->coins[0] = s.game->coins[0]; },
       "hand tile missing or shared"},
      {"status", [](SaveGameVO& s) { s.game->players[0]->status = 5; }, "player status out of range"},
      {"multiplier", [](SaveGameVO& s) { s.game->players[1]->pointsMultiplier = std::nan(""); },
       "player numbers not finite"},
      {"same ids", [](SaveGameVO& s) { s.game->players[1]->id = s.game->players[0]->id; },
       "two players share an id"},
      {"unknown current", [](SaveGameVO& s) { s.currentPlayerID = "nobody"; },
       "current player is not in the match"},
      {"unknown own", [](SaveGameVO& s) { s.myPlayerID = "nobody"; }, "own player is not in the match"},
      {"controller stranger",
       [](SaveGameVO& s) {
         // The copy equals the seated player in every value. It is refused because the check goes
         // by identity.
         s.game->aiControllers[0]->setPlayer(std::make_shared<PlayerVO>(*s.game->players[1]));
       },
       "computer controller without its player"},
      {"move off board",
       [](SaveGameVO& s) {
         // Likewise a copy of a board field: undoing a move through it would change a record that
         // the board does not hold.
         s.game->lastMoves[0]->setCoin = std::make_shared<CoinVO>(*s.game->board->coins[29]);
       },
       "undo move off the board"},
  };
  for (const auto& c : cases) {
    // Loaded anew for each case, so the damage of one does not reach the next. The check right
    // after it proves that the save was sound before it was broken.
    auto save = game->getSaveGame();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(GameProxy::checkSaveGame(*save), std::nullopt);
    c.breakIt(*save);
    EXPECT_EQ(GameProxy::checkSaveGame(*save), std::optional<std::string>(c.error)) << c.name;
  }
}

// Shared pointers never free a cycle: a refused save is released by the loader,
// or the leak checker fails this test when its process ends.
TEST_F(SavedMatchTest, SavesHoldingAReferenceCycleAreRefusedAndFreed) {
  // With the identity cipher the store holds plain encoded bytes, so hand-written input reaches
  // the decoder instead of being turned away as undecipherable.
  game->setCipher(identityCipher());
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      // an array whose one element is itself
      {"array in itself", {0x09, 0x03, 0x01, 0x09, 0x00}, "not a saved match"},
      // a dynamic anonymous object whose member "a" is itself
      {"object in itself", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01}, "not a saved match"},
      // the same object, its cycle running through a second one
      {"two objects round",
       {0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x0B, 0x01, 0x03, 'b', 0x0A, 0x00, 0x01, 0x01},
       "not a saved match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(store->write(Constants::SAVEGAME_SO_NAME, c.bytes));
    std::string error;
    // A null result alone does not show that the records were released; that part is left to the
    // leak checker.
    EXPECT_EQ(game->getSaveGame(&error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

// A stored member lost to damage (here renamed, so the decoder drops it) that the rest of
// the match determines comes back; the match can go on.
TEST_F(SavedMatchTest, ALostDerivedMemberIsRebuiltOnRestore) {
  game->setCipher(identityCipher());
  playSome();
  // Brings the flags of the free fields in line with the neighbour rule before saving, so that
  // flags rebuilt by the loader can be compared with these one by one.
  for (const auto& field : game->board()->coins) {
    if (!field->holdsNumber())
      field->dropEnabled = BoardUtil::hasValidNeighborPair(*game->board(), *field, game->gameMode());
  }
  game->saveGame();
  // Dereferencing copies the bytes out of the store, so each case damages a fresh copy of the good
  // save.
  const auto good = *store->read(Constants::SAVEGAME_SO_NAME);
  struct Case {
    const char* member;
    const char* renamed;  ///< same length, so the bytes stay well formed
  };
  const Case cases[] = {{"aiControllers", "aiControllerz"},
                        {"dropEnabled", "dropEnablex"},
                        {"isControlledByAI", "isControlledByAj"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    std::string bytes(good.begin(), good.end());
    // AMF3 writes a repeated name once and refers back to it later, so changing the first
    // occurrence renames the member for the records that follow too.
    const auto at = bytes.find(c.member);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(c.renamed).size(), c.renamed);
    ASSERT_TRUE(
        store->write(Constants::SAVEGAME_SO_NAME, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    std::string error;
    auto save = game->getSaveGame(&error);
    ASSERT_NE(save, nullptr) << error;
    const GameVO& g = *save->game;
    ASSERT_EQ(g.aiControllers.size(), 1u);
    EXPECT_EQ(g.aiControllers[0]->player(), g.players[1]);
    EXPECT_TRUE(g.players[1]->isControlledByAI);
    EXPECT_FALSE(g.players[0]->isControlledByAI);
    int open = 0;
    for (std::size_t i = 0; i < g.board->coins.size(); ++i) {
      const auto& field = *g.board->coins[i];
      // Only the flags of free fields follow from the board, so fields with a number are not
      // compared.
      if (field.holdsNumber()) continue;
      EXPECT_EQ(field.dropEnabled, game->board()->coins[i]->dropEnabled) << i;
      open += field.dropEnabled ? 1 : 0;
    }
    // Guards against an empty proof: if no field were open, flags lost and left at false would
    // match as well.
    EXPECT_GT(open, 0);
  }
}

// Every damaged saved match is either refused or sound; none crashes the reader.
TEST_F(SavedMatchTest, FlippedBytesAndTruncationsNeverCrash) {
  game->setCipher(identityCipher());  // so every damaged byte reaches the decoder
  playSome();
  game->vo()->coins.resize(5);  // a short pool keeps the save small and the run quick
  game->saveGame();
  const auto good = *store->read(Constants::SAVEGAME_SO_NAME);
  // The undamaged save has to load, shortened pool included. If it did not, the refusals counted
  // below would say nothing about the damage.
  ASSERT_NE(game->getSaveGame(), nullptr);

  int refused = 0, accepted = 0;
  // Returns nothing because gtest's ASSERT macros need a void function. A failed ASSERT leaves
  // only this call, and the loops carry on with the next input.
  auto tryBytes = [&](const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(store->write(Constants::SAVEGAME_SO_NAME, bytes));
    auto save = game->getSaveGame();
    if (!save) {
      ++refused;
      return;
    }
    ++accepted;
    // The loader has to run the structural check itself, so whatever it hands out must pass the
    // same check again.
    EXPECT_EQ(GameProxy::checkSaveGame(*save), std::nullopt);
    // A match that can go on: every computer has its controller, the free fields' flags
    // follow from the board.
    for (const auto& seat : save->game->players) {
      if (!seat->isControlledByAI) continue;
      const auto& controllers = save->game->aiControllers;
      // A computer seat without a controller would leave the match waiting on its turn, so a
      // damaged save that lost one must have been repaired or refused.
      EXPECT_TRUE(std::any_of(controllers.begin(), controllers.end(),
                              [&seat](const auto& controller) { return controller->player() == seat; }));
    }
    for (const auto& f : save->game->board->coins) {
      if (f->holdsNumber()) continue;
      EXPECT_EQ(f->dropEnabled,
                BoardUtil::hasValidNeighborPair(*save->game->board, *f, save->game->gameMode));
    }
    // What is accepted can be played: the rules run over it.
    for (const auto& f : save->game->board->coins)
      (void)BoardUtil::getValidNeighborPairs(*save->game->board, *f, 0);
  };
  // Every byte of the opening (markers, traits, member names), then every fifth byte.
  const std::uint8_t masks[] = {0x01, 0x80, 0xFF, 0x10};
  // Past byte 700 the step is 5, which shares no factor with 4, so the four masks still take
  // turns: 700 uses the first, 705 the second, 710 the third.
  for (std::size_t i = 0; i < good.size(); i += i < 700 ? 1 : 5) {
    auto bytes = good;
    bytes[i] ^= masks[i % 4];
    tryBytes(bytes);
  }
  // Cuts the save to 0, 37, 74 bytes and so on, so an empty store entry is covered too.
  for (std::size_t n = 0; n < good.size(); n += 37)
    tryBytes({good.begin(), good.begin() + static_cast<long>(n)});
  // A fixed start value makes the damage the same on every run, so a failure can be repeated.
  // Unsigned arithmetic wraps round by definition, which the multiplication relies on.
  std::uint64_t state = 12345;
  for (int round = 0; round < 100; ++round) {
    auto bytes = good;
    for (int k = 0; k < 4; ++k) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      // The position comes from bits 33 and up, the new value from bits 25 to 32, so the two do
      // not share bits. Two of the four hits may fall on the same byte.
      bytes[(state >> 33) % bytes.size()] = static_cast<std::uint8_t>(state >> 25);
    }
    tryBytes(bytes);
  }
  // Puts the counts into gtest's report. Only their being above 0 is tested, since the split
  // between refused and accepted shifts with the layout of the save.
  RecordProperty("refused", refused);
  RecordProperty("accepted", accepted);
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);  // flips inside numbers and texts still make sound matches
}

}  // namespace
}  // namespace tessilon
