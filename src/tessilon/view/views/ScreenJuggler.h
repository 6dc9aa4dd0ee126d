#pragma once

#include <memory>

#include "platform/tween/Juggler.h"

namespace tessilon {

/// The juggler that drives the game screen's animations; the frame loop advances it.
/// Views read it when they animate, so tests can step it themselves.
class ScreenJuggler {
 public:
  [[nodiscard]] static platform::tween::Juggler& get() {
    if (!_juggler) _juggler = std::make_shared<platform::tween::Juggler>();
    return *_juggler;
  }
  [[nodiscard]] static const std::shared_ptr<platform::tween::Juggler>& shared() {
    if (!_juggler) _juggler = std::make_shared<platform::tween::Juggler>();
    return _juggler;
  }
  /// Tests: a fresh juggler (the old one's tweens are dropped).
  static void reset() { _juggler = std::make_shared<platform::tween::Juggler>(); }

 private:
  static inline std::shared_ptr<platform::tween::Juggler> _juggler;
};

}  // namespace tessilon
