#pragma once

namespace tessilon::platform::ui {

/// A key that edits text, as the window layer reports it to the focused field. Letters
/// and the rest arrive as typed text, not as key presses.
enum class EditKey {
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Enter,
  Escape,
  Tab,
  SelectAll,
  Copy,
  Cut,
  Paste,
};

struct KeyPress {
  EditKey key;
  bool shift = false;  ///< extends the selection with the caret keys
};

}  // namespace tessilon::platform::ui
