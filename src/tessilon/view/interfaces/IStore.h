#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"
#include "tessilon/view/interfaces/IStoreCoin.h"

namespace tessilon {

/// The player's tile rack: up to five tiles sorted by number, top to bottom.
/// Touches on its tiles bubble to it.
class IStore : public virtual IDisplayObject {
 public:
  ~IStore() override = default;

  virtual void setCoinsVisible(bool value) = 0;
  /// Marks off, every shown tile back into the pool.
  virtual void clear() = 0;
  /// Placed by the next updateDisplay.
  virtual void addCoin(const CoinPtr& coin) = 0;
  virtual void addCoins(const std::vector<CoinPtr>& coins) = 0;
  /// The shown tile with the record's id goes back to the pool; none, nothing.
  virtual void removeCoin(const CoinPtr& coin) = 0;
  virtual void removeCoins(const std::vector<CoinPtr>& coins) = 0;
  /// The shown tile whose record has the id of `coin`, or null.
  [[nodiscard]] virtual std::shared_ptr<IStoreCoin> getCoin(const CoinPtr& coin) const = 0;
  virtual void updateDisplay(bool playEffects = false, bool markNewCoins = false) = 0;
  virtual void removeMarks() = 0;
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;

  /// The shown tile that is the display object, or null (for touch targets).
  [[nodiscard]] virtual std::shared_ptr<IStoreCoin> coinOf(
      const platform::display::DisplayObject* object) const = 0;
};

}  // namespace tessilon
