#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/ServiceSlot.h"
#include "tessilon/util/IRandom.h"

namespace tessilon {

/// The program's random source: a SystemRandom unless a test installs another.
class Random {
 public:
  [[nodiscard]] static IRandom& source();
  /// One uniform draw in [0, 1) from the source.
  [[nodiscard]] static double next() { return source().next(); }
  /// A function drawing from whatever source is installed at call time.
  [[nodiscard]] static std::function<double()> function() {
    return [] { return next(); };
  }
  /// Installs a source; null puts a fresh SystemRandom back.
  static void setSource(std::shared_ptr<IRandom> source);
  /// The source of one game lifetime (a fresh SystemRandom), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
