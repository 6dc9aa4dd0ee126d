/*
 * Plays the game backend's server functions over the in-memory store. installGameServer registers
 * handlers by name; they work on the store's JSON records, report refusals through the error
 * argument and announce changes with store.changed. A match starts with acceptChallenge, gets its
 * result through bookResult, claimTimeOut or closeMatch, and is erased by closeMatch. Those three
 * share book, which computes the result once and keeps it in the match, and answerFor, which turns
 * it into the view of the calling player.
 */
#include "tessilon/support/FakeGameServer.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/backend/BodyJson.h"
#include "tessilon/controller/commands/EndGameCommand.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/GameVO.h"

namespace tessilon::test {

namespace {

using platform::backend::BackendError;
using platform::backend::Json;
using platform::backend::PlayerEntity;
using Store = platform::backend::MemoryBackend::Store;
using Error = std::optional<BackendError>;

// UTC time with milliseconds: 1500 becomes 1970-01-01T00:00:01.500Z.
std::string isoTime(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
  return buffer;
}

// Gives a pointer into the store, so a write through it changes the record itself. An id that is
// not a string, or is unknown, gives null.
Store::Stored* find(Store& store, const std::string& kind, const Json& id) {
  if (!id.is_string()) return nullptr;
  auto& records = store.records[kind];
  auto found = records.find(id.get<std::string>());
  return found == records.end() ? nullptr : &found->second;
}

OnlineGameVO::Packed packed(const Json& player) {
  auto map = platform::backend::BodyJson::fromJson(player).map();
  return map ? *map : OnlineGameVO::Packed{};
}

/// Both players' results, once; the players' records change with it.
const Json& book(Store& store, Store::Stored& game) {
  auto& fields = game.fields;
  // The stored result is the guard against booking twice: a later call returns it before any
  // ranking or game count is touched.
  if (fields.contains("result")) return fields["result"];
  const int status = fields.value("status", 0);
  const std::string owner = fields.value("ownerId", std::string());
  Json players = fields.value("players", Json::array());
  // The code below reads players 0 and 1, so any other number of players is replaced by two empty
  // ones.
  if (players.size() != 2) players = Json::array({Json::object(), Json::object()});
  // With a status other than STATUS_ENDED, ownership decides: the owner gets 1 point and the other
  // player 0. players is a copy, so the points in the match stay as they were.
  if (status != OnlineGameVO::STATUS_ENDED) {
    for (auto& player : players) player["p"] = player.value("id", std::string()) == owner ? 1 : 0;
  }
  Json result = {{"players", Json::object()}, {"status", status}};
  // the end screen's winner: a tie goes to the second player
  const std::size_t rewarded = players[0].value("p", 0.0) > players[1].value("p", 0.0) ? 0 : 1;
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& own = players[i];
    const auto& other = players[1 - i];
    // A tie at 200 to 200 counts as won for neither, while the bonus below still goes to index 1.
    const bool won = own.value("p", 0.0) > other.value("p", 0.0);
    const int change = OnlineProxy::calculateELO(packed(own), packed(other));
    const std::string id = own.value("id", std::string());
    int reward = 0;
    if (status == OnlineGameVO::STATUS_ENDED) {
      const double percent = EndGameCommand::calculateRewardPercentage(fields.value("gameMode", 0));
      const double multiplier = i == rewarded ? EndGameCommand::WIN_BONUS_MULTIPLIER : 1;
      // The fraction is dropped: 155 points at 10 percent without the bonus give 15.
      reward = static_cast<int>(std::trunc(own.value("p", 0.0) * (percent / 100) * multiplier));
    }
    result["players"][id] = {{"change", change}, {"won", won}, {"reward", reward}};
    if (auto* player = find(store, PlayerEntity::KIND, Json(id))) {
      auto& stored = player->fields;
      stored["ranking"] = stored.value("ranking", OnlinePlayerVO::DEFAULT_RANKING) + change;
      stored["gamesPlayed"] = stored.value("gamesPlayed", 0) + 1;
      stored["gamesWon"] = stored.value("gamesWon", 0) + (won ? 1 : 0);
    }
  }
  fields["result"] = result;
  store.changed(OnlineGameVO::KIND, fields.value("objectId", std::string()), fields, fields);
  return fields["result"];
}

// The caller's own entry, the opponent's ranking change and the caller's current statistics in one
// object. A caller who is not in the result gets a change and reward of 0 and won false.
Json answerFor(Store& store, const std::string& caller, const Json& result) {
  Json mine = result["players"].value(caller, Json{{"change", 0}, {"won", false}, {"reward", 0}});
  int otherChange = 0;
  for (const auto& [id, entry] : result["players"].items())
    if (id != caller) otherChange = entry.value("change", 0);
  Json out = mine;
  out["otherChange"] = otherChange;
  // Defaults for a caller without a record; stored fields replace them below. The handlers book
  // before they call this, so a stored ranking already includes the change.
  out["ranking"] = OnlinePlayerVO::DEFAULT_RANKING;
  out["gamesPlayed"] = 0;
  out["gamesWon"] = 0;
  out["appliedTimeOuts"] = Json::array();
  if (auto* player = find(store, PlayerEntity::KIND, Json(caller))) {
    for (const char* key : {"ranking", "gamesPlayed", "gamesWon", "appliedTimeOuts"})
      if (player->fields.contains(key)) out[key] = player->fields[key];
  }
  return out;
}

bool isPlayerOf(const Json& fields, const std::string& id) {
  return fields.value("player1Id", std::string()) == id || fields.value("player2Id", std::string()) == id;
}

Json forbidden(Error& error, const char* message) {
  error = BackendError{message, BackendError::FORBIDDEN, 119};
  return Json();
}

Json missing(Error& error) {
  error = BackendError{"Object not found.", BackendError::NOT_FOUND, 101};
  return Json();
}

// Drops the match from the player's list of applied time-outs, repeated entries too. A missing
// list becomes an empty one.
void forget(Store& store, const std::string& playerId, const std::string& gameId) {
  if (auto* player = find(store, PlayerEntity::KIND, Json(playerId))) {
    auto& ids = player->fields["appliedTimeOuts"];
    if (!ids.is_array()) ids = Json::array();
    Json kept = Json::array();
    for (const auto& id : ids)
      if (id != gameId) kept.push_back(id);
    ids = kept;
  }
}

}  // namespace

