/*
 * Renders text fields and sliced images into a recording painter and compares the glyph and slice
 * rectangles with values worked out by hand. The text tests share a tiny bitmap font, registered
 * under a name before each test and removed afterwards, because the font registry belongs to the
 * TextField class and outlives a single field. Fields find their font by that name when they lay
 * out their text. The image tests at the end need no font and check how a box is divided between
 * fixed borders and a stretching middle.
 */
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include "RecordingPainter.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"

namespace tessilon::platform::display {
namespace {

// A font of two glyphs (a, b: 5 x 8, advance 6) on one 16 x 16 page.
BitmapFontPtr makeFont() {
  // The space (id 32) has an advance of 3 but no area, so it moves the pen without producing a
  // draw call. Line widths follow from these numbers: "ab" is 6 + 5 = 11, as the last glyph counts
  // with its width and not its advance, and "ab ab" is 6 + 6 + 3 + 6 + 5 = 26.
  auto font = BitmapFont::parse(
      "info face=t size=10\ncommon lineHeight=12\npage id=0 file=p.png\n"
      "char id=97 x=0 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n"
      "char id=98 x=6 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3\n");
  font->setPageTexture(0, Texture::empty(16, 16));
  return font;
}

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { TextField::registerBitmapFont("plain", makeFont()); }
  void TearDown() override {
    TextField::unregisterBitmapFont("plain");
    TextField::unregisterBitmapFont("plain_bold");
  }
  static std::vector<testing::RecordingPainter::Call> drawn(TextField& field) {
    testing::RecordingPainter painter;
    field.render(painter, RenderState{});
    return painter.calls;
  }
};

TEST_F(TextFieldTest, DrawsTintedGlyphsFromThePageAndMeasures) {
  TextField field(100, 20, "ab", "plain", 10, 0x336699);
  field.setPosition(10, 0);
  const auto calls = drawn(field);
  ASSERT_EQ(calls.size(), 2u);
  // Text is centred by default. The line starts at x 44 inside the box and the field's own x adds
  // 10, giving 54. Vertically, (20 - 12) / 2 = 4 for the line plus the glyph's yoffset of 2 gives
  // 6.
  EXPECT_EQ(calls[0].target, (Rectangle{54, 6, 5, 8}));
  EXPECT_EQ(calls[1].source, (Rectangle{6, 0, 5, 8}));
  EXPECT_EQ(calls[0].color, 0x336699u);
  // Bounds are in the field's own coordinates, so the position of 10 does not appear here.
  EXPECT_EQ(field.textBounds(), (Rectangle{44, 6, 11, 8}));
  EXPECT_EQ(field.width(), 100);  // the box, not the text
}

TEST_F(TextFieldTest, AFontWithATintDrawsItsWhitePageInThatColourTimesTheTextsColour) {
  auto font = BitmapFont::parse(
      "info face=t size=10\ncommon lineHeight=12 tint=62a21d\npage id=0 file=p.png\n"
      "char id=97 x=0 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6\n");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->tint(), 0x62a21du);
  EXPECT_EQ(makeFont()->tint(), 0xffffffu) << "white without a tint";
  font->setPageTexture(0, Texture::empty(16, 16));
  TextField::registerBitmapFont("green", font);
  TextField white(100, 20, "a", "green", 10, 0xffffff);
  TextField grey(100, 20, "a", "green", 10, 0x808080);
  const auto whiteCalls = drawn(white), greyCalls = drawn(grey);
  // Unregistered before the assertions, because a failing ASSERT leaves the test at once and
  // TearDown does not know this name.
  TextField::unregisterBitmapFont("green");
  ASSERT_EQ(whiteCalls.size(), 1u);
  ASSERT_EQ(greyCalls.size(), 1u);
  EXPECT_EQ(whiteCalls[0].color, 0x62a21du);
  // For example 0x1d is 29, and 29 * 128 / 255 = 14.56 becomes 15, or 0x0f; cutting off the
  // fraction would give 0x0e.
  EXPECT_EQ(greyCalls[0].color, 0x31510fu);  // each channel times 128/255, rounded
}

