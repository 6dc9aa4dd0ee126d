/*
 * Packs a whole match into short-keyed maps and unpacks it again, and moves those maps to and from
 * the backend's JSON. On the way out fromValueObject fills the record from a GameVO and
 * writeFields turns it into JSON; on the way in readFields restores the maps and toValueObject
 * builds a new GameVO from them. The pack and unpack methods must agree on every key, since a key
 * changed on one side alone is simply read as missing on the other.
 */
#include "tessilon/model/online/OnlineGameVO.h"

#include <nlohmann/json.hpp>

#include "platform/backend/BodyJson.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/StoredFields.h"

namespace tessilon {

namespace {

using platform::mvc::Body;
using platform::mvc::BodyList;

// Looks the key up without inserting it; a missing key gives an empty Body, so the caller's
// conversion decides what value stands in for it.
Body member(const OnlineGameVO::Packed& packed, const char* key) {
  auto found = packed.find(key);
  return found == packed.end() ? Body() : found->second;
}

std::int32_t intOf(const OnlineGameVO::Packed& packed, const char* key, std::int32_t fallback = 0) {
  return member(packed, key).asInt(fallback);
}

// A body that is no list gives an empty result, and entries that are not maps are skipped, so the
// result can be shorter than the list.
std::vector<OnlineGameVO::Packed> mapsOf(const Body& list) {
  std::vector<OnlineGameVO::Packed> out;
  if (auto items = list.list()) {
    for (const auto& item : *items)
      if (auto map = item.map()) out.push_back(*map);
  }
  return out;
}

BodyList listOf(const std::vector<OnlineGameVO::Packed>& maps) {
  BodyList out;
  for (const auto& map : maps) out.emplace_back(map);
  return out;
}

platform::backend::Json packedList(const std::vector<OnlineGameVO::Packed>& maps) {
  // Starts as an explicit array so that an empty list is stored as [] and not as null, which
  // packedListOf would not accept as an array.
  auto out = platform::backend::Json::array();
  for (const auto& map : maps) out.push_back(platform::backend::BodyJson::toJson(Body(map)));
  return out;
}

// Tolerates incomplete records: a missing key or a value that is no array gives an empty list, and
// entries that are not objects are left out while the order of the rest is kept.
std::vector<OnlineGameVO::Packed> packedListOf(const platform::backend::Json& in, const char* key) {
  std::vector<OnlineGameVO::Packed> out;
  auto found = in.find(key);
  if (found == in.end() || !found->is_array()) return out;
  for (const auto& item : *found) {
    if (!item.is_object()) continue;
    if (auto map = platform::backend::BodyJson::fromJson(item).map()) out.push_back(*map);
  }
  return out;
}

}  // namespace

void OnlineGameVO::writeFields(platform::backend::Json& out) const {
  out["status"] = status;
  out["gameMode"] = gameMode;
  out["state"] = state;
  out["playerQuery"] = playerQuery;
  out["player1Id"] = player1Id;
  out["player2Id"] = player2Id;
  out["playerIdx"] = playerIdx;
  out["players"] = packedList(players);
  out["coins"] = packedList(coins);
  out["board"] = packedList(board);
}

void OnlineGameVO::readFields(const platform::backend::Json& in) {
  // A record without a status is read with STATUS_RUNNING as the fallback, the same value a newly
  // made record has.
  status = StoredFields::integer(in, "status", STATUS_RUNNING);
  gameMode = StoredFields::integer(in, "gameMode");
  state = StoredFields::integer(in, "state", GameVO::STATE_INITIAL);
  playerQuery = StoredFields::text(in, "playerQuery");
  player1Id = StoredFields::text(in, "player1Id");
  player2Id = StoredFields::text(in, "player2Id");
  playerIdx = StoredFields::integer(in, "playerIdx");
  players = packedListOf(in, "players");
  coins = packedListOf(in, "coins");
  board = packedListOf(in, "board");
}

// The key "c" means the column here but the hand in packPlayer; the two do not clash because each
// tile is a map of its own inside the hand's list.
OnlineGameVO::Packed OnlineGameVO::packCoin(const CoinVO& coin) {
  return {{"id", coin.id},  {"r", coin.row},         {"c", coin.column}, {"n", coin.number},
          {"t", coin.type}, {"d", coin.dropEnabled}, {"m", coin.marked}};
}

CoinPtr OnlineGameVO::unpackCoin(const Packed& packed) {
  // The constructor takes id, row, column, number and type in this order; the two flags are not
  // among its arguments and are set afterwards.
  auto coin = std::make_shared<CoinVO>(intOf(packed, "id"), intOf(packed, "r"), intOf(packed, "c"),
                                       intOf(packed, "n"), intOf(packed, "t"));
  coin->dropEnabled = member(packed, "d").asBool();
  coin->marked = member(packed, "m").asBool();
  return coin;
}

// The hand is packed tile by tile with packCoin and nested as a list under "c", and the point
// history goes in as a plain list of numbers under "ph", both in their present order.
OnlineGameVO::Packed OnlineGameVO::packPlayer(const PlayerVO& player) {
  std::vector<Packed> hand;
  for (const auto& coin : player.coins) hand.push_back(packCoin(*coin));
  BodyList history;
  for (std::int32_t entry : player.pointHistory) history.emplace_back(entry);
  return {{"id", player.id},
          {"n", player.name},
          {"r", player.ranking},
          {"p", player.points},
          {"s", player.status},
          {"hpt", player.hasPlayToken},
          {"iatc", player.isAllowedToChange},
          {"iatu", player.isAllowedToUndo},
          {"iatrh", player.isAllowedToRequestHint},
          {"irtf", player.isReadyToFold},
          {"hi", player.hasInteracted},
          {"hf", player.hasFolded},
          {"dflr", player.didFinishLastRound},
          {"huir", player.hintsUsedInRound},
          {"pm", player.pointsMultiplier},
          {"ac", player.availableChanges},
          {"c", listOf(hand)},
          {"ph", history}};
}

PlayerPtr OnlineGameVO::unpackPlayer(const Packed& packed) {
  auto player = std::make_shared<PlayerVO>();  // a local human on either device
  player->id = member(packed, "id").asString();
  player->name = member(packed, "n").asString();
  player->ranking = intOf(packed, "r");
  player->points = member(packed, "p").asDouble();
  player->status = intOf(packed, "s");
  player->hasPlayToken = member(packed, "hpt").asBool();
  player->isAllowedToChange = member(packed, "iatc").asBool();
  player->isAllowedToUndo = member(packed, "iatu").asBool();
  player->isAllowedToRequestHint = member(packed, "iatrh").asBool();
  player->isReadyToFold = member(packed, "irtf").asBool();
  player->hasInteracted = member(packed, "hi").asBool();
  player->hasFolded = member(packed, "hf").asBool();
  player->didFinishLastRound = member(packed, "dflr").asBool();
  player->hintsUsedInRound = intOf(packed, "huir");
  // The fallback is 1, so a record without this key leaves the points unscaled; a fallback of 0
  // would wipe out whatever is multiplied by it.
  player->pointsMultiplier = member(packed, "pm").asDouble(1);
  // Falls back to the value the new PlayerVO was constructed with, so a missing key keeps the
  // default for changes.
  player->availableChanges = intOf(packed, "ac", player->availableChanges);
  for (const auto& coin : mapsOf(member(packed, "c"))) player->addCoin(unpackCoin(coin));
  if (auto history = member(packed, "ph").list()) {
    for (const auto& entry : *history) player->addHistoryEntry(entry.asDouble());
  }
  return player;
}

// The first two players become player1Id and player2Id, and a missing player leaves an empty id:
// players "a1" and "b7" give the playerQuery "a1-b7", a lone "a1" gives "a1-". The ids must be set
// before playerQuery is joined from them.
void OnlineGameVO::fromValueObject(const GameVO& game) {
  gameMode = game.gameMode;
  player1Id = !game.players.empty() ? game.players[0]->id : "";
  player2Id = game.players.size() > 1 ? game.players[1]->id : "";
  playerIdx = game.currentPlayerIndex;
  playerQuery = player1Id + "-" + player2Id;
  state = game.state;
  // This list, like the board and the players below, is emptied before it is filled, so packing
  // into the same record after a later turn replaces the earlier contents instead of adding to
  // them. A game without a board leaves the board list empty.
  coins.clear();
  for (const auto& coin : game.coins) coins.push_back(packCoin(*coin));
  board.clear();
  if (game.board)
    for (const auto& field : game.board->coins) board.push_back(packCoin(*field));
  players.clear();
  for (const auto& player : game.players) players.push_back(packPlayer(*player));
}

GamePtr OnlineGameVO::toValueObject() const {
  // The new game is constructed with the record's last save time, and its type is set to ONLINE
  // below because the record does not store one.
  auto game = std::make_shared<GameVO>(updatedAt);
  game->id = id;
  game->gameMode = gameMode;
  game->gameType = GameType::ONLINE;
  game->currentPlayerIndex = playerIdx;
  game->state = state;
  for (const auto& coin : coins) game->addCoin(unpackCoin(coin));
  for (const auto& field : board) game->board->addCoin(unpackCoin(field));
  for (const auto& player : players) game->addPlayer(unpackPlayer(player));
  return game;
}

}  // namespace tessilon
