/*
 * Checks bitmap fonts from their text or XML description, through glyph and kerning lookup, to the
 * positions of laid-out glyphs, along with the UTF-8 decoding of strings. Most tests parse one
 * small generated font, to which they append lines of their own. Its simple metrics let the
 * expected positions be worked out by hand: everything scales by the font size over 10. Other
 * tests feed in malformed, cut and corrupted descriptions and expect an error message in place of
 * a font.
 */
#include "platform/display/BitmapFont.h"

#include <gtest/gtest.h>

#include <string>

namespace tessilon::platform::display {
namespace {

// Size 10, line height 12; letters a-z are 5 x 8 pictures advancing 6; space advances 3.
std::string textFont(const std::string& extra = "") {
  std::string fnt =
      "info face=\"Test Sans\" size=10 bold=0 padding=0,0,0,0\n"
      "common lineHeight=12 base=10 scaleW=256 scaleH=256 pages=1\n"
      "page id=0 file=\"test_0.png\"\n"
      "chars count=27\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n";
  // The pictures sit side by side on the page, from x=0 for 'a' to x=150 for 'z', with an empty
  // column between neighbours.
  for (char c = 'a'; c <= 'z'; ++c) {
    fnt += "char id=" + std::to_string(int(c)) + " x=" + std::to_string((c - 'a') * 6) +
           " y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15\n";
  }
  // The extra lines come last, after the page and the letters they may refer to. Chars added here
  // go beyond the declared count of 27, and parsing is still expected to succeed.
  return fnt + extra;
}

// Uses EXPECT because ASSERT can't stand in a function that returns a value. A failed parse is
// reported with its message and the null pointer is handed on to the caller.
BitmapFontPtr font(const std::string& extra = "") {
  std::string error;
  auto f = BitmapFont::parse(textFont(extra), &error);
  EXPECT_TRUE(f) << error;
  return f;
}

TEST(BitmapFontParse, TextAndXmlFormatsReadTheSameMetrics) {
  // Holds only the letter 'a' and leaves out attributes such as bold, padding and chnl, so the
  // comparison below is limited to what both descriptions contain.
  const char* xml = R"(<?xml version="1.0"?>
<font>
  <info face="Test Sans" size="10"/>
  <common lineHeight="12" base="10" scaleW="256" scaleH="256" pages="1"/>
  <pages><page id="0" file="test_0.png"/></pages>
  <chars count="1"><char id="97" x="0" y="0" width="5" height="8" xoffset="0" yoffset="2" xadvance="6" page="0"/></chars>
  <kernings count="1"><kerning first="97" second="97" amount="-1"/></kernings>
</font>)";
  std::string error;
  auto fromXml = BitmapFont::parse(xml, &error);
  ASSERT_TRUE(fromXml) << error;
  auto fromText = font("kerning first=97 second=97 amount=-1\n");
  for (const auto& f : {fromXml, fromText}) {
    EXPECT_EQ(f->face(), "Test Sans");
    EXPECT_EQ(f->size(), 10);
    EXPECT_EQ(f->lineHeight(), 12);
    EXPECT_EQ(f->pageFiles().at(0), "test_0.png");
    const auto* a = f->glyph(U'a');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->region, (Rectangle{0, 0, 5, 8}));
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 6);
    EXPECT_EQ(f->kerning(U'a', U'a'), -1);
    // A pair the file doesn't list has no adjustment, which reads as 0 and not as an error.
    EXPECT_EQ(f->kerning(U'a', U'b'), 0);
  }
}

