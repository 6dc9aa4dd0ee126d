#pragma once

#include <memory>

#include "platform/runtime/ServiceSlot.h"
#include "platform/tween/Juggler.h"

namespace tessilon {

/// The juggler that drives the game screen's animations; the frame loop advances it.
/// Views read it when they animate, so tests can step it themselves.
class ScreenJuggler {
 public:
  [[nodiscard]] static platform::tween::Juggler& get() { return *shared(); }
  [[nodiscard]] static const std::shared_ptr<platform::tween::Juggler>& shared();
  /// Tests: a fresh juggler (the old one's tweens are dropped).
  static void reset();
  /// The juggler of one game lifetime (made on first use), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
