#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/mvc/Body.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

class UserProxy;

/// The warning at the limit of open games and challenges ("maximumWarning"): what the
/// limit is, the balance, and the offer of one more slot for the currency. "Create
/// game" dispatches "onlineActivateGameSlot" with the request that met the limit.
class OnlineMaximumWarningBox : public OnlineBox {
 public:
  static constexpr const char* WARNING_TEXT =
      "Sorry, you can only have {0} active games or challenges open at once.";
  static constexpr const char* OFFER_TEXT = "You could create an additional game now for just {0} Tessilons.";

  OnlineMaximumWarningBox();

  void setData(platform::mvc::Body data);
  [[nodiscard]] const platform::mvc::Body& data() const { return _data; }
  void setUser(const UserProxy& user);
  void setCanActivate(const PowerUpVO& powerUp, bool value);

  [[nodiscard]] const OnlineButtonPtr& createButton() const { return _create; }
  [[nodiscard]] const OnlineButtonPtr& backButton() const { return _back; }
  [[nodiscard]] const platform::display::TextFieldPtr& warningField() const { return _warning; }
  [[nodiscard]] const platform::display::TextFieldPtr& offerField() const { return _offer; }
  [[nodiscard]] const std::shared_ptr<PowerBar>& powerBar() const { return _powerBar; }

 protected:
  void initialize() override;
  void update() override;

 private:
  void applyTexts();

  platform::mvc::Body _data;
  std::int32_t _allowed = 0, _level = 0, _points = 0, _costs = 0;
  bool _canActivate = false, _hasUser = false, _hasOffer = false;
  OnlineButtonPtr _back, _create;
  std::shared_ptr<PowerBar> _powerBar;
  platform::display::ImagePtr _errorIcon, _infoIcon;
  platform::display::TextFieldPtr _warning, _offer;
};

}  // namespace tessilon
