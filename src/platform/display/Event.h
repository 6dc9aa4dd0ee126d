#pragma once

#include <any>
#include <string>

namespace tessilon::platform::display {

class EventDispatcher;

/// A named event with optional data, delivered by an EventDispatcher.
/// The rules of delivery (bubbling, stopping, listeners changed mid-dispatch) are
/// documented on EventDispatcher and DisplayObject::dispatchEvent.
class Event {
 public:
  // types the display list dispatches itself
  static constexpr const char* ADDED = "added";                  ///< bubbles, from the added child
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";  ///< to each object that reached the stage
  static constexpr const char* REMOVED = "removed";              ///< bubbles, from the removed child
  static constexpr const char* REMOVED_FROM_STAGE =
      "removedFromStage";                                   ///< to each object that left the stage
  static constexpr const char* ENTER_FRAME = "enterFrame";  ///< broadcast by Stage::advanceTime
  static constexpr const char* RESIZE = "resize";           ///< on the stage, when its size changes
  static constexpr const char* TRIGGERED = "triggered";     ///< for buttons (dispatched by the ui layer)
  static constexpr const char* CHANGE = "change";
  static constexpr const char* COMPLETE = "complete";

  // lifecycle
  explicit Event(std::string type, bool bubbles = false, std::any data = {})
      : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  // what it is
  [[nodiscard]] const std::string& type() const { return _type; }
  [[nodiscard]] bool bubbles() const { return _bubbles; }
  [[nodiscard]] const std::any& data() const { return _data; }
  /// The data as T, or nullptr when there is none or it is of another type.
  template <class T>
  [[nodiscard]] const T* dataAs() const {
    return std::any_cast<T>(&_data);
  }

  // where it is
  /// The object the event was dispatched on.
  [[nodiscard]] EventDispatcher* target() const { return _target; }
  /// The object whose listeners run now (the target, or an ancestor while bubbling).
  [[nodiscard]] EventDispatcher* currentTarget() const { return _currentTarget; }
  /// The target as a T (a display object, a view class), or nullptr.
  template <class T>
  [[nodiscard]] T* targetAs() const {
    return dynamic_cast<T*>(_target);
  }
  template <class T>
  [[nodiscard]] T* currentTargetAs() const {
    return dynamic_cast<T*>(_currentTarget);
  }

  // stopping
  /// The listeners of the current object still run; no further object gets the event.
  void stopPropagation() { _stopsPropagation = true; }
  /// No further listener runs, not even the current object's remaining ones.
  void stopImmediatePropagation() {
    _stopsPropagation = true;
    _stopsImmediatePropagation = true;
  }
  [[nodiscard]] bool propagationStopped() const { return _stopsPropagation; }
  [[nodiscard]] bool immediatePropagationStopped() const { return _stopsImmediatePropagation; }

 private:
  friend class EventDispatcher;
  std::string _type;
  bool _bubbles;
  std::any _data;
  EventDispatcher* _target = nullptr;         ///< valid during the dispatch only
  EventDispatcher* _currentTarget = nullptr;  ///< valid during the dispatch only
  bool _stopsPropagation = false;
  bool _stopsImmediatePropagation = false;
};

}  // namespace tessilon::platform::display
