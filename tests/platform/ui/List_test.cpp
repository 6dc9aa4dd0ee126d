/*
 * Drives a List with simulated touches, wheel steps and direct calls, then reads back its scroll
 * position, its selection and the renderers it built. The fixture fills the list with twenty
 * string records and counts change and refresh events in two members that the tests compare after
 * a gesture. Motion after a release runs on the juggler, so a test calls settle() before it reads
 * a resting position. One test uses VerticalVirtualLayout alone, without a stage.
 */
#include "platform/ui/List.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/display/ScrollEvent.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {
namespace {

// A list of 100 x 200 at (0, 0) with rows of 40 (five in view) whose records are
// strings; the label, icon and accessory come from the record.
class ListTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    list = List::make(juggler);
    list->setSize(100, 200);
    list->setLayout(std::make_shared<VerticalVirtualLayout>(40));
    list->setLabelFunction([](const std::any& r) { return "row " + std::any_cast<std::string>(r); });
    list->setAccessoryFunction([](const std::any& r) -> display::DisplayObjectPtr {
      return std::any_cast<std::string>(r) == "3" ? quad(8, 8) : nullptr;
    });
    list->setItems(rows(20));
    list->addEventListener(display::Event::CHANGE, [this](display::Event&) { ++changes; });
    list->addEventListener(List::REFRESH, [this](display::Event&) { ++refreshes; });
    stage->addChild(list);
  }
  static std::vector<std::any> rows(int n) {
    std::vector<std::any> out;
    out.reserve(n);
    // The records must hold std::string exactly: the label and accessory functions any_cast to it,
    // and any_cast throws on another type.
    for (int i = 0; i < n; ++i) out.emplace_back(std::to_string(i));
    return out;
  }
  void settle() {
    // 120 frames of 1/60 are two seconds of juggler time, enough for a spring to come to rest.
    for (int i = 0; i < 120; ++i) juggler->advance(1.0 / 60);
  }
  ListPtr list;
  int changes = 0;
  int refreshes = 0;
};

TEST_F(ListTest, BuildsOnlyTheVisibleRowsFromTheirRecords) {
  EXPECT_EQ(list->activeRendererCount(), 5u);
  EXPECT_EQ(list->rendererAt(0)->label()->text(), "row 0");
  EXPECT_EQ(list->rendererAt(4)->y(), 160);
  EXPECT_EQ(list->rendererAt(5), nullptr);
  EXPECT_NE(list->rendererAt(3)->accessory(), nullptr);
  EXPECT_EQ(list->rendererAt(2)->accessory(), nullptr);
}

TEST_F(ListTest, ScrollingRecyclesRenderersWithTheirNewRecords) {
  const auto first = list->rendererAt(0);
  for (double y = 10; y <= 800; y += 10) list->setVerticalScrollPosition(y);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 600);  // 20 rows of 40 in 200
  // A window not aligned to the rows cuts six of them: at 10 it spans 10 to 210 and touches rows 0
  // to 5. A seventh renderer would mean that rows leaving the view are not reused.
  EXPECT_LE(list->createdRendererCount(), 6u);
  EXPECT_EQ(list->rendererAt(0), nullptr);
  EXPECT_EQ(list->rendererAt(19)->label()->text(), "row 19");
  EXPECT_EQ(list->rendererAt(19)->accessory(), nullptr);  // row 3's accessory went with its record
  bool reused = false;
  for (std::size_t i = 15; i < 20; ++i) reused = reused || list->rendererAt(i) == first;
  EXPECT_TRUE(reused);
}

TEST_F(ListTest, TapSelectsTheRowAndDispatchesChangeOnce) {
  tap(50, 90);  // row 2
  ASSERT_TRUE(list->selectedIndex());
  EXPECT_EQ(*list->selectedIndex(), 2u);
  EXPECT_TRUE(list->rendererAt(2)->isSelected());
  EXPECT_EQ(std::any_cast<std::string>(*list->selectedItem()), "2");
  tap(50, 90);
  EXPECT_EQ(changes, 1);
  list->setSelectable(false);
  tap(50, 10);
  EXPECT_EQ(*list->selectedIndex(), 2u);
  // the selection follows the record when its row scrolls back into view
  list->setVerticalScrollPosition(400);
  // At 400 rows 10 to 14 are in view and row 2 has no renderer. On the way back the selected look
  // has to come from the index, not from whatever the renderer showed last.
  list->setVerticalScrollPosition(0);
  EXPECT_TRUE(list->rendererAt(2)->isSelected());
  EXPECT_FALSE(list->rendererAt(1)->isSelected());
}

TEST_F(ListTest, DragScrollsWithoutSelectingAndCancelsTheRowsTouch) {
  int cancels = 0;
  list->rendererAt(1)->addEventListener(ControlEvent::TOUCH_CANCEL, [&](display::Event&) { ++cancels; });
  down(50, 150);
  dragTo(50, 150, 50, 70);
  up(50, 70);
  EXPECT_NEAR(list->verticalScrollPosition(), 70, 1);  // followed from the threshold
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ListTest, BeyondTheEndsTheContentIsElasticAndSpringsBack) {
  down(50, 20);
  move(50, 30);  // past the threshold
  // The move to 30 starts the drag and fixes its origin there, so this one is exactly 100 beyond
  // the top, of which the list gives way by the ELASTICITY share.
  move(50, 130);
  EXPECT_NEAR(list->verticalScrollPosition(), -100 * List::ELASTICITY, 0.01);
  up(50, 130);
  settle();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
  EXPECT_EQ(refreshes, 0);  // pull to refresh is off
  list->setVerticalScrollPosition(600);
  down(50, 150);
  move(50, 140);
  move(50, 40);
  EXPECT_NEAR(list->verticalScrollPosition(), 600 + 100 * List::ELASTICITY, 0.01);
  up(50, 40);
  settle();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 600);
}

