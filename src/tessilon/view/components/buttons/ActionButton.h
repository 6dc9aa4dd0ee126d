#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "tessilon/view/components/buttons/ExtendedButton.h"
#include "tessilon/view/interfaces/IButton.h"

namespace tessilon {

class ActionButton;
using ActionButtonPtr = std::shared_ptr<ActionButton>;

/// The square button of the action column and some pop-ups: an icon centred in the
/// upper part, a white label below it, shrinking to 0.8 while pressed. Its contents are
/// flattened once it reaches the stage and again after each visible change.
class ActionButton : public ExtendedButton, public IButton {
 public:
  static constexpr double ICON_CENTER_X = 51;
  static constexpr double ICON_CENTER_Y = 36;
  static constexpr platform::display::Rectangle TEXT_BOUNDS{9, 73, 86, 26};
  static constexpr double SCALE_WHEN_DOWN = 0.8;

  /// `iconWidth` other than -1 scales the icon evenly to that width.
  ActionButton(platform::display::TexturePtr upState, const std::string& fontName,
               platform::display::TexturePtr icon, const std::string& text = "", double fontSize = 24,
               double iconWidth = -1);
  ~ActionButton() override;

  /// Shows or hides the star in the corner (using the action costs currency).
  void setStarOverlayVsisible(bool value);
  [[nodiscard]] bool starOverlayVisible() const { return _starOverlayVisible; }
  [[nodiscard]] const platform::display::ImagePtr& icon() const { return _icon; }
  [[nodiscard]] const platform::display::ImagePtr& starOverlay() const { return _starOverlay; }

 private:
  platform::display::ImagePtr _icon;         ///< from the image pool
  platform::display::ImagePtr _starOverlay;  ///< made on first use
  bool _starOverlayVisible = false;
};

}  // namespace tessilon
