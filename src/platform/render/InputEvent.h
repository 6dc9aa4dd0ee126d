#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tessilon::platform::render {

// Input as plain values: no SDL type reaches the code that handles it.
// Positions are logical stage coordinates (after the viewport transform).

/// The primary button went down (the mouse is the single touch).
struct PointerDown {
  double x, y;
};
/// The pointer moved; `pressed` while the primary button is held.
struct PointerMoved {
  double x, y;
  bool pressed;
};
struct PointerUp {
  double x, y;
};
/// A wheel or two-finger scroll over a point; positive dy scrolls content up (away from the user).
struct Wheel {
  double x, y, dx, dy;
};
/// The window's size in points changed.
struct Resized {
  int width, height;
};
struct FocusLost {};
struct FocusGained {};
struct Minimized {};
struct Restored {};
struct Quit {};
/// The window's pixels were lost (uncovered, shown again): draw the whole frame again.
struct Exposed {};

/// Keys text input and dialogs need; the rest arrive as Other with the raw key code.
enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab, Other };
struct KeyDown {
  Key key;
  std::int32_t code;  ///< the platform's key code, for Other
  bool shift, control;
};
/// Typed text, UTF-8 (after the keyboard layout and input method).
struct TextInput {
  std::string text;
};

using InputEvent = std::variant<PointerDown, PointerMoved, PointerUp, Wheel, Resized, FocusLost, FocusGained,
                                Minimized, Restored, Quit, KeyDown, TextInput, Exposed>;

}  // namespace tessilon::platform::render