TEST_F(ListTest, PullToRefreshHoldsTheGapUntilFinished) {
  auto view = quad(100, List::PULL_DISTANCE);
  list->setRefreshView(view);
  list->setPullToRefresh(true);
  EXPECT_FALSE(view->visible());
  down(50, 10);
  move(50, 20);
  // Counted from 20, the gap is (PULL_DISTANCE / ELASTICITY + 10) * ELASTICITY, a little over
  // PULL_DISTANCE and so just enough to trigger on release.
  move(50, 20 + List::PULL_DISTANCE / List::ELASTICITY + 10);
  EXPECT_TRUE(view->visible());
  up(50, 20 + List::PULL_DISTANCE / List::ELASTICITY + 10);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(list->isRefreshing());
  settle();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), -List::PULL_DISTANCE);
  list->finishRefresh();
  settle();
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
  EXPECT_FALSE(view->visible());
  // a short pull springs back without a refresh
  down(50, 10);
  move(50, 20);
  move(50, 60);
  up(50, 60);
  settle();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ListTest, WheelScrollsBetweenTheEnds) {
  list->scrollBy(-50);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
  list->scrollBy(120);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 120);
  EXPECT_EQ(list->rendererAt(3)->label()->text(), "row 3");
  list->scrollBy(10000);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 600);
}

TEST_F(ListTest, NewItemsDropASelectionPastTheirEnd) {
  list->setSelectedIndex(15);
  list->setVerticalScrollPosition(600);
  // Three rows are 120 high in a box of 200, so the range shrinks to zero and the old position of
  // 600 has to return to 0. Index 15 has no record any more and is cleared, not moved to the last
  // row.
  list->setItems(rows(3));
  EXPECT_FALSE(list->selectedIndex());
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
  EXPECT_EQ(list->activeRendererCount(), 3u);
  list->setItems({});
  EXPECT_EQ(list->activeRendererCount(), 0u);
  tap(50, 50);  // nothing to select
  EXPECT_FALSE(list->selectedIndex());
}

// Rows of different heights: the layout places them and finds the ones in view.
TEST(VerticalVirtualLayoutTest, VariableHeightsAndTheRowsInAWindow) {
  VerticalVirtualLayout layout([](std::size_t i, double width) { return i % 2 == 0 ? 10.0 : width / 2; }, 5);
  // The odd heights depend on the width, so prepare() comes before any query. The rows then cover
  // 0 to 10, 15 to 45, 50 to 60, 65 to 95 and 100 to 110.
  layout.prepare(5, 60);  // heights 10, 30, 10, 30, 10 with gaps of 5
  EXPECT_DOUBLE_EQ(layout.itemTop(3), 10 + 5 + 30 + 5 + 10 + 5);
  EXPECT_DOUBLE_EQ(layout.contentHeight(), 90 + 20);
  struct Case {
    double top, bottom;
    std::size_t first, last;
  };
  // Ranges are half open, and a row that only touches the window is left out: 10 to 16 skips row
  // 0, which ends at 10, and meets row 1 at 15. A window inside a gap (12 to 14), past the content
  // (from 110) or without height (40 to 40) gives an empty range.
  for (const Case& c : {Case{0, 1, 0, 1}, Case{10, 16, 1, 2}, Case{12, 14, 1, 1}, Case{0, 200, 0, 5},
                        Case{109, 300, 4, 5}, Case{110, 300, 5, 5}, Case{40, 40, 0, 0}}) {
    const auto [first, last] = layout.visibleRange(c.top, c.bottom);
    // For an empty range only first == last counts; the index it stands at is left open.
    if (c.first == c.last) {
      EXPECT_EQ(first, last) << c.top << ".." << c.bottom;
    } else {
      EXPECT_EQ(first, c.first) << c.top << ".." << c.bottom;
      EXPECT_EQ(last, c.last) << c.top << ".." << c.bottom;
    }
  }
}

TEST_F(ListTest, TheWheelScrollsTheRowsAndPassesOnAtTheEnds) {
  int stageHeard = 0;
  stage->addListener<display::ScrollEvent>(display::ScrollEvent::WHEEL,
                                           [&](display::ScrollEvent&) { ++stageHeard; });
  touches.scroll({50, 100}, 0, -2);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 2 * display::ScrollEvent::POINTS_PER_STEP);
  EXPECT_EQ(stageHeard, 0);
  // Five steps up from two steps down can be used only in part, yet the event counts as used: the
  // single stage event expected below leaves no room for this one.
  touches.scroll({50, 100}, 0, 5);
  EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
  touches.scroll({50, 100}, 0, 1);
  EXPECT_EQ(stageHeard, 1) << "at the top the wheel goes on";
}

}  // namespace
}  // namespace tessilon::platform::ui