TEST_F(TextFieldTest, WidthResizesTheBoxAndRelaysTheText) {
  TextField field(100, 40, "ab ab", "plain", 10);
  field.setHAlign(HAlign::Left);
  field.setVAlign(VAlign::Top);
  EXPECT_EQ(field.layout().lineCount, 1);
  field.setWidth(20);
  EXPECT_EQ(field.scaleX(), 1);
  // One line of "ab ab" needs 26, more than the new width of 20, so it breaks at the space.
  EXPECT_EQ(field.layout().lineCount, 2);
  field.setAutoScale(true);
  field.setHeight(14);
  // Two lines of 12 do not fit a height of 14. Shrinking the font to about 20 / 26 of its size
  // brings the text back onto one line, which then fits both ways.
  EXPECT_LT(field.usedFontSize(), 10);
  EXPECT_EQ(field.layout().lineCount, 1);
}

// The layout kept across height changes (a label measures in an open box, then in its
// own) must be the one a fresh field of that height makes: lines cut by a low box come
// back in a higher one, and a trailing line break counts as a line where there is room.
TEST_F(TextFieldTest, AHeightChangeGivesTheLayoutOfAFreshFieldOfThatHeight) {
  struct Case {
    const char* text;
    VAlign vAlign;
    bool autoScale;
  };
  const Case cases[] = {
      {"ab ab ab", VAlign::Top, false},    {"ab\n", VAlign::Top, false},
      {"ab\nab\n\nb", VAlign::Top, false}, {"ab ab ab", VAlign::Center, false},
      {"ab ab ab", VAlign::Bottom, false}, {"ab ab ab", VAlign::Top, true},
  };
  // The order goes up and down on purpose, so that a kept layout has to both lose and regain
  // lines. With a line height of 12, "ab ab ab" wraps to three lines in a width of 20: 36 holds
  // them exactly and 35 does not, 24 and 23.9 do the same for two lines, and 5 is lower than a
  // single line.
  const double heights[] = {100000, 40, 20, 40, 12, 100, 36, 35, 24, 23.9, 100000, 5, 36};
  for (const Case& c : cases) {
    TextField kept(20, 100000, c.text, "plain", 10);
    kept.setVAlign(c.vAlign);
    kept.setHAlign(HAlign::Left);
    kept.setAutoScale(c.autoScale);
    for (const double height : heights) {
      SCOPED_TRACE(std::string(c.text) + " at height " + std::to_string(height));
      (void)kept.layout();
      // The layout() call just before makes sure a layout for the previous height exists, so this
      // change is tested against kept state and not against a field that was never laid out.
      kept.setHeight(height);
      TextField fresh(20, height, c.text, "plain", 10);
      fresh.setVAlign(c.vAlign);
      fresh.setHAlign(HAlign::Left);
      fresh.setAutoScale(c.autoScale);
      const auto& a = kept.layout();
      const auto& b = fresh.layout();
      EXPECT_EQ(a.lineCount, b.lineCount);
      EXPECT_EQ(a.cut, b.cut);
      EXPECT_EQ(a.textBounds, b.textBounds);
      EXPECT_EQ(a.fontSize, b.fontSize);
      EXPECT_EQ(drawn(kept).size(), drawn(fresh).size());
      EXPECT_EQ(kept.height(), height);
    }
  }
}

TEST_F(TextFieldTest, BoldUsesTheBoldFontOrDrawsTwice) {
  TextField field(100, 40, "a", "plain", 24, 0xffffff, true);
  EXPECT_EQ(drawn(field).size(), 2u);  // synthesised
  auto boldFont = makeFont();
  TextField::registerBitmapFont("plain_bold", boldFont);
  // The field was already drawn with synthetic bold. After this call it must find the font
  // registered under its own font name plus "_bold" and draw the glyph once.
  field.setBold(true);
  const auto calls = drawn(field);
  ASSERT_EQ(calls.size(), 1u);
  // makeFont() creates a new page texture on each call, so comparing textures tells the bold font
  // from the plain one although their glyphs are identical.
  EXPECT_EQ(calls[0].texture, boldFont->glyph(U'a')->texture.get());
}

