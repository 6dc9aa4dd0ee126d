/*
 * Gives ui components their one-time start on the stage and a size that is either set or measured.
 * The size setters store a value and call sizeChanged(), which by default leads through
 * invalidate() to update(). Nothing is cached: the actual size is worked out from the stored
 * values at each call.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/display/Event.h"

namespace tessilon::platform::ui {

Control::Control() {
  _stageListener =
      addEventListener(display::Event::ADDED_TO_STAGE, [this](display::Event&) { onAddedToStage(); });
}

Control::~Control() = default;

void Control::onAddedToStage() {
  if (_initialized) return;
  removeEventListener(_stageListener);
  _stageListener = 0;
  initialize();
  // Set only after initialize(), so setters called in there do not run update() on half-built
  // children; one update() follows when they are complete.
  _initialized = true;
  update();
}

void Control::invalidate() {
  if (_initialized) update();
}

void Control::setWidth(double value) {
  _explicitWidth = value;
  sizeChanged();
}

void Control::setHeight(double value) {
  _explicitHeight = value;
  sizeChanged();
}

void Control::setSize(double width, double height) {
  _explicitWidth = width;
  _explicitHeight = height;
  sizeChanged();
}

void Control::clearExplicitWidth() {
  _explicitWidth.reset();
  sizeChanged();
}

void Control::clearExplicitHeight() {
  _explicitHeight.reset();
  sizeChanged();
}

void Control::setMinWidth(double value) {
  _minWidth = value;
  sizeChanged();
}

void Control::setMaxWidth(double value) {
  _maxWidth = value;
  sizeChanged();
}

void Control::setMinHeight(double value) {
  _minHeight = value;
  sizeChanged();
}

void Control::setMaxHeight(double value) {
  _maxHeight = value;
  sizeChanged();
}

double Control::actualWidth() const {
  const double w = _explicitWidth ? *_explicitWidth : std::max(0.0, measure().right());
  // The minimum wins over a smaller maximum: with minimum 100 and maximum 50 the upper limit is
  // raised to 100, which also keeps the limits of std::clamp in order.
  return std::clamp(w, _minWidth, std::max(_minWidth, _maxWidth));
}

double Control::actualHeight() const {
  const double h = _explicitHeight ? *_explicitHeight : std::max(0.0, measure().bottom());
  return std::clamp(h, _minHeight, std::max(_minHeight, _maxHeight));
}

// The qualified call is needed: the virtual getBounds() asks for the actual size, which calls
// measure() again without end.
display::Rectangle Control::measure() const { return DisplayObjectContainer::getBounds(this); }

display::Rectangle Control::getBounds(const display::DisplayObject* targetSpace) const {
  return transformationMatrixTo(targetSpace).transformBounds({0, 0, actualWidth(), actualHeight()});
}

}  // namespace tessilon::platform::ui
