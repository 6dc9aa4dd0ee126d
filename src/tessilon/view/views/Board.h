#pragma once

#include <array>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IBoard.h"
#include "tessilon/view/views/BoardCoin.h"

namespace tessilon {

/// The hexagonal board: 59 flat-topped tiles in 13 rows, drawn from one flattened
/// batch, with the new-game, restart and resync buttons over them.
///
/// Geometry: tile (r, c) sits at x = 136.5 c (+ 68.25 on odd rows), that is 1.5 tile
/// widths per column with odd rows shifted by three quarters of a tile, and at
/// y = 40 r, half a tile height per row, so neighbouring rows interlock.
class Board : public TessilonSprite, public IBoard {
 public:
  static constexpr double WIDTH = 674;
  static constexpr double HEIGHT = 594;
  static constexpr double CONTAINER_WIDTH = 638;
  static constexpr double CONTAINER_HEIGHT = 558;
  static constexpr double COLUMN_STEP = 136.5;    ///< 91 * 1.5
  static constexpr double ODD_ROW_SHIFT = 68.25;  ///< 91 * 0.75
  static constexpr double ROW_STEP = 40;          ///< 80 / 2
  /// Out over the board's left edge, yet clear of the rack's tiles, which end 18.5 to the
  /// left of the board (at -32 it covered a tile's edge).
  static constexpr double RESTART_X = -16;
  static constexpr double RESTART_Y_RATIO = 189.0 / 594.0;

  Board();

  /// Where tile (row, column) sits in the tile container.
  [[nodiscard]] static platform::display::Point tilePosition(int row, int column);

  // IBoard
  [[nodiscard]] const BoardPtr& data() const override { return _data; }
  void setData(BoardPtr board) override;
  void setNewGameButtonVisible(bool value) override;
  [[nodiscard]] bool restartGameButtonVisible() const override;
  void setRestartGameButtonVisible(bool value) override;
  void setResyncButtonVisible(bool value) override;
  void clear() override;
  void freeze() override;
  [[nodiscard]] std::shared_ptr<IBoardCoin> getCoinAt(int row, int column) const override;
  void updateLayout(const platform::display::Rectangle& area) override;
  [[nodiscard]] std::shared_ptr<IBoardCoin> coinUnderStagePoint(platform::display::Point global) override;

  /// Nothing outside the bounds (edges inside); else the topmost child that is hit.
  platform::display::DisplayObject* hitTest(platform::display::Point local, bool forTouch = false) override;

  // parts (tests, screenshots)
  [[nodiscard]] const platform::display::SpritePtr& container() const { return _container; }
  [[nodiscard]] const platform::ui::ButtonPtr& newGameButton() const { return _newGameButton; }
  [[nodiscard]] const platform::ui::ButtonPtr& restartButton() const { return _restartButton; }
  [[nodiscard]] const platform::ui::ButtonPtr& resyncButton() const { return _resyncButton; }
  [[nodiscard]] const platform::display::Rectangle& layoutBounds() const { return _bounds; }

 protected:
  void createChildren() override;

 private:
  platform::ui::ButtonPtr makeButton(const platform::display::TexturePtr& texture, const char* event,
                                     platform::display::ListenerId& listener);
  void centre(const platform::ui::ButtonPtr& button) const;
  void placeRestart() const;
  void flattenBoard();

  std::array<std::shared_ptr<BoardCoin>, BoardVO::NUM_FIELDS> _coins;  ///< in index order
  platform::display::SpritePtr _container;
  platform::ui::ButtonPtr _newGameButton;
  platform::ui::ButtonPtr _restartButton;
  platform::ui::ButtonPtr _resyncButton;
  platform::display::ListenerId _newGameListener = 0;
  platform::display::ListenerId _restartListener = 0;
  platform::display::ListenerId _resyncListener = 0;
  BoardPtr _data;
  platform::display::Rectangle _bounds{0, 0, WIDTH, HEIGHT};
};

}  // namespace tessilon
