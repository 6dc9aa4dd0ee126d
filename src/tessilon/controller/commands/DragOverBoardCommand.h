#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "COIN_DRAG_BOARD_OVER" (the field under a dragged tile): tells the screen whether
/// the field could take a tile at all. A drop-enabled field without valid pairs
/// (one that holds a number) is "COIN_BOARD_INVALID_OVER"; with pairs it is
/// "COIN_BOARD_VALID_OVER" {coin, neighbors: [[first, second, mode], ...]}.
/// Neither the token nor the tile's number is looked at.
class DragOverBoardCommand : public BaseCommand {
 public:
  DragOverBoardCommand() : BaseCommand("DragOverBoardCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
