// The server's check of stored online matches: the game's own drop rules on the
// packed records, as tessilon_rules_check runs them for cloud code.
#include "tessilon/model/online/HandOverCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {
namespace {

using Json = HandOverCheck::Json;

/// The standard first state: the board and pool tables, five tiles below 16 a hand.
Json start(int mode = 0) {
  GameVO game;
  game.gameMode = mode;
  // One counter numbers the board fields and the pool tiles, so no id occurs twice. The case with
  // a doubled id relies on that.
  std::int32_t id = 1;
  for (std::size_t r = 0; r < Constants::BOARD_LAYOUT.size(); ++r)
    for (std::size_t c = 0; c < Constants::BOARD_LAYOUT[r].size(); ++c)
      game.board->addCoin(std::make_shared<CoinVO>(id++, static_cast<int>(r), static_cast<int>(c),
                                                   Constants::BOARD_LAYOUT[r][c].number,
                                                   Constants::BOARD_LAYOUT[r][c].type));
  for (const auto& entry : Constants::COIN_STORE)
    for (int i = 0; i < entry.quantity; ++i)
      game.addCoin(std::make_shared<CoinVO>(id++, 0, 0, entry.number, CoinType::TYPE_BANK_NUMBER));
  for (const char* who : {"a1", "b2"}) {
    auto player = std::make_shared<PlayerVO>();
    player->id = who;
    player->ranking = 1450;
    player->availableChanges = 3;
    // The index moves on only past a tile that stays in the pool; after a removal the same
    // position is looked at again. If the pool ran out first, the hand would be shorter than five.
    for (std::size_t i = 0; i < game.coins.size() && player->coins.size() < 5;) {
      if (game.coins[i]->number < 16) {
        auto tile = game.removeCoinAt(i);
        tile->type = CoinType::TYPE_PLAYER_NUMBER;
        player->addCoin(tile);
      } else {
        ++i;
      }
    }
    game.addPlayer(player);
  }
  // Index 1 is b2, the player added second. A start with a1 to move is refused further down.
  game.currentPlayerIndex = 1;
  OnlineGameVO record;
  record.fromValueObject(game);
  Json out = Json::object();
  record.writeFields(out);
  return out;
}

// The way back from pack. The game is built anew from the fields, so a test can alter it freely
// while the JSON it came from stays as the "before" state.
GamePtr unpack(const Json& fields) {
  OnlineGameVO record;
  record.readFields(fields);
  return record.toValueObject();
}

Json pack(const GameVO& game, int status = OnlineGameVO::STATUS_RUNNING) {
  OnlineGameVO record;
  record.fromValueObject(game);
  // Set after fromValueObject, so the argument wins over whatever status the conversion gave the
  // record.
  record.status = status;
  Json out = Json::object();
  record.writeFields(out);
  return out;
}

/// The first free field that takes (or refuses) one of the mover's tiles: {field, tile}.
std::pair<std::size_t, std::size_t> findDrop(const GameVO& game, bool legal) {
  // The hand is that of currentPlayerIndex, so drops must be searched and made before the turn is
  // passed on.
  const auto& hand = game.players[static_cast<std::size_t>(game.currentPlayerIndex)]->coins;
  for (std::size_t f = 0; f < game.board->coins.size(); ++f) {
    if (game.board->coins[f]->holdsNumber()) continue;
    // No hits means that the rules refuse the drop. With legal = true the condition picks the
    // first pair with at least one hit, with legal = false the first pair with none.
    for (std::size_t t = 0; t < hand.size(); ++t)
      if (BoardUtil::getDropHits(*game.board, hand[t], game.board->coins[f], game.gameMode).empty() != legal)
        return {f, t};
  }
  // This marks the test as failed but does not stop it, so a pair still has to be returned.
  ADD_FAILURE() << "no such drop";
  return {0, 0};
}

// Makes the drop without asking the rules, so that refused drops can be played too. The field
// keeps its own id and takes over only the number of the tile, which then leaves the hand.
void drop(GameVO& game, std::pair<std::size_t, std::size_t> at) {
  auto& player = *game.players[static_cast<std::size_t>(game.currentPlayerIndex)];
  auto& field = *game.board->coins[at.first];
  // The number must be read before the erase below, which removes the tile and shifts the later
  // ones.
  field.number = player.coins[at.second]->number;
  field.type = CoinType::TYPE_BOARD_NUMBER;
  player.coins.erase(player.coins.begin() + static_cast<std::ptrdiff_t>(at.second));
  // A flat ten for any drop, whatever it hits. The accepted turn further down has two drops and so
  // 20 points.
  player.points += 10;
}

TEST(HandOverCheckTest, AStartingMatchIsTheStandardDealOrIsRefused) {
  // An empty string means accepted; any other text is the reason for a refusal.
  EXPECT_EQ(HandOverCheck::checkStart(start()), "");
  EXPECT_EQ(HandOverCheck::checkStart(start(2)), "");
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
  };
  const Case cases[] = {
      {"a board field of another kind",
       [](Json& g) {
         // Takes 3X unless the field already is 3X, and then 2X, so the kind differs from the
         // layout whatever it was.
         g["board"][0]["t"] = g["board"][0]["t"] == CoinType::TYPE_3X ? CoinType::TYPE_2X : CoinType::TYPE_3X;
       }},
      {"a tile of a number the pool never holds", [](Json& g) { g["players"][1]["c"][0]["n"] = 99; }},
      {"a tile too high for a first hand",
       [](Json& g) { std::swap(g["players"][0]["c"][0], g["coins"].back()); }},
      {"a tile twice", [](Json& g) { g["coins"][0]["id"] = g["coins"][1]["id"]; }},
      {"points before the first move", [](Json& g) { g["players"][0]["p"] = 50; }},
      {"the challenger to move", [](Json& g) { g["playerIdx"] = 0; }},
      {"a missing tile", [](Json& g) { g["coins"].erase(g["coins"].begin()); }},
      {"a player against himself", [](Json& g) { g["players"][1]["id"] = "a1"; }},
      {"no record at all", [](Json& g) { g = Json::array(); }},
  };
  for (const auto& c : cases) {
    // Each case alters a fresh start, so none builds on the change of another.
    Json game = start();
    c.change(game);
    EXPECT_NE(HandOverCheck::checkStart(game), "") << c.what;
  }
}

