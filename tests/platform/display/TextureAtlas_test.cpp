/*
 * Feeds atlas XML to the parser and checks the regions, pages and names that come out, or that a
 * refused document yields null together with an error text. Textures are created empty with a
 * known size, since what matters is whether a region fits its page. Further tests draw a framed
 * region through an image and nest one region in another. The last test cuts and corrupts a valid
 * document byte by byte to show that the parser always ends with an atlas or an error.
 */
#include "platform/display/TextureAtlas.h"

#include <gtest/gtest.h>

#include "RecordingPainter.h"
#include "platform/display/Image.h"
#include "platform/display/SubTexture.h"

namespace tessilon::platform::display {
namespace {

// The two walk frames stand in reverse order, so a sorted result differs from document order. The
// star is trimmed: its stored region is 20 x 18 inside a frame of 24 x 22.
constexpr const char* ATLAS = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="main.png">
  <SubTexture name="pixels/ffffff" x="0" y="0" width="4" height="4"/>
  <SubTexture name="anim/walk_02" x="10" y="0" width="8" height="8"/>
  <SubTexture name="anim/walk_01" x="20" y="0" width="8" height="8"/>
  <SubTexture name="icons/star" x="30" y="10" width="20" height="18" frameX="-2" frameY="-1" frameWidth="24" frameHeight="22"/>
</TextureAtlas>)";

TEST(TextureAtlas, ReadsRegionsFramesAndPrefixes) {
  auto texture = Texture::empty(64, 64);
  EXPECT_EQ(TextureAtlas::readImagePath(ATLAS), "main.png");
  std::string error;
  auto atlas = TextureAtlas::fromXml(texture, ATLAS, &error);
  ASSERT_TRUE(atlas) << error;
  auto star = atlas->getTexture("icons/star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->width(), 24);
  EXPECT_EQ(star->height(), 22);
  EXPECT_EQ(star->region(), (Rectangle{30, 10, 20, 18}));
  // The frame offsets are negative in the document and turn positive here: frameX -2 and frameY -1
  // put the stored pixels at 2, 1 inside the frame. The frame also sets the width and height the
  // texture reports.
  EXPECT_EQ(star->placement(), (Rectangle{2, 1, 20, 18}));
  EXPECT_EQ(star->source(), texture->source());
  EXPECT_EQ(atlas->getTexture("icons/star"), star);  // one object per name
  // Names are matched with their case.
  EXPECT_EQ(atlas->getTexture("Icons/star"), nullptr);
  EXPECT_EQ(atlas->getNames("anim/"), (std::vector<std::string>{"anim/walk_01", "anim/walk_02"}));
  EXPECT_EQ(atlas->getTextures("anim/").front(), atlas->getTexture("anim/walk_01"));
}

TEST(TextureAtlas, MalformedDocumentsGiveErrorsNotCrashes) {
  struct Case {
    const char* name;
    const char* xml;
  };
  // Each document has one thing wrong. The region outside the texture ends at 60 + 8 = 68 on a
  // width of 64, and 1e999 is too large for a double. Numbers must be used up whole, so "1px" is
  // refused and not read as 1.
  const Case cases[] = {
      {"not xml", "this is not xml"},
      {"truncated", "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"a\" x="},
      {"wrong root", "<Atlas/>"},
      {"missing width", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" height="4"/></TextureAtlas>)"},
      {"text number",
       R"(<TextureAtlas><SubTexture name="a" x="zero" y="0" width="4" height="4"/></TextureAtlas>)"},
      {"trailing junk",
       R"(<TextureAtlas><SubTexture name="a" x="1px" y="0" width="4" height="4"/></TextureAtlas>)"},
      {"negative size",
       R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="-4" height="4"/></TextureAtlas>)"},
      {"outside texture",
       R"(<TextureAtlas><SubTexture name="a" x="60" y="0" width="8" height="4"/></TextureAtlas>)"},
      {"no name", R"(<TextureAtlas><SubTexture x="0" y="0" width="4" height="4"/></TextureAtlas>)"},
      {"duplicate", R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="4" height="4"/>
                       <SubTexture name="a" x="0" y="0" width="4" height="4"/></TextureAtlas>)"},
      {"half a frame",
       R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="4" height="4" frameX="-1"/></TextureAtlas>)"},
      {"rotated",
       R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="4" height="4" rotated="true"/></TextureAtlas>)"},
      {"huge number",
       R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="1e999" height="4"/></TextureAtlas>)"},
  };
  auto texture = Texture::empty(64, 64);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(TextureAtlas::fromXml(texture, c.xml, &error), nullptr);
    // Refusing is not enough: the caller must also be told why.
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(TextureAtlas::readImagePath("garbage"), std::nullopt);
}

TEST(TextureAtlas, RegionsOfFurtherPagesCutTheirPagesTexture) {
  // A region without a page attribute belongs to the main texture. Page 1 is the first Page
  // element, which matches the first entry of the texture list given to fromXml.
  constexpr const char* PAGED = R"(<TextureAtlas imagePath="main.png">
  <Page imagePath="main_popup.png"/>
  <Page imagePath="main_effects.png"/>
  <SubTexture name="first" x="0" y="0" width="4" height="4"/>
  <SubTexture name="popup/box" page="1" x="2" y="2" width="100" height="30"/>
  <SubTexture name="effects/ring" page="2" x="0" y="8" width="16" height="16"/>
</TextureAtlas>)";
  EXPECT_EQ(TextureAtlas::readPagePaths(PAGED),
            (std::vector<std::string>{"main_popup.png", "main_effects.png"}));
  EXPECT_TRUE(TextureAtlas::readPagePaths(ATLAS).empty());
  auto main = Texture::empty(8, 8), popup = Texture::empty(128, 64), effects = Texture::empty(32, 32);
  std::string error;
  auto atlas = TextureAtlas::fromXml(main, PAGED, &error, {popup, effects});
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->getTexture("first")->source(), main->source());
  EXPECT_EQ(atlas->getTexture("popup/box")->source(), popup->source());
  // The box ends at 2 + 100 = 102, inside its own page of 128 but far outside the main texture of
  // 8, so the bounds check has to use the page's size.
  EXPECT_EQ(atlas->getTexture("popup/box")->region(), (Rectangle{2, 2, 100, 30}));
  EXPECT_EQ(atlas->getTexture("effects/ring")->source(), effects->source());
  EXPECT_EQ(atlas->getRegion("effects/ring")->page, 2);
  // The main texture is not counted among the pages.
  EXPECT_EQ(atlas->pages().size(), 2u);