// Glyphs and kernings are looked up through tables for the common characters and a map
// for the rest; every range answers as the file says.
TEST(BitmapFontParse, GlyphsAndKerningsAnswerInEveryRangeOfCharacters) {
  // 233 is é and 8364 is €; 97 to 100 are a to d. The pairs cover ASCII with ASCII, ASCII before a
  // higher character, and higher characters before ASCII.
  const std::string extra =
      "char id=233 x=0 y=8 width=5 height=8 xoffset=0 yoffset=2 xadvance=7 page=0\n"
      "char id=8364 x=6 y=8 width=5 height=8 xoffset=0 yoffset=2 xadvance=8 page=0\n"
      "kerning first=97 second=98 amount=-2\n"
      "kerning first=98 second=233 amount=1\n"
      "kerning first=233 second=97 amount=-3\n"
      "kerning first=8364 second=97 amount=2\n";
  struct Case {
    const char* what;
    std::string more;
    // The expected amounts for each pair in reading order, E standing for é.
    double ab, bE, Ea, euroA;
  };
  // The added c-d pair has an amount that is either no whole number or too large for a byte. The
  // other four expectations stay the same throughout, as one unusual amount must not disturb the
  // rest.
  const Case cases[] = {
      {"whole amounts", "", -2, 1, -3, 2},
      {"a fractional ASCII amount", "kerning first=99 second=100 amount=0.5\n", -2, 1, -3, 2},
      {"an ASCII amount beyond a byte", "kerning first=99 second=100 amount=300\n", -2, 1, -3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = font(extra + c.more);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kerning(U'a', U'b'), c.ab);
    EXPECT_EQ(f->kerning(U'b', U'\u00e9'), c.bE);
    EXPECT_EQ(f->kerning(U'\u00e9', U'a'), c.Ea);
    EXPECT_EQ(f->kerning(U'\u20ac', U'a'), c.euroA);
    // Kerning depends on the order: a before b is -2, but b before a isn't listed and gives 0.
    EXPECT_EQ(f->kerning(U'b', U'a'), 0);
    EXPECT_EQ(f->kerning(U'\u20ac', U'b'), 0);
    EXPECT_EQ(f->kerning(U'c', U'd'),
              c.more.empty() ? 0 : (c.more.find("300") != std::string::npos ? 300 : 0.5));
    ASSERT_TRUE(f->glyph(U'\u00e9'));
    EXPECT_EQ(f->glyph(U'\u00e9')->xAdvance, 7);
    ASSERT_TRUE(f->glyph(U'\u20ac'));
    EXPECT_EQ(f->glyph(U'\u20ac')->xAdvance, 8);
    EXPECT_FALSE(f->glyph(U'A'));  // ASCII the font lacks
    // 232, right next to the é that the font does have, so a lookup that is off by one would show
    // here.
    EXPECT_FALSE(f->glyph(U'\u00e8'));
    EXPECT_FALSE(f->glyph(U'\u4e00'));
  }
}

