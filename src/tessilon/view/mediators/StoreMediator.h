#pragma once

#include <memory>

#include "platform/display/EventDispatcher.h"
#include "tessilon/view/interfaces/IStore.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Keeps the rack in step with my player's hand and starts a drag when a rack tile
/// is touched while my player holds the token. Registered second.
class StoreMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "StoreMediator";

  explicit StoreMediator(std::shared_ptr<IStore> store);

  void onRegister() override;
  void onRemove() override;

  /// The rack tile showing a record with the id of `coin`, or null.
  [[nodiscard]] std::shared_ptr<IStoreCoin> getCoin(const CoinPtr& coin) const {
    return _store->getCoin(coin);
  }

 protected:
  void initializeNotifications() override;

 private:
  void updateAlpha();
  void onTouch(platform::display::Event& event);

  std::shared_ptr<IStore> _store;
  platform::display::ListenerId _touchListener = 0;
};

}  // namespace tessilon
