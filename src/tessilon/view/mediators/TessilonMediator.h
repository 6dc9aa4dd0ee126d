#pragma once

#include <memory>

#include "platform/display/EventDispatcher.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Binds the root view to the model: layout, modal state, drawer, fast-forward,
/// account button, unread badge, tutorial locks, raising views and the power-up
/// confirmation. Registered first of the nine screen mediators.
class TessilonMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "TessilonMediator";

  explicit TessilonMediator(std::shared_ptr<ITessilon> view);

  void onRegister() override;
  void onRemove() override;

  [[nodiscard]] const std::shared_ptr<ITessilon>& view() const { return _view; }
  [[nodiscard]] const PowerUpPtr& lastSelectedPowerUp() const { return _lastSelectedPowerUp; }

 protected:
  void initializeNotifications() override;

 private:
  void onFastForward();
  void onLoginLogout();
  void askForPowerUpUsage(const PowerUpPtr& powerUp);

  std::shared_ptr<ITessilon> _view;
  PowerUpPtr _lastSelectedPowerUp;
  platform::display::ListenerId _fastForwardListener = 0;
  platform::display::ListenerId _loginListener = 0;
};

}  // namespace tessilon
