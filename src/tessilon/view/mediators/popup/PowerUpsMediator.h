#pragma once

#include <memory>

#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// Mediator of the power-ups screen: gives it the catalogue's lists, the level and the
/// balance, keeps them current while it shows, and buys the item the player activates
/// when the balance covers its price (the item's own notification charges and applies it).
class PowerUpsMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "PowerUpsMediator";

  explicit PowerUpsMediator(std::shared_ptr<PowerUpsPopUpContent> content);
  ~PowerUpsMediator() override;

  void beforeShow(const platform::mvc::Body& data) override;
  void displayPowerUps(const PowerUpPtr& preset = nullptr) { _view->displayPowerUps(preset); }
  void displayRewards(const PowerUpPtr& preset = nullptr) { _view->displayRewards(preset); }

 protected:
  void initializeNotifications() override;

 private:
  void selected(platform::display::Event& event);
  std::shared_ptr<PowerUpsPopUpContent> _view;
  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
