#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tessilon {

/// The game backend's check of a stored online match against the drop rules, run
/// by the server (through tools/backend/rules) for every hand-over a client writes
/// and for every starting match. Records are in their stored, packed form (the
/// fields of OnlineGameVO: "players", "coins", "board", "playerIdx", "gameMode",
/// "status", "state"). Each check answers "" when the record may be stored, or a
/// short reason why not.
///
/// A hand-over is one turn of the player to move (the owner): tiles of that
/// player's hand dropped on free fields, each drop legal on the board as it was
/// then (legality only grows as numbers are added, so any order that works is
/// found by placing whichever drop is legal next); tiles drawn from the pool or
/// changed back into it; points that only grow. The other player's hand, points
/// and changes stay as they were, the board's fields keep their places and
/// numbers, and no tile appears or changes its number.
class HandOverCheck {
 public:
  using Json = nlohmann::json;

  /// `after` as the turn of the player to move in `before` leaves the match.
  [[nodiscard]] static std::string checkHandOver(const Json& before, const Json& after);
  /// A match as accepting a challenge makes it: the standard board and pool of its
  /// mode, two hands of five tiles below 16, the second player to move.
  [[nodiscard]] static std::string checkStart(const Json& game);
  /// One request line of the server's helper: {"id", "op": "handOver" | "start",
  /// "before", "after"} or {"id", "op": "start", "game"}; answers {"id", "ok", "reason"}.
  [[nodiscard]] static Json answer(const Json& request);
};

}  // namespace tessilon
