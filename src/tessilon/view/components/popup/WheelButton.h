#pragma once

#include <string>

#include "platform/display/Image.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"

namespace tessilon {

/// The wide start button beside the wheel: a large text and an icon at its right end.
class WheelButton : public ExtendedButton {
 public:
  static constexpr double WIDTH = 640;

  WheelButton(platform::display::TexturePtr upState, const std::string& font,
              platform::display::TexturePtr icon, const std::string& text = "");
  ~WheelButton() override;

  void setIcon(platform::display::TexturePtr icon);
  [[nodiscard]] const platform::display::ImagePtr& iconImage() const { return _icon; }

 private:
  platform::display::ImagePtr _icon;  ///< from the image pool
};

}  // namespace tessilon