TEST_F(TextFieldTest, EveryDrawnGlyphStaysInsideTheBox) {
  // Synthetic bold draws a second copy further right; a text that just fits its box
  // must keep that copy inside too, whatever the alignment.
  struct Case {
    const char* name;
    const char* text;
    double width;
    bool bold;
    HAlign align;
  };
  // "abab" is 6 + 6 + 6 + 5 = 23 wide, which leaves no spare room for a shifted second copy. In
  // the last case "ab ab" has to wrap, and each line of 11 has 2 to spare.
  const Case cases[] = {
      {"plain, right aligned, just fits", "abab", 23, false, HAlign::Right},
      {"bold, right aligned, just fits", "abab", 23, true, HAlign::Right},
      {"bold, left aligned, just fits", "abab", 23, true, HAlign::Left},
      {"bold, centred, wraps", "ab ab", 13, true, HAlign::Center},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextField field(c.width, 40, c.text, "plain", 24, 0xffffff, c.bold);
    field.setHAlign(c.align);
    // 10 is the size the font declares, so glyphs are drawn unscaled and the box widths above
    // apply as they stand.
    field.setFontSize(10);
    const auto calls = drawn(field);
    ASSERT_FALSE(calls.empty());
    for (const auto& call : calls) {
      EXPECT_GE(call.target.x, 0);
      EXPECT_LE(call.target.x + call.target.width, c.width);
    }
  }
}

TEST_F(TextFieldTest, UnknownFontDrawsNothing) {
  TextField field(100, 20, "ab", "nope", 10);
  EXPECT_TRUE(drawn(field).empty());
  EXPECT_EQ(field.textBounds(), (Rectangle{}));
}

TEST(Scale9Image, CornersKeepTheirSizeAndTheCentreStretches) {
  // 30 x 30 texture, centre 10..20 both ways, box 100 x 50.
  Scale9Image image(Texture::empty(30, 30), {10, 10, 10, 10});
  image.setWidth(100);
  image.setHeight(50);
  EXPECT_EQ(image.scaleX(), 1);
  testing::RecordingPainter painter;
  image.render(painter, RenderState{});
  ASSERT_EQ(painter.calls.size(), 9u);
  EXPECT_EQ(painter.calls[0].target, (Rectangle{0, 0, 10, 10}));
  // Slices are drawn row by row, so index 4 is the centre. It gets what the borders leave: 100 -
  // 10 - 10 = 80 by 50 - 10 - 10 = 30.
  EXPECT_EQ(painter.calls[4].target, (Rectangle{10, 10, 80, 30}));
  EXPECT_EQ(painter.calls[4].source, (Rectangle{10, 10, 10, 10}));
  EXPECT_EQ(painter.calls[8].target, (Rectangle{90, 40, 10, 10}));
  EXPECT_EQ(painter.calls[8].source, (Rectangle{20, 20, 10, 10}));
}

TEST(Scale9Image, BoxSmallerThanTheCornersShrinksThem) {
  Scale9Image image(Texture::empty(30, 30), {10, 10, 10, 10});
  image.setWidth(10);
  testing::RecordingPainter painter;
  image.render(painter, RenderState{});
  ASSERT_EQ(painter.calls.size(), 6u);  // the empty middle column is skipped
  // The two side columns want 10 + 10 = 20 but have 10, so both shrink to 5. The height was not
  // set and stays 30, which leaves the rows at 10 each.
  EXPECT_EQ(painter.calls[0].target, (Rectangle{0, 0, 5, 10}));
  EXPECT_EQ(painter.calls[1].target, (Rectangle{5, 0, 5, 10}));
}

TEST(Scale3Image, VerticalCapsKeepTheirLength) {
  // a chat bubble: 40 x 30 picture, 10-point caps, stretched to 60 high
  Scale3Image image(Texture::empty(40, 30), 10, 10, Scale3Image::Direction::Vertical);
  image.setHeight(60);
  image.setWidth(80);
  testing::RecordingPainter painter;
  image.render(painter, RenderState{});
  ASSERT_EQ(painter.calls.size(), 3u);
  EXPECT_EQ(painter.calls[0].target, (Rectangle{0, 0, 80, 10}));
  // The middle takes 60 - 10 - 10 = 40 of the height. Across the other axis the slices simply
  // stretch from 40 to 80.
  EXPECT_EQ(painter.calls[1].target, (Rectangle{0, 10, 80, 40}));
  EXPECT_EQ(painter.calls[2].target, (Rectangle{0, 50, 80, 10}));
  EXPECT_EQ(painter.calls[2].source, (Rectangle{0, 20, 40, 10}));
}

}  // namespace
}  // namespace tessilon::platform::display
