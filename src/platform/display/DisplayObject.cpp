/*
 * Implements the behaviour shared by display objects: placement, damage marking, hit tests, event
 * bubbling and drawing. Much of it follows the raw parent links: damage climbs to the root, where
 * it is stored, matrices are multiplied along the way up, and bubbling events visit the same
 * chain. Sizes are not stored but measured from transformed bounds, so setting one changes the
 * scale. Drawing runs the other way, combining the state passed down by the parent with the
 * object's own.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace tessilon::platform::display {

void DisplayObject::dispose() { removeEventListeners(); }

void DisplayObject::setRotation(double radians) {
  constexpr double pi = std::numbers::pi;
  // After fmod the angle lies strictly within one turn of zero, so a single correction is enough:
  // 3.5 pi becomes 1.5 pi and then -0.5 pi.
  radians = std::fmod(radians, 2 * pi);
  if (radians < -pi) radians += 2 * pi;
  if (radians > pi) radians -= 2 * pi;
  change(_rotation, radians);
}

void DisplayObject::setAlpha(double value) { change(_alpha, std::clamp(value, 0.0, 1.0)); }

void DisplayObject::markDamaged() {
  // The flag is kept on the root alone, so one query there covers the tree. An object without a
  // parent is its own root and marks itself.
  DisplayObject* node = this;
  while (node->_parent) node = node->_parent;
  node->_damaged = true;
}

// Setting a size scales: the unscaled size is the current size divided by the scale.
void DisplayObject::setWidth(double value) {
  double actual;
  // An object squeezed to nothing has no measurable width, so the scale is first reset to 1 and
  // the width read at that scale.
  if (std::abs(_scaleX) < 1e-8 || std::isnan(_scaleX)) {
    change(_scaleX, 1.0);
    actual = width();
  } else {
    actual = std::abs(width() / _scaleX);
  }
  // An object 50 wide at scale 0.5 measures 100 unscaled, so a width of 200 gives scale 2. Empty
  // bounds leave the scale alone, as no factor could produce the width.
  if (actual > 0) change(_scaleX, value / actual);
}

void DisplayObject::setHeight(double value) {
  double actual;
  if (std::abs(_scaleY) < 1e-8 || std::isnan(_scaleY)) {
    change(_scaleY, 1.0);
    actual = height();
  } else {
    actual = std::abs(height() / _scaleY);
  }
  if (actual > 0) change(_scaleY, value / actual);
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* node = this;
  while (node->_parent) node = node->_parent;
  return node;
}

Stage* DisplayObject::stage() const {
  // A stage is always a root: it cannot be added to a container.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

void DisplayObject::removeFromParent(bool dispose) {
  if (_parent) {
    // The parent owns this object, and removal may release its last reference, so nothing here
    // touches the object afterwards.
    _parent->removeChild(this, dispose);
  } else if (dispose) {
    this->dispose();
  }
}

// The translation is chosen so that the pivot lands on (x, y). With x = 100, pivot x = 10 and
// scale 2 it is 80, and the pivot maps to 10 * 2 + 80 = 100. Without rotation the sine and cosine
// are skipped.
Matrix DisplayObject::transformationMatrix() const {
  if (_rotation == 0) {
    return {_scaleX, 0, 0, _scaleY, _x - _pivotX * _scaleX, _y - _pivotY * _scaleY};
  }
  const double cos = std::cos(_rotation), sin = std::sin(_rotation);
  const double a = _scaleX * cos, b = _scaleX * sin, c = -_scaleY * sin, d = _scaleY * cos;
  return {a, b, c, d, _x - _pivotX * a - _pivotY * c, _y - _pivotX * b - _pivotY * d};
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  if (targetSpace == _parent && _parent) return transformationMatrix();
  // Up to the common outer space of the root, then back down into the target.
  Matrix toOuter;
  for (const DisplayObject* node = this; node; node = node->_parent) {
    if (node == targetSpace) return toOuter;  // an ancestor: stop below it
    toOuter = toOuter.concat(node->transformationMatrix());
  }
  if (!targetSpace) return toOuter;
  Matrix targetToOuter;
  for (const DisplayObject* node = targetSpace; node; node = node->_parent) {
    targetToOuter = targetToOuter.concat(node->transformationMatrix());
  }
  // Both chains end in the root's outer space, so going up one and inverting the other leads from
  // this object into the target. Targets that are ancestors have already returned without needing
  // an inverse.
  return toOuter.concat(targetToOuter.inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  return transformationMatrixTo(targetSpace).transformBounds(localBounds());
}

DisplayObject* DisplayObject::hitTest(Point local, bool forTouch) {
  // Visibility and touchability matter only for touch tests; other callers can still find hidden
  // objects.
  if (forTouch && (!_visible || !_touchable)) return nullptr;
  if (_hitArea) return _hitArea(local) ? this : nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

const DisplayObject* DisplayObject::parentSpace() const { return _parent; }

void DisplayObject::dispatchEvent(Event& event) {
  // Clearing the stop flags lets one event object be dispatched again after a listener stopped it.
  resetStops(event);
  setTarget(event, this);
  // Keep every object of the path alive while its listeners may remove it.
  const DisplayObjectPtr self = ptr();
  if (!event.bubbles()) {
    invokeListeners(event);
    return;
  }
  std::vector<DisplayObject*> path;
  std::vector<DisplayObjectPtr> keepAlive;
  for (DisplayObject* node = this; node; node = node->_parent) {
    path.push_back(node);
    // An object not owned by a shared pointer yields an empty one; it stays on the path but is not
    // kept alive.
    if (auto held = node->ptr()) keepAlive.push_back(std::move(held));
  }
  for (DisplayObject* node : path) {
    node->invokeListeners(event);
    if (event.propagationStopped()) break;
  }
}

void DisplayObject::broadcast(Event& event) { dispatchEvent(event); }

void DisplayObject::render(Painter& painter, const RenderState& parentState) {
  if (!_visible || _alpha <= 0.001 || _scaleX == 0 || _scaleY == 0) return;
  RenderState state;
  state.alpha = parentState.alpha * _alpha;
  // The product needs its own test: 0.03 within a parent at 0.03 gives 0.0009, which is skipped
  // although each factor passes.
  if (state.alpha <= 0.001) return;
  // The object's own matrix comes first, so local points go to the parent's space and from there
  // on through the parent's matrix.
  state.matrix = transformationMatrix().concat(parentState.matrix);
  state.blendMode = _blendMode == BlendMode::Auto ? parentState.blendMode : _blendMode;
  draw(painter, state);
}

void DisplayObject::draw(Painter&, const RenderState&) {}

double DisplayObject::tweenGet(tween::TweenProperty property) const {
  using P = tween::TweenProperty;
  switch (property) {
    case P::X:
      return _x;
    case P::Y:
      return _y;
    case P::ScaleX:
      return _scaleX;
    case P::ScaleY:
      return _scaleY;
    case P::Rotation:
      return _rotation;
    case P::Alpha:
      return _alpha;
    case P::Width:
      return width();
    case P::Height:
      return height();
    case P::PivotX:
      return _pivotX;
    case P::PivotY:
      return _pivotY;
    default:
      return 0;  // a property display objects do not have
  }
}

// Values go through the same change test as the setters, so a tween that repeats a value causes no
// redraw.
void DisplayObject::tweenSet(tween::TweenProperty property, double value) {
  using P = tween::TweenProperty;
  switch (property) {
    case P::X:
      change(_x, value);
      break;
    case P::Y:
      change(_y, value);
      break;
    case P::ScaleX:
      change(_scaleX, value);
      break;
    case P::ScaleY:
      change(_scaleY, value);
      break;
    case P::Rotation:
      change(_rotation, value);
      break;  // tweens may pass pi: keep the raw value
    case P::Alpha:
      // The setter clamps, so an easing that overshoots cannot push alpha outside 0 to 1.
      setAlpha(value);
      break;
    case P::Width:
      // The size setters are virtual, so a subclass that resizes in its own way is tweened that
      // way too.
      setWidth(value);
      break;
    case P::Height:
      setHeight(value);
      break;
    case P::PivotX:
      change(_pivotX, value);
      break;
    case P::PivotY:
      change(_pivotY, value);
      break;
    default:
      break;  // a property display objects do not have
  }
}

}  // namespace tessilon::platform::display
