#include "tessilon/support/VisibleText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/BitmapFont.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace tessilon::test {
namespace {

using namespace platform::display;

// Letters a-z, 5 x 8 pictures advancing 6, on a line of 12 at size 10.
class VisibleTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fnt =
        "info face=t size=10\ncommon lineHeight=12 base=10\npage id=0 file=\"t.png\"\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0\n";
    for (char c = 'a'; c <= 'z'; ++c) {
      fnt += "char id=" + std::to_string(int(c)) + " x=0 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6 page=0\n";
    }
    TextField::registerBitmapFont(FONT, BitmapFont::parse(fnt));
  }
  void TearDown() override { TextField::unregisterBitmapFont(FONT); }

  static constexpr const char* FONT = "visible_text_test";
};

TEST_F(VisibleTextTest, FailsForShownTextsThatDrawNothingOrAreCut) {
  struct Case {
    const char* name;
    double width, height;
    const char* text;
    bool wrap;
    bool hiddenParent;
    bool passes;
  };
  const Case cases[] = {
      {"fits", 100, 20, "abc", true, false, true},
      {"lower than a line still draws", 100, 6, "abc", true, false, true},
      {"cut at the right edge", 13, 20, "abcd", false, false, false},
      {"wrapped lines below the box are lost", 13, 12, "ab cd", true, false, false},
      {"spaces only draw nothing and need nothing", 10, 20, "   ", true, false, true},
      {"an unknown font is not a text shown", 100, 20, "abc", true, false, true},
      {"cut, but under a hidden parent", 13, 20, "abcd", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    root->addChild(parent);
    parent->setVisible(!c.hiddenParent);
    const bool unknownFont = std::string(c.name).find("unknown") != std::string::npos;
    auto field = std::make_shared<TextField>(c.width, c.height, c.text, unknownFont ? "no_such_font" : FONT, 10);
    field->setWordWrap(c.wrap);
    parent->addChild(field);
    EXPECT_EQ(static_cast<bool>(everyShownTextDraws(*root)), c.passes);
  }
}

TEST_F(VisibleTextTest, TheFailureNamesTheText) {
  auto root = std::make_shared<Sprite>();
  auto field = std::make_shared<TextField>(13, 20, "abcd", FONT, 10);
  field->setWordWrap(false);
  field->setPosition(7, 9);
  root->addChild(field);
  const auto result = everyShownTextDraws(*root);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("\"abcd\""), std::string::npos) << result.message();
  EXPECT_NE(std::string(result.message()).find("draws 2 of 4"), std::string::npos) << result.message();
}

}  // namespace
}  // namespace tessilon::test
