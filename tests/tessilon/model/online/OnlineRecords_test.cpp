/*
 * Checks that a match survives being packed into an online game record and unpacked again, and
 * that player and challenge records start with the expected defaults and build their query
 * strings. The round trip fills a game, packs it with fromValueObject, inspects the record, then
 * unpacks with toValueObject and compares the result with the source game. The record's own id and
 * time, set before packing, end up in the unpacked match, while some game values are expected not
 * to travel.
 */
#include <gtest/gtest.h>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {
namespace {

// Gives the play token to "a1" alone, so the two seats differ and swapped players would show. Coin
// ids are 7000 plus the number: a hand of 3 and 8 gets the ids 7003 and 7008.
PlayerPtr seat(const std::string& id, double points, const std::vector<std::int32_t>& hand) {
  auto p = std::make_shared<PlayerVO>();
  p->id = id;
  p->name = "n" + id;
  p->points = points;
  p->ranking = 1500;
  p->status = 2;
  p->hasPlayToken = id == "a1";
  p->isAllowedToUndo = true;
  p->hasInteracted = true;
  p->hintsUsedInRound = 2;
  // A new player has multiplier 1 and 3 changes; the reversed values here make a field that is
  // left at its default fail the comparison.
  p->pointsMultiplier = 3;
  p->availableChanges = 1;
  p->isControlledByAI = true;  // not carried: both players are local humans after unpacking
  p->isControlledLocally = false;
  for (auto n : hand) p->addCoin(std::make_shared<CoinVO>(7000 + n, 0, 0, n, CoinType::TYPE_PLAYER_NUMBER));
  p->addHistoryEntry(10);
  // History entries are cut to whole numbers, so 120.5 is kept as 120 here while points keeps the
  // half.
  p->addHistoryEntry(points);
  return p;
}

TEST(OnlineGameVOTest, PackingAndUnpackingGivesBackTheMatch) {
  GameVO game(1700000000000);
  // Must not come back: the unpacked match takes its id from the record, "rec7".
  game.id = "old";
  game.gameMode = 1;
  game.gameType = 3;
  game.currentPlayerIndex = 1;
  game.state = GameVO::STATE_RUNNING;
  game.numberSet = true;
  for (int i = 0; i < 3; ++i) game.addCoin(std::make_shared<CoinVO>(900 + i, 0, 0, 10 + i, 0));
  for (int i = 0; i < 59; ++i) {
    // These coordinates are distinct but do not follow the real board, whose rows alternate
    // between five and four fields. Coin 58 gets row 11, column 3, though index 58 belongs to row
    // 12, column 4, so unpacking has to return the stored position and not one worked out from the
    // index.
    auto field = std::make_shared<CoinVO>(100 + i, i / 5, i % 5, i % 7, i % 2 ? 4 : 3);
    field->dropEnabled = i % 3 == 0;
    // Index 5 is no multiple of 3, so this field is marked without being drop-enabled and a mix-up
    // of the two flags would show.
    field->marked = i == 5;
    game.board->addCoin(field);
  }
  game.addPlayer(seat("a1", 120.5, {3, 8}));
  game.addPlayer(seat("b2", 99, {}));
  // Present so that the check for no last move after unpacking has something to lose.
  game.addLastMove(std::make_shared<MoveVO>());

  OnlineGameVO record;
  record.id = "rec7";
  record.updatedAt = 1700000123456;
  record.status = OnlineGameVO::STATUS_ENDED;
  record.ownerId = "b2";
  record.remainingTime = 5;
  record.fromValueObject(game);
  EXPECT_EQ(record.player1Id, "a1");
  EXPECT_EQ(record.player2Id, "b2");
  // The query joins the ids in seat order.
  EXPECT_EQ(record.playerQuery, "a1-b2");
  EXPECT_EQ(record.playerIdx, 1);
  EXPECT_EQ(record.status, OnlineGameVO::STATUS_ENDED);  // untouched
  EXPECT_EQ(record.ownerId, "b2");
  EXPECT_EQ(record.remainingTime, 5);
  ASSERT_EQ(record.board.size(), 59u);
  EXPECT_EQ(record.board[5].at("m").asBool(), true);
  EXPECT_EQ(record.players[0].at("hpt").asBool(), true);

  auto back = record.toValueObject();
  EXPECT_EQ(back->id, std::optional<std::string>("rec7"));
  // Packed as type 3, so the type is not a value that travels unchanged.
  EXPECT_EQ(back->gameType, 8);
  EXPECT_EQ(back->gameMode, 1);
  EXPECT_EQ(back->currentPlayerIndex, 1);
  EXPECT_EQ(back->state, GameVO::STATE_RUNNING);
  EXPECT_EQ(back->lastUpdated, 1700000123456.0);
  EXPECT_FALSE(back->hasLastMove());
  ASSERT_EQ(back->coins.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->coins[i]->id, game.coins[i]->id);
    EXPECT_EQ(back->coins[i]->number, game.coins[i]->number);
  }
  ASSERT_EQ(back->board->coins.size(), 59u);
  for (std::size_t i = 0; i < 59; ++i) {
    const auto& a = *game.board->coins[i];
    const auto& b = *back->board->coins[i];
    EXPECT_EQ(std::tie(a.id, a.row, a.column, a.number, a.type, a.dropEnabled, a.marked),
              std::tie(b.id, b.row, b.column, b.number, b.type, b.dropEnabled, b.marked))
        << i;
  }
  ASSERT_EQ(back->players.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& a = *game.players[i];
    const auto& b = *back->players[i];
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.ranking, a.ranking);
    EXPECT_EQ(b.points, a.points);
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.hasPlayToken, a.hasPlayToken);
    EXPECT_EQ(b.isAllowedToUndo, a.isAllowedToUndo);
    EXPECT_EQ(b.hasInteracted, a.hasInteracted);
    EXPECT_EQ(b.hintsUsedInRound, a.hintsUsedInRound);
    EXPECT_EQ(b.pointsMultiplier, a.pointsMultiplier);
    EXPECT_EQ(b.availableChanges, a.availableChanges);
    EXPECT_EQ(b.pointHistory, a.pointHistory);
    ASSERT_EQ(b.coins.size(), a.coins.size());
    for (std::size_t c = 0; c < a.coins.size(); ++c) EXPECT_EQ(b.coins[c]->id, a.coins[c]->id);
    EXPECT_FALSE(b.isControlledByAI);
    EXPECT_TRUE(b.isControlledLocally);
  }
}