TEST(HandOverCheckTest, ATurnOfDropsTheRulesTakeIsAHandOverAndAnyOtherChangeIsRefused) {
  const Json before = start();
  auto game = unpack(before);
  // Only the index goes from 1 to 0. No tile and no point moves, and that alone is a valid turn.
  game->currentPlayerIndex = 0;
  EXPECT_EQ(HandOverCheck::checkHandOver(before, pack(*game)), "") << "a pass without a move";

  // two legal drops in a row, the second perhaps legal only after the first
  game = unpack(before);
  // The second search sees the board as the first drop left it: one more field holds a number and
  // the hand has one tile less.
  drop(*game, findDrop(*game, true));
  drop(*game, findDrop(*game, true));
  // a tile drawn from the pool into the hand
  auto drawn = game->removeCoinAt(0);
  // A tile changes its type together with its place, as start does for the first hands.
  drawn->type = CoinType::TYPE_PLAYER_NUMBER;
  game->players[1]->addCoin(drawn);
  // Passed on last, because findDrop and drop take the mover from this index.
  game->currentPlayerIndex = 0;
  EXPECT_EQ(HandOverCheck::checkHandOver(before, pack(*game)), "");

  struct Case {
    const char* what;
    std::function<void(GameVO&)> play;
    int status = OnlineGameVO::STATUS_RUNNING;
  };
  // Each row plays on a freshly unpacked start with player 1 to move. The status stays at running
  // except in the two rows that name another one.
  const Case refused[] = {
      {"a drop the rules refuse", [](GameVO& g) { drop(g, findDrop(g, false)); }},
      {"the turn kept", [](GameVO& g) { g.currentPlayerIndex = 1; }},
      {"points down", [](GameVO& g) { g.players[1]->points = -1; }},
      {"the other's points", [](GameVO& g) { g.players[0]->points = 3; }},
      {"the other's hand", [](GameVO& g) { g.players[0]->coins.pop_back(); }},
      {"a number that changed",
       [](GameVO& g) {
         for (auto& f : g.board->coins)
           if (f->holdsNumber()) {
             f->number += 1;
             break;
           }
       }},
      {"a tile that vanished", [](GameVO& g) { g.players[1]->coins.pop_back(); }},
      {"a tile that appeared", [](GameVO& g) { g.players[1]->coins[0]->id = 999999; }},
      {"more changes", [](GameVO& g) { g.players[1]->availableChanges = 9; }},
      {"an end by no rule", [](GameVO&) {}, OnlineGameVO::STATUS_ENDED},
      {"a move with an abort", [](GameVO& g) { drop(g, findDrop(g, true)); }, OnlineGameVO::STATUS_ABORTED},
      {"another player", [](GameVO& g) { g.players[0]->id = "c3"; }},
  };
  for (const auto& c : refused) {
    auto g = unpack(before);
    c.play(*g);
    // Passes the turn for the case, so that a refusal cannot be put down to a kept turn. The one
    // case about keeping it is left alone.
    if (g->currentPlayerIndex == 1 && std::string(c.what) != "the turn kept") g->currentPlayerIndex = 0;
    EXPECT_NE(HandOverCheck::checkHandOver(before, pack(*g, c.status)), "") << c.what;
  }

  // an end by the rules: both players folded
  auto folded = unpack(before);
  for (auto& p : folded->players) p->hasFolded = true;
  // State and status both say ended and both players have folded. With the status alone, as in "an
  // end by no rule", the record is refused. The turn index stays at 1, so a match that ends needs
  // no passing of the turn.
  folded->state = GameVO::STATE_ENDED;
  EXPECT_EQ(HandOverCheck::checkHandOver(before, pack(*folded, OnlineGameVO::STATUS_ENDED)), "");
  // nothing more once it is over
  EXPECT_NE(HandOverCheck::checkHandOver(pack(*folded, OnlineGameVO::STATUS_ENDED), pack(*folded)), "");
}

