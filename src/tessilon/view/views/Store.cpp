/*
 * Keeps the player's tiles sorted in a column and animates them into their slots. Tiles move from
 * _coinPool to _newCoins in addCoin, to _currentCoins in updateDisplay, and back to the pool in
 * removeCoin or clear. Adding or removing does not arrange anything, so a batch of changes must
 * end with updateDisplay. That call lifts the flattened drawing, places the tiles and flattens
 * again once they rest.
 */
#include "tessilon/view/views/Store.h"

#include <algorithm>

#include "platform/tween/Ease.h"
#include "tessilon/util/FlattenUtil.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

namespace Ease = platform::tween::Ease;

Store::Store() : TessilonSprite("Store") {}

void Store::createChildren() {
  TessilonSprite::createChildren();
  for (int i = 0; i < SLOTS; ++i) _coinPool.push_back(std::make_shared<StoreCoin>());
  initialized = true;
}

std::shared_ptr<StoreCoin> Store::takeFromPool() {
  if (_coinPool.empty()) return std::make_shared<StoreCoin>();  // a hand never holds more than five
  auto tile = _coinPool.back();
  _coinPool.pop_back();
  return tile;
}

void Store::addCoin(const CoinPtr& coin) {
  // The tile waits at the rack's origin until updateDisplay gives it a slot.
  auto tile = takeFromPool();
  tile->setData(coin);
  tile->setPosition(0, 0);
  addChild(tile);
  _newCoins.push_back(tile);
}

void Store::addCoins(const std::vector<CoinPtr>& coins) {
  for (const auto& coin : coins) addCoin(coin);
}

void Store::removeCoin(const CoinPtr& coin) {
  if (!coin) return;
  for (std::size_t i = 0; i < _currentCoins.size(); ++i) {
    auto tile = _currentCoins[i];
    // Coins are matched by id, so a different object for the same coin is found too.
    if (!tile->data() || tile->data()->id != coin->id) continue;
    ScreenJuggler::get().removeTweens(tile.get());
    tile->removeFromParent();
    // The last tile fills the hole, which is quick but breaks the slot order until updateDisplay
    // sorts again.
    _currentCoins[i] = _currentCoins.back();
    _currentCoins.pop_back();
    _coinPool.push_back(tile);
    return;
  }
}

void Store::removeCoins(const std::vector<CoinPtr>& coins) {
  for (const auto& coin : coins) removeCoin(coin);
}

// Searches the laid-out tiles alone; a coin added since the last updateDisplay gives nullptr.
std::shared_ptr<IStoreCoin> Store::getCoin(const CoinPtr& coin) const {
  if (!coin) return nullptr;
  for (const auto& tile : _currentCoins) {
    if (tile->data() && tile->data()->id == coin->id) return tile;
  }
  return nullptr;
}

std::shared_ptr<IStoreCoin> Store::coinOf(const platform::display::DisplayObject* object) const {
  // Climbs from the given object through its parents, so a hit on a picture inside a tile still
  // finds the tile.
  for (; object != nullptr; object = object->parent()) {
    for (const auto& list : {&_currentCoins, &_newCoins}) {
      for (const auto& tile : *list) {
        if (tile.get() == object) return tile;
      }
    }
  }
  return nullptr;
}

void Store::clear() {
  // Has to come first, because removeMarks walks _currentCoins, which is emptied below.
  removeMarks();
  for (const auto& list : {&_currentCoins, &_newCoins}) {
    for (const auto& tile : *list) {
      ScreenJuggler::get().removeTweens(tile.get());
      tile->removeFromParent();
      _coinPool.push_back(tile);
    }
    list->clear();
  }
}

void Store::removeMarks() {
  if (!_hasMarkedCoins) return;
  for (const auto& tile : _currentCoins) tile->setMarked(false);
  _hasMarkedCoins = false;
}

