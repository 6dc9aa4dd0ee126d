/*
 * Keeps recent touch samples and turns them into a release speed. A begin starts the list afresh,
 * moves append to it and trim its old end, and the release reads it without changing it.
 */
#include "platform/ui/TouchScroll.h"

#include <algorithm>

#include "platform/tween/TweenOwner.h"

namespace tessilon::platform::ui {

TouchScroll::TouchScroll() : _tweenOwner(std::make_shared<tween::TweenOwner>()) {}

void TouchScroll::begin(double time, double y) { _samples.assign(1, {time, y}); }

void TouchScroll::move(double time, double y) {
  _samples.push_back({time, y});
  while (_samples.size() > 2 && _samples.front().time < time - SPEED_WINDOW) _samples.erase(_samples.begin());
}

double TouchScroll::releaseSpeed(double time, double y) const {
  const auto first = std::find_if(_samples.begin(), _samples.end(),
                                  [time](const Sample& s) { return s.time >= time - SPEED_WINDOW; });
  if (first == _samples.end()) return 0;
  const double dt = time - first->time;
  // Samples (1.00, 100) and a release at (1.05, 120) give 20 / 0.05 = 400 points per second.
  return dt > 0 ? (y - first->y) / dt : 0;
}

}  // namespace tessilon::platform::ui
