#include "platform/tween/DelayedCall.h"

#include <algorithm>
#include <utility>

namespace tessilon::platform::tween {

DelayedCall::DelayedCall(double delaySeconds, Call call)
    : _delay(std::max(0.0, delaySeconds)), _call(std::move(call)) {}

DelayedCall& DelayedCall::repeatCount(int count) {
  _repeatCount = std::max(0, count);
  return *this;
}

void DelayedCall::advanceTime(double seconds) {
  if (_complete || !(seconds > 0.0)) return;
  Juggler* const owner = juggler();
  _currentTime += seconds;
  while (!_complete && _currentTime >= _delay) {
    _currentTime -= _delay;
    ++_calls;
    Call call = _call;  // the call may drop the last owner of this object
    if (_repeatCount != 0 && _calls >= _repeatCount) {
      _complete = true;
      detachFromJuggler();
      if (call) call();
      return;
    }
    if (call) call();
    if (owner != nullptr && juggler() != owner) return;
    if (_delay <= 0.0) return;  // an endless call without delay fires once per advance
  }
}

}  // namespace tessilon::platform::tween