TEST(BitmapFontParse, MalformedFilesGiveErrorsNotCrashes) {
  struct Case {
    const char* name;
    std::string fnt;
  };
  // Cases built on textFont() start from a valid font, so the appended line alone must cause the
  // failure. Id 65 is 'A', which the font lacks, so no case fails merely for repeating a
  // character. 99999999 lies above the last Unicode character, 1114111. The page -4294967296 is
  // minus 2 to the power 32, which would turn into the declared page 0 if it were cut to 32 bits.
  const Case cases[] = {
      {"empty", ""},
      {"not a font", "hello world"},
      {"no common", "info face=x size=10\npage id=0 file=a.png\n"},
      {"no line height", "info face=x size=10\ncommon base=10\n"},
      {"zero line height", "info face=x size=10\ncommon lineHeight=0\n"},
      {"bad number", textFont("char id=65 x=abc y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n")},
      {"missing field", textFont("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0\n")},
      {"negative size", textFont("char id=65 x=0 y=0 width=-1 height=1 xoffset=0 yoffset=0 xadvance=1\n")},
      {"undeclared page",
       textFont("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n")},
      {"bad kerning", textFont("kerning first=97 second=98\n")},
      {"page without file", "info face=x size=10\ncommon lineHeight=12\npage id=0\n"},
      {"tint not hex", "info face=x size=10\ncommon lineHeight=12 tint=green!\n"},
      {"tint too short", "info face=x size=10\ncommon lineHeight=12 tint=fff\n"},
      {"tint with a sign", "info face=x size=10\ncommon lineHeight=12 tint=-62a21\n"},
      {"xml wrong root", "<notafont/>"},
      {"xml truncated", "<font><info face=\"x\" size=\"10\"/><common lineHeight=\"12\""},
      {"char id too large",
       textFont("char id=99999999 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n")},
      // numbers that no int or character holds: refused before any conversion
      {"char page beyond int",
       textFont("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1e300\n")},
      {"negative char page",
       textFont("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=-4294967296\n")},
      {"fractional char id",
       textFont("char id=65.5 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n")},
      {"page id beyond int", "info face=x size=10\ncommon lineHeight=12\npage id=1e300 file=a.png\n"},
      {"negative page id", "info face=x size=10\ncommon lineHeight=12\npage id=-3e9 file=a.png\n"},
      {"kerning first beyond a character", textFont("kerning first=1e300 second=98 amount=1\n")},
      {"kerning second negative", textFont("kerning first=97 second=-1 amount=1\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so a message found below can't be left over from an earlier one.
    std::string error;
    EXPECT_EQ(BitmapFont::parse(c.fnt, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// One call of arrange(): the text, the box and format, then the expected result. usedSize differs
// from size only where autoScale shrinks the text, and lines counts the lines kept, not those the
// text asks for.
struct LayoutCase {
  const char* name;
  const char32_t* text;
  double width, height, size;
  HAlign h;
  VAlign v;
  bool wrap, autoScale;
  double usedSize;
  int lines;
  std::vector<Point> positions;  // of every laid-out glyph (spaces dropped at line ends)
};

TEST(BitmapFontLayout, WrapAlignAndShrink) {
  auto f = font("kerning first=120 second=121 amount=-2\n");
  // A line is as wide as its last picture's right edge, so "ab" is 6 + 5 = 11 wide. Right-aligned
  // in 100 it starts at 89; centred, 44.5 becomes 44. Vertically the 12-high line in a box of 20
  // starts at 0, 4 or 8, and the glyph's offset of 2 is added. Shrinking goes by whole points:
  // "aaaaa" is 29 wide at size 10 and 20.3 at size 7, too much for 20, so it ends at 6 with 17.4.
  const LayoutCase cases[] = {
      {"left top", U"ab", 100, 20, 10, HAlign::Left, VAlign::Top, true, false, 10, 1, {{0, 2}, {6, 2}}},
      {"centred", U"ab", 100, 20, 10, HAlign::Center, VAlign::Center, true, false, 10, 1, {{44, 6}, {50, 6}}},
      {"right bottom",
       U"ab",
       100,
       20,
       10,
       HAlign::Right,
       VAlign::Bottom,
       true,
       false,
       10,
       1,
       {{89, 10}, {95, 10}}},
      {"double size", U"ab", 100, 40, 20, HAlign::Left, VAlign::Top, true, false, 20, 1, {{0, 4}, {12, 4}}},
      {"wraps at the space",
       U"aa bb",
       20,
       30,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       false,
       10,
       2,
       {{0, 2}, {6, 2}, {0, 14}, {6, 14}}},
      {"breaks a long word",
       U"aaaaa",
       20,
       30,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       false,
       10,
       2,
       {{0, 2}, {6, 2}, {12, 2}, {0, 14}, {6, 14}}},
      {"newline", U"a\nb", 20, 30, 10, HAlign::Left, VAlign::Top, true, false, 10, 2, {{0, 2}, {0, 14}}},
      {"no wrap cuts the line",
       U"aaaaa\nb",
       20,
       30,
       10,
       HAlign::Left,
       VAlign::Top,
       false,
       false,
       10,
       2,
       {{0, 2}, {6, 2}, {12, 2}, {0, 14}}},
      {"too many lines are cut",
       U"a\nb\nc",
       20,
       20,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       false,
       10,
       1,
       {{0, 2}}},
      {"shrinks a word to fit",
       U"aaaaa",
       20,
       20,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       true,
       6,
       1,
       {{0, 1.2}, {3.6, 1.2}, {7.2, 1.2}, {10.8, 1.2}, {14.4, 1.2}}},
      {"shrinks to one line",
       U"aa bb",
       20,
       14,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       true,
       7,
       1,
       {{0, 1.4}, {4.2, 1.4}, {10.5, 1.4}, {14.7, 1.4}}},  // the space is not a glyph to draw
      {"kerning", U"xy", 100, 20, 10, HAlign::Left, VAlign::Top, true, false, 10, 1, {{0, 2}, {4, 2}}},
      {"missing glyphs are left out",
       U"a?b",
       100,
       20,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       false,
       10,
       1,
       {{0, 2}, {6, 2}}},
      // The box is lower than a line: the line shows all the same, overflowing evenly when centred.
      {"line taller than the box, top",
       U"ab",
       100,
       5,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       false,
       10,
       1,
       {{0, 2}, {6, 2}}},
      {"line taller than the box, centred",
       U"ab",
       100,
       10,
       10,
       HAlign::Left,
       VAlign::Center,
       true,
       false,
       10,
       1,
       {{0, 1}, {6, 1}}},
      {"line taller than the box, bottom",
       U"ab",
       100,
       10,
       10,
       HAlign::Left,
       VAlign::Bottom,
       true,
       false,
       10,
       1,
       {{0, 0}, {6, 0}}},
      {"too tall, second line left out",
       U"a\nb",
       100,
       10,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       false,
       10,
       1,
       {{0, 2}}},
      {"too tall, shrinks when asked",
       U"ab",
       100,
       6,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       true,
       5,
       1,
       {{0, 1}, {3, 1}}},
      {"nothing fits at the smallest size: what fits the width shows",
       U"aaaa",
       1.5,
       0.5,
       10,
       HAlign::Left,
       VAlign::Top,
       true,
       true,
       1,
       1,
       {{0, 0.2}, {0.6, 0.2}}},
      {"empty", U"", 100, 20, 10, HAlign::Left, VAlign::Top, true, false, 10, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapFont::Format format;
    format.width = c.width;
    format.height = c.height;
    format.fontSize = c.size;
    format.hAlign = c.h;
    format.vAlign = c.v;
    format.wordWrap = c.wrap;
    format.autoScale = c.autoScale;
    const auto layout = f->arrange(c.text, format);
    EXPECT_EQ(layout.fontSize, c.usedSize);
    EXPECT_EQ(layout.lineCount, c.lines);
    // Must stop the test on a mismatch, as the loop below indexes both lists by the same i.
    ASSERT_EQ(layout.chars.size(), c.positions.size());
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      // Compared with a tolerance, since scaled positions such as 3 * 3.6 aren't exact in a
      // double.
      EXPECT_NEAR(layout.chars[i].x, c.positions[i].x, 1e-9) << i;
      EXPECT_NEAR(layout.chars[i].y, c.positions[i].y, 1e-9) << i;
    }
  }
}

TEST(BitmapFontLayout, TextBoundsCoverTheGlyphs) {
  auto f = font();
  BitmapFont::Format format{
      .width = 100, .height = 20, .fontSize = 10, .hAlign = HAlign::Center, .vAlign = VAlign::Center};
  const auto layout = f->arrange(U"ab", format);
  // The bounds enclose the pictures, not the line: 11 wide, without the last letter's full
  // advance, and 8 high instead of the line height of 12.
  EXPECT_EQ(layout.textBounds, (Rectangle{44, 6, 11, 8}));
}

TEST(BitmapFontUtf8, DecodesAndReplacesMalformedSequences) {
  // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
  // would become part of \x9F. The "b" after \xFF below is kept apart for the same reason.
  EXPECT_EQ(BitmapFont::decodeUtf8("Gr\xC3\xBC\xC3\x9F"
                                   "e"),
            U"Grüße");
  EXPECT_EQ(BitmapFont::decodeUtf8("\xE2\x82\xAC"), U"€");
  EXPECT_EQ(BitmapFont::decodeUtf8("a\xC3"), U"a\uFFFD");          // cut short
  // Each of the two bytes is replaced separately, so one overlong sequence gives two replacement
  // characters.
  EXPECT_EQ(BitmapFont::decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(BitmapFont::decodeUtf8("\xFF"
                                   "b"),
            U"\uFFFDb");
}

}  // namespace
}  // namespace tessilon::platform::display

namespace tessilon::platform::display {
namespace {

TEST(BitmapFontLayout, AHugeSizeShrinksInBoundedSteps) {
  auto f = font();
  // Going down one point at a time from here would take nearly ten million layouts before reaching
  // a size that fits.
  BitmapFont::Format format{.width = 20, .height = 20, .fontSize = 1e7, .autoScale = true};
  const auto layout = f->arrange(U"ab", format);
  // The 12-pixel line of the size-10 font fits 20 points from size 16 down; below 40
  // points the steps are single points, so it lands on 16 exactly.
  EXPECT_EQ(layout.fontSize, 16);
  // At size 16 "ab" is 11 * 1.6 = 17.6 wide, so both letters fit the box of 20.
  EXPECT_EQ(layout.chars.size(), 2u);
}

}  // namespace
}  // namespace tessilon::platform::display

namespace tessilon::platform::display {
namespace {

// Every prefix of a valid file, and the file with each byte replaced in turn, parses to a
// font or an error: never a crash (the sanitizers watch the reads).
TEST(BitmapFontParse, CutAndCorruptedFilesNeverCrash) {
  const std::string xml =
      R"(<font><info face="t" size="10"/><common lineHeight="12"/>)"
      R"(<pages><page id="0" file="p.png"/></pages><chars>)"
      R"(<char id="97" x="0" y="0" width="5" height="8" xoffset="0" yoffset="2" xadvance="6"/>)"
      R"(</chars><kernings><kerning first="97" second="97" amount="-1"/></kernings></font>)";
  // Every position costs one parse of a prefix and seven of a corrupted copy, so the work grows
  // with the square of the length; the cut keeps it small.
  const std::string text = textFont("kerning first=97 second=98 amount=-1\n").substr(0, 600);
  for (const std::string& valid : {xml, text}) {
    // Runs from the empty string up to and including the whole text.
    for (std::size_t n = 0; n <= valid.size(); ++n) {
      std::string error;
      auto font = BitmapFont::parse(valid.substr(0, n), &error);
      // Either outcome will do, as some prefixes are complete enough to be a font, but a refusal
      // must come with a message.
      EXPECT_TRUE(font || !error.empty()) << n;
      // A font from a cut file may lack the letters or the space, and arranging text with it has
      // to cope with that too.
      if (font)
        (void)font->arrange(U"ab a", BitmapFont::Format{.width = 30, .height = 30, .autoScale = true});
    }
    for (std::size_t i = 0; i < valid.size(); ++i) {
      // Characters that carry meaning in one format or both: they end a string, open or close a
      // quotation, split a key from its value, change a number's sign or size, start a tag or
      // break a line.
      for (const char replacement : {'\0', '"', '=', '-', '9', '<', '\n'}) {
        // Copied anew each time, so exactly one position is touched.
        std::string corrupted = valid;
        corrupted[i] = replacement;
        std::string error;
        auto font = BitmapFont::parse(corrupted, &error);
        EXPECT_TRUE(font || !error.empty());
      }
    }
  }
}

}  // namespace
}  // namespace tessilon::platform::display
