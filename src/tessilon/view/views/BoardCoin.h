#pragma once

#include "tessilon/view/interfaces/IBoardCoin.h"
#include "tessilon/view/views/Coin.h"

namespace tessilon {

/// A board field: a tile drawn at alpha 1 when drop-enabled, 0.1 otherwise, with
/// the mark overlay of a recent drop.
class BoardCoin : public Coin, public IBoardCoin {
 public:
  static constexpr double BOARD_COIN_WIDTH = 91;
  static constexpr double BOARD_COIN_HEIGHT = 80;

  BoardCoin() : Coin("BoardCoin") {}
  ~BoardCoin() override;

  [[nodiscard]] const CoinPtr& data() const override { return Coin::data(); }
  void setData(CoinPtr coin) override { Coin::setData(std::move(coin)); }
  [[nodiscard]] bool marked() const override { return _marked; }
  void setMarked(bool value) override;
  [[nodiscard]] bool hasMarkOverlay() const { return _markOverlay && _markOverlay->parent() != nullptr; }

 protected:
  void redraw() override;

 private:
  bool _marked = false;
  platform::display::ImagePtr _markOverlay;  ///< made on the first mark
};

}  // namespace tessilon