void Store::updateDisplay(bool playEffects, bool markNewCoins) {
  unflatten();
  std::vector<std::shared_ptr<StoreCoin>> sorted = _currentCoins;
  sorted.insert(sorted.end(), _newCoins.begin(), _newCoins.end());
  // A stable sort keeps tiles with equal numbers in their earlier order, with current ones ahead
  // of new ones, so they do not swap places between layouts. A tile without data counts as 0.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return (a->data() ? a->data()->number : 0) < (b->data() ? b->data()->number : 0);
  });
  // Five slots leave six gaps. With the default height of 542 the gap is (542 - 400) / 6, about
  // 23.7, so the second tile starts at about 127.3.
  const double gap = (_bounds.height - SLOTS * StoreCoin::STORE_COIN_HEIGHT) / (SLOTS + 1);
  const double slotX = (_bounds.width - StoreCoin::STORE_COIN_WIDTH) / 2;
  auto& juggler = ScreenJuggler::get();
  const auto isNew = [this](const std::shared_ptr<StoreCoin>& tile) {
    return std::find(_newCoins.begin(), _newCoins.end(), tile) != _newCoins.end();
  };
  // The tween may end after the rack is gone, so the callback holds it weakly and then does
  // nothing.
  std::weak_ptr<platform::display::DisplayObject> self = ptr();
  auto rebuild = [self] {
    if (auto rack = std::dynamic_pointer_cast<platform::display::Sprite>(self.lock()))
      FlattenUtil::safeFlatten(rack);
  };
  // New tiles share one delay and one duration and finish after the moved ones, so flattening
  // hangs on a single new tile.
  std::shared_ptr<StoreCoin> lastNew;
  for (const auto& tile : sorted) {
    if (isNew(tile)) lastNew = tile;
  }
  bool flattenQueued = false;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const auto& tile = sorted[i];
    const double slotY = gap + (StoreCoin::STORE_COIN_HEIGHT + gap) * static_cast<double>(i);
    tile->setNewX(slotX);
    tile->setNewY(slotY);
    juggler.removeTweens(tile.get());
    if (!isNew(tile)) {
      tile->setY(slotY);
      tile->setScale(1);
      if (playEffects) {
        auto& tween = juggler.tween(tile, MOVE_SECONDS, {.x = slotX}, Ease::elasticOut);
        // With no new tile, the first moving one carries the rebuild, and the flag keeps it from
        // being queued again.
        if (!lastNew && !flattenQueued) {
          tween.onComplete(rebuild);
          flattenQueued = true;
        }
      } else {
        tile->setX(slotX);
      }
      continue;
    }
    if (markNewCoins) {
      tile->setMarked(true);
      _hasMarkedCoins = true;
    }
    if (playEffects) {
      // Starts at the slot's centre with scale 0 and moves to the corner while it grows, so the
      // tile seems to swell in place.
      tile->setPosition(slotX + StoreCoin::STORE_COIN_WIDTH / 2, slotY + StoreCoin::STORE_COIN_HEIGHT / 2);
      tile->setScale(0);
      auto& tween = juggler.tween(tile, MOVE_SECONDS, {.x = slotX, .y = slotY, .scale = 1}, Ease::bounceOut);
      tween.delay(GROW_DELAY);
      if (tile == lastNew) tween.onComplete(rebuild);
    } else {
      tile->setPosition(slotX, slotY);
      tile->setScale(1);
    }
  }
  if (!playEffects) rebuild();
  // Cleared after the loop, because isNew looks tiles up in this list.
  _newCoins.clear();
  _currentCoins = std::move(sorted);
}

void Store::updateLayout(const platform::display::Rectangle& area) {
  _bounds = area;
  setPosition(area.x, area.y);
  // Lays out without effects, which ends running moves and also takes in tiles that were still
  // new.
  updateDisplay(false, false);
}

IDisplayObject::Point Store::globalCenter() const {
  const std::int64_t halfWidth = static_cast<std::int64_t>(_bounds.width) / 2;
  const std::int64_t halfHeight = static_cast<std::int64_t>(_bounds.height) / 2;
  return localToGlobal({static_cast<double>(halfWidth), static_cast<double>(halfHeight)});
}

}  // namespace tessilon
