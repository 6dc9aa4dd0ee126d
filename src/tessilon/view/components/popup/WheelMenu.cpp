/*
 * Sets icons on a ring and turns them by a single angle in degrees, from which both the icon
 * places and the item at the top are worked out. Dragging turns the ring and announces each item
 * that reaches the top, and the release snaps that item into place. A tap on an icon selects it
 * directly. setSelectedItem sends no CHANGE itself; the touch handling does that.
 */
#include "tessilon/view/components/popup/WheelMenu.h"

#include <cmath>
#include <numbers>

#include "platform/display/TouchEvent.h"
#include "platform/tween/Ease.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

// Icons sit midway across the ring: radii 100 and 201 give 100 + floor(50.5) = 150.
WheelMenu::WheelMenu(double innerRadius, double outerRadius, std::int32_t type)
    : _innerRadius(innerRadius),
      _outerRadius(outerRadius),
      _iconRadius(innerRadius + std::floor((outerRadius - innerRadius) / 2)),
      _type(type) {
  addEventListener(TouchEvent::TOUCH, [this](platform::display::Event& event) { touched(event); });
}

// The snap tween calls back into this object, so it must not outlive it.
WheelMenu::~WheelMenu() { ScreenJuggler::get().removeTweens(this); }

void WheelMenu::setDataProvider(WheelItemList items) {
  _items = std::move(items);
  // The first list with items creates the icons; later lists only update their activation.
  if (_icons.empty()) {
    for (const auto& item : _items) {
      auto icon = std::make_shared<WheelIcon>(_type);
      icon->setIdentifier(item->identifier);
      icon->setNeedsActivation(!item->activated);
      _icons.push_back(icon);
      addChild(icon);
    }
    layout();
    return;
  }
  // a later list has the same items in the same order
  for (std::size_t i = 0; i < _icons.size() && i < _items.size(); ++i) {
    _icons[i]->setNeedsActivation(!_items[i]->activated);
  }
}

void WheelMenu::layout() {
  if (_icons.empty()) return;
  const double perItem = 360.0 / static_cast<double>(_icons.size());
  const double centre = size() / 2;
  for (std::size_t i = 0; i < _icons.size(); ++i) {
    // Angle 0 is the top and angles grow clockwise: of four items at _angle 0, the second is at 90
    // degrees, on the right. Half an icon is taken off because positions are top left corners.
    const double theta = (_angle + static_cast<double>(i) * perItem) * std::numbers::pi / 180;
    _icons[i]->setPosition(centre + std::sin(theta) * _iconRadius - ICON_SIZE / 2,
                           centre - std::cos(theta) * _iconRadius - ICON_SIZE / 2);
  }
}

void WheelMenu::setAngle(double degrees) {
  // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
  double rest = std::fmod(degrees, 360.0);
  if (rest < 0) rest += 360;
  _angle = rest;
  layout();
}

void WheelMenu::setSelectedItem(const WheelItemPtr& item) {
  _selected = item;
  // During a drag the item is only recorded, as the finger decides the angle.
  if (_moved || _icons.empty()) return;
  std::size_t position = 0;
  // Compares pointers, not identifiers, so an equal copy is not found and the ring stays where it
  // is.
  for (; position < _items.size() && _items[position] != item; ++position) {
  }
  if (position == _items.size()) return;
  const double perItem = 360.0 / static_cast<double>(_icons.size());
  // Turns back by the item's own offset: the second of four gives -90, so 270, and 270 + 90 puts
  // it at the top. Truncation makes the ring rest on whole degrees.
  double target = std::trunc(-static_cast<double>(position) * perItem);
  if (target < 0) target += 360;
  auto& juggler = ScreenJuggler::get();
  // An earlier snap still running would set the angle against the new one.
  juggler.removeTweens(this);
  const auto self = std::static_pointer_cast<WheelMenu>(ptr());
  juggler.tweenValue(
      self, _angle, target, SNAP_SECONDS, [this](double value) { setAngle(value); },
      platform::tween::Ease::expoOut);
}

std::size_t WheelMenu::topIndex() const {
  const double perItem = 360.0 / static_cast<double>(_icons.size());
  // Rounds to the nearest item: with four items, angle 280 gives floor(80 / 90 + 0.5) = 1. Angle 0
  // gives 4, which the remainder turns into 0. The lists must not be empty.
  const auto index = static_cast<std::int64_t>(std::floor((360 - _angle) / perItem + 0.5));
  return static_cast<std::size_t>(index % static_cast<std::int64_t>(_items.size()));
}

void WheelMenu::dispatchChange(const WheelItemPtr& oldItem, const WheelItemPtr& newItem) {
  dispatchEventWith(TessilonEvent::CHANGE, false, WheelChange{oldItem, newItem});
}

platform::display::DisplayObject* WheelMenu::hitTest(platform::display::Point local, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  const double c = size() / 2;
  const double distance = std::hypot(local.x - c, local.y - c);
  // Touches in the hole or outside the ring miss the menu; both edges count as hits.
  if (distance < _innerRadius || distance > _outerRadius) return nullptr;
  return this;
}

void WheelMenu::touched(platform::display::Event& event) {
  auto& touchEvent = static_cast<TouchEvent&>(event);
  const auto* touch = touchEvent.getTouch(*this);
  if (!touch || _items.empty()) return;
  const auto p = touch->global;
  if (touch->phase == TouchPhase::Began) {
    _last = p;
    _touching = true;
    _moved = false;
  } else if (touch->phase == TouchPhase::Moved && _touching) {
    _moved = true;
    // The differences are last minus current, and the sign flips make the ring follow the finger
    // on every side. At the top, 10 to the right gives dx = -10, flipped to 10, so a factor of 1
    // turns it 10 degrees clockwise.
    double dx = (_last.x - p.x) * _speedFactor;
    double dy = (_last.y - p.y) * _speedFactor;
    const auto local = globalToLocal(p);
    if (local.x < size() / 2) dy = -dy;
    if (local.y < size() / 2) dx = -dx;
    setAngle(_angle + dx - dy);
    _last = p;
    const auto& top = _items[topIndex()];
    if (top != _selected) {
      const auto old = _selected;
      // Updated before the event, so an item is announced once and not at every further move.
      _selected = top;
      dispatchChange(old, top);
    }
  } else if (touch->phase == TouchPhase::Ended && _touching) {
    _touching = false;
    if (_moved) {
      const auto top = _items[topIndex()];
      if (top != _selected) dispatchChange(_selected, top);
      // Cleared first, since setSelectedItem would otherwise return before starting the snap.
      _moved = false;
      setSelectedItem(top);
      return;
    }
    const auto local = globalToLocal(p);
    // hitTest returns the menu itself, so the tapped icon is found by position. A tap between
    // icons changes nothing.
    for (std::size_t i = 0; i < _icons.size() && i < _items.size(); ++i) {
      const double x = local.x - _icons[i]->x(), y = local.y - _icons[i]->y();
      if (x > 0 && x <= ICON_SIZE && y > 0 && y <= ICON_SIZE) {
        // Kept because setSelectedItem overwrites _selected before the event is sent.
        const auto old = _selected;
        setSelectedItem(_items[i]);
        dispatchChange(old, _items[i]);
        return;
      }
    }
  }
}

}  // namespace tessilon