  // a region checked against its own page, and pages that are not there
  const struct {
    const char* name;
    const char* region;
  } bad[] = {
      {"outside its page", R"(<SubTexture name="a" page="1" x="100" y="0" width="40" height="4"/>)"},
      {"page past the last", R"(<SubTexture name="a" page="3" x="0" y="0" width="4" height="4"/>)"},
      {"negative page", R"(<SubTexture name="a" page="-1" x="0" y="0" width="4" height="4"/>)"},
      {"fractional page", R"(<SubTexture name="a" page="1.5" x="0" y="0" width="4" height="4"/>)"},
      {"text page", R"(<SubTexture name="a" page="one" x="0" y="0" width="4" height="4"/>)"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const std::string xml = std::string("<TextureAtlas imagePath=\"m.png\">") + c.region + "</TextureAtlas>";
    // The string is shared by all cases, and a message left from the one before would satisfy the
    // check below.
    error.clear();
    EXPECT_EQ(TextureAtlas::fromXml(main, xml, &error, {popup, effects}), nullptr);
    EXPECT_FALSE(error.empty());
  }
  // A null entry in the page list makes the whole atlas fail, even though the document itself was
  // accepted above.
  EXPECT_EQ(TextureAtlas::fromXml(main, PAGED, &error, {popup, nullptr}), nullptr);
}

TEST(TextureAtlas, EntitiesAreNotExpandedFromADoctype) {
  const char* xml = R"(<?xml version="1.0"?>
<!DOCTYPE TextureAtlas [<!ENTITY big "xxxxxxxxxxxxxxxx">]>
<TextureAtlas imagePath="&big;.png"><SubTexture name="a" x="0" y="0" width="4" height="4"/></TextureAtlas>)";
  const auto path = TextureAtlas::readImagePath(xml);
  ASSERT_TRUE(path);
  // The path is still returned, but the text that the entity stands for must not appear in it.
  EXPECT_EQ(path->find("xxxx"), std::string::npos);
}

