#include "tessilon/support/VisibleText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"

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
      fnt += "char id=" + std::to_string(int(c)) +
             " x=0 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6 page=0\n";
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
    auto field =
        std::make_shared<TextField>(c.width, c.height, c.text, unknownFont ? "no_such_font" : FONT, 10);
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

// Glyphs that are drawn but cut: by the window, by a parent's clip (a list or scroller
// only at its sides: its rows scroll past its top and bottom), or across a button's edge
// or into the rounded corner of its face. A text wholly out of sight is not shown at all.
TEST_F(VisibleTextTest, FailsForTextsCutByTheWindowAClipOrAButtonsEdge) {
  enum class Holder { Stage, Clip, List, Button, Beside };
  struct Case {
    const char* name;
    Holder holder;
    double x, y;  ///< where the 24 x 12 text "abcd" stands in its holder
    bool passes;
  };
  // the holder is 100 x 60 at (60, 20) of a 200 x 120 stage
  const Case cases[] = {
      {"inside the window", Holder::Stage, 10, 10, true},
      {"half off the window's right edge", Holder::Stage, 190, 10, false},
      {"wholly off the window", Holder::Stage, 400, 10, true},
      {"inside a clip", Holder::Clip, 10, 10, true},
      {"cut at a clip's bottom", Holder::Clip, 10, 52, false},
      {"cut at a clip's side", Holder::Clip, 90, 10, false},
      {"wholly outside a clip", Holder::Clip, 10, 200, true},
      {"cut at a list's bottom, where it scrolls", Holder::List, 10, 52, true},
      {"cut at a list's side", Holder::List, 90, 10, false},
      {"in the middle of its button", Holder::Button, 38, 24, true},
      {"out of its button", Holder::Button, 90, 24, false},
      {"in the corner of its button", Holder::Button, 74, 1, false},
      {"half onto a button from beside it", Holder::Beside, -12, 24, false},
      {"beside a button", Holder::Beside, -30, 24, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>(200, 120);
    std::shared_ptr<DisplayObjectContainer> holder;
    switch (c.holder) {
      case Holder::Stage:
        holder = std::make_shared<Sprite>();
        break;
      case Holder::Clip: {
        auto clip = std::make_shared<Sprite>();
        clip->setClipRect(Rectangle{0, 0, 100, 60});
        holder = clip;
        break;
      }
      case Holder::List: {
        auto list = platform::ui::List::make();
        list->setSize(100, 60);
        holder = list;
        break;
      }
      case Holder::Button:
      case Holder::Beside: {
        auto button = platform::ui::Button::make();
        button->setSkin(platform::ui::Button::State::Up, std::make_shared<Quad>(100, 60));
        button->setSize(100, 60);
        if (c.holder == Holder::Button) {
          holder = button;
        } else {
          holder = std::make_shared<Sprite>();
          button->setPosition(0, 0);
          holder->addChild(button);
        }
        break;
      }
    }
    if (c.holder != Holder::Stage) holder->setPosition(60, 20);
    stage->addChild(holder);
    // Beside: the text is the holder's child, the button its sibling at the holder's origin
    auto field = std::make_shared<TextField>(24, 12, "abcd", FONT, 10);
    field->setPosition(c.x, c.y);
    holder->addChild(field);
    const auto result = everyShownTextDraws(*stage);
    EXPECT_EQ(static_cast<bool>(result), c.passes) << result.message();
  }
}

// A dialog's opaque panel drawn over a form hides the form's texts it wholly covers:
// they are not shown, so the dialog's buttons do not cut them. A panel beneath, a
// see-through one or one covering a text only partly hides nothing.
TEST_F(VisibleTextTest, TextsWhollyUnderAPanelDrawnOverThemAreNotShown) {
  enum class Panel { None, Over, Beneath, SeeThrough, Partly };
  struct Case {
    const char* name;
    Panel panel;
    bool passes;
  };
  const Case cases[] = {
      {"a text half onto the dialog's button", Panel::None, false},
      {"under the dialog's panel", Panel::Over, true},
      {"over a panel drawn first", Panel::Beneath, false},
      {"under a see-through panel", Panel::SeeThrough, false},
      {"partly under the panel", Panel::Partly, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<Stage>(200, 120);
    auto form = std::make_shared<Sprite>();
    stage->addChild(form);
    // the 24 x 12 text "abcd" at (50, 40)
    auto field = std::make_shared<TextField>(24, 12, "abcd", FONT, 10);
    field->setPosition(c.panel == Panel::Partly ? 20 : 50, 40);
    form->addChild(field);
    auto dialog = std::make_shared<Sprite>();
    auto panel = std::make_shared<Scale9Image>(Texture::empty(40, 40), Rectangle{16, 16, 8, 8});
    panel->setPosition(30, 20);
    panel->setWidth(120);
    panel->setHeight(80);
    if (c.panel == Panel::SeeThrough) dialog->setAlpha(0.5);
    if (c.panel == Panel::Beneath)
      stage->addChildAt(panel, 0);
    else if (c.panel != Panel::None)
      dialog->addChild(panel);
    // the button reaches over the text's lower half
    auto button = platform::ui::Button::make();
    button->setSkin(platform::ui::Button::State::Up, std::make_shared<Quad>(100, 30));
    button->setSize(100, 30);
    button->setPosition(40, 46);
    dialog->addChild(button);
    stage->addChild(dialog);
    const auto result = everyShownTextDraws(*stage);
    EXPECT_EQ(static_cast<bool>(result), c.passes) << result.message();
  }
}

}  // namespace
}  // namespace tessilon::test
