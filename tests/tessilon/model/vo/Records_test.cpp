/*
 * Checks the game's basic records: board indexing, a player's hand and point history, the game's
 * coin pool and last moves, tile ids, and the round trip of the meta record through AMF3. Many
 * checks run over small case tables, and two helpers build a tile and reduce a tile list to its
 * numbers, so that contents and order are compared in one step. Order matters because removal from
 * a hand or pool fills the gap with the last tile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/MoveVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon {
namespace {

CoinPtr coin(int id, int number) {
  return std::make_shared<CoinVO>(id, 0, 0, number, CoinType::TYPE_PLAYER_NUMBER);
}

std::vector<int> numbers(const std::vector<CoinPtr>& coins) {
  std::vector<int> out;
  out.reserve(coins.size());
  for (const auto& c : coins) out.push_back(c->number);
  return out;
}

// Even rows hold five fields and odd rows four, so a pair of rows takes nine. Row 11, column 3
// comes after five pairs (45) and the five fields of row 10, which gives 45 + 5 + 3 = 53.
TEST(BoardVOTest, GetCoinAtIndexesRowPairsOfNine) {
  struct Case {
    int row, column;
    std::size_t index;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 5}, {2, 4, 13}, {11, 3, 53}, {12, 4, 58}, {6, 2, 29}};
  BoardVO board;
  // All tiles claim row 0, column 0, so the lookup has to go by place in the list and not by the
  // stored position.
  for (int i = 0; i < BoardVO::NUM_FIELDS; ++i) board.addCoin(std::make_shared<CoinVO>(i, 0, 0, 0, 4));
  for (const auto& c : cases) {
    EXPECT_EQ(BoardVO::indexOf(c.row, c.column), c.index) << c.row << "," << c.column;
    EXPECT_EQ(board.getCoinAt(c.row, c.column), board.coins[c.index]);
  }
  // Off the board, or a board not filled that far: none instead of a stray read.
  for (auto [r, c] : {std::pair{-1, 0}, {13, 0}, {1, 4}, {0, 5}, {0, -1}}) {
    // Row 1, column 4 is outside because odd rows end at column 3; without that check it would
    // land on index 9, the first field of row 2.
    EXPECT_FALSE(BoardVO::indexOf(r, c).has_value());
    EXPECT_EQ(board.getCoinAt(r, c), nullptr);
  }
  BoardVO partial;
  partial.addCoin(std::make_shared<CoinVO>());
  EXPECT_EQ(partial.getCoinAt(12, 4), nullptr);
}

TEST(PlayerVOTest, RemoveCoinMovesTheLastTileIntoTheGap) {
  struct Case {
    std::size_t removeIndex;
    std::vector<int> left;
  };
  // Taking index 1 out of 5, 8, 13 puts 13 in its place and leaves 5, 13. Removing the last index
  // just shortens the list.
  for (const auto& c : {Case{1, {5, 13}}, Case{0, {13, 8}}, Case{2, {5, 8}}}) {
    PlayerVO player;
    for (int n : {5, 8, 13}) player.addCoin(coin(100 + n, n));
    const CoinVO copy = *player.coins[c.removeIndex];  // found by id, not by object
    player.removeCoin(copy);
    EXPECT_EQ(numbers(player.coins), c.left);
  }
  PlayerVO player;
  player.addCoin(coin(1, 5));
  player.removeCoin(*coin(2, 5));  // same number, other id
  EXPECT_EQ(numbers(player.coins), std::vector<int>{5});
}

TEST(PlayerVOTest, HistoryEntriesAreCutTo32BitIntegers) {
  struct Case {
    double points;
    std::int32_t stored;
  };
  // Values are cut toward zero and then wrapped modulo 2^32 into the signed range: 4294967301
  // becomes 5, and 2147483648 becomes the lowest integer. NaN and infinity become 0. A plain C++
  // cast is undefined for values out of range.
  const Case cases[] = {
      {1234.9, 1234},        {-3.7, -3},
      {4294967296.0 + 5, 5}, {2147483648.0, std::numeric_limits<std::int32_t>::min()},
      {std::nan(""), 0},     {std::numeric_limits<double>::infinity(), 0},
  };
  PlayerVO player;
  for (const auto& c : cases) player.addHistoryEntry(c.points);
  ASSERT_EQ(player.pointHistory.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(player.pointHistory[i], cases[i].stored);
}

TEST(PlayerVOTest, NewPlayerDefaults) {
  PlayerVO p;
  EXPECT_EQ(p.points, 0);
  EXPECT_EQ(p.pointsMultiplier, 1);
  EXPECT_EQ(p.availableChanges, 3);
  EXPECT_TRUE(p.isControlledLocally);
  EXPECT_TRUE(p.isLocalHuman());
  p.isControlledByAI = true;
  // Local control alone is not enough; an AI seat on this device is no local human.
  EXPECT_FALSE(p.isLocalHuman());
}

TEST(GameVOTest, PoolRemovalAndUndoStack) {
  GameVO game;
  EXPECT_EQ(game.currentPlayerIndex, -1);
  EXPECT_EQ(game.currentPlayer(), nullptr);
  // NaN is the starting value and equals nothing, itself included, hence isnan.
  EXPECT_TRUE(std::isnan(game.remainingTime));
  for (int n : {1, 2, 3, 4}) game.addCoin(coin(n, n));
  auto taken = game.removeCoinAt(1);
  EXPECT_EQ(taken->number, 2);
  EXPECT_EQ(numbers(game.coins), (std::vector<int>{1, 4, 3}));
  // Three tiles are left, so index 7 is out of range and yields null.
  EXPECT_EQ(game.removeCoinAt(7), nullptr);

  EXPECT_EQ(game.getLastMove(), nullptr);
  EXPECT_FALSE(game.hasLastMove());
  auto move = std::make_shared<MoveVO>();
  move->setCoin = coin(9, 9);
  move->addPropertyValue("coins_dropped", 1);
  auto* list = &move->affectedProperties;
  game.addLastMove(move);
  EXPECT_TRUE(game.hasLastMove());
  // Clears the moves themselves as well as the stack, which the test sees through the pointer it
  // still holds.
  game.resetLastMoves();
  EXPECT_FALSE(game.hasLastMove());
  EXPECT_EQ(move->setCoin, nullptr);
  EXPECT_TRUE(move->affectedProperties.empty());
  EXPECT_EQ(&move->affectedProperties, list);
}

TEST(CoinVOTest, IdsStayInRangeAndResetRestoresDefaults) {
  EXPECT_EQ(CoinVO::idFromDraw(0.0), 0);
  EXPECT_EQ(CoinVO::idFromDraw(0.99999999999), 9999998);
  // Draws are expected below 1; 1.0 and NaN give 0 rather than an id beyond 9999998.
  EXPECT_EQ(CoinVO::idFromDraw(1.0), 0);
  EXPECT_EQ(CoinVO::idFromDraw(std::nan("")), 0);
  CoinVO c(5, 3, 2, 17, CoinType::TYPE_BOARD_NUMBER);
  c.dropEnabled = c.marked = true;
  c.reset(42);
  EXPECT_EQ(c.id, 42);
  EXPECT_EQ(c.type, CoinType::TYPE_EMPTY);
  EXPECT_FALSE(c.dropEnabled || c.marked || c.number || c.row || c.column);
  // Walks over the boundary between types 6 and 7.
  for (int t = 0; t <= 10; ++t) EXPECT_EQ(CoinVO(0, 0, 0, 0, t).isSpecialArithmetic(), t >= 7) << t;
}

TEST(GameMetaVOTest, TypeSetsQuantityAndTheRecordTravelsWithItsTables) {
  struct Case {
    std::int32_t type;
    double quantity;
  };
  for (const auto& c : {Case{0, 1}, Case{9, 1}, Case{1, 2}, Case{2, 2}, Case{8, 2}}) {
    GameMetaVO meta;
    meta.setGameType(c.type);
    EXPECT_EQ(meta.quantity, c.quantity) << c.type;
    EXPECT_EQ(GameMetaVO(c.type, 1).quantity, c.quantity);
  }
  platform::amf3::ClassRegistry registry;
  registry.registerClass<GameMetaVO>("com.kestrowain.tessilon.model.vo.GameMetaVO");
  auto meta = std::make_shared<GameMetaVO>(GameType::TIME_ATTACK, GameMode::MINIMAL);
  meta->quantity = 7;  // what a reader makes of it follows the type, as the property's setter does
  auto bytes = platform::amf3::Encoder(registry).encode(meta);
  ASSERT_TRUE(bytes) << bytes.error();
  auto back = platform::amf3::Decoder(registry).decode(*bytes);
  ASSERT_TRUE(back) << back.error();
  auto read = back->as<GameMetaVO>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->gameType(), GameType::TIME_ATTACK);
  EXPECT_EQ(read->gameMode, GameMode::MINIMAL);
  // The 7 set before encoding is lost, because the time attack type puts the quantity back to 1.
  EXPECT_EQ(read->quantity, 1);
  ASSERT_EQ(read->coinStore.size(), 46u);
  EXPECT_EQ(read->coinStore[45].number, 90);
  ASSERT_EQ(read->boardLayout.size(), 13u);
  EXPECT_EQ(read->boardLayout[4][2].type, CoinType::TYPE_BOARD_NUMBER);
  EXPECT_EQ(read->boardLayout[4][2].number, 1);
}

}  // namespace
}  // namespace tessilon
