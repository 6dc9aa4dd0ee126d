#pragma once

#include "platform/display/Point.h"

namespace tessilon {

/// An animated display effect that loops once started.
class IEffect {
 public:
  virtual ~IEffect() = default;

  /// Begins the looping animation (again from its start).
  virtual void start() = 0;
  /// Ends the animation where it stands.
  virtual void stop() = 0;
  /// The stage position of the effect's centre.
  [[nodiscard]] virtual platform::display::Point globalCenter() const = 0;
};

}  // namespace tessilon
