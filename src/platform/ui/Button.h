#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace tessilon::platform::ui {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

/// A button: a skin per state (any display object, stretched to the button: a
/// Scale3Image or Scale9Image usually), an optional icon per state and a label, laid out
/// inside the padding. A toggle button keeps a selected state with skins and icons of
/// its own.
///
/// Touch rules (one touch at a time; the button is hit as one unit):
/// - Began on an enabled button: the press starts, state Down.
/// - Moved: Down while the touch is inside the button's stage bounds, Up outside.
/// - Ended: the press ends; inside the bounds the button dispatches TRIGGERED (not
///   bubbling) and then, for a toggle, flips its selection and dispatches CHANGE.
///   Ended outside does nothing.
/// - ControlEvent::TOUCH_CANCEL (a scroll container took the touch): the press ends
///   without a trigger, and the rest of that touch is ignored.
/// - A disabled button ignores touches; disabling it during a press ends the press.
///
/// Skins and icons are looked up for the state, then for Up; a selected toggle looks in
/// its selected set first. Without an explicit size the button takes its Up skin's
/// size, or the size of icon and label with the padding when there is no skin.
class Button : public Control {
 public:
  enum class State { Up, Down, Hover, Disabled };
  enum class IconPosition { Left, Right, Top, Bottom };
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  Button();
  [[nodiscard]] static ButtonPtr make() { return std::make_shared<Button>(); }

  // skins and icons
  void setSkin(State state, display::DisplayObjectPtr skin);
  void setSelectedSkin(State state, display::DisplayObjectPtr skin);
  void setIcon(State state, display::DisplayObjectPtr icon);
  void setSelectedIcon(State state, display::DisplayObjectPtr icon);
  /// The skin and icon shown now (nullptr when none applies).
  [[nodiscard]] const display::DisplayObjectPtr& currentSkin() const { return _currentSkin; }
  [[nodiscard]] const display::DisplayObjectPtr& currentIcon() const { return _currentIcon; }

  // label
  [[nodiscard]] const std::string& text() const { return _label->text(); }
  void setText(std::string text);
  /// The label, for its font settings; call invalidate() after changing them.
  [[nodiscard]] const LabelPtr& label() const { return _label; }

  // layout of icon and label
  void setIconPosition(IconPosition position);
  void setGap(double gap);
  void setPadding(double top, double right, double bottom, double left);
  void setHorizontalAlign(HorizontalAlign align);
  void setVerticalAlign(VerticalAlign align);

  // state
  [[nodiscard]] State state() const { return _state; }
  [[nodiscard]] bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isToggle() const { return _toggle; }
  void setToggle(bool toggle) { _toggle = toggle; }
  [[nodiscard]] bool isSelected() const { return _selected; }
  /// Changes the selection; dispatches CHANGE when it changed.
  void setSelected(bool selected);
  [[nodiscard]] bool isPressed() const { return _pressed; }

 protected:
  void initialize() override;
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;
  /// Ran on a release inside: dispatches TRIGGERED, then toggles.
  virtual void trigger();

 private:
  using Set = std::array<display::DisplayObjectPtr, 4>;
  [[nodiscard]] display::DisplayObjectPtr pick(const Set& normal, const Set& selected) const;
  void onTouch(display::TouchEvent& event);
  void setState(State state);
  void endPress();
  Set _skins, _selectedSkins, _icons, _selectedIcons;
  display::DisplayObjectPtr _currentSkin;
  display::DisplayObjectPtr _currentIcon;
  LabelPtr _label;
  IconPosition _iconPosition = IconPosition::Left;
  double _gap = 10;
  double _padTop = 0, _padRight = 0, _padBottom = 0, _padLeft = 0;
  HorizontalAlign _hAlign = HorizontalAlign::Center;
  VerticalAlign _vAlign = VerticalAlign::Middle;
  State _state = State::Up;
  bool _enabled = true;
  bool _toggle = false;
  bool _selected = false;
  bool _pressed = false;
  int _touchId = -1;  ///< the pressing touch
};

}  // namespace tessilon::platform::ui
