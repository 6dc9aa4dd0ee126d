#pragma once

#include <memory>
#include <string>

#include "platform/runtime/ServiceSlot.h"
#include "platform/ui/KeyPress.h"

namespace tessilon::platform::display {
class DisplayObject;
}

namespace tessilon::platform::ui {

class TextInput;
class TextInputHost;

/// Which text input has the keyboard. One input at a time: giving the focus to one takes
/// it from the other (which hears FOCUS_OUT first). While an input has the focus the
/// host's text input is on, so typed text and input method composition reach the window;
/// without a focus it is off.
///
/// The window layer feeds it: key presses and typed text go to the focused input, and
/// every pointer press is told first, so a press outside the focused input (on a button,
/// a pop-up, empty stage) takes the focus away before the touch is handled.
class FocusManager {
 public:
  explicit FocusManager(TextInputHost* host = nullptr) : _host(host) {}
  FocusManager(const FocusManager&) = delete;
  FocusManager& operator=(const FocusManager&) = delete;
  /// The manager text inputs use unless given another; the window layer feeds it.
  [[nodiscard]] static FocusManager& shared();
  /// The shared manager, for as long as the scope is kept.
  [[nodiscard]] static runtime::ServiceScope makeShared();

  // host
  void setHost(TextInputHost* host);  ///< not owned; outlives its use here
  [[nodiscard]] TextInputHost* host() const { return _host; }

  // focus
  [[nodiscard]] std::shared_ptr<TextInput> focus() const { return _focus.lock(); }
  void setFocus(const std::shared_ptr<TextInput>& input);
  void clearFocus();
  /// The focused input moved or resized (tells the host where composition goes).
  void focusMoved();
  /// Tab: the focus goes to the next editable text input shown on the same stage, in
  /// drawing order (backwards: the one before), round to the first; an input alone on
  /// its stage gives the focus up.
  void focusNext(bool backwards = false);

  // input from the window; true when the focused input took it
  bool keyDown(const KeyPress& key);
  bool textTyped(const std::string& utf8);
  /// A press is about to start on `hit` (nullptr: outside everything).
  void pointerDown(const display::DisplayObject* hit);

 private:
  TextInputHost* _host;
  std::weak_ptr<TextInput> _focus;
};

}  // namespace tessilon::platform::ui
