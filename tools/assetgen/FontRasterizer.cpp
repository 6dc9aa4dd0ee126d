/*
 * Turns a font file into a bitmap font: a text description of metrics and kerning, plus a page
 * picture. Wanted characters are rendered through FreeType, packed with AtlasPacker, painted onto
 * a cairo surface and then listed. The steps build on each other, since packing fills in the page
 * positions that both the painting and the listing read. With a shared page set in the options, no
 * picture is written and the description refers to that page with a tint.
 */
#include "FontRasterizer.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "AtlasPacker.h"

namespace tessilon::tools::assetgen {
namespace {

// The offsets lead from the pen position and the top of the line to the first pixel column and
// row, with y growing downwards. A glyph without pixels, normally the space, keeps x and y at 0.
struct GlyphBitmap {
  char32_t code = 0;
  int width = 0;
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;
  int xAdvance = 0;
  std::vector<unsigned char> coverage;  ///< width x height, 0 to 255
  int x = 0;                            ///< place on the page
  int y = 0;
};

// The characters every font carries: printable ASCII, Latin-1 (German and the other
// western European languages) and the punctuation texts tend to use.
std::set<char32_t> baseCharacters() {
  std::set<char32_t> chars;
  for (char32_t c = 0x20; c <= 0x7e; ++c) chars.insert(c);
  for (char32_t c = 0xa0; c <= 0xff; ++c) chars.insert(c);
  for (char32_t c : std::u32string(U"€–—‘’‚“”„…•·™≠×÷←→↑↓✓★")) chars.insert(c);
  return chars;
}

// Releases the face before the library, because closing the library also destroys the faces still
// open in it. The null checks cover an early return after only part of the setup succeeded.
struct FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

}  // namespace

// Malformed bytes are dropped without a replacement character, so the result may be shorter than
// the text suggests.
std::u32string FontRasterizer::decodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length, and 0 marks a byte that cannot start a character.
    // For the euro sign, E2 82 AC, E2 >> 4 is 14, so the length is 3; the mask 0x7f >> 3 keeps the
    // value 2, and two continuation bytes of six bits each complete it to 0x20AC.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;
      continue;
    }
    char32_t c = length == 1 ? b : b & (0x7f >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xc0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3f);
    }
    // After a broken sequence only one byte is skipped, so an intact character that starts inside
    // it is still found.
    i += ok ? length : 1;
    if (ok) out.push_back(c);
  }
  return out;
}

