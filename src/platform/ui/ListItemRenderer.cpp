/*
 * Fills a row from its record and lays it out across the width. setData() runs the list's
 * functions for text, icon and accessory and swaps the results in; invalidate() then asks for the
 * layout that update() does. Selecting takes a shorter path, since it toggles the skin's
 * visibility and moves nothing.
 */
#include "platform/ui/ListItemRenderer.h"

#include <algorithm>

namespace tessilon::platform::ui {

ListItemRenderer::ListItemRenderer()
    : _label(Label::make()), _separator(std::make_shared<display::Quad>(1, 1, 0xdddddd)) {
  _label->setWordWrap(false);
  _separator->setVisible(false);
  _separator->setTouchable(false);
  addChild(_label);
  addChild(_separator);
}

void ListItemRenderer::setData(const std::any* record, std::size_t index) {
  _data = record;
  _index = index;
  _label->setText(record && _labelFunction ? _labelFunction(*record) : "");
  replace(_icon, record && _iconFunction ? _iconFunction(*record) : nullptr);
  replace(_accessory, record && _accessoryFunction ? _accessoryFunction(*record) : nullptr);
  invalidate();
}

void ListItemRenderer::replace(display::DisplayObjectPtr& slot, display::DisplayObjectPtr next) {
  if (slot == next) return;
  // An old object that has since been given to another parent is left there.
  if (slot && slot->parent() == this) removeChild(slot.get());
  slot = std::move(next);
  if (slot) addChild(slot);
}

void ListItemRenderer::setSelected(bool selected) {
  _selected = selected;
  if (_selectedSkin) _selectedSkin->setVisible(selected);
}

void ListItemRenderer::setSelectedSkin(display::DisplayObjectPtr skin) {
  if (_selectedSkin) removeChild(_selectedSkin.get());
  _selectedSkin = std::move(skin);
  if (_selectedSkin) {
    _selectedSkin->setTouchable(false);
    // A skin set while the row is already selected must show at once.
    _selectedSkin->setVisible(_selected);
    // Index 0 puts the skin beneath the label, icon and accessory.
    addChildAt(_selectedSkin, 0);
  }
  invalidate();
}

void ListItemRenderer::setSeparator(std::uint32_t color, double thickness) {
  _separator->setColor(color);
  _separator->setVisible(thickness > 0);
  _separator->setHeight(std::max(thickness, 1.0));
  invalidate();
}

void ListItemRenderer::initialize() {}

void ListItemRenderer::update() {
  const double w = actualWidth();
  const double h = actualHeight();
  if (_selectedSkin) {
    _selectedSkin->setPosition(0, 0);
    _selectedSkin->setWidth(w);
    _selectedSkin->setHeight(h);
  }
  // Icon and accessory take their widths from the two ends and the label gets the rest. With w
  // 300, paddings and gap 10, an icon 20 wide and an accessory 30 wide, x ends at 40 and right at
  // 250, so the label is 210 wide.
  double x = _padLeft;
  if (_icon) {
    const auto b = _icon->bounds();
    _icon->setPosition(x, (h - b.height) / 2);
    x += b.width + _gap;
  }
  double right = w - _padRight;
  if (_accessory) {
    const auto b = _accessory->bounds();
    right -= b.width;
    _accessory->setPosition(right, (h - b.height) / 2);
    right -= _gap;
  }
  _label->setWidth(std::max(0.0, right - x));
  _label->setPosition(x, (h - _label->actualHeight()) / 2);
  _separator->setWidth(w);
  _separator->setPosition(0, h - _separator->height());
}

}  // namespace tessilon::platform::ui
