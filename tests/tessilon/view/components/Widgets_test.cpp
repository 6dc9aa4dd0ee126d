/*
 * Checks four small widgets by their texts, fonts and exact geometry instead of by pixels. SetUp
 * registers the pictures they need by name and size, and several expected numbers follow from
 * those sizes, so a change there must be carried into the tests. Values are set both before and
 * after a widget joins the stage, since both ways have to end in the same display.
 */
#include <gtest/gtest.h>

#include "tessilon/support/CatalogueFixture.h"
#include "tessilon/view/components/CalendarWeekIcon.h"
#include "tessilon/view/components/LabeledProgressBar.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/messages/MessageIcon.h"

namespace tessilon {
namespace {

using platform::display::Point;
using platform::display::Rectangle;

// The widgets' pictures at sizes like the packaged ones.
class WidgetsTest : public testing::CatalogueFixture {
 public:
  void SetUp() override {
    CatalogueFixture::SetUp();
    add("buttons/icons/message_icon", 35, 35);
    add("basics/calendar_icon_background", 51, 52);
    add("basics/power_bar_small", 140, 82);
    add("controls/progressbar_track", 24, 30);
    add("controls/progressbar_fill", 24, 30);
  }
};

TEST_F(WidgetsTest, MessageIconShowsACountSetBeforeItReachedTheStage) {
  auto icon = std::make_shared<MessageIcon>();
  icon->setNumberOfMessages(7);
  EXPECT_FALSE(icon->label()) << "nothing built off the stage";
  stage->addChild(icon);
  ASSERT_TRUE(icon->label());
  EXPECT_EQ(icon->label()->text(), "7");
  EXPECT_EQ(icon->label()->fontName(), "arch_white");
  EXPECT_EQ(icon->label()->fontSize(), 22);
  // The label leaves 4 on either side of the 35 wide picture: 35 - 2 * 4 = 27.
  EXPECT_EQ(icon->label()->width(), 27);
  EXPECT_EQ((Point{icon->label()->x(), icon->label()->y()}), (Point{4, 4}));
  // Half of 35 is 17.5, cut to 17.
  EXPECT_EQ((Point{icon->pivotX(), icon->pivotY()}), (Point{17, 17})) << "scales about its centre";
  EXPECT_FALSE(icon->touchable());
  EXPECT_TRUE(icon->isFlattened());
  icon->setNumberOfMessages(12);
  EXPECT_EQ(icon->label()->text(), "12");
  icon->removeFromParent();
  // Undone by hand off the stage, so that the check below can only pass if the second addition
  // flattens the icon again.
  icon->unflatten();
  stage->addChild(icon);
  EXPECT_TRUE(icon->isFlattened()) << "flattened again each time it reaches the stage";
}

TEST_F(WidgetsTest, CalendarWeekIconShowsTheWeekInGreen) {
  auto icon = std::make_shared<CalendarWeekIcon>();
  icon->setWeek(52);
  stage->addChild(icon);
  ASSERT_TRUE(icon->weekField());
  EXPECT_EQ(icon->weekField()->text(), "52");
  EXPECT_EQ(icon->weekField()->fontName(), "arch_green");
  EXPECT_EQ(icon->weekField()->fontSize(), 26);
  // Centred across the 51 wide picture: 3 + 45 + 3 = 51.
  EXPECT_EQ(icon->weekField()->bounds(), (Rectangle{3, 19, 45, 31}));
  // White leaves the font's own pixels unchanged, so the green comes from the font and not from a
  // tint.
  EXPECT_EQ(icon->weekField()->color(), 0xffffffu);
  icon->setWeek(3);
  EXPECT_EQ(icon->weekField()->text(), "3");
  EXPECT_FALSE(icon->touchable());
}

TEST_F(WidgetsTest, PowerBarShowsLevelAndGroupedBalance) {
  auto bar = std::make_shared<PowerBar>();
  bar->setPoints(12345);
  bar->setTitle("ignored");
  stage->addChild(bar);
  EXPECT_EQ(bar->levelField()->text(), "0");
  EXPECT_EQ(bar->pointsField()->text(), "12,345");
  EXPECT_EQ(bar->levelField()->bounds(), (Rectangle{46, 18, 47, 26}));
  EXPECT_EQ(bar->pointsField()->bounds(), (Rectangle{0, 51, 140, 30}));
  EXPECT_TRUE(bar->pointsField()->bold());
  EXPECT_EQ(bar->pointsField()->vAlign(), platform::display::VAlign::Top);
  struct Case {
    std::int32_t level;
    const char* shown;
  };
  // A negative level blanks the field, while 0 is a level like any other and is shown. It follows
  // 12 here, so the old text has to be replaced.
  for (const Case& c : {Case{-1, ""}, Case{12, "12"}, Case{0, "0"}}) {
    bar->setLevel(c.level);
    EXPECT_EQ(bar->levelField()->text(), c.shown) << c.level;
  }
  // The bar is already built at this point: the separator follows the locale in force when the
  // points are set.
  TessilonLocale::setLocale("de_DE");
  bar->setPoints(999999);
  EXPECT_EQ(bar->pointsField()->text(), "999.999");
  EXPECT_FALSE(bar->touchable());
}

TEST_F(WidgetsTest, LabeledProgressBarIs250WideWithItsCaption) {
  auto bar = std::make_shared<LabeledProgressBar>(*provider);
  bar->setWidth(248);
  bar->setMaximum(4);
  bar->setValue(2);
  bar->setPosition(46, 45);
  stage->addChild(bar);
  EXPECT_EQ(bar->width(), 250) << "its own bounds win over the 248 it was given";
  EXPECT_EQ(bar->caption()->text(), "2 / 4");
  EXPECT_EQ(bar->caption()->width(), 250);
  EXPECT_EQ(bar->track()->width(), 250);
  // The fill starts at its picture's width of 24 and the value's share stretches the rest: 24 +
  // 0.5 * 226 = 137 for 2 of 4, and the full 250 for 5 of 5.
  EXPECT_DOUBLE_EQ(bar->fill()->width(), 24 + 0.5 * (250 - 24));
  // Changing the maximum alone must also refresh the caption.
  bar->setMaximum(5);
  EXPECT_EQ(bar->caption()->text(), "2 / 5");
  bar->setValue(5);
  EXPECT_EQ(bar->caption()->text(), "5 / 5");
  EXPECT_EQ(bar->fill()->width(), 250);
}

}  // namespace
}  // namespace tessilon
