#pragma once

namespace tessilon::platform::ui {

/// Names of the events the ui components dispatch, beyond display::Event's.
struct ControlEvent {
  /// Broadcast into a subtree (not bubbling) when an ancestor takes over the touch in
  /// progress, a scroll container that starts to scroll, say. A pressed button lets its
  /// press go without triggering.
  static constexpr const char* TOUCH_CANCEL = "touchCancel";
  static constexpr const char* OPEN = "open";    ///< a drawer or callout has opened
  static constexpr const char* CLOSE = "close";  ///< a drawer or callout has closed
  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* SCROLL_START = "scrollStart";
  static constexpr const char* SCROLL_COMPLETE = "scrollComplete";
};

}  // namespace tessilon::platform::ui