TEST(OnlineRecordsTest, DefaultsNamesAndQueries) {
  OnlinePlayerVO player;
  EXPECT_EQ(player.ranking, 1450);
  EXPECT_EQ(player.source, "id");
  EXPECT_TRUE(player.name.empty());
  EXPECT_TRUE(player.friends.empty());
  EXPECT_TRUE(player.appliedTimeOuts.empty());
  EXPECT_TRUE(player.isGuest());
  player.setRealName("Ann.Example@Mail.ORG");
  EXPECT_EQ(player.realName, "Ann.Example@Mail.ORG");
  EXPECT_EQ(player.searchName, "ann.example@mail.org");
  // No name empties the search name too, so the two stay in step.
  player.setRealName(std::nullopt);
  EXPECT_EQ(player.realName, "");
  EXPECT_EQ(player.searchName, "");

  EXPECT_EQ(OnlineChallengeVO::queryFor(1, "a1", "b2"), "1-a1-b2");
  EXPECT_EQ(OnlineChallengeVO::randomQueryFor(2), "random-2");
  OnlineChallengeVO challenge;
  EXPECT_EQ(challenge.publicAccess, "rw");
  EXPECT_FALSE(challenge.challengeeId);
  OnlinePlayerVO other;
  other.id = "b2";
  other.name = "bob";
  other.ranking = 1610;
  // Copies id, name and ranking together; until then the challengee id is an empty optional.
  challenge.setChallengee(other);
  EXPECT_EQ(challenge.challengeeId, std::optional<std::string>("b2"));
  EXPECT_EQ(challenge.challengeeName, "bob");
  EXPECT_EQ(challenge.challengeeRanking, 1610);
  EXPECT_EQ(OnlineGameVO().publicAccess, "r");
  EXPECT_EQ(OnlineGameVO().status, OnlineGameVO::STATUS_RUNNING);
}

}  // namespace
}  // namespace tessilon
