/*
 * Checks how wide a ProgressBar draws its fill for a value and when it hides the fill, both on the
 * stage and with values set before the bar gets there.
 */
#include "platform/ui/ProgressBar.h"

#include "UiFixture.h"
#include "platform/display/Scale3Image.h"

namespace tessilon::platform::ui {
namespace {

using ProgressBarTest = testing::UiFixture;

TEST_F(ProgressBarTest, FillGrowsFromItsCapsWithTheValue) {
  auto track = std::make_shared<display::Scale3Image>(display::Texture::empty(24, 20), 8, 8);
  auto fill = std::make_shared<display::Scale3Image>(display::Texture::empty(24, 20), 8, 8);
  auto bar = ProgressBar::make(track, fill);
  bar->setWidth(250);
  stage->addChild(bar);
  EXPECT_EQ(bar->height(), 20) << "the track's height";
  EXPECT_EQ(track->width(), 250);

  struct Case {
    double minimum, maximum, value;
    bool visible;
    double width;
  };
  // A visible fill is 24 wide plus its share of the remaining 226: 15 of [10, 20] gives 24 + 113 =
  // 137. The empty range [3, 3] has no share to compute and hides the fill.
  const Case cases[] = {
      {0, 4, 0, false, 24},  {0, 4, 2, true, 24 + 0.5 * 226}, {0, 4, 4, true, 250}, {0, 4, 9, true, 250},
      {0, 4, -1, false, 24}, {10, 20, 15, true, 137},         {3, 3, 3, false, 24},
  };
  for (const Case& c : cases) {
    // The limits change one at a time, so a minimum of 10 briefly stands above the previous
    // maximum of 4.
    bar->setMinimum(c.minimum);
    bar->setMaximum(c.maximum);
    bar->setValue(c.value);
    EXPECT_EQ(fill->visible(), c.visible) << c.value << " of [" << c.minimum << ", " << c.maximum << "]";
    if (c.visible) {
      EXPECT_DOUBLE_EQ(fill->width(), c.width) << c.value << " of [" << c.minimum << ", " << c.maximum << "]";
    }
  }
}

TEST_F(ProgressBarTest, ValuesSetBeforeTheStageShowWhenItIsReached) {
  auto fill = quad(10, 10);
  auto bar = ProgressBar::make(quad(100, 10), fill);
  bar->setMaximum(10);
  bar->setValue(5);
  EXPECT_EQ(fill->width(), 10) << "not yet initialised";
  stage->addChild(bar);
  // Half of the range: 10 + 0.5 * (100 - 10).
  EXPECT_EQ(fill->width(), 55);
}

}  // namespace
}  // namespace tessilon::platform::ui
