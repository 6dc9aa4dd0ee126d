#pragma once

#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

namespace tessilon::platform::display {

/// The bubbling event "touch", dispatched on the target of the touches it carries.
/// A listener asks for the touch that concerns it: `if (auto* t = e.getTouch(*this,
/// TouchPhase::Ended)) ...`. A hover event whose touches all target other objects tells
/// the former hover target that the pointer has left it. getTouch asks the tree as it is
/// now: an ancestor still gets an event whose target a listener removed mid-dispatch, but
/// getTouch(ancestor) is then nullptr (the touches are all in touches()).
class TouchEvent final : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

  [[nodiscard]] const std::vector<Touch>& touches() const { return _touches; }
  /// The first touch on `target` or its descendants, in a phase when given; or nullptr.
  [[nodiscard]] const Touch* getTouch(const DisplayObject& target,
                                      std::optional<TouchPhase> phase = std::nullopt) const;
  [[nodiscard]] std::vector<Touch> getTouches(const DisplayObject& target,
                                              std::optional<TouchPhase> phase = std::nullopt) const;
  /// True when a touch concerns `target` or its descendants.
  [[nodiscard]] bool interactsWith(const DisplayObject& target) const { return getTouch(target) != nullptr; }

 private:
  std::vector<Touch> _touches;
};

}  // namespace tessilon::platform::display
