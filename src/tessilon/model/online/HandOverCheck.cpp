/*
 * Judges whether one match record may follow another, or may start a match, and answers with an
 * empty string or the first reason against it. answer() passes a JSON request to checkHandOver()
 * or checkStart(). Both read records through readMatch(), which refuses wrong shapes, so the later
 * steps can index the two players and the board fields directly. checkHandOver() compares the
 * fixed facts, then the board, then the tiles, and last replays the drops it found on the board.
 * No match data is kept between calls.
 */
#include "tessilon/model/online/HandOverCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {

namespace {

using Json = HandOverCheck::Json;

constexpr std::int64_t MAX_NUMBER = 1000;  // far above any tile; keeps the arithmetic small
constexpr double MAX_POINTS = 1e9;
constexpr int HAND_BOUND = 16;  // a starting hand holds tiles below this

// One flat form for pool tiles, hand tiles and board fields, which share the same packed keys;
// type tells them apart.
struct Tile {
  std::int32_t id = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::int32_t number = 0;
  std::int32_t type = 0;
};

struct Player {
  std::string id;
  std::string name;
  std::int64_t ranking = 0;
  double points = 0;
  std::int64_t changes = 0;
  bool folded = false;
  std::vector<Tile> hand;
};

struct Match {
  std::int32_t mode = 0;
  std::int32_t moving = 0;
  std::int32_t status = 0;
  std::int32_t state = 0;
  std::vector<Tile> pool;
  std::vector<Tile> board;
  std::vector<Player> players;
};

// Gives nothing when the key is missing or holds no number. A float passes only without a
// fraction: 3.0 reads as 3, while 3.5 is refused.
std::optional<std::int64_t> whole(const Json& object, const char* key, std::int64_t low, std::int64_t high) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  if (found->is_number_float()) {
    const double value = found->get<double>();
    // The negated test also refuses NaN, for which both comparisons are false. It has to come
    // before the cast to an integer, which is undefined for values that don't fit.
    if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)) ||
        value != static_cast<double>(static_cast<std::int64_t>(value)))
      return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (found->is_number_unsigned()) {
    // Read unsigned first, because a value above the signed 64-bit maximum would turn negative in
    // a direct signed read.
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(high)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  const auto value = found->get<std::int64_t>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

bool readTile(const Json& in, Tile& out) {
  if (!in.is_object()) return false;
  const auto id = whole(in, "id", INT32_MIN, INT32_MAX);
  const auto row = whole(in, "r", -1, 64);
  const auto column = whole(in, "c", -1, 64);
  const auto number = whole(in, "n", -MAX_NUMBER, MAX_NUMBER);
  const auto type = whole(in, "t", CoinType::TYPE_BANK_NUMBER, CoinType::TYPE_DIVIDE);
  if (!id || !row || !column || !number || !type) return false;
  // The limits above all fit 32 bits, so these casts lose nothing.
  out = {static_cast<std::int32_t>(*id), static_cast<std::int32_t>(*row), static_cast<std::int32_t>(*column),
         static_cast<std::int32_t>(*number), static_cast<std::int32_t>(*type)};
  return true;
}

// The length is tested before any tile is read, so an overlong list is refused at once. After a
// failure out may hold some of the tiles, and readMatch() then gives up the whole record.
bool readTiles(const Json& in, const char* key, std::size_t most, std::vector<Tile>& out) {
  auto found = in.find(key);
  if (found == in.end() || !found->is_array() || found->size() > most) return false;
  out.clear();
  for (const auto& item : *found) {
    Tile tile;
    if (!readTile(item, tile)) return false;
    out.push_back(tile);
  }
  return true;
}

// A missing or non-string value reads as empty. readMatch() refuses a player whose id is empty,
// but lets an empty name through.
std::string text(const Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// The record in its parts; a reason when a part does not read.
std::string readMatch(const Json& in, Match& out) {
  if (!in.is_object()) return "the match is no record";
  const auto mode = whole(in, "gameMode", GameMode::CLASSIC, GameMode::MINIMAL);
  const auto moving = whole(in, "playerIdx", 0, 1);
  const auto status = whole(in, "status", OnlineGameVO::STATUS_RUNNING, OnlineGameVO::STATUS_ENDED);
  const auto state = whole(in, "state", GameVO::STATE_INITIAL, GameVO::STATE_ENDED);
  if (!mode || !moving || !status || !state)
    return "the match's mode, status, state or player to move does not read";
  out.mode = static_cast<std::int32_t>(*mode);
  out.moving = static_cast<std::int32_t>(*moving);
  out.status = static_cast<std::int32_t>(*status);
  out.state = static_cast<std::int32_t>(*state);
  if (!readTiles(in, "coins", 200, out.pool)) return "the pool does not read";
  // readTiles() only sets an upper limit, so the exact number of fields needs its own test.
  if (!readTiles(in, "board", BoardVO::NUM_FIELDS, out.board) || out.board.size() != BoardVO::NUM_FIELDS)
    return "the board does not read";
  for (std::size_t i = 0; i < out.board.size(); ++i) {
    const auto& field = out.board[i];
    // Position in the list must equal position on the board, since checkHandOver() uses one index
    // for the old board, the new board and the board it replays on.
    if (BoardVO::indexOf(field.row, field.column) != i) return "a board field is out of its place";
    if (field.type < CoinType::TYPE_BOARD_NUMBER) return "a board field is a tile";
  }
  auto players = in.find("players");
  if (players == in.end() || !players->is_array() || players->size() != 2) return "a match has two players";
  out.players.clear();
  for (const auto& item : *players) {
    if (!item.is_object()) return "a player does not read";
    Player player;
    player.id = text(item, "id");
    player.name = text(item, "n");
    const auto ranking = whole(item, "r", -1'000'000, 1'000'000);
    const auto changes = whole(item, "ac", -1000, 1000);
    auto points = item.find("p");
    if (player.id.empty() || !ranking || !changes || points == item.end() || !points->is_number())
      return "a player does not read";
    player.ranking = *ranking;
    player.changes = *changes;
    player.points = points->get<double>();
    // Points may have a fraction, so whole() is not used; the negated test refuses NaN as well.
    if (!(player.points >= 0 && player.points <= MAX_POINTS)) return "points are out of range";
    // The flag is optional: missing or not a boolean counts as not folded.
    auto folded = item.find("hf");
    player.folded = folded != item.end() && folded->is_boolean() && folded->get<bool>();
    if (!readTiles(item, "c", Constants::PLAYER_MAX_COINS, player.hand)) return "a hand does not read";
    out.players.push_back(std::move(player));
  }
  return "";
}

// Makes new CoinVO objects, so the replay can change this board while the Match it came from stays
// as read.
BoardVO boardOf(const std::vector<Tile>& fields) {
  BoardVO board;
  for (const auto& f : fields)
    board.addCoin(std::make_shared<CoinVO>(f.id, f.row, f.column, f.number, f.type));
  return board;
}

// A field counts as taken once its type is TYPE_BOARD_NUMBER, the type a drop gives it.
bool boardFull(const std::vector<Tile>& board) {
  return std::all_of(board.begin(), board.end(),
                     [](const Tile& field) { return field.type == CoinType::TYPE_BOARD_NUMBER; });
}

/// Tile ids of the pool and both hands: each once.
bool idsUnique(const Match& match) {
  std::set<std::int32_t> seen;
  auto add = [&seen](const std::vector<Tile>& tiles) {
    for (const auto& tile : tiles)
      if (!seen.insert(tile.id).second) return false;
    return true;
  };
  return add(match.pool) && add(match.players[0].hand) && add(match.players[1].hand);
}

// Order counts: the same tiles in another sequence are not the same. Only id and number are
// compared; type, row and column are ignored.
bool sameTiles(const std::vector<Tile>& a, const std::vector<Tile>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].number != b[i].number) return false;
  return true;
}

}  // namespace

