#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextAlign.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "tessilon/view/DisplayObjectAdapter.h"

namespace tessilon {

class ExtendedButton;
using ExtendedButtonPtr = std::shared_ptr<ExtendedButton>;

/// The game's button: a background texture per state and an optional label inside one
/// contents group, which shrinks about its centre while pressed and fades while the
/// button is disabled. One touch target: its children are not hit on their own.
///
/// Press and release (one touch at a time):
/// - Began on an enabled button without a press: down texture, contents scaled by
///   scaleWhenDown about the background's centre; a press is in progress.
/// - Moved more than MAX_DRAG_DIST points outside the button's stage bounds on any side:
///   the press is let go (up texture, scale 1, no trigger); moving back does not press
///   it again.
/// - Ended during a press: the press is let go, then "triggered" goes out, bubbling.
/// - A scroll container that takes the touch (ui ControlEvent::TOUCH_CANCEL) and
///   disabling the button let the press go without a trigger.
class ExtendedButton : public DisplayObjectAdapter<platform::display::Sprite> {
 public:
  static constexpr double MAX_DRAG_DIST = 50;
  static constexpr const char* DEFAULT_FONT_NAME = "Verdana";
  static constexpr double DEFAULT_FONT_SIZE = 12;

  /// Throws std::invalid_argument("Texture cannot be null") without an up texture.
  explicit ExtendedButton(platform::display::TexturePtr upState, const std::string& text = "",
                          platform::display::TexturePtr downState = nullptr);
  ~ExtendedButton() override;
  void dispose() override;  ///< disposes the label too, shown or not

  // state
  [[nodiscard]] bool enabled() const { return _enabled; }
  void setEnabled(bool value);
  [[nodiscard]] bool isDown() const { return _isDown; }

  // label
  [[nodiscard]] std::string text() const;
  /// "" takes the label off the contents; any other text shows it.
  void setText(const std::string& value);
  [[nodiscard]] std::string fontName() const;
  void setFontName(const std::string& value);
  [[nodiscard]] double fontSize() const;
  void setFontSize(double value);
  [[nodiscard]] std::uint32_t fontColor() const;
  void setFontColor(std::uint32_t value);
  [[nodiscard]] bool fontBold() const;
  void setFontBold(bool value);
  [[nodiscard]] platform::display::VAlign textVAlign() const;
  void setTextVAlign(platform::display::VAlign value);
  [[nodiscard]] platform::display::HAlign textHAlign() const;
  void setTextHAlign(platform::display::HAlign value);
  [[nodiscard]] platform::display::Rectangle textBounds() const { return _textBounds; }
  void setTextBounds(const platform::display::Rectangle& value);
  /// The label, or nullptr before the first text or font setting.
  [[nodiscard]] const platform::display::TextFieldPtr& textField() const { return _textField; }

  // background
  [[nodiscard]] const platform::display::TexturePtr& upState() const { return _upState; }
  void setUpState(platform::display::TexturePtr value);
  [[nodiscard]] const platform::display::TexturePtr& downState() const { return _downState; }
  void setDownState(platform::display::TexturePtr value);
  /// Sizes the background to its present texture.
  void readjustSize();
  [[nodiscard]] const platform::display::ImagePtr& background() const { return _background; }

  // behaviour
  [[nodiscard]] double scaleWhenDown() const { return _scaleWhenDown; }
  void setScaleWhenDown(double value) { _scaleWhenDown = value; }
  [[nodiscard]] double alphaWhenDisabled() const { return _alphaWhenDisabled; }
  void setAlphaWhenDisabled(double value) { _alphaWhenDisabled = value; }
  /// Kept for the pointer shape; the platform shows one pointer everywhere.
  [[nodiscard]] bool useHandCursor() const { return _useHandCursor; }
  void setUseHandCursor(bool value) { _useHandCursor = value; }

  /// The group of everything the button shows, for subclasses to add to and owners to
  /// flatten.
  [[nodiscard]] const platform::display::SpritePtr& contents() const { return _contents; }

 protected:
  /// Horizontal alignment of a newly made label.
  [[nodiscard]] virtual platform::display::HAlign hAlign() const { return platform::display::HAlign::Center; }
  /// Records the contents again when they are flattened (after a visible change).
  void reflatten();

 private:
  void onTouch(platform::display::TouchEvent& event);
  void press();
  void resetContents();
  void createTextField();
  void showBackground(const platform::display::TexturePtr& texture);

  platform::display::TexturePtr _upState;
  platform::display::TexturePtr _downState;
  platform::display::SpritePtr _contents;
  platform::display::ImagePtr _background;
  platform::display::TextFieldPtr _textField;  ///< none until the first text or font setting
  platform::display::Rectangle _textBounds;
  double _scaleWhenDown;
  double _alphaWhenDisabled = 0.5;
  bool _enabled = true;
  bool _isDown = false;
  bool _useHandCursor = true;
};

}  // namespace tessilon
