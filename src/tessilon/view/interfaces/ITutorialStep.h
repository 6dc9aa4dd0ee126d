#pragma once

#include <cstdint>
#include <functional>

#include "platform/runtime/EventLoop.h"

namespace tessilon {

/// One tutorial step or explanation as the tutorial's driver sees it. Implemented by a
/// mediator that registers under MEDIATOR_NAME, so the facade holds at most one; the
/// driver registers the step it is given and finds the current one by that name.
class ITutorialStep {
 public:
  static constexpr const char* MEDIATOR_NAME = "BaseTutorialMediator";

  virtual ~ITutorialStep() = default;

  /// Seconds between this step's completion and the next step's activation.
  [[nodiscard]] virtual double completeDelay() const = 0;
  /// Builds the step's overlay and listeners.
  virtual void activate() = 0;
  /// Takes them down again.
  virtual void deactivate() = 0;
  /// A one-shot timer on the game's loop; a fired timer of a step that is gone does nothing.
  virtual platform::runtime::TimerId callLater(std::int64_t delayMs, std::function<void()> fn) = 0;
};

}  // namespace tessilon
