#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/TextAlign.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display {

class BitmapFont;
using BitmapFontPtr = std::shared_ptr<BitmapFont>;

/// A font of pictures: glyph metrics from an AngelCode .fnt file (the text format or
/// the XML format) and one texture per page. Lays text out in lines with wrapping,
/// alignment and shrink-to-fit.
class BitmapFont {
 public:
  /// One character: where it is on its page and how it sits on the line (font pixels).
  struct Glyph {
    char32_t id = 0;
    Rectangle region;     ///< on the page
    double xOffset = 0;   ///< from the pen position to the picture's left
    double yOffset = 0;   ///< from the line top to the picture's top
    double xAdvance = 0;  ///< pen move after the character
    int page = 0;
    TexturePtr texture;  ///< cut from the page; nullptr until the page has a texture
  };
  /// One laid-out character, in the text box's coordinates (already scaled).
  struct CharLocation {
    const Glyph* glyph;
    double x;
    double y;
    double scale;
  };
  /// The result of arranging a text in a box.
  struct Layout {
    std::vector<CharLocation> chars;  ///< the visible glyphs (no spaces)
    double fontSize = 0;              ///< the size used (smaller than asked when shrunk to fit)
    int lineCount = 0;
    Rectangle textBounds;  ///< union of the glyph pictures; empty at the box origin for no glyphs
    /// Lines were left out below the box (or a character that fitted nowhere): a higher
    /// box could show more.
    bool cut = false;
  };
  /// How to arrange a text.
  struct Format {
    double width = 0;  ///< the box
    double height = 0;
    double fontSize = -1;  ///< points; 0 or less: the font's own size
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;  ///< break lines at spaces (inside a word only when a word is too long)
    /// Shrink the size, one point at a time, until the text fits. Without it the lines
    /// below the box are left out, but the first line shows even when the box is lower
    /// than the font's line height.
    bool autoScale = false;
    bool kerning = true;
  };

  // reading
  /// Reads the metrics of a .fnt file, text or XML format (told apart by a leading '<').
  /// nullptr with a reason in `error` when malformed: unknown format, a missing or
  /// non-numeric required field, no line height, a glyph on a page that is not declared.
  [[nodiscard]] static BitmapFontPtr parse(std::string_view fnt, std::string* error = nullptr);

  // pages
  /// The page files by page id, as named in the file (relative to it).
  [[nodiscard]] const std::map<int, std::string>& pageFiles() const { return _pageFiles; }
  /// Gives a page its texture and cuts the glyph textures of that page from it.
  void setPageTexture(int page, const TexturePtr& texture);

  // metrics
  [[nodiscard]] const std::string& face() const { return _face; }
  [[nodiscard]] double size() const { return _size; }  ///< the size the font was drawn at
  [[nodiscard]] double lineHeight() const { return _lineHeight; }
  /// The colour (0xRRGGBB) the pages are drawn in: the common line's "tint=rrggbb", which
  /// lets a second colour of a font share the white font's pages; white without one.
  [[nodiscard]] std::uint32_t tint() const { return _tint; }
  [[nodiscard]] double baseline() const { return _baseline; }
  [[nodiscard]] const Glyph* glyph(char32_t id) const;
  [[nodiscard]] double kerning(char32_t first, char32_t second) const;

  // layout
  [[nodiscard]] Layout arrange(std::u32string_view text, const Format& format) const;
  /// UTF-8 to code points; a malformed sequence becomes U+FFFD.
  [[nodiscard]] static std::u32string decodeUtf8(std::string_view text);
  /// The same into `out`, whose room is reused.
  static void decodeUtf8(std::string_view text, std::u32string& out);

 private:
  /// Laid-out lines: their characters (unscaled, x from the line start) one after the other.
  struct Lines {
    std::vector<CharLocation> chars;
    std::vector<std::size_t> ends;     ///< where each line's characters end in `chars`
    std::vector<std::size_t> sources;  ///< the text index of each of `chars`
  };
  /// One attempt at a size; false when the text does not fit under the format's rules.
  /// `cut` tells whether anything was left out for want of room.
  bool arrangeLines(std::u32string_view text, double boxWidth, double boxHeight, const Format& format,
                    Lines& lines, bool& cut) const;
  /// The tables that make glyph() and kerning() cheap for the common characters.
  void index();

  /// Glyphs below FAST_GLYPHS by code point (null: the font lacks it); the rest are looked up.
  static constexpr char32_t FAST_GLYPHS = 256;

  std::string _face;
  double _size = 0;
  double _lineHeight = 0;
  std::uint32_t _tint = 0xffffff;
  double _baseline = 0;
  std::map<int, std::string> _pageFiles;
  std::map<char32_t, Glyph> _glyphs;
  std::unordered_map<std::uint64_t, double> _kernings;  ///< by first << 32 | second
  std::array<const Glyph*, FAST_GLYPHS> _fastGlyphs{};  ///< into _glyphs, whose nodes stay put
  std::array<bool, FAST_GLYPHS> _kernedFirst{};         ///< a kerning starts with this character
  bool _kernedBeyond = false;                           ///< some kerning starts at FAST_GLYPHS or later
  /// Kernings between ASCII characters by first * 128 + second, when all are whole and small.
  std::vector<std::int8_t> _asciiKernings;

 public:
  BitmapFont() = default;
  // the fast table points into the font's own glyphs
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;
};

}  // namespace tessilon::platform::display
