/*
 * Lays out three children of fixed sizes in columns and rows and compares their positions with a
 * table, then checks what makes a group lay out again. Along the run, children follow one another
 * with the gap between them; across it, each is aligned on its own. An explicit size leaves spare
 * room that the alignment shares out, and without one the group measures its children plus the
 * padding.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "UiFixture.h"

namespace tessilon::platform::ui {
namespace {

using Layout = LayoutGroup::Layout;
using HA = LayoutGroup::HorizontalAlign;
using VA = LayoutGroup::VerticalAlign;

struct LayoutCase {
  const char* name;
  Layout layout;
  double gap;
  // Order top, right, bottom, left: {1, 2, 3, 4} starts the first child at (4, 1).
  LayoutGroup::Padding padding;
  HA hAlign;
  VA vAlign;
  double width, height;                  ///< explicit size, 0: none
  std::vector<display::Point> expected;  ///< positions of children 40x10, 20x30, 30x20
};

// Spare room along the run: the heights 10 + 30 + 20 = 60 in 100 leave 40, so a centred column
// starts at 20. In the last row, padding on the left leaves 190 of 200 and the run takes 90, so it
// starts at 10 + 50 = 60. Across, the bottom edge at 50 gives 40, 20 and 30.
const LayoutCase CASES[] = {
    {"column, no gap", Layout::Vertical, 0, {}, HA::Left, VA::Top, 0, 0, {{0, 0}, {0, 10}, {0, 40}}},
    {"column with gap and padding",
     Layout::Vertical,
     5,
     {1, 2, 3, 4},
     HA::Left,
     VA::Top,
     0,
     0,
     {{4, 1}, {4, 16}, {4, 51}}},
    {"column centred across on its widest child",
     Layout::Vertical,
     0,
     {},
     HA::Center,
     VA::Top,
     0,
     0,
     {{0, 0}, {10, 10}, {5, 40}}},
    {"column right-aligned in an explicit width",
     Layout::Vertical,
     0,
     {0, 10, 0, 0},
     HA::Right,
     VA::Top,
     100,
     0,
     {{50, 0}, {70, 10}, {60, 40}}},
    {"column run centred in an explicit height",
     Layout::Vertical,
     0,
     {},
     HA::Left,
     VA::Middle,
     0,
     100,
     {{0, 20}, {0, 30}, {0, 60}}},
    {"column run at the bottom",
     Layout::Vertical,
     10,
     {},
     HA::Left,
     VA::Bottom,
     0,
     100,
     {{0, 20}, {0, 40}, {0, 80}}},
    {"row with gap", Layout::Horizontal, 5, {}, HA::Left, VA::Top, 0, 0, {{0, 0}, {45, 0}, {70, 0}}},
    {"row middle-aligned across",
     Layout::Horizontal,
     0,
     {},
     HA::Left,
     VA::Middle,
     0,
     0,
     {{0, 10}, {40, 0}, {60, 5}}},
    {"row centred in an explicit width with padding",
     Layout::Horizontal,
     0,
     {2, 0, 0, 10},
     HA::Center,
     VA::Bottom,
     200,
     50,
     {{60, 40}, {100, 20}, {120, 30}}},
};

class LayoutGroupTest : public testing::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutGroupTest, PlacesChildren) {
  const LayoutCase& c = GetParam();
  auto group = LayoutGroup::make(c.layout);
  group->setGap(c.gap);
  group->setPadding(c.padding);
  group->setHorizontalAlign(c.hAlign);
  group->setVerticalAlign(c.vAlign);
  // 0 stands for no explicit size, so the setter is skipped and the group keeps measuring itself.
  if (c.width > 0) group->setWidth(c.width);
  if (c.height > 0) group->setHeight(c.height);
  // Sizes and order must match the table, whose positions are worked out for these three children.
  group->addChild(quad(40, 10));
  group->addChild(quad(20, 30));
  group->addChild(quad(30, 20));
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    const auto child = group->getChildAt(static_cast<int>(i));
    EXPECT_EQ((display::Point{child->x(), child->y()}), c.expected[i]) << c.name << ", child " << i;
  }
}

// The case names contain spaces and commas, which googletest rejects in test names, so the index
// is used.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutGroupTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using LayoutGroupChangesTest = testing::UiFixture;

TEST_F(LayoutGroupChangesTest, RelaysOnAdditionRemovalAndVisibilityAndMeasuresWithPadding) {
  auto group = LayoutGroup::make(Layout::Vertical);
  group->setGap(4);
  group->setPadding(2);
  auto a = group->addChild(quad(10, 10));
  auto b = group->addChild(quad(30, 20));
  auto c = group->addChild(quad(10, 5));
  // Padding, a, gap, b, gap: c lands at 40.
  EXPECT_EQ(c->y(), 2 + 10 + 4 + 20 + 4);
  EXPECT_EQ(group->width(), 2 + 30 + 2);
  EXPECT_EQ(group->height(), 2 + 10 + 4 + 20 + 4 + 5 + 2);

  group->removeChild(b.get());
  EXPECT_EQ(c->y(), 2 + 10 + 4) << "the gap closes when a child leaves";

  a->setVisible(false);
  // Hiding a child is followed by an explicit layout call, whereas the removal above closed the
  // gap by itself.
  group->layoutChildren();
  EXPECT_EQ(c->y(), 2) << "an invisible child takes no room";

  // A grandchild's addition bubbles, but it is not ours to lay out.
  auto inner = std::make_shared<display::Sprite>();
  group->addChild(inner);
  auto grandchild = quad(5, 5);
  grandchild->setPosition(3, 3);
  // Had the group laid this one out as its own child, it would have lost its position (3, 3).
  inner->addChild(grandchild);
  EXPECT_EQ(grandchild->x(), 3);
}

TEST_F(LayoutGroupChangesTest, WithoutLayoutChildrenStayWhereTheyArePut) {
  auto group = LayoutGroup::make();
  auto a = quad(10, 10);
  a->setPosition(100, 50);
  group->addChild(a);
  group->addChild(quad(10, 10));
  EXPECT_EQ((display::Point{a->x(), a->y()}), (display::Point{100, 50}));
  // Measured to the far edge of the child at x = 100, which is 10 wide.
  EXPECT_EQ(group->width(), 110);
}

}  // namespace
}  // namespace tessilon::platform::ui
