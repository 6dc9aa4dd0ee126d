/*
 * Answers a drag over a board field with either BOARD_INVALID_OVER or BOARD_VALID_OVER, depending
 * on whether BoardUtil finds neighbor pairs for it in the current game mode.
 */
#include "tessilon/controller/commands/DragOverBoardCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {

void DragOverBoardCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto field = notification.body().as<CoinVO>();
  BoardPtr board = game->board();
  if (!field || !board) return;
  // The board's own record carries the current flags, whatever the sender holds.
  if (CoinPtr own = board->getCoinAt(field->row, field->column)) field = own;
  // A field closed for dropping ends the command without either answer.
  if (!field->dropEnabled) return;

  const auto pairs = BoardUtil::getValidNeighborPairs(*board, *field, game->gameMode());
  if (pairs.empty()) {
    sendNotification(CoinNotifications::BOARD_INVALID_OVER, field);
    return;
  }
  // Each pair becomes a list of three in fixed order: first tile, second tile, mode as an int. Two
  // pairs thus give two such lists, and receivers must read them by position.
  platform::mvc::BodyList neighbors;
  for (const auto& pair : pairs) {
    neighbors.emplace_back(platform::mvc::BodyList{pair.first, pair.second, static_cast<int>(pair.mode)});
  }
  sendNotification(CoinNotifications::BOARD_VALID_OVER,
                   platform::mvc::BodyMap{{"coin", field}, {"neighbors", std::move(neighbors)}});
}

}  // namespace tessilon
