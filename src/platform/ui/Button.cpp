/*
 * Turns touches into a press state and lays out a skin, an icon and a label to match it. Setters
 * and state changes only store a value and invalidate; update() later picks the parts for the
 * current state and places them. A press belongs to one touch id from Began until it ends, is
 * cancelled or the button is disabled. A release inside the bounds goes through trigger(), which
 * also flips the selection of a toggle.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {

namespace {
// The enum values serve as positions in the skin and icon arrays, so the arrays need a slot for
// each state.
std::size_t index(Button::State state) { return static_cast<std::size_t>(state); }
}  // namespace

Button::Button() : _label(Label::make()) {
  _label->setVisible(false);
  addChild(_label);
  // One touch target: the children are not hit on their own.
  setHitArea([this](display::Point p) {
    return display::Rectangle{0, 0, actualWidth(), actualHeight()}.contains(p);
  });
  addListener<display::TouchEvent>(display::TouchEvent::TOUCH,
                                   [this](display::TouchEvent& e) { onTouch(e); });
  addEventListener(ControlEvent::TOUCH_CANCEL, [this](display::Event&) {
    if (!_pressed) return;
    // The rest of this touch finds no press and does nothing.
    _touchId = -1;
    endPress();
  });
}

void Button::setSkin(State state, display::DisplayObjectPtr skin) {
  _skins[index(state)] = std::move(skin);
  invalidate();
}

void Button::setSelectedSkin(State state, display::DisplayObjectPtr skin) {
  _selectedSkins[index(state)] = std::move(skin);
  invalidate();
}

void Button::setIcon(State state, display::DisplayObjectPtr icon) {
  _icons[index(state)] = std::move(icon);
  invalidate();
}

void Button::setSelectedIcon(State state, display::DisplayObjectPtr icon) {
  _selectedIcons[index(state)] = std::move(icon);
  invalidate();
}

void Button::setText(std::string text) {
  _label->setText(std::move(text));
  invalidate();
}

void Button::setIconPosition(IconPosition position) {
  _iconPosition = position;
  invalidate();
}

void Button::setGap(double gap) {
  _gap = gap;
  invalidate();
}

void Button::setPadding(double top, double right, double bottom, double left) {
  _padTop = top, _padRight = right, _padBottom = bottom, _padLeft = left;
  invalidate();
}

void Button::setHorizontalAlign(HorizontalAlign align) {
  _hAlign = align;
  invalidate();
}

void Button::setVerticalAlign(VerticalAlign align) {
  _vAlign = align;
  invalidate();
}

void Button::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Dropping the press here means that the rest of the touch is ignored, even if the button is
  // enabled again before the finger lifts: Ended then finds no press and triggers nothing.
  if (!enabled && _pressed) {
    _pressed = false;
    _touchId = -1;
  }
  setState(enabled ? State::Up : State::Disabled);
}

void Button::setSelected(bool selected) {
  if (_selected == selected) return;
  _selected = selected;
  invalidate();
  // Sent after the new value is stored, so listeners read the current selection. Setting the same
  // value again sends nothing.
  dispatchEventWith(display::Event::CHANGE);
}

void Button::setState(State state) {
  // Moved touches ask for the same state again and again; returning here saves a layout for each
  // of them.
  if (_state == state) return;
  _state = state;
  invalidate();
}

void Button::endPress() {
  _pressed = false;
  setState(_enabled ? State::Up : State::Disabled);
}

void Button::trigger() {
  // Listeners run before the toggle flips and still see the old selection. If one of them changes
  // the selection itself, the flip below starts from that new value.
  dispatchEventWith(display::Event::TRIGGERED);
  if (_toggle) setSelected(!_selected);
}

void Button::onTouch(display::TouchEvent& event) {
  if (!_enabled) return;
  const display::Touch* touch = event.getTouch(*this);
  if (!touch) {
    // The pointer has left: a hover ends.
    if (!_pressed && _state == State::Hover) setState(State::Up);
    return;
  }
  // While one finger holds the button, other touches are ignored and can neither end nor move the
  // press.
  if (_pressed && touch->id != _touchId) return;
  switch (touch->phase) {
    case display::TouchPhase::Hover:
      // Only a normal hover skin enables the hover state; a hover icon or a selected hover skin
      // alone does not.
      if (!_pressed && _skins[index(State::Hover)]) setState(State::Hover);
      break;
    case display::TouchPhase::Began:
      if (_pressed) break;
      _pressed = true;
      _touchId = touch->id;
      setState(State::Down);
      break;
    case display::TouchPhase::Moved:
    case display::TouchPhase::Stationary:
      if (!_pressed) break;
      // Dragging out shows the button as up but keeps the press, so sliding back in shows it down
      // again and a release there still counts.
      setState(getBounds(nullptr).containsClosed(touch->global) ? State::Down : State::Up);
      break;
    case display::TouchPhase::Ended: {
      if (!_pressed) break;
      const bool inside = getBounds(nullptr).containsClosed(touch->global);
      _touchId = -1;
      // The press ends before the trigger, so a listener finds the button at rest and may disable
      // it without meeting a half-finished touch.
      endPress();
      if (inside) trigger();
      break;
    }
  }
}

// Falls back from the exact state to Up, trying the selected set first. A selected toggle that is
// held down and has only a selected Up skin shows that one, not the normal Down skin. The result
// is null when no candidate is set.
display::DisplayObjectPtr Button::pick(const Set& normal, const Set& selected) const {
  if (_toggle && _selected) {
    if (selected[index(_state)]) return selected[index(_state)];
    if (selected[index(State::Up)]) return selected[index(State::Up)];
  }
  if (normal[index(_state)]) return normal[index(_state)];
  return normal[index(State::Up)];
}

void Button::initialize() {}

display::Rectangle Button::measure() const {
  // The normal Up skin alone decides the size when there is one, so changing state does not resize
  // the button, and padding, icon and label do not count.
  if (const auto& skin = _skins[index(State::Up)]) {
    const auto b = skin->bounds();
    return {0, 0, b.width, b.height};
  }
  const auto& icon = pick(_icons, _selectedIcons);
  const bool hasText = !_label->text().empty();
  const double iw = icon ? icon->width() : 0, ih = icon ? icon->height() : 0;
  const double lw = hasText ? _label->actualWidth() : 0, lh = hasText ? _label->actualHeight() : 0;
  const double gap = icon && hasText ? _gap : 0;
  const bool row = _iconPosition == IconPosition::Left || _iconPosition == IconPosition::Right;
  // Along the direction of the row or column the sizes and the gap add up; across it the larger
  // one counts. update() repeats this arithmetic, so the two must change together or the content
  // will no longer fit the measured size.
  const double w = row ? iw + gap + lw : std::max(iw, lw);
  const double h = row ? std::max(ih, lh) : ih + gap + lh;
  return {0, 0, _padLeft + w + _padRight, _padTop + h + _padBottom};
}

void Button::update() {
  const double w = actualWidth(), h = actualHeight();

  // Skin: the state's, at the bottom, stretched over the button.
  auto skin = pick(_skins, _selectedSkins);
  if (skin != _currentSkin) {
    // The old skin may have been given to another parent since, so it is removed only if it is
    // still a child here.
    if (_currentSkin && _currentSkin->parent() == this) removeChild(_currentSkin.get());
    _currentSkin = skin;
    if (skin) addChildAt(skin, 0);
  }
  if (skin) {
    skin->setTouchable(false);
    // The size is written only when it differs, which spares the skin needless changes on repeated
    // updates.
    if (skin->width() != w) skin->setWidth(w);
    if (skin->height() != h) skin->setHeight(h);
  }

  // Icon: above the skin, below the label.
  auto icon = pick(_icons, _selectedIcons);
  if (icon != _currentIcon) {
    if (_currentIcon && _currentIcon->parent() == this) removeChild(_currentIcon.get());
    _currentIcon = icon;
    if (icon) addChildAt(icon, skin ? 1 : 0);
  }
  if (icon) icon->setTouchable(false);

  // Icon and label as one block, aligned inside the padding.
  const bool hasText = !_label->text().empty();
  _label->setVisible(hasText);
  const double iw = icon ? icon->width() : 0, ih = icon ? icon->height() : 0;
  const double lw = hasText ? _label->actualWidth() : 0, lh = hasText ? _label->actualHeight() : 0;
  const double gap = icon && hasText ? _gap : 0;
  const bool row = _iconPosition == IconPosition::Left || _iconPosition == IconPosition::Right;
  const double bw = row ? iw + gap + lw : std::max(iw, lw);
  const double bh = row ? std::max(ih, lh) : ih + gap + lh;
  const double innerW = w - _padLeft - _padRight, innerH = h - _padTop - _padBottom;
  double bx = _padLeft, by = _padTop;
  // Content wider than the inner area makes this difference negative, and a centred block then
  // sticks out equally on both sides.
  if (_hAlign == HorizontalAlign::Center) bx += (innerW - bw) / 2;
  if (_hAlign == HorizontalAlign::Right) bx += innerW - bw;
  if (_vAlign == VerticalAlign::Middle) by += (innerH - bh) / 2;
  if (_vAlign == VerticalAlign::Bottom) by += innerH - bh;

  // The block's corner is split into icon and label positions. A 20x20 icon left of a 60x16 label
  // with gap 4, centred in 100x40 without padding, forms an 84x20 block at (8, 10); the icon sits
  // at (8, 10) and the label at (32, 12).
  double ix = bx, iy = by, lx = bx, ly = by;
  switch (_iconPosition) {
    case IconPosition::Left:
      lx = bx + iw + gap;
      iy = by + (bh - ih) / 2, ly = by + (bh - lh) / 2;
      break;
    case IconPosition::Right:
      ix = bx + lw + gap;
      iy = by + (bh - ih) / 2, ly = by + (bh - lh) / 2;
      break;
    case IconPosition::Top:
      ly = by + ih + gap;
      ix = bx + (bw - iw) / 2, lx = bx + (bw - lw) / 2;
      break;
    case IconPosition::Bottom:
      iy = by + lh + gap;
      ix = bx + (bw - iw) / 2, lx = bx + (bw - lw) / 2;
      break;
  }
  if (icon) {
    const auto b = icon->bounds();
    // Places the visible top left corner, not the origin, at the target. If the icon's x is 5 and
    // its bounds start at -5, the offset is -10 and x becomes ix + 10.
    icon->setPosition(ix - (b.x - icon->x()), iy - (b.y - icon->y()));
  }
  _label->setPosition(lx, ly);
  // Done last, because adding a skin or icon above shifts the child order and the label has to end
  // up on top.
  setChildIndex(_label.get(), numChildren() - 1);
}

}  // namespace tessilon::platform::ui