void storeAsServer(Store& store, platform::backend::Entity& record, const std::string& ownerId) {
  Json fields = Json::object();
  record.writeFields(fields);
  fields["objectId"] = record.id;
  fields["ownerId"] = ownerId;
  fields["publicAccess"] = record.publicAccess;
  auto& stored = store.records[record.kind()][record.id];
  // The time grows with each store even when the clock stands still: a record stored at 1000 and
  // stored again at 1000 gets 1001.
  const double time = std::max(static_cast<double>(store.nowMs), stored.updatedAt + 1);
  stored.fields = fields;
  stored.updatedAt = time;
  record.ownerId = ownerId;
  record.updatedAt = time;
  record.markStored(true);
}

void installGameServer(Store& store) {
  store.serverMadeKinds = {OnlineGameVO::KIND};

  store.functions["acceptChallenge"] = [](Store& s, const std::string& caller, const Json& params,
                                          Error& error) {
    auto* challenge = find(s, OnlineChallengeVO::KIND, params.value("challengeId", Json()));
    const Json game = params.value("game", Json::object());
    if (!challenge) return missing(error);
    const auto& c = challenge->fields;
    const std::string challengee =
        c.value("challengeeId", Json()).is_string() ? c["challengeeId"].get<std::string>() : "";
    const std::string challenger = c.value("challengerId", std::string());
    // An open challenge, with no challengee, can be accepted by anyone but its challenger; one
    // addressed to a player only by that player.
    if (challengee.empty() ? challenger == caller : challengee != caller)
      return forbidden(error, "only the challenged player accepts a challenge");
    Json fields = game;
    // Names and rankings come from the stored players and overwrite what the caller sent. An id
    // without a record keeps the sent values.
    for (std::size_t i = 0; i < 2 && i < fields["players"].size(); ++i) {
      auto& player = fields["players"][i];
      if (auto* stored = find(s, PlayerEntity::KIND, player.value("id", Json()))) {
        player["n"] = stored->fields.value("name", std::string());
        player["r"] = stored->fields.value("ranking", OnlinePlayerVO::DEFAULT_RANKING);
      }
    }
    // The server sets these itself, whatever the caller sent. The accepting player becomes the
    // owner, which makes the other one the waiting player in claimTimeOut.
    fields["status"] = OnlineGameVO::STATUS_RUNNING;
    fields["ownerId"] = caller;
    fields["publicAccess"] = "r";
    fields["turn"] = 0;
    const std::string id = game.value("objectId", std::string());
    // as on the server, the claimed challenge goes unannounced; the new match is pushed
    s.records[OnlineChallengeVO::KIND].erase(c.value("objectId", std::string()));
    // The erase above ended the life of c and challenge, so the code from here on uses copies.
    auto& stored = s.records[OnlineGameVO::KIND][id];
    stored.fields = fields;
    stored.updatedAt = static_cast<double>(s.nowMs);
    s.changed(OnlineGameVO::KIND, id, std::nullopt, fields);
    Json out = fields;
    out["updatedAt"] = isoTime(s.nowMs);
    return out;
  };

  // Either player may ask, in any order: the first call books the result if that has not happened
  // yet, and later calls read the same one.
  store.functions["bookResult"] = [](Store& s, const std::string& caller, const Json& params, Error& error) {
    auto* game = find(s, OnlineGameVO::KIND, params.value("gameId", Json()));
    if (!game) return missing(error);
    if (!isPlayerOf(game->fields, caller))
      return forbidden(error, "only a player of the match reads its result");
    if (game->fields.value("status", 0) == OnlineGameVO::STATUS_RUNNING)
      return forbidden(error, "the match is still running");
    return answerFor(s, caller, book(s, *game));
  };

  store.functions["claimTimeOut"] = [](Store& s, const std::string& caller, const Json& params,
                                       Error& error) {
    auto* game = find(s, OnlineGameVO::KIND, params.value("gameId", Json()));
    if (!game) return missing(error);
    auto& fields = game->fields;
    // A claim passes ownership to the claimer, so once a match has timed out it is the other
    // player who gets past this check.
    if (!isPlayerOf(fields, caller) || fields.value("ownerId", std::string()) == caller)
      return forbidden(error, "only the waiting player claims a time-out");
    if (fields.value("status", 0) == OnlineGameVO::STATUS_RUNNING) {
      // The claim is allowed from the exact moment updatedAt plus TIME_PER_ONLINE_MOVE is reached.
      if (game->updatedAt + static_cast<double>(Constants::TIME_PER_ONLINE_MOVE) >
          static_cast<double>(s.nowMs))
        return forbidden(error, "the time for this move has not run out");
      const Json before = fields;
      fields["status"] = OnlineGameVO::STATUS_TIMEOUT;
      fields["state"] = GameVO::STATE_ENDED;
      // Must come before book, which gives the win in a timed-out match to its owner.
      fields["ownerId"] = caller;
      for (auto& player : fields["players"]) player["hpt"] = false;
      game->updatedAt = static_cast<double>(s.nowMs);
      // Notes the match once in the claimer's record; closeMatch takes it out again.
      if (auto* player = find(s, PlayerEntity::KIND, Json(caller))) {
        auto& ids = player->fields["appliedTimeOuts"];
        if (!ids.is_array()) ids = Json::array();
        if (std::find(ids.begin(), ids.end(), fields["objectId"]) == ids.end())
          ids.push_back(fields["objectId"]);
      }
      s.changed(OnlineGameVO::KIND, fields.value("objectId", std::string()), before, fields);
    } else if (fields.value("status", 0) != OnlineGameVO::STATUS_TIMEOUT) {
      return forbidden(error, "the match has not timed out");
    }
    return answerFor(s, caller, book(s, *game));
  };

  store.functions["closeMatch"] = [](Store& s, const std::string& caller, const Json& params, Error& error) {
    auto* game = find(s, OnlineGameVO::KIND, params.value("gameId", Json()));
    if (!game) return missing(error);
    if (game->fields.value("ownerId", std::string()) != caller)
      return forbidden(error, "only the owner closes a match");
    if (game->fields.value("status", 0) == OnlineGameVO::STATUS_RUNNING)
      return forbidden(error, "the match is still running");
    // A copy, because book returns a reference into the match that is erased next.
    const Json result = book(s, *game);
    const Json fields = game->fields;
    s.records[OnlineGameVO::KIND].erase(fields.value("objectId", std::string()));
    const std::string id = fields.value("objectId", std::string());
    s.changed(OnlineGameVO::KIND, id, fields, std::nullopt);
    // Done before answerFor, so that the caller's list no longer names the closed match.
    forget(s, fields.value("player1Id", std::string()), id);
    forget(s, fields.value("player2Id", std::string()), id);
    return answerFor(s, caller, result);
  };

  store.functions["findPlayer"] = [](Store& s, const std::string&, const Json& params, Error&) {
    Json ids = Json::array();
    // The whole address has to match. An empty one finds nobody, though a player without a
    // searchName also reads as empty.
    const std::string address = params.value("address", std::string());
    for (const auto& [id, player] : s.records[PlayerEntity::KIND])
      if (!address.empty() && player.fields.value("searchName", std::string()) == address) ids.push_back(id);
    return Json{{"ids", ids}};
  };
}

}  // namespace tessilon::test
