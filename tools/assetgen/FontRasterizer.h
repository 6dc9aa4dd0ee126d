#pragma once

#include <filesystem>
#include <string>

#include "Color.h"

namespace tessilon::tools::assetgen {

/// Rasterises a TrueType font at one pixel size and colour into a bitmap font: one PNG
/// page and an AngelCode .fnt file in the text format, with kerning pairs.
class FontRasterizer {
 public:
  struct Options {
    std::filesystem::path ttf;
    std::string face;      ///< the font's name in the .fnt file and the base name of its files
    int size = 64;         ///< pixels per em
    Color color;           ///< glyphs are drawn in this colour (white ones can be tinted)
    std::u32string chars;  ///< extra characters besides ASCII and Latin-1
    /// Not empty: the glyphs lie on the white page of the font of this face, rasterised
    /// from the same file, size and characters; only the .fnt is written, with `color` as
    /// its tint, so two colours of one font share one page.
    std::string pageOf;
  };

  /// Writes <outDir>/<face>.fnt and <outDir>/<face>.png (only the .fnt with pageOf);
  /// false with a reason on failure.
  [[nodiscard]] static bool generate(const Options& options, const std::filesystem::path& outDir,
                                     std::string& error);

  /// Decodes UTF-8 text into code points; malformed bytes are skipped.
  [[nodiscard]] static std::u32string decodeUtf8(const std::string& text);
};

}  // namespace tessilon::tools::assetgen
