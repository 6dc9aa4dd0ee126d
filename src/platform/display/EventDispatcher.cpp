/*
 * Stores listeners by event type and runs them from a snapshot. Entries are shared between the
 * stored list and running snapshots, so removal reaches a delivery in progress through the alive
 * flag.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace tessilon::platform::display {

ListenerId EventDispatcher::nextId() {
  // One counter serves all dispatchers, so an id from one does not match a listener of another.
  // The first id is 1.
  static ListenerId counter = 0;
  return ++counter;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  const ListenerId id = nextId();
  _listeners[type].push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
  for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
    if (found == list.end()) continue;
    (*found)->alive = false;
    list.erase(found);
    // Empty lists are dropped because hasEventListener only checks that the key exists.
    if (list.empty()) _listeners.erase(it);
    return true;
  }
  return false;
}

void EventDispatcher::removeEventListeners(const std::optional<std::string>& type) {
  for (auto it = _listeners.begin(); it != _listeners.end();) {
    if (type && it->first != *type) {
      ++it;
      continue;
    }
    for (auto& e : it->second) e->alive = false;
    it = _listeners.erase(it);
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return _listeners.contains(type); }

void EventDispatcher::dispatchEvent(Event& event) {
  // Clearing the stop flags lets the same event object be dispatched again.
  resetStops(event);
  setTarget(event, this);
  invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
  Event event(type, bubbles, std::move(data));
  dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
  auto found = _listeners.find(event.type());
  if (found == _listeners.end()) return;
  // The copied pointers also keep a listener's function alive while it removes itself.
  const std::vector<std::shared_ptr<Entry>> snapshot = found->second;  // may change during the calls
  event._currentTarget = this;
  for (const auto& entry : snapshot) {
    if (!entry->alive) continue;
    entry->listener(event);
    if (event._stopsImmediatePropagation) break;
  }
}

}  // namespace tessilon::platform::display
