/*
 * Holds the running state of a match: whose turn it is, the pool of tiles, the undo stack and the
 * stored form. The pool is unordered and the undo stack is last in, first out. Lookups and
 * removals answer with null when there is nothing to give, so callers must test the result.
 */
#include "tessilon/model/vo/GameVO.h"

#include "platform/amf3/Fields.h"
#include "tessilon/model/ai/IAIController.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/Factory.h"

namespace tessilon {

GameVO::GameVO() : lastUpdated(static_cast<double>(Clocks::wall().epochMs())) {}

GameVO::GameVO(double lastUpdatedMs) : lastUpdated(lastUpdatedMs) {}

PlayerPtr GameVO::currentPlayer() const {
  // Covers the initial -1 and an index at or past the end of the list.
  if (currentPlayerIndex < 0 || static_cast<std::size_t>(currentPlayerIndex) >= players.size())
    return nullptr;
  return players[static_cast<std::size_t>(currentPlayerIndex)];
}

CoinPtr GameVO::removeCoinAt(std::size_t index) {
  if (index >= coins.size()) return nullptr;
  CoinPtr taken = coins[index];
  // Filling the gap with the last tile avoids shifting the rest but changes the order: taking
  // index 1 from A, B, C, D leaves A, D, C.
  coins[index] = coins.back();
  coins.pop_back();
  return taken;
}

MovePtr GameVO::getLastMove() {
  if (lastMoves.empty()) return nullptr;
  MovePtr move = lastMoves.back();
  lastMoves.pop_back();
  return move;
}

void GameVO::resetLastMoves() {
  // getLastMove leaves the popped move to its caller; only moves still on the stack are handed
  // back here.
  for (const auto& move : lastMoves) Factory::putMoveVO(move);
  lastMoves.clear();
}

void GameVO::describe(platform::amf3::Fields& f) {
  // The time travels as an AMF3 date, so a local wrapper carries it through the field call and is
  // copied back at the end.
  platform::amf3::Date updated{lastUpdated};
  f("id", id)("lastUpdated", updated)("players", players)("coins", coins)("board", board)(
      "currentPlayerIndex", currentPlayerIndex)("gameMode", gameMode)("gameType", gameType)(
      "coinDeck", coinDeck)("numberSet", numberSet);
  f.vector("aiControllers", aiControllers, f.registry().aliasOf<IAIController>());
  f("lastMoves", lastMoves)("remainingTime", remainingTime)("state", state);
  lastUpdated = updated.millis;
}

}  // namespace tessilon
