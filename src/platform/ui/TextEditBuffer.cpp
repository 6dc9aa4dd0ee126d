/*
 * Keeps the text as one code point per element and edits it through two indices, the caret and the
 * anchor, whose ordered pair is the selection. Both stay within the text, and an edit that changes
 * it leaves them equal. UTF-8 appears only at the edges, decoded on the way in and encoded on the
 * way out.
 */
#include "platform/ui/TextEditBuffer.h"

#include <algorithm>

#include "platform/display/BitmapFont.h"

namespace tessilon::platform::ui {

std::string encodeUtf8(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) {
    // Surrogates have no valid UTF-8 form either, so they are replaced here too, before the
    // sequence length is chosen.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The lead byte takes the high bits and each following byte six more: U+00E9 becomes 0xC3
      // 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string TextEditBuffer::text() const { return encodeUtf8(_chars); }

void TextEditBuffer::setText(std::string_view utf8) {
  _chars = display::BitmapFont::decodeUtf8(utf8);
  _caret = _anchor = _chars.size();
}

std::string TextEditBuffer::selectedText() const {
  return encodeUtf8(std::u32string_view(_chars).substr(selectionBegin(), selectionEnd() - selectionBegin()));
}

void TextEditBuffer::select(std::size_t anchor, std::size_t caret) {
  _anchor = std::min(anchor, _chars.size());
  _caret = std::min(caret, _chars.size());
}

void TextEditBuffer::moveTo(std::size_t index, bool extend) {
  _caret = std::min(index, _chars.size());
  if (!extend) _anchor = _caret;
}

void TextEditBuffer::moveLeft(bool extend) {
  if (!extend && hasSelection()) return moveTo(selectionBegin(), false);
  moveTo(_caret > 0 ? _caret - 1 : 0, extend);
}

void TextEditBuffer::moveRight(bool extend) {
  if (!extend && hasSelection()) return moveTo(selectionEnd(), false);
  // Needs no check at the end of the text, since moveTo() clamps.
  moveTo(_caret + 1, extend);
}

bool TextEditBuffer::insert(std::string_view utf8) {
  std::u32string typed;
  for (char32_t c : display::BitmapFont::decodeUtf8(utf8)) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029) continue;
    if (!_restriction.allows(c)) continue;
    typed += c;
  }
  // A replaced selection frees its room: with a limit of 5 and two of five characters selected,
  // kept is 3 and two typed characters fit.
  const std::size_t kept = _chars.size() - (selectionEnd() - selectionBegin());
  // setText() ignores the limit, so kept may exceed it; the comparison keeps the unsigned
  // subtraction from wrapping.
  if (_maxChars > 0) typed.resize(std::min(typed.size(), _maxChars > kept ? _maxChars - kept : 0));
  // When nothing survives the filter and the limit, the selection stays instead of being deleted.
  if (typed.empty()) return false;
  const std::size_t at = selectionBegin();
  _chars.replace(at, selectionEnd() - at, typed);
  _caret = _anchor = at + typed.size();
  return true;
}

bool TextEditBuffer::deleteSelection() {
  if (!hasSelection()) return false;
  const std::size_t at = selectionBegin();
  _chars.erase(at, selectionEnd() - at);
  _caret = _anchor = at;
  return true;
}

bool TextEditBuffer::backspace() {
  if (deleteSelection()) return true;
  if (_caret == 0) return false;
  // The caret steps back first, so the erase takes the character before it.
  _chars.erase(--_caret, 1);
  _anchor = _caret;
  return true;
}

bool TextEditBuffer::deleteForward() {
  if (deleteSelection()) return true;
  if (_caret >= _chars.size()) return false;
  _chars.erase(_caret, 1);
  return true;
}

}  // namespace tessilon::platform::ui
