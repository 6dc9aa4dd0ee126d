/*
 * Edits go to a TextEditBuffer, and refresh() derives what is drawn from it: skin, texts, sideways
 * scroll, clip, caret and selection. Keys, typed text and touches change the buffer first and
 * refresh afterwards; edited() then reports a change. setFocus() and clearFocus() only ask the
 * FocusManager, while the focus flag itself changes in focusGained() and focusLost(). advanceTo()
 * turns a character index into an x and indexAt() searches it for the reverse, so the drawn caret
 * and the touches share one measure.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/ui/FocusManager.h"

namespace tessilon::platform::ui {

namespace {
constexpr double DEFAULT_WIDTH = 200;
constexpr double CARET_WIDTH = 2;
// Wide enough that one line never wraps; the content clip cuts what does not fit.
constexpr double UNBOUNDED = 100000;
constexpr char32_t DOT = U'\u2022';
}  // namespace

TextInput::TextInput()
    : _content(std::make_shared<display::Sprite>()),
      _selection(std::make_shared<display::Quad>(1, 1, 0x7fa7e0)),
      _caret(std::make_shared<display::Quad>(CARET_WIDTH, 1, 0x000000)),
      _field(std::make_shared<display::TextField>(UNBOUNDED, 1)),
      _promptField(std::make_shared<display::TextField>(UNBOUNDED, 1)) {
  for (const auto& field : {_field, _promptField}) {
    field->setHAlign(display::HAlign::Left);
    field->setVAlign(display::VAlign::Center);
    field->setWordWrap(false);
    // advanceTo() sums plain glyph advances, so kerned text would drift away from the caret and
    // the selection.
    field->setKerning(false);
    field->setTouchable(false);
  }
  _promptField->setColor(0x808080);
  // a prompt longer than the box is drawn smaller, never cut
  _promptField->setAutoScale(true);
  _selection->setTouchable(false);
  _caret->setTouchable(false);
  _content->setTouchable(false);
  // The order of adding is the drawing order: the selection lies behind the text and the caret on
  // top.
  _content->addChild(_selection);
  _content->addChild(_promptField);
  _content->addChild(_field);
  _content->addChild(_caret);
  addChild(_content);
  addListener<display::TouchEvent>(display::TouchEvent::TOUCH,
                                   [this](display::TouchEvent& e) { onTouch(e); });
  // hit as one box, wherever the glyphs are
  setHitArea([this](display::Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < actualWidth() && p.y < actualHeight();
  });
  addEventListener(display::Event::REMOVED_FROM_STAGE, [this](display::Event&) { clearFocus(); });
  refresh();
}

TextInput::~TextInput() = default;

FocusManager& TextInput::manager() const { return _focusManager ? *_focusManager : FocusManager::shared(); }

// text

void TextInput::setText(std::string_view utf8) {
  _buffer.setText(utf8);
  refresh();
}

void TextInput::setPrompt(std::string prompt) {
  _promptText = std::move(prompt);
  refresh();
}

void TextInput::setDisplayAsPassword(bool password) {
  _password = password;
  refresh();
}

void TextInput::setEditable(bool editable) {
  _editable = editable;
  if (!editable) clearFocus();
  refresh();
}

// look

void TextInput::setFont(const std::string& fontName, double fontSize, std::uint32_t color) {
  for (const auto& field : {_field, _promptField}) {
    field->setFontName(fontName);
    field->setFontSize(fontSize);
  }
  _field->setColor(color);
  _caret->setColor(color);
  refresh();
}

void TextInput::setPromptColor(std::uint32_t color) { _promptField->setColor(color); }

void TextInput::setBackgroundSkin(display::DisplayObjectPtr skin) {
  _skin = std::move(skin);
  refresh();
}

void TextInput::setFocusedBackgroundSkin(display::DisplayObjectPtr skin) {
  _focusedSkin = std::move(skin);
  refresh();
}

void TextInput::setPadding(double top, double right, double bottom, double left) {
  _padTop = top, _padRight = right, _padBottom = bottom, _padLeft = left;
  refresh();
}

// focus

void TextInput::setFocus() {
  if (!_editable || _focused) return;
  // The manager is handed a shared_ptr, so the input must already be owned by one.
  auto self = std::static_pointer_cast<TextInput>(ptr());
  if (!self) return;  // not held by a shared_ptr: cannot be focused
  manager().setFocus(self);
}

void TextInput::clearFocus() {
  // The manager's call names no input, so without this check an unfocused input could take the
  // focus from another.
  if (_focused) manager().clearFocus();
}

void TextInput::focusGained() {
  // Set before refresh(), which picks the skin and the caret's visibility by it, and before the
  // event, so listeners find hasFocus() true.
  _focused = true;
  refresh();
  dispatchEventWith(FOCUS_IN);
}

void TextInput::focusLost() {
  _focused = false;
  // Moving the caret to its own place without extending drops the selection and keeps the caret.
  // Resetting the touch id below ends a drag still in progress.
  _buffer.moveTo(_buffer.caret(), false);
  _touchId = -1;
  refresh();
  dispatchEventWith(FOCUS_OUT);
}

display::Rectangle TextInput::textArea() const {
  // Converting both corners, not just the origin, brings the scale of the parents into the size.
  const auto topLeft = localToGlobal({_padLeft, _padTop});
  const auto bottomRight = localToGlobal({actualWidth() - _padRight, actualHeight() - _padBottom});
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// caret and selection

void TextInput::selectRange(std::size_t anchor, std::size_t caret) {
  _buffer.select(anchor, caret);
  refresh();
}

// The caret is placed in text coordinates, and the content's x adds the padding and takes off the
// scroll: a caret at 120 with padding 6 and scroll 50 gives 76.
double TextInput::caretX() const { return _caret->x() + _content->x(); }

// keys and text

void TextInput::handleKey(const KeyPress& key) {
  if (!_focused) return;
  // Cases that break share the refresh() at the end; edits return through edited(), which
  // refreshes itself.
  switch (key.key) {
    case EditKey::Left:
      _buffer.moveLeft(key.shift);
      break;
    case EditKey::Right:
      _buffer.moveRight(key.shift);
      break;
    case EditKey::Home:
      _buffer.home(key.shift);
      break;
    case EditKey::End:
      _buffer.end(key.shift);
      break;
    case EditKey::SelectAll:
      _buffer.selectAll();
      break;
    case EditKey::Backspace:
      return edited(_buffer.backspace());
    case EditKey::Delete:
      return edited(_buffer.deleteForward());
    case EditKey::Copy:
      if (!_password && _buffer.hasSelection()) {
        if (auto* host = manager().host()) host->setClipboardText(_buffer.selectedText());
      }
      break;
    case EditKey::Cut:
      // without a clipboard a cut would only lose the text
      if (_password || !_buffer.hasSelection() || !manager().host()) break;
      // The copy comes first, because the deletion empties the selection it reads.
      manager().host()->setClipboardText(_buffer.selectedText());
      return edited(_buffer.deleteSelection());
    case EditKey::Paste:
      // Pasted text takes the same path as typed text, so the filter, the restriction and the
      // limit apply to it.
      if (auto* host = manager().host()) return edited(_buffer.insert(host->clipboardText()));
      break;
    case EditKey::Enter: {
      // A listener may release the last outside owner of this input; the local pointer keeps it
      // alive until the dispatch returns.
      auto keepAlive = ptr();
      dispatchEventWith(ENTER);
      return;
    }
    case EditKey::Escape:
      clearFocus();
      return;
    case EditKey::Tab: {
      auto keepAlive = ptr();
      manager().focusNext(key.shift);
      return;
    }
  }
  refresh();
}

void TextInput::handleText(const std::string& utf8) {
  if (_focused) edited(_buffer.insert(utf8));
}

void TextInput::edited(bool changed) {
  // The refresh comes before the event, so a CHANGE listener that reads caretX() gets the new
  // place.
  refresh();
  if (changed) dispatchEventWith(display::Event::CHANGE);
}

// touch

void TextInput::onTouch(display::TouchEvent& event) {
  if (!_editable) return;
  if (const auto* t = event.getTouch(*this, display::TouchPhase::Began)) {
    _touchId = t->id;
    setFocus();
    const double x = t->getLocation(*this).x;
    // The anchor moves along with the caret, which makes this gap the fixed end of a drag that
    // follows.
    _buffer.moveTo(indexAt(x), false);
    refresh();
    return;
  }
  if (_touchId < 0) return;
  for (const auto& t : event.getTouches(*this)) {
    // Other fingers on the input do not disturb the selection being dragged.
    if (t.id != _touchId) continue;
    if (t.phase == display::TouchPhase::Moved) {
      _buffer.moveTo(indexAt(t.getLocation(*this).x), true);
      refresh();
    } else if (t.phase == display::TouchPhase::Ended) {
      _touchId = -1;
    }
  }
}

// layout

std::u32string TextInput::shownChars() const {
  if (!_password) return _buffer.chars();
  // a font without the dot shows stars
  auto font = display::TextField::getBitmapFont(_field->fontName());
  // One mark per code point keeps the indices of the shown text equal to those of the buffer.
  return std::u32string(_buffer.length(), font && !font->glyph(DOT) ? U'*' : DOT);
}

double TextInput::advanceTo(std::size_t index) const {
  auto font = display::TextField::getBitmapFont(_field->fontName());
  if (!font || font->size() <= 0) return 0;
  // A field size of 0 or less means the font's own size. A font of size 32 shown at 16 gives 0.5,
  // so an advance of 20 counts as 10.
  const double scale = (_field->fontSize() > 0 ? _field->fontSize() : font->size()) / font->size();
  const std::u32string chars = shownChars();
  double pen = 0;
  for (std::size_t i = 0; i < std::min(index, chars.size()); ++i) {
    // A character without a glyph adds no width, so the gaps on both sides of it share one x.
    if (const auto* g = font->glyph(chars[i])) pen += g->xAdvance;
  }
  return pen * scale;
}

std::size_t TextInput::indexAt(double localX) const {
  // Undoes the padding and the scroll. With padding 6, no scroll and characters 10 wide, a touch
  // at 32 gives 26; the gap at 30 is nearer than the one at 20, so the index is 3.
  const double x = localX - _padLeft + _scrollX;
  std::size_t best = 0;
  double bestDistance = std::abs(x);
  // Runs up to and including length(), the gap after the last character. The strict comparison
  // below gives a tie to the lower index.
  for (std::size_t i = 1; i <= _buffer.length(); ++i) {
    const double d = std::abs(advanceTo(i) - x);
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

double TextInput::lineHeight() const {
  auto font = display::TextField::getBitmapFont(_field->fontName());
  if (!font || font->size() <= 0) return _field->fontSize();
  return font->lineHeight() * (_field->fontSize() > 0 ? _field->fontSize() : font->size()) / font->size();
}

display::Rectangle TextInput::measure() const {
  // A line height of 18.4 with the default padding gives 19 + 4 + 4 = 27.
  return {0, 0, DEFAULT_WIDTH, std::ceil(lineHeight()) + _padTop + _padBottom};
}

void TextInput::update() { refresh(); }

void TextInput::refresh() {
  const double width = actualWidth();
  const double height = actualHeight();
  // background
  auto wanted = _focused && _focusedSkin ? _focusedSkin : _skin;
  // The child list is touched only when the skin really changes; index 0 keeps the skin behind the
  // content.
  if (wanted != _shownSkin) {
    if (_shownSkin) removeChild(_shownSkin.get());
    _shownSkin = wanted;
    if (_shownSkin) addChildAt(_shownSkin, 0);
  }
  if (_shownSkin) {
    _shownSkin->setPosition(0, 0);
    _shownSkin->setWidth(width);
    _shownSkin->setHeight(height);
  }
  // content box
  const double boxWidth = std::max(0.0, width - _padLeft - _padRight);
  const double boxHeight = std::max(0.0, height - _padTop - _padBottom);
  const std::u32string shown = shownChars();
  _field->setText(encodeUtf8(shown));
  _field->setHeight(boxHeight);
  _promptField->setText(_promptText);
  // The prompt gets the box's width because it is scaled to fit, while the text field keeps its
  // unbounded width and is scrolled instead.
  _promptField->setWidth(std::max(1.0, boxWidth));
  _promptField->setHeight(boxHeight);
  _promptField->setVisible(_buffer.length() == 0);
  // keep the caret in view
  const double caretAt = advanceTo(_buffer.caret());
  const double textWidth = advanceTo(_buffer.length());
  // With a box of 100 and the caret at 130, the scroll becomes 32, which puts the 2 wide caret
  // exactly at the right edge.
  if (caretAt - _scrollX > boxWidth - CARET_WIDTH) _scrollX = caretAt - boxWidth + CARET_WIDTH;
  if (caretAt - _scrollX < 0) _scrollX = caretAt;
  // After a deletion this pulls the text back, so no empty room stays on the right while text is
  // hidden on the left: a text of 60 in a box of 100 gives scroll 0.
  _scrollX = std::clamp(_scrollX, 0.0, std::max(0.0, textWidth + CARET_WIDTH - boxWidth));
  _content->setPosition(_padLeft - _scrollX, _padTop);
  // Where no text lies beyond an edge, the clip reaches into the padding there, so a
  // glyph that overhangs its advance (a "J") is not cut.
  const double bleedLeft = _scrollX <= 0 ? _padLeft : 0;
  const double bleedRight = textWidth - _scrollX <= boxWidth ? _padRight : 0;
  // The rectangle is in the content's own coordinates, which move left with the scroll; starting
  // at _scrollX keeps the window still over the box.
  _content->setClipRect(
      display::Rectangle{_scrollX - bleedLeft, 0, boxWidth + bleedLeft + bleedRight, boxHeight});
  _field->setX(0);
  // Cancels the content's shift, so the prompt stays at the left padding.
  _promptField->setX(_scrollX);
  // caret and selection, centred on the line
  const double line = std::min(boxHeight, lineHeight());
  // A line of 20 in a box of 30 starts at 5; a line taller than the box was cut to it above and
  // starts at 0.
  const double lineTop = (boxHeight - line) / 2;
  _caret->setVisible(_focused && !_buffer.hasSelection());
  _caret->setPosition(caretAt, lineTop);
  _caret->setWidth(CARET_WIDTH);
  _caret->setHeight(line);
  const double from = advanceTo(_buffer.selectionBegin());
  const double to = advanceTo(_buffer.selectionEnd());
  _selection->setVisible(_buffer.hasSelection());
  _selection->setPosition(from, lineTop);
  _selection->setWidth(std::max(1.0, to - from));
  _selection->setHeight(line);
  // Comes last, so that whatever the manager reads of the caret or the text area is already
  // current.
  if (_focused) manager().focusMoved();
}

}  // namespace tessilon::platform::ui