bool FontRasterizer::generate(const Options& options, const std::filesystem::path& outDir,
                              std::string& error) {
  FreeType ft;
  if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, options.ttf.c_str(), 0, &ft.face) != 0) {
    error = "cannot read font " + options.ttf.string();
    return false;
  }
  FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(options.size));
  // FreeType gives these metrics in 1/64 pixel, so shifting by 6 yields whole pixels: 1920 becomes
  // 30.
  const int lineHeight = static_cast<int>(ft.face->size->metrics.height >> 6);
  const int base = static_cast<int>(ft.face->size->metrics.ascender >> 6);

  std::set<char32_t> wanted = baseCharacters();
  // Control characters such as line breaks are left out. The set removes duplicates and keeps the
  // codes ascending, which fixes the order of everything that follows.
  for (char32_t c : options.chars) {
    if (c >= 0x20) wanted.insert(c);
  }

  // 1. render every character the font has
  std::vector<GlyphBitmap> glyphs;
  for (char32_t code : wanted) {
    const FT_UInt index = FT_Get_Char_Index(ft.face, code);
    if (index == 0 && code != 0x20) continue;  // the font lacks it
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    // FreeType reuses this slot for the next glyph it loads, so all that is needed is copied out
    // now.
    const FT_GlyphSlot slot = ft.face->glyph;
    GlyphBitmap g;
    g.code = code;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.xOffset = slot->bitmap_left;
    // FreeType measures upwards from the baseline, the description downwards from the top of the
    // line: with base 30 and a top of 22 the glyph starts 8 pixels down.
    g.yOffset = base - slot->bitmap_top;
    g.xAdvance = static_cast<int>(slot->advance.x >> 6);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
      // Source rows lie pitch bytes apart, which may be more than the width, so rows are copied
      // one by one into a buffer without gaps.
      const unsigned char* src = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
      std::copy(src, src + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
    }
    glyphs.push_back(std::move(g));
  }

  // 2. pack the pictures onto one page
  std::vector<AtlasPacker::Item> items;
  // Holds pointers into glyphs, which therefore must not grow any more, and runs parallel to
  // items. Glyphs without pixels are not packed, since pack refuses items without area, but they
  // stay in glyphs for their advance.
  std::vector<GlyphBitmap*> drawn;
  for (GlyphBitmap& g : glyphs) {
    if (g.width > 0 && g.height > 0) {
      items.push_back({std::to_string(static_cast<unsigned>(g.code)), g.width, g.height});
      drawn.push_back(&g);
    }
  }
  const auto packed = AtlasPacker(2, 4096).pack(items);
  if (!packed) {
    error = "the glyphs do not fit on one page";
    return false;
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    drawn[i]->x = packed->rects[i].x;
    drawn[i]->y = packed->rects[i].y;
  }

  // 3. draw the page: premultiplied colour times coverage
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed->width, packed->height);
  // Direct access to the pixels requires a flush before and a mark-dirty call after, or cairo may
  // miss the changes.
  cairo_surface_flush(page);
  unsigned char* pixels = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  const bool tinted = !options.pageOf.empty();
  // A tinted font is painted in white, and its real colour goes into the tint field of the
  // description.
  const Color c = tinted ? Color::hex(0xffffff) : options.color;
  for (const GlyphBitmap* g : drawn) {
    for (int row = 0; row < g->height; ++row) {
      auto* dst =
          reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(g->y + row) * stride) + g->x;
      for (int col = 0; col < g->width; ++col) {
        // Cairo's ARGB32 stores colours already multiplied by alpha. Pure red at coverage 128
        // becomes 0x80800000: the red channel is halved along with the alpha.
        const double a = g->coverage[static_cast<std::size_t>(row) * g->width + col] / 255.0 * c.a;
        const auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(v * a * 255.0)); };
        dst[col] = (static_cast<std::uint32_t>(std::lround(a * 255.0)) << 24) | (channel(c.r) << 16) |
                   (channel(c.g) << 8) | channel(c.b);
      }
    }
  }
  cairo_surface_mark_dirty(page);
  std::filesystem::create_directories(outDir);
  const std::string pngName = (tinted ? options.pageOf : options.face) + ".png";
  // A tinted font leaves the shared picture alone. The positions listed below still come from this
  // run's packing, so they fit that page only if it was laid out from the same glyph sizes.
  const bool written =
      tinted || cairo_surface_write_to_png(page, (outDir / pngName).c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  if (!written) {
    error = "cannot write " + (outDir / pngName).string();
    return false;
  }

  // 4. kerning between the characters of ordinary words
  std::vector<std::string> kernings;
  if (FT_HAS_KERNING(ft.face)) {
    for (const GlyphBitmap& a : glyphs) {
      // Skips the codes 0x7f to 0xbf, mostly signs, to keep the pair count down; accented letters
      // from 0xc0 on take part.
      if (a.code > 0x7e && a.code < 0xc0) continue;
      for (const GlyphBitmap& b : glyphs) {
        if (b.code > 0x7e && b.code < 0xc0) continue;
        FT_Vector k;
        if (FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, a.code), FT_Get_Char_Index(ft.face, b.code),
                           FT_KERNING_DEFAULT, &k) != 0) {
          continue;
        }
        // Converts 1/64 pixel to whole pixels: -128 gives -2, moving the pair closer. Pairs that
        // come to 0 are not listed.
        const long amount = k.x / 64;
        if (amount != 0) {
          kernings.push_back("kerning first=" + std::to_string(static_cast<unsigned>(a.code)) +
                             " second=" + std::to_string(static_cast<unsigned>(b.code)) +
                             " amount=" + std::to_string(amount));
        }
      }
    }
  }

  std::ostringstream fnt;
  fnt << "info face=\"" << options.face << "\" size=" << options.size
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
  fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << packed->width
      << " scaleH=" << packed->height << " pages=1 packed=0";
  if (tinted) {
    char tint[8];
    std::snprintf(tint, sizeof tint, "%02x%02x%02x",
                  static_cast<unsigned>(std::lround(options.color.r * 255)),
                  static_cast<unsigned>(std::lround(options.color.g * 255)),
                  static_cast<unsigned>(std::lround(options.color.b * 255)));
    fnt << " tint=" << tint;
  }
  fnt << "\n";
  fnt << "page id=0 file=\"" << pngName << "\"\n";
  fnt << "chars count=" << glyphs.size() << "\n";
  for (const GlyphBitmap& g : glyphs) {
    fnt << "char id=" << static_cast<unsigned>(g.code) << " x=" << g.x << " y=" << g.y << " width=" << g.width
        << " height=" << g.height << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset
        << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
  }
  // The count precedes the entries, which is why the lines were collected first.
  fnt << "kernings count=" << kernings.size() << "\n";
  for (const std::string& k : kernings) fnt << k << "\n";

  std::ofstream out(outDir / (options.face + ".fnt"));
  out << fnt.str();
  if (!out) {
    error = "cannot write " + (outDir / (options.face + ".fnt")).string();
    return false;
  }
  return true;
}

}  // namespace tessilon::tools::assetgen
