#pragma once

#include "tessilon/view/interfaces/IStoreCoin.h"
#include "tessilon/view/views/Coin.h"

namespace tessilon {

/// A rack tile: drawn like a board tile, with its slot target and the new-tile mark.
class StoreCoin : public Coin, public IStoreCoin {
 public:
  static constexpr double STORE_COIN_WIDTH = 91;
  static constexpr double STORE_COIN_HEIGHT = 80;

  StoreCoin() : Coin("StoreCoin") {}
  ~StoreCoin() override;

  [[nodiscard]] const CoinPtr& data() const override { return Coin::data(); }
  void setData(CoinPtr coin) override { Coin::setData(std::move(coin)); }
  [[nodiscard]] double newX() const override { return _newX; }
  [[nodiscard]] double newY() const override { return _newY; }
  void setNewX(double value) override { _newX = value; }
  void setNewY(double value) override { _newY = value; }
  [[nodiscard]] bool marked() const override { return _marked; }
  void setMarked(bool value) override;

 private:
  double _newX = 0;
  double _newY = 0;
  bool _marked = false;
  platform::display::ImagePtr _newOverlay;  ///< made on the first mark
};

}  // namespace tessilon
