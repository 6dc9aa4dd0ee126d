#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/view/interfaces/IBoardCoin.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The hexagonal board: 59 tiles, their hit test and three overlay buttons.
/// Dispatches "newGameClicked", "restartGameClicked" and "resyncClicked".
class IBoard : public virtual IDisplayObject {
 public:
  ~IBoard() override = default;

  [[nodiscard]] virtual const BoardPtr& data() const = 0;
  /// Hands every field record to the tile at its row and column.
  virtual void setData(BoardPtr board) = 0;
  virtual void setNewGameButtonVisible(bool value) = 0;
  [[nodiscard]] virtual bool restartGameButtonVisible() const = 0;
  virtual void setRestartGameButtonVisible(bool value) = 0;
  virtual void setResyncButtonVisible(bool value) = 0;
  /// Hides the new-game button.
  virtual void clear() = 0;
  /// Faded tiles above opaque ones, then the cached drawing is rebuilt.
  virtual void freeze() = 0;
  /// The tile of a field (rows 0 to 12, the columns of the row); null elsewhere.
  [[nodiscard]] virtual std::shared_ptr<IBoardCoin> getCoinAt(int row, int column) const = 0;
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;

  /// The board tile under a stage point for touch (gaps, buttons, untouchable tiles
  /// and points off the board give null).
  [[nodiscard]] virtual std::shared_ptr<IBoardCoin> coinUnderStagePoint(platform::display::Point global) = 0;
};

}  // namespace tessilon
