#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/TextRestriction.h"

namespace tessilon::platform::ui {

/// The editing state of a single-line text: the characters, the caret and the selection
/// anchor, counted in characters (code points), never in bytes, so no edit splits a
/// UTF-8 sequence. Typed or pasted text is filtered (line breaks and control characters
/// never enter; a restriction drops what it does not allow) and cut to the typing limit.
class TextEditBuffer {
 public:
  // text
  [[nodiscard]] std::string text() const;
  /// Replaces the text as a program sets it (no filter, no limit); caret at the end.
  void setText(std::string_view utf8);
  [[nodiscard]] std::size_t length() const { return _chars.size(); }
  [[nodiscard]] const std::u32string& chars() const { return _chars; }

  // rules for typed text
  void setRestriction(TextRestriction restriction) { _restriction = std::move(restriction); }
  /// The most characters typing may reach; 0 for no limit.
  void setMaxChars(std::size_t maxChars) { _maxChars = maxChars; }
  [[nodiscard]] std::size_t maxChars() const { return _maxChars; }

  // caret and selection
  [[nodiscard]] std::size_t caret() const { return _caret; }
  [[nodiscard]] std::size_t anchor() const { return _anchor; }
  [[nodiscard]] std::size_t selectionBegin() const { return _caret < _anchor ? _caret : _anchor; }
  [[nodiscard]] std::size_t selectionEnd() const { return _caret < _anchor ? _anchor : _caret; }
  [[nodiscard]] bool hasSelection() const { return _caret != _anchor; }
  [[nodiscard]] std::string selectedText() const;
  /// Both clamped to the text.
  void select(std::size_t anchor, std::size_t caret);
  void selectAll() { select(0, _chars.size()); }
  /// Moves the caret; `extend` keeps the anchor (a selection grows), else it follows.
  void moveTo(std::size_t index, bool extend);
  /// One character; without `extend` a selection collapses to its side instead.
  void moveLeft(bool extend);
  void moveRight(bool extend);
  void home(bool extend) { moveTo(0, extend); }
  void end(bool extend) { moveTo(_chars.size(), extend); }

  // editing; each returns whether the text changed
  /// Replaces the selection with the typed text, filtered and cut to the limit.
  bool insert(std::string_view utf8);
  /// Removes the selection, or the character before the caret.
  bool backspace();
  /// Removes the selection, or the character after the caret.
  bool deleteForward();
  bool deleteSelection();

 private:
  std::u32string _chars;
  std::size_t _caret = 0;
  std::size_t _anchor = 0;
  std::size_t _maxChars = 0;
  TextRestriction _restriction;
};

/// Code points to UTF-8 (a code point outside Unicode becomes U+FFFD).
[[nodiscard]] std::string encodeUtf8(std::u32string_view chars);

}  // namespace tessilon::platform::ui
