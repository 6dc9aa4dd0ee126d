#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace tessilon::platform::ui {

class ToggleButton;
using ToggleButtonPtr = std::shared_ptr<ToggleButton>;

/// A button that stays selected after a tap until tapped again (tabs, switches): a
/// Button with toggling on. Selected skins and icons are the Button's selected sets.
/// With `stayOnTap`, a tap on the selected button keeps it selected (one of a group of
/// tabs), so only setSelected() takes the selection away.
class ToggleButton : public Button {
 public:
  ToggleButton() { setToggle(true); }
  [[nodiscard]] static ToggleButtonPtr make() { return std::make_shared<ToggleButton>(); }

  void setStayOnTap(bool stay) { _stayOnTap = stay; }
  [[nodiscard]] bool stayOnTap() const { return _stayOnTap; }

 protected:
  void trigger() override;

 private:
  bool _stayOnTap = false;
};

}  // namespace tessilon::platform::ui