std::string HandOverCheck::checkHandOver(const Json& beforeJson, const Json& afterJson) {
  Match before, after;
  // The prefix tells an unreadable stored record from an unreadable new one.
  if (auto problem = readMatch(beforeJson, before); !problem.empty()) return "stored match: " + problem;
  if (auto problem = readMatch(afterJson, after); !problem.empty()) return problem;
  if (before.status != OnlineGameVO::STATUS_RUNNING) return "the match is over";
  if (after.mode != before.mode) return "the rule mode is fixed";
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& was = before.players[i];
    const auto& now = after.players[i];
    if (was.id != now.id || was.name != now.name || was.ranking != now.ranking)
      return "the players of a match are fixed";
    if (now.points < was.points) return "points only grow";
  }
  if (!idsUnique(after)) return "a tile is in two places";
  const auto mover = static_cast<std::size_t>(before.moving);
  // With two players this is the other index: 0 gives 1 and 1 gives 0.
  const auto other = 1 - mover;
  const auto& otherBefore = before.players[other];
  const auto& otherAfter = after.players[other];
  if (otherAfter.points != otherBefore.points || !sameTiles(otherAfter.hand, otherBefore.hand) ||
      otherAfter.changes != otherBefore.changes)
    return "only the player to move plays";
  if (after.players[mover].changes > before.players[mover].changes) return "changes only go down";

  // The board needs no test of its own here. With pool and hand unchanged no tile is missing, so a
  // number put on the board fails the comparison of used and placed below.
  if (after.status == OnlineGameVO::STATUS_ABORTED || after.status == OnlineGameVO::STATUS_TIMEOUT) {
    // no move is stored with an abort or a time-out
    if (!sameTiles(after.pool, before.pool) ||
        !sameTiles(after.players[mover].hand, before.players[mover].hand) ||
        after.players[mover].points != before.players[mover].points)
      return "an abort or a time-out stores no move";
  }

  // the board: fields keep their place and kind; free ones may take a number
  std::map<std::int32_t, int> placed;  // number -> how many dropped this turn
  // Board indexes of the fields that took a number, kept for the replay at the end.
  std::vector<std::size_t> drops;
  for (std::size_t i = 0; i < before.board.size(); ++i) {
    const auto& was = before.board[i];
    const auto& now = after.board[i];
    if (was.id != now.id) return "a board field changed";
    if (was.type == CoinType::TYPE_BOARD_NUMBER) {
      if (now.type != was.type || now.number != was.number) return "a number on the board changed";
    } else if (now.type != was.type || now.number != was.number) {
      if (now.type != CoinType::TYPE_BOARD_NUMBER) return "a free field changed its kind";
      ++placed[now.number];
      drops.push_back(i);
    }
  }

  // tiles: none appears, none changes its number; the missing ones are the drops
  std::map<std::int32_t, std::int32_t> numberOf;
  // Pool and hand are merged, so a tile drawn from the pool or changed back into it only moves
  // within this set and is no difference.
  for (const auto* tiles : {&before.pool, &before.players[mover].hand})
    for (const auto& tile : *tiles) numberOf[tile.id] = tile.number;
  std::set<std::int32_t> present;
  for (const auto* tiles : {&after.pool, &after.players[mover].hand}) {
    for (const auto& tile : *tiles) {
      auto known = numberOf.find(tile.id);
      if (known == numberOf.end() || known->second != tile.number) return "a tile appeared";
      present.insert(tile.id);
    }
  }
  std::map<std::int32_t, int> used;
  // If the hand loses one 3 and one 5, used becomes {3: 1, 5: 1}, and the board must show exactly
  // those numbers as newly placed. Entries arise only by counting up, so no zero entries disturb
  // the comparison of the two maps.
  for (const auto& [id, number] : numberOf)
    if (!present.count(id)) ++used[number];
  if (used != placed) return "the numbers dropped are not the tiles that left the hand";

  // every drop legal on the board as it was then, in some order
  BoardVO board = boardOf(before.board);
  std::vector<std::size_t> waiting = drops;
  // Passes over the open drops until none is left. If the first drop is legal only beside the
  // second, the first pass skips it and places the second, and the next pass places the first.
  // Each pass places at least one drop or ends the check, so the loop terminates.
  while (!waiting.empty()) {
    bool progress = false;
    for (auto it = waiting.begin(); it != waiting.end();) {
      const auto& now = after.board[*it];
      // Shares the field with board, so the writes below change what the remaining drops are
      // tested against.
      auto target = board.coins[*it];
      // A throwaway tile that lies on no field: the drop is judged by its number, and the ids were
      // already settled above.
      auto tile = std::make_shared<CoinVO>(0, -1, -1, now.number, CoinType::TYPE_PLAYER_NUMBER);
      if (!BoardUtil::getDropHits(board, tile, target, before.mode).empty()) {
        target->type = CoinType::TYPE_BOARD_NUMBER;
        target->number = now.number;
        // erase() returns the next element, so the iterator moves on only in the other branch.
        it = waiting.erase(it);
        progress = true;
      } else {
        ++it;
      }
    }
    if (!progress) return "a drop the rules refuse";
  }

  switch (after.status) {
    case OnlineGameVO::STATUS_RUNNING:
      if (after.state == GameVO::STATE_ENDED) return "a running match has not ended";
      if (after.moving != static_cast<std::int32_t>(other)) return "the turn passes to the other player";
      break;
    case OnlineGameVO::STATUS_ENDED: {
      // The pool and at least one hand must be empty. With no pool left, one empty hand and two
      // tiles in the other, the match may end.
      const bool emptied =
          after.pool.empty() && (after.players[0].hand.empty() || after.players[1].hand.empty());
      const bool allFolded = after.players[0].folded && after.players[1].folded;
      // One of the three endings is enough.
      if (!boardFull(after.board) && !emptied && !allFolded) return "the match has not ended by the rules";
      break;
    }
    // Aborted and timed-out matches come here; what they may store was checked before the board.
    default:
      break;
  }
  return "";
}

