/*
 * Lays out the visible children of a group one after another in a row or a column. The setters,
 * size changes and the ADDED and REMOVED listeners lead to layoutChildren(), which moves the
 * children; measure() reports the size. Both take the length of the run from extent(), so the
 * reported size and the placement agree. A child that is leaving stays in children() while REMOVED
 * runs, so _pendingRemoval tells both loops to skip it.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/display/Event.h"

namespace tessilon::platform::ui {

LayoutGroup::LayoutGroup(Layout layout) : _layout(layout) {
  // ADDED and REMOVED bubble: only our own children change the layout.
  auto onChange = [this](display::Event& event) {
    auto* child = event.targetAs<display::DisplayObject>();
    if (child && child->parent() == this) {
      if (event.type() == display::Event::REMOVED) {
        // Still a child while REMOVED runs: lay out as if it were gone.
        _pendingRemoval = child;
      }
      layoutChildren();
      // Cleared right after the pass: the pointer is not owned, and a later layout must not skip a
      // child that has been added back.
      _pendingRemoval = nullptr;
    }
  };
  addEventListener(display::Event::ADDED, onChange);
  addEventListener(display::Event::REMOVED, onChange);
}

void LayoutGroup::setLayout(Layout layout) {
  _layout = layout;
  layoutChildren();
}

void LayoutGroup::setGap(double gap) {
  _gap = gap;
  layoutChildren();
}

void LayoutGroup::setPadding(Padding padding) {
  _padding = padding;
  layoutChildren();
}

void LayoutGroup::setHorizontalAlign(HorizontalAlign align) {
  _hAlign = align;
  layoutChildren();
}

void LayoutGroup::setVerticalAlign(VerticalAlign align) {
  _vAlign = align;
  layoutChildren();
}

void LayoutGroup::sizeChanged() {
  layoutChildren();
  Control::sizeChanged();
}

LayoutGroup::Extent LayoutGroup::extent() const {
  Extent e;
  int counted = 0;
  const bool horizontal = _layout == Layout::Horizontal;
  for (const auto& child : children()) {
    if (!child->visible() || child.get() == _pendingRemoval) continue;
    const auto b = child->bounds();
    e.along += horizontal ? b.width : b.height;
    e.across = std::max(e.across, horizontal ? b.height : b.width);
    ++counted;
  }
  // Gaps lie between counted children only: widths 10, 20 and 30 with a gap of 5 give 60 + 10 =
  // 70.
  if (counted > 1) e.along += _gap * (counted - 1);
  return e;
}

display::Rectangle LayoutGroup::measure() const {
  if (_layout == Layout::None) return Control::measure();
  const Extent e = extent();
  const double w = _layout == Layout::Horizontal ? e.along : e.across;
  const double h = _layout == Layout::Horizontal ? e.across : e.along;
  return {0, 0, _padding.left + w + _padding.right, _padding.top + h + _padding.bottom};
}

void LayoutGroup::layoutChildren() {
  if (_layout == Layout::None || _layingOut) return;
  _layingOut = true;
  const bool horizontal = _layout == Layout::Horizontal;
  const Extent e = extent();
  // Without an explicit size the padding cancels out and the inner size is the extent itself, so
  // nothing is left over to align along the flow.
  const double innerW =
      (explicitWidth() ? actualWidth() : _padding.left + (horizontal ? e.along : e.across) + _padding.right) -
      _padding.left - _padding.right;
  const double innerH =
      (explicitHeight() ? actualHeight()
                        : _padding.top + (horizontal ? e.across : e.along) + _padding.bottom) -
      _padding.top - _padding.bottom;

  // Where the run starts along the flow.
  double pos = horizontal ? _padding.left : _padding.top;
  const double free = (horizontal ? innerW : innerH) - e.along;
  // With an explicit width of 200, padding of 10 and a run of 70, 110 is free and a centred run
  // starts at 10 + 55 = 65. A run that is too long starts at the padding edge and overflows the
  // far side.
  if (free > 0) {
    const bool center = horizontal ? _hAlign == HorizontalAlign::Center : _vAlign == VerticalAlign::Middle;
    const bool end = horizontal ? _hAlign == HorizontalAlign::Right : _vAlign == VerticalAlign::Bottom;
    if (center) pos += free / 2;
    if (end) pos += free;
  }

  for (const auto& child : children()) {
    if (!child->visible() || child.get() == _pendingRemoval) continue;
    // Place by the bounds, so a child with a pivot or offset content lands with its box.
    const auto b = child->bounds();
    // A child at x 50 whose bounds begin at 40 has an offset of -10, so bringing its box to 0 sets
    // its x to 10.
    const double offX = b.x - child->x(), offY = b.y - child->y();
    double x = 0, y = 0;
    if (horizontal) {
      x = pos;
      y = _padding.top;
      if (_vAlign == VerticalAlign::Middle) y += (innerH - b.height) / 2;
      if (_vAlign == VerticalAlign::Bottom) y += innerH - b.height;
      pos += b.width + _gap;
    } else {
      y = pos;
      x = _padding.left;
      if (_hAlign == HorizontalAlign::Center) x += (innerW - b.width) / 2;
      if (_hAlign == HorizontalAlign::Right) x += innerW - b.width;
      pos += b.height + _gap;
    }
    child->setPosition(x - offX, y - offY);
  }
  _layingOut = false;
}

}  // namespace tessilon::platform::ui
