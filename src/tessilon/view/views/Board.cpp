/*
 * Builds the grid of hexagon tiles once, passes each field record on to its tile and draws the
 * whole as one flattened picture. Tiles are stored in _coins by a running index computed from row
 * and column, so the drawing order may change without affecting lookups. Records can arrive before
 * the children exist; they are kept and applied at the end of createChildren(). The buttons are
 * made on demand, repeat their clicks as events of the board, and are placed again on each layout.
 */
#include "tessilon/view/views/Board.h"

#include <cmath>

#include "platform/display/Image.h"
#include "tessilon/util/FlattenUtil.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::display::DisplayObject;
using platform::display::Point;
using platform::display::Rectangle;

namespace {

double halfDown(double value) {
  const std::int64_t half = static_cast<std::int64_t>(value) / 2;  // whole pixels, rounded down
  return static_cast<double>(half);
}

// Even rows hold 5 tiles and odd rows 4, so each pair of rows takes 9 indices. Row 3, column 2
// gives 9 * 2 / 2 + 5 + 2 = 16; the last tile, row 12, column 4, gives 58. There is no range check
// here: callers test isOnBoard() first.
std::size_t indexOf(int row, int column) {
  return row % 2 == 0 ? static_cast<std::size_t>(9 * row / 2 + column)
                      : static_cast<std::size_t>(9 * (row - 1) / 2 + 5 + column);
}

}  // namespace

Board::Board() : TessilonSprite("Board") {}

Point Board::tilePosition(int row, int column) {
  const double x = COLUMN_STEP * column + (row % 2 == 0 ? 0 : ODD_ROW_SHIFT);
  return {x, ROW_STEP * row};
}

void Board::createChildren() {
  TessilonSprite::createChildren();
  _container = std::make_shared<platform::display::Sprite>();
  addChild(_container);
  for (int row = 0; row < BoardVO::NUM_ROWS; ++row) {
    for (int column = 0; column < BoardVO::columnsInRow(row); ++column) {
      auto tile = std::make_shared<BoardCoin>();
      const auto p = tilePosition(row, column);
      tile->setPosition(p.x, p.y);
      _coins[indexOf(row, column)] = tile;
      _container->addChild(tile);
    }
  }
  // The default bounds of 674 x 594 leave 18 free on each side of the container.
  _container->setPosition((_bounds.width - CONTAINER_WIDTH) / 2, (_bounds.height - CONTAINER_HEIGHT) / 2);
  initialized = true;
  if (_data) setData(_data);
}

void Board::setData(BoardPtr board) {
  _data = std::move(board);
  // A null board replaces the stored one, but the tiles keep the records they had.
  if (!_data || !initialized) return;
  for (const auto& field : _data->coins) {
    if (!field || !BoardVO::isOnBoard(field->row, field->column)) continue;
    _coins[indexOf(field->row, field->column)]->setData(field);
  }
}

std::shared_ptr<IBoardCoin> Board::getCoinAt(int row, int column) const {
  if (!initialized || !BoardVO::isOnBoard(row, column)) return nullptr;
  return _coins[indexOf(row, column)];
}

// The handler captures this board and the event pointer, so the name must outlive the button. The
// listener id goes back through the reference, because the caller needs it to detach the handler
// before it lets the button go.
platform::ui::ButtonPtr Board::makeButton(const platform::display::TexturePtr& texture, const char* event,
                                          platform::display::ListenerId& listener) {
  auto button = platform::ui::Button::make();
  if (texture) button->setSkin(platform::ui::Button::State::Up, platform::display::Image::make(texture));
  listener = button->addEventListener(platform::display::Event::TRIGGERED,
                                      [this, event](auto&) { dispatchEventWith(event); });
  return button;
}

void Board::centre(const platform::ui::ButtonPtr& button) const {
  button->setPivot(halfDown(button->width()), halfDown(button->height()));
  button->setPosition(halfDown(_bounds.width), halfDown(_bounds.height));
}

