/*
 * Leaves the removal to the juggler; without one, detaching does nothing.
 */
#include "platform/tween/Animatable.h"

#include "platform/tween/Juggler.h"

namespace tessilon::platform::tween {

void Animatable::detachFromJuggler() {
  if (_juggler != nullptr) _juggler->remove(this);
}

}  // namespace tessilon::platform::tween
