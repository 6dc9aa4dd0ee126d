#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyPress.h"
#include "platform/ui/TextEditBuffer.h"
#include "platform/ui/TextInputHost.h"

namespace tessilon::platform::ui {

class FocusManager;
class TextInput;
using TextInputPtr = std::shared_ptr<TextInput>;

/// A single line of editable text in a bitmap font: caret, selection, clipboard, a
/// prompt while empty, a password mode, a character restriction and a typing limit
/// counted in characters.
///
/// Touch: a press focuses the input and puts the caret at the nearest character gap;
/// dragging selects from there. Keys (through the FocusManager): Left/Right move by one character, Home/End
/// to the ends, with Shift they select; Backspace/Delete remove the selection or one whole
/// character; Copy/Cut/Paste go through the host's clipboard (a password is never copied
/// or cut); Enter dispatches ENTER; Escape gives the focus up; Tab (Shift+Tab) hands it
/// to the next (previous) input on the stage.
///
/// Events: CHANGE when the text changed by the player, ENTER, FOCUS_IN, FOCUS_OUT.
/// The text scrolls sideways so the caret stays in view; it is clipped to the padding box.
/// Without an explicit size the input is 200 wide and one line plus padding high.
class TextInput : public Control {
 public:
  static constexpr const char* ENTER = "enter";
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";

  TextInput();
  ~TextInput() override;
  [[nodiscard]] static TextInputPtr make() { return std::make_shared<TextInput>(); }

  // text
  [[nodiscard]] std::string text() const { return _buffer.text(); }
  /// Sets the text as the program does (no restriction, no limit, no CHANGE).
  void setText(std::string_view utf8);
  [[nodiscard]] std::size_t length() const { return _buffer.length(); }
  [[nodiscard]] const std::string& prompt() const { return _promptText; }
  void setPrompt(std::string prompt);

  // rules
  /// See TextRestriction for the pattern.
  void setRestrict(std::string_view pattern) { _buffer.setRestriction(TextRestriction(pattern)); }
  void setMaxChars(std::size_t maxChars) { _buffer.setMaxChars(maxChars); }
  [[nodiscard]] std::size_t maxChars() const { return _buffer.maxChars(); }
  void setDisplayAsPassword(bool password);
  [[nodiscard]] bool displayAsPassword() const { return _password; }
  void setKeyboardKind(KeyboardKind kind) { _keyboard = kind; }
  [[nodiscard]] KeyboardKind keyboardKind() const { return _keyboard; }
  void setEditable(bool editable);
  [[nodiscard]] bool isEditable() const { return _editable; }

  // look
  void setFont(const std::string& fontName, double fontSize, std::uint32_t color);
  void setPromptColor(std::uint32_t color);
  void setSelectionColor(std::uint32_t color) { _selection->setColor(color); }
  void setCaretColor(std::uint32_t color) { _caret->setColor(color); }
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  void setFocusedBackgroundSkin(display::DisplayObjectPtr skin);
  void setPadding(double top, double right, double bottom, double left);

  // focus
  void setFocusManager(FocusManager* manager) { _focusManager = manager; }  ///< not owned
  [[nodiscard]] bool hasFocus() const { return _focused; }
  void setFocus();
  void clearFocus();

  // caret and selection, in characters
  [[nodiscard]] std::size_t caretIndex() const { return _buffer.caret(); }
  [[nodiscard]] std::size_t selectionBegin() const { return _buffer.selectionBegin(); }
  [[nodiscard]] std::size_t selectionEnd() const { return _buffer.selectionEnd(); }
  void selectRange(std::size_t anchor, std::size_t caret);
  /// The caret's x in the input's own coordinates.
  [[nodiscard]] double caretX() const;
  /// What the field draws now: the text, its dots, or the prompt.
  [[nodiscard]] const display::TextFieldPtr& textField() const { return _field; }
  [[nodiscard]] const display::TextFieldPtr& promptField() const { return _promptField; }
  [[nodiscard]] bool caretVisible() const { return _caret->visible(); }

  // from the focus manager
  void handleKey(const KeyPress& key);
  void handleText(const std::string& utf8);
  void focusGained();
  void focusLost();
  /// The padding box on the stage, for the host's composition window.
  [[nodiscard]] display::Rectangle textArea() const;

 protected:
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;

 private:
  [[nodiscard]] FocusManager& manager() const;
  [[nodiscard]] std::u32string shownChars() const;
  /// x of the gap before character `index` in the text's own coordinates (no scrolling).
  [[nodiscard]] double advanceTo(std::size_t index) const;
  [[nodiscard]] std::size_t indexAt(double localX) const;
  [[nodiscard]] double lineHeight() const;
  void onTouch(display::TouchEvent& event);
  void edited(bool changed);
  void refresh();
  TextEditBuffer _buffer;
  std::string _promptText;
  bool _password = false;
  bool _editable = true;
  bool _focused = false;
  KeyboardKind _keyboard = KeyboardKind::Default;
  FocusManager* _focusManager = nullptr;  ///< nullptr: the shared one
  display::DisplayObjectPtr _skin, _focusedSkin, _shownSkin;
  std::shared_ptr<display::Sprite> _content;  ///< clipped to the padding box
  std::shared_ptr<display::Quad> _selection, _caret;
  display::TextFieldPtr _field, _promptField;
  double _padTop = 4, _padRight = 6, _padBottom = 4, _padLeft = 6;
  double _scrollX = 0;  ///< how far the text is moved left to keep the caret in view
  int _touchId = -1;
};

}  // namespace tessilon::platform::ui
