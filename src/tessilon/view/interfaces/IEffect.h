#pragma once

#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// An animated display effect that loops once started.
class IEffect : public virtual IDisplayObject {
 public:
  ~IEffect() override = default;

  /// Begins the looping animation (again from its start).
  virtual void start() = 0;
  /// Ends the animation where it stands.
  virtual void stop() = 0;
};

}  // namespace tessilon