std::string HandOverCheck::checkStart(const Json& gameJson) {
  Match game;
  if (auto problem = readMatch(gameJson, game); !problem.empty()) return problem;
  if (game.status != OnlineGameVO::STATUS_RUNNING || game.state != GameVO::STATE_INITIAL)
    return "a new match is running and in its first state";
  if (game.moving != 1) return "the challenged player moves first";
  if (game.players[0].id == game.players[1].id) return "nobody plays against himself";
  if (!idsUnique(game)) return "a tile is in two places";
  // the standard board, whatever its field ids
  std::size_t index = 0;
  // The layout is walked row by row against the flat field list, which readMatch() has already
  // found to be in board order.
  for (const auto& row : Constants::BOARD_LAYOUT) {
    for (const auto& field : row) {
      // Stops a layout longer than the record from reading past its end; the test after the loops
      // catches one that is shorter.
      if (index >= game.board.size()) return "not the standard board";
      const auto& f = game.board[index++];
      if (f.type != field.type || f.number != field.number) return "not the standard board";
    }
  }
  if (index != game.board.size()) return "not the standard board";
  // the standard pool, five tiles of it below 16 in each hand
  std::map<std::int32_t, std::int64_t> stock;
  // Added up, because several entries may carry the same number.
  for (const auto& entry : Constants::COIN_STORE) stock[entry.number] += entry.quantity;
  for (const auto& tile : game.pool) {
    if (tile.type != CoinType::TYPE_BANK_NUMBER) return "a pool tile is not in the pool";
    // Counting down finds surplus and shortage alike. With two 7s in the store, three in the
    // record leave -1 and one leaves 1. A number the store lacks starts at 0 and drops to -1. The
    // last loop refuses whatever is not 0.
    --stock[tile.number];
  }
  for (const auto& player : game.players) {
    if (player.hand.size() != static_cast<std::size_t>(Constants::PLAYER_MAX_COINS))
      return "a starting hand holds five tiles";
    if (player.points != 0) return "a new match has no points";
    for (const auto& tile : player.hand) {
      if (tile.type != CoinType::TYPE_PLAYER_NUMBER || tile.number >= HAND_BOUND)
        return "a starting hand holds tiles below 16";
      --stock[tile.number];
    }
  }
  for (const auto& [number, left] : stock)
    if (left != 0) return "not the standard pool";
  return "";
}

Json HandOverCheck::answer(const Json& request) {
  Json reply = Json::object();
  if (!request.is_object()) {
    reply["ok"] = false;
    reply["reason"] = "the request is no object";
    return reply;
  }
  // Echoed before the check runs, so a refusal or an unknown op carries it too; an id that is no
  // integer is left out.
  if (auto id = request.find("id"); id != request.end() && id->is_number_integer()) reply["id"] = *id;
  const std::string op = text(request, "op");
  // Stands for a missing member. It is null, so readMatch() refuses it as no record instead of the
  // lookup failing. It is static because member() returns a reference, which must outlive the call
  // and spares copying a whole match.
  static const Json none;
  auto member = [&request](const char* key) -> const Json& {
    auto found = request.find(key);
    return found == request.end() ? none : *found;
  };
  std::string reason;
  if (op == "handOver") {
    reason = checkHandOver(member("before"), member("after"));
  } else if (op == "start") {
    reason = checkStart(member("game"));
  } else {
    reason = "unknown check";
  }
  // An empty reason means the record passed; the reply has a "reason" only when it was refused.
  reply["ok"] = reason.empty();
  if (!reason.empty()) reply["reason"] = reason;
  return reply;
}

}  // namespace tessilon
