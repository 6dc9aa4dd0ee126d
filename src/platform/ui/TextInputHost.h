#pragma once

#include <string>

#include "platform/display/Rectangle.h"

namespace tessilon::platform::ui {

/// What kind of text a field wants, for a host that can offer a fitting keyboard or
/// input method (a desktop keyboard ignores it).
enum class KeyboardKind { Default, Email, Url, Number, Phone };

/// The window side of text entry: turning the system's text input (and its input method
/// composition) on and off, and the clipboard. The platform's window layer implements
/// it; tests hand in a fake, so no display is needed.
class TextInputHost {
 public:
  virtual ~TextInputHost() = default;
  /// A field took the focus; `area` is where it is on the stage (for the composition
  /// window).
  virtual void startTextInput(const display::Rectangle& area, KeyboardKind kind) = 0;
  virtual void stopTextInput() = 0;
  [[nodiscard]] virtual std::string clipboardText() = 0;
  virtual void setClipboardText(const std::string& text) = 0;
};

}  // namespace tessilon::platform::ui