void Board::placeRestart() const { _restartButton->setPosition(RESTART_X, _bounds.height * RESTART_Y_RATIO); }

void Board::setNewGameButtonVisible(bool value) {
  if (value) {
    if (_newGameButton) return;
    _newGameButton =
        makeButton(bitmapProvider->newGameButtonSkin(), TessilonEvent::NEW_GAME_CLICKED, _newGameListener);
    addChild(_newGameButton);
    centre(_newGameButton);
  } else if (_newGameButton) {
    _newGameButton->removeEventListener(_newGameListener);
    _newGameButton->removeFromParent(true);
    _newGameButton.reset();
  }
}

void Board::setResyncButtonVisible(bool value) {
  if (value) {
    if (_resyncButton) return;
    _resyncButton =
        makeButton(bitmapProvider->retrySyncButtonSkin(), TessilonEvent::RESYNC_CLICKED, _resyncListener);
    addChild(_resyncButton);
    centre(_resyncButton);
  } else if (_resyncButton) {
    _resyncButton->removeEventListener(_resyncListener);
    _resyncButton->removeFromParent(true);
    _resyncButton.reset();
  }
}

// Being created is not enough: a hidden restart button stays cached, so its parent tells whether
// it is shown.
bool Board::restartGameButtonVisible() const { return _restartButton && _restartButton->parent() == this; }

void Board::setRestartGameButtonVisible(bool value) {
  if (value) {
    if (!_restartButton) {
      _restartButton = makeButton(bitmapProvider->restartGameButtonSkin(),
                                  TessilonEvent::RESTART_GAME_CLICKED, _restartListener);
    } else {
      // Showing the button twice in a row must not leave two listeners, or one click would send
      // the event twice.
      _restartButton->removeEventListener(_restartListener);
      _restartListener = _restartButton->addEventListener(platform::display::Event::TRIGGERED, [this](auto&) {
        dispatchEventWith(TessilonEvent::RESTART_GAME_CLICKED);
      });
    }
    addChild(_restartButton);
    placeRestart();
  } else if (_restartButton) {
    _restartButton->removeEventListener(_restartListener);
    _restartListener = 0;
    // The button is kept for the next show, unlike the other two, which are built anew.
    _restartButton->removeFromParent();
  }
}

void Board::clear() { setNewGameButtonVisible(false); }

void Board::freeze() {
  if (_container) {
    // faded fields above opaque ones, so their shapes win where the boxes overlap
    _container->sortChildren(
        [](const DisplayObject& a, const DisplayObject& b) { return a.alpha() > b.alpha(); });
  }
  flattenBoard();
}

void Board::updateLayout(const Rectangle& area) {
  _bounds = area;
  setPosition(area.x, area.y);
  if (_container)
    _container->setPosition((area.width - CONTAINER_WIDTH) / 2, (area.height - CONTAINER_HEIGHT) / 2);
  if (_newGameButton) centre(_newGameButton);
  if (_resyncButton) centre(_resyncButton);
  if (_restartButton) placeRestart();
  flattenBoard();
}

void Board::flattenBoard() {
  if (auto self = std::dynamic_pointer_cast<platform::display::Sprite>(ptr())) FlattenUtil::safeFlatten(self);
}

DisplayObject* Board::hitTest(Point local, bool forTouch) {
  if (local.x < 0 || local.y < 0 || local.x > _bounds.width || local.y > _bounds.height) return nullptr;
  return TessilonSprite::hitTest(local, forTouch);
}

// The hit test yields a raw pointer to whatever lies on top. The cast turns a button or the bare
// board into null, and ptr() recovers shared ownership of the tile for the caller.
std::shared_ptr<IBoardCoin> Board::coinUnderStagePoint(Point global) {
  auto* hit = hitTest(globalToLocal(global), true);
  auto* tile = dynamic_cast<BoardCoin*>(hit);
  if (!tile) return nullptr;
  return std::static_pointer_cast<BoardCoin>(tile->ptr());
}

}  // namespace tessilon