TEST(TextureAtlas, FramedImageDrawsTheStoredRegionInsideItsFrame) {
  auto atlas = TextureAtlas::fromXml(Texture::empty(64, 64), ATLAS);
  ASSERT_TRUE(atlas);
  auto image = Image::make(atlas->getTexture("icons/star"));
  EXPECT_EQ(image->width(), 24);
  image->setScale(2);
  testing::RecordingPainter painter;
  image->render(painter, RenderState{});
  ASSERT_EQ(painter.calls.size(), 1u);
  // The image scales its whole frame, so the placement 2, 1 moves to 4, 2 and the 20 x 18 region
  // covers 40 x 36. The source rectangle stays in texture pixels.
  EXPECT_EQ(painter.calls[0].target, (Rectangle{4, 2, 40, 36}));
  EXPECT_EQ(painter.calls[0].source, (Rectangle{30, 10, 20, 18}));
}

TEST(SubTexture, RegionsNestInsideTheirParent) {
  auto root = Texture::empty(100, 100);
  auto outer = SubTexture::make(root, {10, 20, 50, 50});
  auto inner = SubTexture::make(outer, {5, 5, 10, 10});
  // A nested region is given relative to its parent and stored relative to the root: 10 + 5 = 15
  // and 20 + 5 = 25.
  EXPECT_EQ(inner->region(), (Rectangle{15, 25, 10, 10}));
  auto clipped = SubTexture::make(outer, {45, 45, 10, 10});  // reaches past the parent
  // The region starts at 10 + 45 = 55 and 20 + 45 = 65, while the parent ends at 60 and 70, so 5 x
  // 5 is left.
  EXPECT_EQ(clipped->region(), (Rectangle{55, 65, 5, 5}));
}

}  // namespace
}  // namespace tessilon::platform::display

namespace tessilon::platform::display {
namespace {

TEST(TextureAtlas, CutAndCorruptedDocumentsNeverCrash) {
  const std::string valid = ATLAS;
  auto texture = Texture::empty(64, 64);
  // The upper limit is included, so the run goes from the empty string to the complete document.
  for (std::size_t n = 0; n <= valid.size(); ++n) {
    std::string error;
    auto atlas = TextureAtlas::fromXml(texture, valid.substr(0, n), &error);
    EXPECT_TRUE(atlas || !error.empty()) << n;
    (void)TextureAtlas::readImagePath(valid.substr(0, n));
  }
  for (std::size_t i = 0; i < valid.size(); ++i) {
    // These bytes disturb the parser in different ways: an embedded null, an early end of an
    // attribute, a sign, a changed number and a stray tag start.
    for (const char replacement : {'\0', '"', '-', '9', '<'}) {
      std::string corrupted = valid;
      corrupted[i] = replacement;
      std::string error;
      auto atlas = TextureAtlas::fromXml(texture, corrupted, &error);
      // Success is allowed, because some replacements leave a valid document: turning x="0" into
      // x="9" still gives a region inside the texture.
      EXPECT_TRUE(atlas || !error.empty());
    }
  }
}

}  // namespace
}  // namespace tessilon::platform::display
