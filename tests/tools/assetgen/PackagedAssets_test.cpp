// Checks what the asset build put into the application folder: the atlases, fonts,
// particle configurations and pictures the game loads at start-up.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FntFile.h"

namespace tessilon::tools::assetgen {
namespace {

namespace fs = std::filesystem;

fs::path appDir() { return TESSILON_APP_DIR_AT_BUILD; }

// An unreadable or missing picture gives {-1, -1}, which callers detect by a size check. Cairo
// returns an error surface instead of null in that case, so the destroy call is right on both
// paths.
std::pair<int, int> pngSize(const fs::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  std::pair<int, int> size{-1, -1};
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  }
  cairo_surface_destroy(s);
  return size;
}

TEST(PackagedAssets, EveryFileOfTheAssetListIsThere) {
  for (const char* path :
       {"assets/images/tessilon.png", "assets/images/tessilon_big.png", "assets/images/tessilon.xml",
        "assets/images/tessilon_big.xml", "assets/effects/explosion.pex", "assets/effects/fire.pex",
        "assets/effects/whirl.pex", "assets/effects/starfire.pex", "assets/fonts/arch_white.fnt",
        "assets/fonts/arch_green.fnt", "assets/images/bitmaps/coin.png", "Default-Landscape.png"}) {
    EXPECT_TRUE(fs::is_regular_file(appDir() / path)) << path;
  }
  // The exact size, not just the file's presence, is fixed here: 91 wide and 80 high.
  EXPECT_EQ(pngSize(appDir() / "assets/images/bitmaps/coin.png"), std::make_pair(91, 80));
}

TEST(PackagedAssets, AtlasRegionsLieInsideTheirPicturesAndKeysAreUnique) {
  // Declared outside the loop, so a key repeated in the second atlas fails just like one repeated
  // within the same atlas.
  std::set<std::string> keys;
  for (const char* name : {"tessilon", "tessilon_big"}) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((appDir() / "assets/images" / (std::string(name) + ".xml")).c_str())) << name;
    pugi::xml_node atlas = doc.child("TextureAtlas");
    const std::string image = atlas.attribute("imagePath").value();
    EXPECT_EQ(image, std::string(name) + ".png");
    // Index 0 is the atlas's own picture and the Page elements follow in document order, so a
    // region's page number is the index into this vector. With two Page elements the valid numbers
    // are 0, 1 and 2.
    std::vector<std::pair<int, int>> pageSizes{pngSize(appDir() / "assets/images" / image)};
    for (pugi::xml_node page : atlas.children("Page")) {
      const std::string file = page.attribute("imagePath").value();
      EXPECT_EQ(file.rfind(std::string(name) + "_", 0), 0u) << file;
      pageSizes.push_back(pngSize(appDir() / "assets/images" / file));
      EXPECT_GT(pageSizes.back().first, 0) << file;
    }
    // Stops here when the first picture can't be read; otherwise its regions would be compared
    // with a size of -1.
    ASSERT_GT(pageSizes.front().first, 0) << image;
    for (pugi::xml_node sub : atlas.children("SubTexture")) {
      const std::string key = sub.attribute("name").value();
      EXPECT_TRUE(keys.insert(key).second) << "in both atlases: " << key;
      // A region without a page attribute belongs to page 0, the atlas's own picture.
      const auto page = sub.attribute("page").as_uint(0);
      // Must be an ASSERT, because the next line indexes the vector with this number.
      ASSERT_LT(page, pageSizes.size()) << key;
      const auto [w, h] = pageSizes[page];
      EXPECT_GE(sub.attribute("x").as_int(), 0);
      EXPECT_GE(sub.attribute("y").as_int(), 0);
      // A region may touch the edge: x 60 with width 40 fits a picture 100 wide, while x 61 does
      // not.
      EXPECT_LE(sub.attribute("x").as_int() + sub.attribute("width").as_int(), w) << key;
      EXPECT_LE(sub.attribute("y").as_int() + sub.attribute("height").as_int(), h) << key;
    }
  }
  EXPECT_TRUE(keys.contains("coins/backgrounds/number"));
  EXPECT_TRUE(keys.contains("tutorial/monster_waving"));
}

TEST(PackagedAssets, TheGreenFontIsTheWhiteFontsPageTinted) {
  FntFile white, green;
  ASSERT_TRUE(white.load((appDir() / "assets/fonts/arch_white.fnt").string()));
  ASSERT_TRUE(green.load((appDir() / "assets/fonts/arch_green.fnt").string()));
  EXPECT_EQ(green.pageFile, "arch_white.png");
  // Equal counts, together with the at() lookups below, mean that both fonts cover the same
  // character codes. A code absent from the green font makes at() throw, which fails the test.
  ASSERT_EQ(green.chars.size(), white.chars.size());
  for (const auto& [code, ch] : white.chars) {
    const auto& other = green.chars.at(code);
    EXPECT_TRUE(other.x == ch.x && other.y == ch.y && other.width == ch.width && other.height == ch.height)
        << int(code);
  }
  // The tint is looked for in the raw text, with a leading space so that it only matches the start
  // of an attribute.
  std::ifstream in(appDir() / "assets/fonts/arch_green.fnt");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" tint=62a21d"), std::string::npos);
}

TEST(PackagedAssets, BothFontsCarryTheTextsCharacters) {
  for (const char* name : {"arch_white", "arch_green"}) {
    FntFile fnt;
    ASSERT_TRUE(fnt.load((appDir() / "assets/fonts" / (std::string(name) + ".fnt")).string())) << name;
    // The size declared in the font file must be that of its page picture, since glyph positions
    // are given in that picture's pixels.
    EXPECT_EQ(pngSize(appDir() / "assets/fonts" / fnt.pageFile), std::make_pair(fnt.scaleW, fnt.scaleH));
    for (char32_t c : std::u32string(U"0123456789 ABCxyz.,:;!?%[]/+-äöüÄÖÜß€"))
      EXPECT_TRUE(fnt.chars.contains(c)) << name;
  }
}

}  // namespace
}  // namespace tessilon::tools::assetgen
