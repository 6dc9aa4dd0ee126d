#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/MoveVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

class IAIController;

/// One match: players, pool, board, computer controllers, undo stack, clock and state.
class GameVO : public platform::mvc::Record {
 public:
  static constexpr std::int32_t STATE_INITIAL = 0;
  static constexpr std::int32_t STATE_RUNNING = 1;
  static constexpr std::int32_t STATE_PAUSED = 2;
  static constexpr std::int32_t STATE_ENDED = 3;  ///< final

  /// A new match, made now by the game's wall clock.
  GameVO();
  /// A new match made at the given wall-clock time (milliseconds since 1970).
  explicit GameVO(double lastUpdatedMs);

  // computed
  [[nodiscard]] bool hasLastMove() const { return !lastMoves.empty(); }
  [[nodiscard]] int numCoins() const { return static_cast<int>(coins.size()); }
  /// The player at currentPlayerIndex; none before the first turn.
  [[nodiscard]] PlayerPtr currentPlayer() const;

  // operations
  void addPlayer(PlayerPtr player) { players.push_back(std::move(player)); }
  void addCoin(CoinPtr coin) { coins.push_back(std::move(coin)); }
  /// Takes the pool tile at the index out; the last tile takes its place.
  CoinPtr removeCoinAt(std::size_t index);
  void addLastMove(MovePtr move) { lastMoves.push_back(std::move(move)); }
  /// Pops the newest move; none when the stack is empty.
  MovePtr getLastMove();
  /// Hands every move back to the move pool and empties the stack.
  void resetLastMoves();
  void describe(platform::amf3::Fields& fields);

  std::optional<std::string> id;   ///< backend record id of an online match
  double lastUpdated = 0;          ///< milliseconds since 1970
  std::vector<PlayerPtr> players;  ///< in turn order
  std::vector<CoinPtr> coins;      ///< the pool of tiles still to draw
  BoardPtr board = std::make_shared<BoardVO>();
  std::int32_t currentPlayerIndex = -1;
  std::int32_t gameMode = 0;
  std::int32_t gameType = 0;
  std::int32_t coinDeck = 0;
  bool numberSet = false;  ///< a tile has been dropped in this match
  std::vector<std::shared_ptr<IAIController>> aiControllers;
  std::vector<MovePtr> lastMoves;  ///< undo stack of the current turn, newest last
  double remainingTime = std::numeric_limits<double>::quiet_NaN();  ///< time-attack milliseconds left
  std::int32_t state = STATE_INITIAL;
};

using GamePtr = std::shared_ptr<GameVO>;

}  // namespace tessilon
