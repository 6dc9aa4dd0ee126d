#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace tessilon::platform::display {

/// Identifies one registration of a listener, for removing it.
using ListenerId = std::uint64_t;

/// Keeps listeners by event type and delivers events to them.
///
/// Rules of one delivery to one object:
/// - listeners run in the order they were added;
/// - the list is a snapshot taken when the delivery starts: a listener added during the
///   delivery first runs at the next event; a listener removed during the delivery is not
///   called any more, even if it was in the snapshot (its owner may be gone);
/// - stopImmediatePropagation() ends the delivery at once; stopPropagation() lets this
///   object's remaining listeners run (and ends bubbling, see DisplayObject).
///
/// Example: listeners A, B, C on "tap"; A removes C and adds D, B calls
/// stopImmediatePropagation(). Dispatching "tap" runs A, then B; C is skipped (removed),
/// D is not called (added mid-dispatch). The next "tap" runs A, B (stops again).
class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;

  // lifecycle
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // listeners
  ListenerId addEventListener(const std::string& type, Listener listener);
  /// A listener for events of class E (a TouchEvent, say); others of that type are ignored.
  template <class E>
  ListenerId addListener(const std::string& type, std::function<void(E&)> listener) {
    return addEventListener(type, [fn = std::move(listener)](Event& e) {
      if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
    });
  }
  /// Removes one registration; false when it is not (or no longer) registered.
  bool removeEventListener(ListenerId id);
  /// Removes every listener of a type, or of every type when none is given.
  void removeEventListeners(const std::optional<std::string>& type = std::nullopt);
  [[nodiscard]] bool hasEventListener(const std::string& type) const;

  // dispatching
  /// Delivers the event to this object's listeners (display objects also bubble it).
  virtual void dispatchEvent(Event& event);
  /// Dispatches a plain Event made from the arguments.
  void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

 protected:
  /// Runs this object's listeners for the event as its current target.
  void invokeListeners(Event& event);
  static void setTarget(Event& event, EventDispatcher* target) { event._target = target; }
  static void resetStops(Event& event) {
    event._stopsPropagation = false;
    event._stopsImmediatePropagation = false;
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool alive = true;  ///< false once removed; a running snapshot skips it
  };
  std::map<std::string, std::vector<std::shared_ptr<Entry>>> _listeners;  ///< by type, in order added
  static ListenerId nextId();
};

}  // namespace tessilon::platform::display
