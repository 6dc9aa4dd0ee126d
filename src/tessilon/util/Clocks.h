#pragma once

#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ServiceSlot.h"
#include "platform/runtime/WallClock.h"

namespace tessilon {

/// The clocks the game reads: a monotonic one for durations and the wall clock
/// for dates. Real ones by default; tests install manual ones.
class Clocks {
 public:
  [[nodiscard]] static const platform::runtime::Clock& monotonic();
  [[nodiscard]] static const platform::runtime::WallClock& wall();
  /// Installs clocks; a null argument keeps the current one.
  static void set(std::shared_ptr<const platform::runtime::Clock> monotonic,
                  std::shared_ptr<const platform::runtime::WallClock> wall);
  /// The real clocks again.
  static void reset();
  /// The clocks of one game lifetime (the real ones until set()), read until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