TEST(HandOverCheckTest, TheHelpersRequestsAnswerWithTheirIdAndRefuseWhatDoesNotRead) {
  auto answer = HandOverCheck::answer(Json{{"id", 7}, {"op", "start"}, {"game", start()}});
  // The exact comparison shows that an accepted request is answered with id and ok only, without a
  // reason.
  EXPECT_EQ(answer, (Json{{"id", 7}, {"ok", true}}));
  answer = HandOverCheck::answer(
      Json{{"id", 8}, {"op", "handOver"}, {"before", start()}, {"after", Json::object()}});
  // The empty "after" cannot be read as a match, yet the answer still carries the id, so the
  // caller can tell which request failed.
  EXPECT_EQ(answer["id"], 8);
  EXPECT_EQ(answer["ok"], false);
  EXPECT_FALSE(answer["reason"].get<std::string>().empty());
  // An unknown op, and a request that is not even an object, get an ordinary refusal. An exception
  // leaving answer would fail the test.
  EXPECT_EQ(HandOverCheck::answer(Json{{"op", "format disk"}})["ok"], false);
  EXPECT_EQ(HandOverCheck::answer(Json::array({1, 2}))["ok"], false);
  Json deep = Json::object();
  deep["game"] = start();
  // A text where points belong, deep inside an otherwise good start: the error only comes up while
  // the player's fields are read.
  deep["game"]["players"][0]["p"] = "lots";
  deep["op"] = "start";
  EXPECT_EQ(HandOverCheck::answer(deep)["ok"], false);
}

}  // namespace
}  // namespace tessilon
