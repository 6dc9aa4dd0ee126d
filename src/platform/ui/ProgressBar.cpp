/*
 * Keeps a value within a range and stretches two skins to show it. The setters store what they are
 * given and invalidate; update() later turns the value into a ratio and sizes track and fill from
 * it. The skins' natural sizes are taken when they are set, because update() overwrites their
 * widths and heights.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

#include "platform/display/Event.h"

namespace tessilon::platform::ui {

ProgressBar::ProgressBar(display::DisplayObjectPtr track, display::DisplayObjectPtr fill) {
  setTouchable(false);
  setTrack(std::move(track));
  setFill(std::move(fill));
}

void ProgressBar::setValue(double value) {
  // Setting the same value again neither lays out nor dispatches, so a CHANGE listener may write
  // the value back without looping.
  if (value == _value) return;
  _value = value;
  invalidate();
  dispatchEventWith(display::Event::CHANGE);
}

void ProgressBar::setMinimum(double value) {
  _minimum = value;
  invalidate();
}

void ProgressBar::setMaximum(double value) {
  _maximum = value;
  invalidate();
}

double ProgressBar::ratio() const {
  // Written as a negation so that a NaN bound also gives 0, as an empty or reversed range does.
  if (!(_maximum > _minimum)) return 0;
  return std::clamp((_value - _minimum) / (_maximum - _minimum), 0.0, 1.0);
}

void ProgressBar::setTrack(display::DisplayObjectPtr track) {
  if (_track && _track->parent() == this) removeChild(_track.get());
  _track = std::move(track);
  _trackWidth = _trackHeight = 0;
  if (_track) {
    const auto b = _track->bounds();
    _trackWidth = b.width, _trackHeight = b.height;
    // Index 0 keeps the track under the fill, whichever of the two is set last.
    addChildAt(_track, 0);
  }
  invalidate();
}

void ProgressBar::setFill(display::DisplayObjectPtr fill) {
  if (_fill && _fill->parent() == this) removeChild(_fill.get());
  _fill = std::move(fill);
  _fillNaturalWidth = _fill ? _fill->width() : 0;
  if (_fill) addChild(_fill);
  invalidate();
}

void ProgressBar::setPadding(double top, double right, double bottom, double left) {
  _padTop = top, _padRight = right, _padBottom = bottom, _padLeft = left;
  invalidate();
}

display::Rectangle ProgressBar::measure() const { return {0, 0, _trackWidth, _trackHeight}; }

void ProgressBar::initialize() {}

void ProgressBar::update() {
  const double w = actualWidth(), h = actualHeight();
  if (_track) {
    _track->setPosition(0, 0);
    _track->setWidth(w);
    _track->setHeight(h);
  }
  if (_fill) {
    const double r = ratio();
    // With w 110, side paddings of 5 and a fill 20 wide by nature, inner is 100; a ratio of 0.5
    // gives 20 + 0.5 * 80 = 60. A bar too narrow for the natural width squeezes the fill to inner.
    const double inner = std::max(0.0, w - _padLeft - _padRight);
    const double natural = std::min(_fillNaturalWidth, inner);
    _fill->setVisible(r > 0);
    _fill->setPosition(_padLeft, _padTop);
    _fill->setWidth(natural + r * (inner - natural));
    _fill->setHeight(std::max(0.0, h - _padTop - _padBottom));
  }
}

}  // namespace tessilon::platform::ui
