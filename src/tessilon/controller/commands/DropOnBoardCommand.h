#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/model/vo/MoveVO.h"

namespace tessilon {

/// "COIN_BOARD_DROP" (the target field): puts the dragged tile
/// (TessilonProxy::currentDragCoin) on the board when the current player holds the
/// token, the field takes drops and some neighbour pair gives the tile's number.
///
/// A legal drop, in order: the undo move, the rights, the number on the board, the
/// tile out of the hand, the points (tile x field x chain multiplier per pair, x the
/// user's multiplier for the own human, x the pairs), the statistics (own human
/// only), "DROP_COIN_EFFECT", the lucky charm, then the finish: the finish bonus and
/// a new hand or the end of the match on an empty hand, the end on a full board,
/// else the token back. In time attack the drop then grants 5 seconds.
///
/// The field is found on the board by row and column and the tile in the hand by
/// id, so a sender may pass copies (the strongest computer does).
class DropOnBoardCommand : public BaseCommand {
 public:
  static constexpr double MAX_CHAIN_MULTIPLIER = 8;
  static constexpr double LUCKY_CHARM_REWARD = 50;
  static constexpr int LUCKY_CHARM_MARKS = 6;  ///< currency marks flown by the effect

  DropOnBoardCommand() : BaseCommand("DropOnBoardCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// The chain multiplier after a drop on an operator field: 1 -> 2, else +2, at most 8.
  [[nodiscard]] static double nextChainMultiplier(double current);
  /// A screen point as a notification body: {x, y}.
  [[nodiscard]] static platform::mvc::Body pointBody(platform::display::Point point);

 protected:
  /// Stage centre of a field's tile on the root view's board; the screen centre without one.
  [[nodiscard]] virtual platform::display::Point fieldStageCenter(const CoinVO& field) const;
  /// Stage centre of the root view's power-up button; the screen centre without the bar.
  [[nodiscard]] virtual platform::display::Point powerUpButtonStageCenter() const;

 private:
  void drop(const CoinPtr& tile, const CoinPtr& field, const std::vector<DropHitPtr>& hits);
  /// The drop's points, the chain multiplier and the points statistics.
  void score(const CoinVO& tile, const CoinVO& field, const std::vector<DropHitPtr>& hits, MoveVO& move,
             bool me);
  void countStatistics(const CoinVO& field, std::size_t hits, MoveVO& move);
  void luckyCharm(const CoinVO& field);
  /// True when the drop ended the match.
  bool finish(bool freeFieldLeft, MoveVO& move, bool me);
  /// Counts a statistic in the user record and notes it in the move.
  static void addStatistic(MoveVO& move, const char* property, double value);
};

}  // namespace tessilon
