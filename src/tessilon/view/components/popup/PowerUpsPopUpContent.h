#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/List.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/components/popup/PopUpContent.h"
#include "tessilon/view/interfaces/popup/IPowerUpsPopUpContent.h"

namespace tessilon {

/// The power-ups screen: two tabs (helpers for the running match, features for good),
/// the list of the tab's items with their prices at the left, the selected item's
/// details with its price and the activate button at the right, the power bar at the
/// top right. The activate button is offered only when the balance covers the price;
/// otherwise the details say how much is missing. One press buys once: the button stays
/// off until an item is selected again.
class PowerUpsPopUpContent : public PopUpContent, public IPowerUpsPopUpContent {
 public:
  static constexpr double BOX_WIDTH = 430;
  static constexpr double BOX_HEIGHT = 436;
  static constexpr double LIST_Y = 70;
  static constexpr double DETAILS_X = 470;

  PowerUpsPopUpContent();
  ~PowerUpsPopUpContent() override;

  // IPopUpContent
  [[nodiscard]] std::string title() const override;
  void cleanUpOnClose() override;

  // IPowerUpsPopUpContent
  void setHelpers(std::vector<PowerUpPtr> items) override;
  void setFeatures(std::vector<PowerUpPtr> items) override;
  void setLevel(std::int32_t level) override;
  void setPoints(std::int32_t points) override;
  [[nodiscard]] Point powerBarCenter() const override;
  [[nodiscard]] Point costIconCenter() const override;
  void displayPowerUps(const PowerUpPtr& preset = nullptr) override;
  void displayRewards(const PowerUpPtr& preset = nullptr) override;

  // state and parts, for the mediator's tests and pictures
  [[nodiscard]] int listDisplayState() const { return _state; }
  [[nodiscard]] const PowerUpPtr& selectedPowerUp() const { return _selected; }
  [[nodiscard]] const platform::ui::ListPtr& list() const { return _list; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& activateButton() const { return _activate; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& helpersTab() const { return _helpersTab; }
  [[nodiscard]] const std::shared_ptr<ExtendedButton>& featuresTab() const { return _featuresTab; }
  /// Title, description, price and the missing-currency line of the details box.
  [[nodiscard]] std::vector<std::string> detailTexts() const;
  /// The price with its icon, and the line under it (missing currency, or a purchase done).
  [[nodiscard]] const platform::display::TextFieldPtr& priceField() const { return _price; }
  [[nodiscard]] const platform::display::ImagePtr& costIcon() const { return _costIcon; }
  [[nodiscard]] const platform::display::TextFieldPtr& noteField() const { return _missing; }
  [[nodiscard]] const std::shared_ptr<PowerBar>& powerBar() const { return _powerBar; }

 protected:
  void createChildren() override;

 private:
  void showTab(int state, const PowerUpPtr& preset);
  void select(const PowerUpPtr& item);
  void activate();
  [[nodiscard]] const std::vector<PowerUpPtr>& shownList() const {
    return _state == HELPERS_STATE ? _helpers : _features;
  }
  void addBox(double x, double y);

  std::vector<PowerUpPtr> _helpers, _features;
  bool _hasHelpers = false, _hasFeatures = false;  ///< a list was given
  int _state = HELPERS_STATE;
  PowerUpPtr _selected;
  PowerUpPtr _bought;                      ///< activated and not yet answered by a new list
  std::int32_t _pointsBeforePurchase = 0;  ///< the balance when it was activated
  std::int32_t _points = 0;
  std::int32_t _level = -1;
  bool _selecting = false;  ///< the list's CHANGE comes from select() itself

  std::shared_ptr<ExtendedButton> _helpersTab, _featuresTab, _activate;
  std::shared_ptr<PowerBar> _powerBar;
  platform::ui::ListPtr _list;
  platform::display::TextFieldPtr _title, _description, _price, _missing;
  platform::display::ImagePtr _costIcon;
};

}  // namespace tessilon
