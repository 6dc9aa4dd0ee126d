#pragma once

#include <array>
#include <memory>

#include "platform/display/TextField.h"
#include "tessilon/view/components/buttons/ActionButton.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

/// The choice of rule mode ("modes"): Back to the lobby, a title and one button per
/// mode, which dispatches "onlineGameModeSelected" with the mode.
class OnlineGameModeBox : public OnlineBox {
 public:
  static constexpr const char* TITLE = "Please select the game mode you want to play!";
  static constexpr double ROW_WIDTH = 460;
  static constexpr double BUTTON_GAP = 40;

  OnlineGameModeBox();

  [[nodiscard]] const std::array<std::shared_ptr<ActionButton>, 3>& modeButtons() const { return _modes; }
  [[nodiscard]] const OnlineButtonPtr& backButton() const { return _back; }
  [[nodiscard]] const platform::display::TextFieldPtr& titleField() const { return _title; }

 protected:
  void initialize() override;
  void update() override;

 private:
  OnlineButtonPtr _back;
  platform::display::TextFieldPtr _title;
  std::array<std::shared_ptr<ActionButton>, 3> _modes;
};

}  // namespace tessilon
