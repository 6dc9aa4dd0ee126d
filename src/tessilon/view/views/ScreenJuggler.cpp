/*
 * Keeps one juggler in a service slot, so views and the frame loop share it for as long as the
 * scope from make() is open.
 */
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

namespace {

struct Held {
  std::shared_ptr<platform::tween::Juggler> juggler;
};

constinit platform::runtime::ServiceSlot<Held> held("the screen's juggler");

}  // namespace

const std::shared_ptr<platform::tween::Juggler>& ScreenJuggler::shared() {
  auto& juggler = held.get().juggler;
  if (!juggler) juggler = std::make_shared<platform::tween::Juggler>();
  return juggler;
}

// Code that still holds the earlier shared pointer keeps the earlier juggler.
void ScreenJuggler::reset() { held.get().juggler = std::make_shared<platform::tween::Juggler>(); }

platform::runtime::ServiceScope ScreenJuggler::make() { return held.open(); }

}  // namespace tessilon
