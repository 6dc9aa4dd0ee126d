/*
 * Slides a content sideways to uncover a drawer beneath it. The open, close and toggle calls go
 * through moveTo(), which either jumps to the target or starts a tween, and both ways set
 * positions through applyRatio(). The ratio is the single source for the layout, so a new part or
 * size is fitted by applying the present ratio again.
 */
#include "platform/ui/DrawerContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenOwner.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {

DrawerContainer::DrawerContainer(std::shared_ptr<tween::Juggler> juggler)
    : _juggler(std::move(juggler)),
      _cover(std::make_shared<display::Quad>(1, 1, 0x000000)),
      _moveOwner(std::make_shared<tween::TweenOwner>()) {
  _cover->setAlpha(0);  // takes touches, draws nothing
  _cover->setVisible(false);
  _cover->addListener<display::TouchEvent>(display::TouchEvent::TOUCH, [this](display::TouchEvent& e) {
    if (e.getTouch(*_cover, display::TouchPhase::Ended)) closeLeftDrawer();
    e.stopPropagation();
  });
  addChild(_cover);
}

DrawerContainer::~DrawerContainer() {
  // The tween callbacks hold a plain pointer to this object, so they must not outlive it.
  if (_juggler) _juggler->removeTweens(_moveOwner.get());
}

void DrawerContainer::setContent(display::DisplayObjectPtr content) {
  if (_content && _content->parent() == this) removeChild(_content.get());
  _content = std::move(content);
  // Taking the cover's index puts the content just below the cover and above the drawer.
  if (_content) addChildAt(_content, getChildIndex(_cover.get()));
  applyRatio(_ratio);
  invalidate();
}

void DrawerContainer::setLeftDrawer(display::DisplayObjectPtr drawer) {
  if (_drawer && _drawer->parent() == this) removeChild(_drawer.get());
  _drawer = std::move(drawer);
  if (_drawer) addChildAt(_drawer, 0);
  applyRatio(_ratio);
}

double DrawerContainer::drawerWidth() const { return _drawer ? _drawer->width() : 0; }

void DrawerContainer::toggleLeftDrawer(double duration) { moveTo(!_open, duration); }
void DrawerContainer::openLeftDrawer(double duration) {
  if (!_open) moveTo(true, duration);
}
void DrawerContainer::closeLeftDrawer(double duration) {
  // The open flag is already false during a closing move, so a further call then restarts that
  // move from the present ratio.
  if (_open || _animating) moveTo(false, duration);
}

void DrawerContainer::moveTo(bool open, double duration) {
  if (!_drawer) return;
  if (duration < 0) duration = DEFAULT_DURATION;
  _open = open;
  if (_juggler) _juggler->removeTweens(_moveOwner.get());
  const double target = open ? 1 : 0;
  // A turn mid-way takes the share of the time that the rest of the way needs.
  const double seconds = duration * std::abs(target - _ratio);
  // Closing from ratio 0.4 with a duration of 0.25 takes 0.1 seconds. Two toggles before the
  // juggler advances leave ratio and target both at 0, so the move ends here at once and still
  // dispatches CLOSE.
  if (!_juggler || seconds <= 0) {
    _animating = false;
    applyRatio(target);
    dispatchEventWith(open ? ControlEvent::OPEN : ControlEvent::CLOSE);
    return;
  }
  _animating = true;
  // The flags have just changed, so this shows the cover before the tween's first step.
  applyRatio(_ratio);
  _juggler
      ->tweenValue(
          _moveOwner, _ratio, target, seconds, [this](double value) { applyRatio(value); },
          tween::Ease::easeOut)
      .onComplete([this, open] {
        // Cleared before applyRatio(), which reads it; otherwise the cover would stay visible over
        // the content after closing.
        _animating = false;
        applyRatio(open ? 1 : 0);
        dispatchEventWith(open ? ControlEvent::OPEN : ControlEvent::CLOSE);
      });
}

void DrawerContainer::applyRatio(double ratio) {
  _ratio = ratio;
  // Rounding keeps the content on whole units: ratio 0.5 of a drawer 225 wide gives 113.
  const double offset = std::round(ratio * drawerWidth());
  if (_drawer) _drawer->setVisible(ratio > 0);
  if (_content) _content->setX(offset);
  const bool covered = ratio > 0 || _animating || _open;
  _cover->setVisible(covered && _content != nullptr);
  _cover->setPosition(offset, 0);
  _cover->setScaleX(std::max(1.0, actualWidth()));
  _cover->setScaleY(std::max(1.0, actualHeight()));
}

display::Rectangle DrawerContainer::measure() const {
  if (!_content) return {};
  const auto b = _content->bounds();
  return {0, 0, b.width, b.height};
}

void DrawerContainer::update() { applyRatio(_ratio); }

}  // namespace tessilon::platform::ui
