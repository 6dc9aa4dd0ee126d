#include "platform/display/TextField.h"

#include <algorithm>
#include <map>

namespace tessilon::platform::display {
namespace {

// A colour multiplied channel by channel by a font's tint (0xRRGGBB each).
std::uint32_t tinted(std::uint32_t color, std::uint32_t tint) {
  std::uint32_t result = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t a = (color >> shift) & 0xff, b = (tint >> shift) & 0xff;
    result |= ((a * b + 127) / 255) << shift;
  }
  return result;
}

std::map<std::string, BitmapFontPtr>& registry() {
  static std::map<std::string, BitmapFontPtr> fonts;
  return fonts;
}

}  // namespace

double TextField::boldStep(double fontSize) { return std::max(1.0, fontSize / 24.0); }

void TextField::registerBitmapFont(const std::string& name, BitmapFontPtr font) {
  registry()[name] = std::move(font);
  markAllDamaged();  // fields showing that name draw with the new font
}

void TextField::unregisterBitmapFont(const std::string& name) {
  registry().erase(name);
  markAllDamaged();
}

BitmapFontPtr TextField::getBitmapFont(const std::string& name) {
  const auto found = registry().find(name);
  return found == registry().end() ? nullptr : found->second;
}

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : _text(std::move(text)),
      _fontName(std::move(fontName)),
      _fontSize(fontSize),
      _color(color),
      _bold(bold),
      _boxWidth(width),
      _boxHeight(height) {}

void TextField::setText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  invalidate();
}
void TextField::setFontName(std::string name) {
  _fontName = std::move(name);
  invalidate();
}
void TextField::setFontSize(double size) {
  _fontSize = size;
  invalidate();
}
void TextField::setBold(bool bold) {
  _bold = bold;
  invalidate();
}
void TextField::setHAlign(HAlign align) {
  _hAlign = align;
  invalidate();
}
void TextField::setVAlign(VAlign align) {
  _vAlign = align;
  invalidate();
}
void TextField::setWordWrap(bool wrap) {
  _wordWrap = wrap;
  invalidate();
}
void TextField::setAutoScale(bool scale) {
  _autoScale = scale;
  invalidate();
}
void TextField::setKerning(bool kerning) {
  _kerning = kerning;
  invalidate();
}
void TextField::setWidth(double value) {
  const double width = std::max(0.0, value);
  if (width == _boxWidth) return;
  _boxWidth = width;
  invalidate();
}
void TextField::setHeight(double value) {
  const double height = std::max(0.0, value);
  if (height == _boxHeight) return;
  // A top-aligned text that showed whole shows the same in any box high enough for its
  // lines: measuring a label sets the height back and forth, and laying out long texts
  // twice for it is what a long chat's scrolling paid for.
  const bool same = !_dirty && _layoutFont && _vAlign == VAlign::Top && !_autoScale && !_layout.cut &&
                    _layoutScale > 0 &&
                    height / _layoutScale >= _layout.lineCount * _layoutFont->lineHeight();
  _boxHeight = height;
  if (same) {
    markDamaged();
  } else {
    invalidate();
  }
}

BitmapFontPtr TextField::font() const {
  if (_bold) {
    if (auto boldFont = getBitmapFont(_fontName + "_bold")) return boldFont;
  }
  return getBitmapFont(_fontName);
}

const BitmapFont::Layout& TextField::layout() {
  if (!_dirty) return _layout;
  _dirty = false;
  _layout = {};
  _layoutFont = font();
  _syntheticBold = _bold && !getBitmapFont(_fontName + "_bold");
  if (!_layoutFont) return _layout;
  BitmapFont::Format format;
  // the second copy of a synthetic bold must stay in the box too
  format.width = _syntheticBold ? std::max(0.0, _boxWidth - boldStep(_fontSize)) : _boxWidth;
  format.height = _boxHeight;
  format.fontSize = _fontSize;
  format.hAlign = _hAlign;
  format.vAlign = _vAlign;
  format.wordWrap = _wordWrap;
  format.autoScale = _autoScale;
  format.kerning = _kerning;
  thread_local std::u32string chars;  // its room is reused from text to text
  BitmapFont::decodeUtf8(_text, chars);
  _layout = _layoutFont->arrange(chars, format);
  _layoutScale = _layoutFont->size() > 0 ? _layout.fontSize / _layoutFont->size() : 0;
  return _layout;
}

Rectangle TextField::textBounds() { return layout().textBounds; }

double TextField::usedFontSize() {
  const BitmapFont::Layout& laid = layout();
  return _layoutFont ? laid.fontSize : _fontSize;
}

void TextField::draw(Painter& painter, const RenderState& state) {
  const BitmapFont::Layout& laid = layout();
  // Synthetic bold: a second copy a small step to the right thickens the strokes.
  const double step = boldStep(laid.fontSize);
  const std::uint32_t color = _layoutFont ? tinted(_color, _layoutFont->tint()) : _color;
  for (const BitmapFont::CharLocation& c : laid.chars) {
    const auto& texture = c.glyph->texture;
    if (!texture || c.glyph->region.width <= 0 || c.glyph->region.height <= 0) continue;
    const Rectangle local{c.x, c.y, c.glyph->region.width * c.scale, c.glyph->region.height * c.scale};
    painter.drawTexture(state, *texture, local, texture->region(), color);
    if (_syntheticBold) {
      painter.drawTexture(state, *texture, {local.x + step, local.y, local.width, local.height},
                          texture->region(), color);
    }
  }
}

}  // namespace tessilon::platform::display
