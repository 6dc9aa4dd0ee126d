#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon::platform::runtime {
class Timer;
}

namespace tessilon {

/// The controller of one local computer player: plays one move each time its timer
/// completes, and lists every legal drop for the hint and the tutorial.
class IAIController : public platform::mvc::Record {
 public:
  /// One legal drop of one tile on one field, with its ranking value.
  struct Move {
    std::vector<DropHitPtr> dropHits;  ///< never empty
    double result = 0;
  };

  ~IAIController() override = default;

  [[nodiscard]] virtual std::int32_t difficulty() const = 0;
  [[nodiscard]] virtual PlayerPtr player() const = 0;
  virtual void setPlayer(PlayerPtr player) = 0;
  /// Fast-forward flag: while set, the thinking time is 300 ms.
  virtual void setThinkingTimeSkipped(bool skipped) = 0;
  [[nodiscard]] virtual bool thinkingTimeSkipped() const = 0;
  /// The one-shot timer whose completion plays a move; armed by the turn flow.
  [[nodiscard]] virtual platform::runtime::Timer& timer() = 0;

  /// Plays one move for the player if it is that player's turn.
  virtual void playSingleMove() = 0;
  /// Every legal drop of the tiles on the board under the rule mode, shuffled.
  [[nodiscard]] virtual std::vector<Move> calculatePossibleMoves(const BoardVO& board,
                                                                 const std::vector<CoinPtr>& coins,
                                                                 std::int32_t gameMode) = 0;
};

using AIControllerPtr = std::shared_ptr<IAIController>;

}  // namespace tessilon
