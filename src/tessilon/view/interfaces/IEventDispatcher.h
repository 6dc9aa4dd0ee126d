#pragma once

#include <optional>
#include <string>

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"
#include "platform/mvc/Body.h"

namespace tessilon {

/// The listener side of a view, as its mediator uses it. A record, so a view can travel
/// as a notification body; the base is virtual so that a view with several interfaces
/// stays one record.
class IEventDispatcher : public virtual platform::mvc::Record {
 public:
  using Listener = platform::display::EventDispatcher::Listener;
  using ListenerId = platform::display::ListenerId;

  ~IEventDispatcher() override = default;

  /// Adds a listener for events of a name (view event names: TessilonEvent); the id
  /// removes it again.
  virtual ListenerId addEventListener(const std::string& type, Listener listener) = 0;
  virtual bool removeEventListener(ListenerId id) = 0;
  /// Removes the listeners of a name, or of every name when none is given. Without a
  /// name the view's own listeners go too (its touch handling, its build on the stage):
  /// only for a view that is done with.
  virtual void removeEventListeners(const std::optional<std::string>& type = std::nullopt) = 0;
  virtual void dispatchEvent(platform::display::Event& event) = 0;
  [[nodiscard]] virtual bool hasEventListener(const std::string& type) const = 0;
};

}  // namespace tessilon
