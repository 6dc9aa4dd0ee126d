/*
 * Measures labels in a test font whose glyph sizes are known, with and without wrapping, and
 * checks that later changes of text or size are measured anew.
 */
#include "platform/ui/Label.h"

#include "UiFixture.h"

namespace tessilon::platform::ui {
namespace {

using LabelTest = testing::UiFixture;

// "ab" is 11 points wide at size 10 (two glyphs of 5, advance 6); a line is 12 high;
// a space advances 3.
TEST_F(LabelTest, MeasuresOneLineOrWrapsInItsWidth) {
  struct Case {
    const char* text;
    double width;  ///< 0: no explicit width
    bool wrap;
    double expectedWidth, expectedHeight;
    int lines;
  };
  // "ab ab" is 6 + 6 + 3 + 6 + 5 = 26 wide, so a width of 20 breaks after each word: 3 lines, 36
  // high. Three words need 41, just over 40, which leaves two lines. An empty text measures 0 x 0
  // but still counts one line.
  const Case cases[] = {
      {"ab", 0, true, 11, 12, 1},         {"ab ab", 0, true, 26, 12, 1},
      {"ab ab ab", 20, true, 20, 36, 3},  {"ab ab ab", 40, true, 40, 24, 2},
      {"ab ab ab", 20, false, 20, 12, 1}, {"", 0, true, 0, 0, 1},
  };
  for (const Case& c : cases) {
    auto label = Label::make(c.text, "plain", 10);
    label->setWordWrap(c.wrap);
    if (c.width > 0) label->setWidth(c.width);
    EXPECT_EQ(label->width(), c.expectedWidth) << c.text << " in " << c.width;
    EXPECT_EQ(label->height(), c.expectedHeight) << c.text << " in " << c.width;
    EXPECT_EQ(label->textField()->layout().lineCount, c.lines) << c.text << " in " << c.width;
  }
}

TEST_F(LabelTest, FollowsTextAndSizeChangesAndTakesNoTouches) {
  auto label = Label::make("ab", "plain", 10);
  label->setFontSize(20);
  EXPECT_EQ(label->height(), 24);
  label->setText("ab ab");
  // Twice the size doubles the measures: 26 becomes 52 and a line of 12 becomes 24.
  EXPECT_EQ(label->width(), 52);
  EXPECT_FALSE(label->touchable());
}

}  // namespace
}  // namespace tessilon::platform::ui
