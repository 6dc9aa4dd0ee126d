/*
 * Runs the font generator into a temporary folder and checks the files it leaves there: the
 * description through FntFile, the page picture through cairo. The tests compare the two with each
 * other, so a glyph box has to fit the real picture as well as the declared size. The UTF-8
 * decoder is tested on its own, without files.
 */
#include "FontRasterizer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "FntFile.h"

namespace tessilon::tools::assetgen {
namespace {

namespace fs = std::filesystem;

class FontRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: CTest runs the cases of this file side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) /
          ("fontgen_test_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left. The folder is not
    // created again, so the generator starts without it.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The colour given here is the one the tests look for later, in the pixels of the page and in
  // the tint. Tests change single fields of the returned copy.
  FontRasterizer::Options options(std::u32string extra = U"") {
    return {fs::path(TESSILON_FONT_DIR) / "DejaVuSansCondensed-Bold.ttf",
            "test_font",
            32,
            Color::hex(0x62a21d),
            std::move(extra),
            {}};
  }
  fs::path dir;
};

TEST_F(FontRasterizerTest, WritesAPageAndMetricsWithTheGermanLetters) {
  std::string error;
  // Ω comes from a text; あ is not in the font and is left out quietly.
  ASSERT_TRUE(FontRasterizer::generate(options(U"Ωあ"), dir, error)) << error;
  FntFile fnt;
  ASSERT_TRUE(fnt.load((dir / "test_font.fnt").string()));
  EXPECT_EQ(fnt.pageFile, "test_font.png");
  // The map keeps one entry per code, so a character written twice would make it smaller than the
  // declared count.
  EXPECT_EQ(fnt.declaredChars, static_cast<int>(fnt.chars.size()));
  EXPECT_GT(fnt.kernings, 0);
  EXPECT_GT(fnt.base, 0);
  EXPECT_LE(fnt.base, fnt.lineHeight);

  // Only Ω was asked for; all the others have to come from the generator's own set.
  for (char32_t c : std::u32string(U"AZaz09 .,!?äöüÄÖÜß€„“–…Ω")) EXPECT_TRUE(fnt.chars.contains(c)) << int(c);
  EXPECT_FALSE(fnt.chars.contains(U'あ'));
  // A space has nothing to draw but must still move the pen on, or words would run together.
  EXPECT_EQ(fnt.chars.at(U' ').width, 0);
  EXPECT_GT(fnt.chars.at(U' ').xAdvance, 0);

  cairo_surface_t* page = cairo_image_surface_create_from_png((dir / fnt.pageFile).c_str());
  // cairo returns a surface object even when reading fails, so the status has to be checked and
  // not the pointer.
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(page), fnt.scaleW);
  EXPECT_EQ(cairo_image_surface_get_height(page), fnt.scaleH);
  const unsigned char* pixels = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  for (const auto& [code, ch] : fnt.chars) {
    EXPECT_LE(ch.x + ch.width, fnt.scaleW) << int(code);
    EXPECT_LE(ch.y + ch.height, fnt.scaleH) << int(code);
  }
  // the picture of 'A' is inked, in the font's colour
  const auto& a = fnt.chars.at(U'A');
  int inked = 0;
  std::uint32_t sample = 0;
  for (int y = a.y; y < a.y + a.height; ++y) {
    for (int x = a.x; x < a.x + a.width; ++x) {
      // The stride is in bytes and may exceed four times the width, so the row is found on the
      // byte pointer before the cast to whole pixels.
      const std::uint32_t px =
          reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride)[x];
      // cairo stores colours multiplied by their alpha: at alpha 0x80 the red 0x62 becomes 0x31.
      // Only fully opaque pixels hold the plain colour, so the smooth edges of the glyph are left
      // out.
      if ((px >> 24) == 0xff) {
        ++inked;
        sample = px;
      }
    }
  }
  EXPECT_GT(inked, a.width * a.height / 5);
  EXPECT_EQ(sample & 0xffffff, 0x62a21du);
  cairo_surface_destroy(page);
}

TEST_F(FontRasterizerTest, ASecondColourLaysItsGlyphsOnTheWhitePageAndWritesOnlyItsTint) {
  std::string error;
  auto white = options(U"Ω");
  white.face = "white_font";
  white.color = Color::hex(0xffffff);
  ASSERT_TRUE(FontRasterizer::generate(white, dir, error)) << error;
  auto green = options(U"Ω");
  green.face = "green_font";
  green.pageOf = "white_font";
  // The white font must be generated first, because this one points at its page. Both ask for the
  // same extra letter, so their character sets agree.
  ASSERT_TRUE(FontRasterizer::generate(green, dir, error)) << error;
  EXPECT_FALSE(fs::exists(dir / "green_font.png"));
  FntFile whiteFnt, greenFnt;
  ASSERT_TRUE(whiteFnt.load((dir / "white_font.fnt").string()));
  ASSERT_TRUE(greenFnt.load((dir / "green_font.fnt").string()));
  EXPECT_EQ(greenFnt.pageFile, "white_font.png");
  EXPECT_EQ(std::make_pair(greenFnt.scaleW, greenFnt.scaleH),
            std::make_pair(whiteFnt.scaleW, whiteFnt.scaleH));
  ASSERT_EQ(greenFnt.chars.size(), whiteFnt.chars.size());
  for (const auto& [code, ch] : whiteFnt.chars) {
    // With equal sizes, finding every white code here means that the two sets are the same.
    const auto& other = greenFnt.chars.at(code);
    EXPECT_EQ(std::make_tuple(other.x, other.y, other.width, other.height),
              std::make_tuple(ch.x, ch.y, ch.width, ch.height))
        << int(code);
  }
  // FntFile does not keep the tint, so the raw text is searched.
  std::ifstream in(dir / "green_font.fnt");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" tint=62a21d"), std::string::npos);
}

TEST_F(FontRasterizerTest, AMissingFontFileIsAnError) {
  auto o = options();
  o.ttf = "/nonexistent/font.ttf";
  std::string error;
  EXPECT_FALSE(FontRasterizer::generate(o, dir, error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(FontRasterizerUtf8, DecodesCodePointsAndSkipsMalformedBytes) {
  // The four characters take one, two, three and four bytes.
  EXPECT_EQ(FontRasterizer::decodeUtf8("aä€😀"), std::u32string(U"aä€😀"));
  // 0xff cannot occur in UTF-8, and 0xc3 opens a pair that the end of the text cuts off. The
  // literal is split because the b would otherwise be read as part of the hex number.
  EXPECT_EQ(FontRasterizer::decodeUtf8("a\xff"
                                       "b\xc3"),
            std::u32string(U"ab"));
  // Two bytes of a three-byte character are dropped, but the x that interrupts them must survive.
  EXPECT_EQ(FontRasterizer::decodeUtf8("\xe2\x82x"), std::u32string(U"x"));
}

}  // namespace
}  // namespace tessilon::tools::assetgen
