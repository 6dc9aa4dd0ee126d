#pragma once

#include <memory>
#include <vector>

#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IStore.h"
#include "tessilon/view/views/StoreCoin.h"

namespace tessilon {

/// The rack of the player at the device: up to five tiles in a column, sorted by
/// number, in five equal slots. Drawn from a cached batch except while tiles move.
class Store : public TessilonSprite, public IStore {
 public:
  static constexpr double WIDTH = 128;
  static constexpr double HEIGHT = 542;
  static constexpr int SLOTS = 5;
  static constexpr double MOVE_SECONDS = 0.25;
  static constexpr double GROW_DELAY = 0.25;

  Store();

  // IStore
  void setCoinsVisible(bool value) override { setVisible(value); }
  void clear() override;
  void addCoin(const CoinPtr& coin) override;
  void addCoins(const std::vector<CoinPtr>& coins) override;
  void removeCoin(const CoinPtr& coin) override;
  void removeCoins(const std::vector<CoinPtr>& coins) override;
  [[nodiscard]] std::shared_ptr<IStoreCoin> getCoin(const CoinPtr& coin) const override;
  void updateDisplay(bool playEffects = false, bool markNewCoins = false) override;
  void removeMarks() override;
  void updateLayout(const platform::display::Rectangle& area) override;
  [[nodiscard]] std::shared_ptr<IStoreCoin> coinOf(
      const platform::display::DisplayObject* object) const override;
  /// The centre of the bounds on the stage.
  [[nodiscard]] Point globalCenter() const override;

  // state (tests)
  [[nodiscard]] const std::vector<std::shared_ptr<StoreCoin>>& currentCoins() const { return _currentCoins; }
  [[nodiscard]] std::size_t pooledCoins() const { return _coinPool.size(); }

 protected:
  void createChildren() override;

 private:
  std::shared_ptr<StoreCoin> takeFromPool();

  std::vector<std::shared_ptr<StoreCoin>> _coinPool;      ///< idle tiles
  std::vector<std::shared_ptr<StoreCoin>> _currentCoins;  ///< shown, in slot order after a layout
  std::vector<std::shared_ptr<StoreCoin>> _newCoins;      ///< added since the last layout
  bool _hasMarkedCoins = false;
  platform::display::Rectangle _bounds{0, 0, WIDTH, HEIGHT};
};

}  // namespace tessilon
