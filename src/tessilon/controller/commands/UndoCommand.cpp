/*
 * Reverses the newest drop from the record kept of that move. The execute method runs its checks
 * first and changes nothing until a move with a placed tile is found. It then restores hand,
 * board, points, time and statistics in turn, and gives the move record back to the factory at the
 * end.
 */
#include "tessilon/controller/commands/UndoCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/Factory.h"

namespace tessilon {

namespace {

/// The type a field has in the shipped layout; an empty field when off the table.
std::int32_t layoutType(const CoinVO& field) {
  const auto& layout = Constants::BOARD_LAYOUT;
  if (field.row < 0 || static_cast<std::size_t>(field.row) >= layout.size()) return CoinType::TYPE_EMPTY;
  const auto& row = layout[static_cast<std::size_t>(field.row)];
  // The sign is tested before the cast, since a negative column would turn into a huge index. The
  // column is checked against the length of its own row.
  if (field.column < 0 || static_cast<std::size_t>(field.column) >= row.size()) return CoinType::TYPE_EMPTY;
  return row[static_cast<std::size_t>(field.column)].type;
}

}  // namespace

bool UndoCommand::isAllowedToUndo(PlayerProxy& player, GameProxy&) {
  return player.hasToken() && player.isAllowedToUndo();
}

void UndoCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  if (!game->vo() || !player->currentPlayer()) return;
  if (!isAllowedToUndo(*player, *game)) return;

  MovePtr move = game->getLastMove();
  if (!move || !move->setCoin) return;
  // Given up only once there is a move to take back, so a request that finds none does not use up
  // the right.
  player->setIsAllowedToUndo(false);

  const CoinPtr field = move->setCoin;
  // The hand gets a new tile with its own id. The number is read here, before 0 is put on the
  // board position below.
  auto tile =
      std::make_shared<CoinVO>(game->createCoinId(), 0, 0, field->number, CoinType::TYPE_PLAYER_NUMBER);
  player->addCoin(tile);

  field->marked = false;
  game->setCoinOnBoard(field->row, field->column, 0, layoutType(*field));
  sendNotification(Notifications::FREEZE_BOARD);

  // The score loses receivedPoints, while displayedPoints only feeds the effect.
  player->setPoints(player->points() - move->receivedPoints);
  player->setPointsMultiplier(move->previousMultiplier);
  sendNotification(EffectNotifications::LOSE_POINTS_BY_UNDO,
                   platform::mvc::BodyMap{{"source", field}, {"points", -move->displayedPoints}});

  if (game->isTimeAttack()) {
    // The seconds the drop granted; below 0 this ends the match at once.
    game->setRemainingTime(game->remainingTime() - Constants::TIME_ATTACK_GRANT_FOR_DROP);
    sendNotification(EffectNotifications::LOSE_SECONDS);
  }

  auto user = TessilonFacade::userProxy();
  for (const auto& entry : move->affectedProperties) {
    user->addPropertyValue(entry.property, -PlayerVO::toInt32(entry.value));
  }
  // Comes last because the loop above still reads the move; it must not be used after this.
  Factory::putMoveVO(move);
}

}  // namespace tessilon
