#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/interfaces/IButton.h"

namespace tessilon {

class MenuButton;
using MenuButtonPtr = std::shared_ptr<MenuButton>;

/// A wide entry of the drawer menu: an icon on the left, a bold white label aligned
/// left beside it, an optional shadow under everything; shrinks to 0.9 while pressed.
/// Its contents are flattened once it reaches the stage.
class MenuButton : public ExtendedButton, public IButton {
 public:
  static constexpr double ICON_CENTER_X = 50;
  static constexpr double ICON_CENTER_Y = 50;
  /// Ends 12 points inside the picture's right edge: at 202 wide a label that fills it
  /// touched the edge ("0 MESSAGE(S)"). Longer labels shrink to fit.
  static constexpr platform::display::Rectangle TEXT_BOUNDS{120, 36, 190, 42};
  static constexpr double FONT_SIZE = 40;

  MenuButton(platform::display::TexturePtr upState, const std::string& fontName,
             platform::display::TexturePtr icon, const std::string& text = "",
             platform::display::TexturePtr shadow = nullptr);
  ~MenuButton() override;

  [[nodiscard]] const platform::display::ImagePtr& icon() const { return _icon; }
  [[nodiscard]] const platform::display::ImagePtr& shadow() const { return _shadow; }

 protected:
  [[nodiscard]] platform::display::HAlign hAlign() const override { return platform::display::HAlign::Left; }

 private:
  platform::display::ImagePtr _icon;    ///< from the image pool
  platform::display::ImagePtr _shadow;  ///< none without a shadow texture
};

}  // namespace tessilon
