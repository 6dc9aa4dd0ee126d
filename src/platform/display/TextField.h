#pragma once

#include <cstdint>
#include <string>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextAlign.h"

namespace tessilon::platform::display {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

/// A box of text drawn with a registered bitmap font. Width and height set the box (they
/// do not scale); the text is wrapped, aligned in it and, with autoScale, shrunk until it
/// fits. Bold uses the font registered as "<name>_bold" when there is one, else each glyph
/// is drawn twice, a little apart. An unknown font draws nothing.
class TextField : public DisplayObject {
 public:
  // fonts, shared by all text fields
  static void registerBitmapFont(const std::string& name, BitmapFontPtr font);
  static void unregisterBitmapFont(const std::string& name);
  [[nodiscard]] static BitmapFontPtr getBitmapFont(const std::string& name);

  // lifecycle
  TextField(double width, double height, std::string text = "", std::string fontName = "",
            double fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);

  // text and format
  [[nodiscard]] const std::string& text() const { return _text; }
  void setText(std::string text);  ///< UTF-8
  [[nodiscard]] const std::string& fontName() const { return _fontName; }
  void setFontName(std::string name);
  [[nodiscard]] double fontSize() const { return _fontSize; }
  void setFontSize(double size);
  [[nodiscard]] std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color) { change(_color, color); }
  [[nodiscard]] bool bold() const { return _bold; }
  void setBold(bool bold);
  [[nodiscard]] HAlign hAlign() const { return _hAlign; }
  void setHAlign(HAlign align);
  [[nodiscard]] VAlign vAlign() const { return _vAlign; }
  void setVAlign(VAlign align);
  [[nodiscard]] bool wordWrap() const { return _wordWrap; }
  void setWordWrap(bool wrap);
  [[nodiscard]] bool autoScale() const { return _autoScale; }
  void setAutoScale(bool scale);
  [[nodiscard]] bool kerning() const { return _kerning; }
  void setKerning(bool kerning);

  // box and result
  void setWidth(double value) override;   ///< resizes the box
  void setHeight(double value) override;  ///< resizes the box
  /// The area the glyphs cover, in local coordinates.
  [[nodiscard]] Rectangle textBounds();
  /// The size the text is drawn at (below fontSize after shrinking to fit).
  [[nodiscard]] double usedFontSize();
  [[nodiscard]] const BitmapFont::Layout& layout();
  /// The font the current layout used (the bold one for a bold text that has one); none
  /// when its font is not registered.
  [[nodiscard]] const BitmapFontPtr& layoutFont() {
    (void)layout();
    return _layoutFont;
  }

  [[nodiscard]] Rectangle localBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
  void draw(Painter& painter, const RenderState& state) override;

 private:
  void invalidate() {
    _dirty = true;
    markDamaged();
  }
  [[nodiscard]] BitmapFontPtr font() const;
  /// How far the second copy of a synthetic bold lies to the right of the first.
  [[nodiscard]] static double boldStep(double fontSize);
  std::string _text;
  std::string _fontName;
  double _fontSize;
  std::uint32_t _color;  ///< 0xRRGGBB tint of the glyphs
  bool _bold;
  HAlign _hAlign = HAlign::Center;
  VAlign _vAlign = VAlign::Center;
  bool _wordWrap = true;
  bool _autoScale = false;
  bool _kerning = true;
  double _boxWidth;
  double _boxHeight;
  bool _dirty = true;           ///< layout must be redone
  bool _syntheticBold = false;  ///< bold wanted but no bold font: draw twice
  BitmapFont::Layout _layout;   ///< valid when not dirty
  BitmapFontPtr _layoutFont;    ///< the font the layout refers to (keeps glyphs alive)
  double _layoutScale = 0;      ///< of the layout's size to the font's own
};

}  // namespace tessilon::platform::display
