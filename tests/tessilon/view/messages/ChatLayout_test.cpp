/*
 * Runs ChatLayout on its own, with plain boxes in place of real message renderers. Layout passes
 * write positions, sizes and visibility back into the boxes through raw pointers, and the tests
 * read those fields afterwards. Heights reach the layout's cache in two ways: a layout pass
 * measures real items, or a test puts them in row by row after prepare(). That cache lives on
 * between calls, so many tests call one layout several times and depend on the order of those
 * calls.
 */
#include "tessilon/view/messages/ChatLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessilon::test {
namespace {

/// A bubble: a box that says which side it wants.
class Bubble : public ChatLayout::Item {
 public:
  // The height comes first because most stacks vary nothing else: Bubble(50) is 50 high, 100 wide
  // and on the left. In the initialiser, side(std::move(side)) moves the parameter into the member
  // of the same name.
  explicit Bubble(double height = 0, double width = 100, std::string side = "left")
      : w(width), h(height), side(std::move(side)) {}
  [[nodiscard]] double x() const override { return px; }
  [[nodiscard]] double y() const override { return py; }
  [[nodiscard]] double width() const override { return w; }
  [[nodiscard]] double height() const override { return h; }
  void setX(double value) override { px = value; }
  void setY(double value) override { py = value; }
  void setWidth(double value) override { w = value; }
  void setHeight(double value) override { h = value; }
  void setVisible(bool value) override { visible = value; }
  [[nodiscard]] bool includeInLayout() const override { return included; }
  [[nodiscard]] std::string horizontalPosition() const override { return side; }
  [[nodiscard]] std::optional<double> percentHeight() const override { return percent; }
  [[nodiscard]] double minHeight() const override { return minH; }
  void validate() override { ++validations; }

  // Positions start at -1, which no test here expects, so a bubble the layout never placed cannot
  // pass for one placed at 0.
  double px = -1, py = -1, w, h;
  std::string side;
  bool visible = true;
  bool included = true;
  std::optional<double> percent;
  double minH = 0;
  int validations = 0;
};

// Owns the bubbles and keeps the raw pointer list that layout() takes. Both vectors grow together
// in add(), so index i means the same bubble in each. The pointers stay valid when the vectors
// reallocate, because the bubbles themselves sit on the heap.
struct Stack {
  std::vector<std::unique_ptr<Bubble>> owned;
  ChatLayout::Items items;
  explicit Stack(const std::vector<double>& heights) {
    for (double h : heights) add(std::make_unique<Bubble>(h));
  }
  void add(std::unique_ptr<Bubble> bubble) {
    // The raw pointer has to be taken before the move on the next line, which leaves bubble null.
    items.push_back(bubble.get());
    owned.push_back(std::move(bubble));
  }
  [[nodiscard]] std::vector<double> ys() const {
    std::vector<double> out;
    for (const auto& b : owned) out.push_back(b->py);
    return out;
  }
  Bubble& operator[](std::size_t i) { return *owned[i]; }
};

// Bounds with a fixed view port. The default width of 540 is what the x positions below are worked
// out from; scrollY keeps its default unless a test sets it.
ChatLayout::Bounds height(double h, double w = 540) {
  ChatLayout::Bounds bounds;
  bounds.explicitWidth = w;
  bounds.explicitHeight = h;
  return bounds;
}

// One stacking case. An unset gap means that the plain gap of 10 applies in that place too.
struct VerticalCase {
  const char* name;
  const char* align;
  double firstGap;
  double lastGap;
  double viewPort;  ///< NaN: as tall as the content
  std::vector<double> ys;
};

class ChatLayoutVerticalTest : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(ChatLayoutVerticalTest, BubblesStackWithTheirGaps) {
  const auto& c = GetParam();
  ChatLayout layout;
  layout.setGap(10);
  layout.setHasVariableItemDimensions(true);
  layout.setVerticalAlign(c.align);
  layout.setFirstGap(c.firstGap);
  layout.setLastGap(c.lastGap);
  // The heights and two gaps of 10 make 280. In a view port of 400 that leaves 120 free: "bottom"
  // moves each top down by 120, "middle" by half of it, 60.
  Stack stack({80, 120, 60});
  ChatLayout::Bounds bounds;
  bounds.explicitWidth = 540;
  bounds.explicitHeight = c.viewPort;
  const auto result = layout.layout(stack.items, bounds);
  EXPECT_EQ(stack.ys(), c.ys);
  // A special gap changes the sum, to 290 with a first gap of 20 and to 300 with a last gap of 30,
  // so 280 holds only where both are unset. It takes isnan because NaN never equals itself.
  if (std::isnan(c.firstGap) && std::isnan(c.lastGap)) {
    EXPECT_DOUBLE_EQ(result.contentHeight, 280);
  }
}

const double N = ChatLayout::UNSET;
// The first gap replaces the one after row 0: 80 + 20 = 100, then 100 + 120 + 10 = 230. The last
// gap replaces the one before the last row: 90 + 120 + 30 = 240. The names given by the lambda
// must be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ChatLayoutVerticalTest,
                         ::testing::Values(VerticalCase{"top", "top", N, N, N, {0, 90, 220}},
                                           VerticalCase{"bottom", "bottom", N, N, 400, {120, 210, 340}},
                                           VerticalCase{"middle", "middle", N, N, 400, {60, 150, 280}},
                                           VerticalCase{"firstGap", "top", 20, N, N, {0, 100, 230}},
                                           VerticalCase{"lastGap", "top", N, 30, N, {0, 90, 240}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChatLayoutTest, EachBubbleTakesItsOwnSide) {
  ChatLayout layout;
  Stack stack({});
  stack.add(std::make_unique<Bubble>(50, 340, "right"));
  stack.add(std::make_unique<Bubble>(50, 340, "left"));
  stack.add(std::make_unique<Bubble>(50, 340, "center"));
  stack.add(std::make_unique<Bubble>(50, 540, "right"));
  stack.add(std::make_unique<Bubble>(50, 540, "left"));
  layout.layout(stack.items, height(600));
  // 540 - 340 = 200 is free beside a narrow bubble: all of it goes to the left for "right", half
  // of it for "center". A bubble of the full 540 has nothing free, so its side makes no
  // difference.
  EXPECT_DOUBLE_EQ(stack[0].px, 200);
  EXPECT_DOUBLE_EQ(stack[1].px, 0);
  EXPECT_DOUBLE_EQ(stack[2].px, 100);
  EXPECT_DOUBLE_EQ(stack[3].px, 0);
  EXPECT_DOUBLE_EQ(stack[4].px, 0);

  // The padding narrows the room to 520, so the right-hand bubble starts at 520 - 340 = 180.
  layout.setPaddingRight(20);
  layout.layout(stack.items, height(600));
  EXPECT_DOUBLE_EQ(stack[0].px, 180);

  // Justify overrides the side the bubble asks for and writes its width, so from here on the
  // bubbles are no longer 340 wide. The content width still counts the padding: 520 + 20 = 540.
  layout.setHorizontalAlign(ChatLayout::HORIZONTAL_ALIGN_JUSTIFY);
  const auto result = layout.layout(stack.items, height(600));
  EXPECT_DOUBLE_EQ(stack[0].px, 0);
  EXPECT_DOUBLE_EQ(stack[0].w, 520);
  EXPECT_DOUBLE_EQ(result.contentWidth, 540);
}

TEST(ChatLayoutTest, VisibleIndicesWalkTheCachedHeights) {
  ChatLayout layout;
  layout.setGap(10);
  layout.setHasVariableItemDimensions(true);
  Bubble typical(50);
  layout.setTypicalItem(&typical);
  Stack stack({80, 120, 60, 200, 50});
  layout.layout(stack.items, height(1000));
  // The cached heights put the rows at 0, 90, 220, 290 and 500. The window 100 to 250 meets rows 1
  // and 2; row 0 ends at 80 and is expected as well, so the answer may hold more rows than the
  // window touches.
  EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(0, 100, 540, 150, 5),
            (std::vector<std::size_t>{0, 1, 2}));
  // nothing measured: typical rows of 60 a step, rows 1 to 4 meet 100..250
  layout.resetVariableVirtualCache();
  EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(0, 100, 540, 150, 5),
            (std::vector<std::size_t>{1, 2, 3, 4}));
  // With an item count of 0 there is nothing to pick, even though a typical item is set.
  EXPECT_TRUE(layout.getVisibleIndicesAtScrollPosition(0, 0, 540, 150, 0).empty());
}

TEST(ChatLayoutTest, VisibleIndicesOfFixedHeights) {
  ChatLayout layout;
  layout.setGap(10);
  Bubble typical(50);
  layout.setTypicalItem(&typical);
  // No layout pass has run; the typical item alone gives a step of 50 + 10 = 60. The window 125 to
  // 425 starts in row 2 (120 to 170) and ends in row 7 (420 to 470). The second check scrolls to
  // 5000, far past the end of 20 such rows, and still gets six.
  std::vector<std::size_t> expected = {2, 3, 4, 5, 6, 7};
  EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(0, 125, 540, 300, 20), expected);
  // at the end the window stays full
  EXPECT_EQ(layout.getVisibleIndicesAtScrollPosition(0, 5000, 540, 300, 20),
            (std::vector<std::size_t>{14, 15, 16, 17, 18, 19}));
}

TEST(ChatLayoutTest, ScrollPositionForAnIndexByAlignment) {
  ChatLayout layout;
  layout.setGap(10);
  layout.setHasVariableItemDimensions(true);
  Stack stack({80, 120, 60});
  // Row 2 starts at 80 + 10 + 120 + 10 = 220 and leaves 300 - 60 = 240 of the view port free.
  // "top" gives 220, "middle" 220 - 120 = 100 and "bottom" 220 - 240 = -20. The result is not
  // clamped to 0, so a caller has to expect negative values.
  const std::pair<const char*, double> cases[] = {{"middle", 100}, {"bottom", -20}, {"top", 220}};
  for (const auto& [align, y] : cases) {
    layout.setScrollPositionVerticalAlign(align);
    EXPECT_DOUBLE_EQ(layout.getScrollPositionForIndex(2, stack.items, 0, 0, 540, 300).y, y) << align;
  }
}

TEST(ChatLayoutTest, AGrownBubbleTellsTheListenersOnce) {
  ChatLayout layout;
  layout.setHasVariableItemDimensions(true);
  int changes = 0;
  layout.addChangeListener([&] { ++changes; });
  Stack stack({80, 120});
  layout.layout(stack.items, height(400));
  EXPECT_EQ(changes, 1) << "first measurement";
  changes = 0;
  // The height changes behind the layout's back; the next pass finds the difference from the
  // cached 120 and sends one notice. The pass after that measures the same heights and stays
  // silent, otherwise a listener that lays out again would never come to rest.
  stack[1].h = 150;
  layout.layout(stack.items, height(400));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(layout.cachedHeight(1), 150);
  layout.layout(stack.items, height(400));
  EXPECT_EQ(changes, 1);
}

TEST(ChatLayoutTest, TheCacheMovesWithInsertsAndRemovals) {
  ChatLayout layout;
  layout.setHasVariableItemDimensions(true);
  Stack stack({80, 120, 60});
  layout.layout(stack.items, height(400));
  // Opens an unmeasured slot at 0 and moves the others down by one, so 80 goes from row 0 to row 1
  // and 60 from row 2 to row 3. Removing the slot moves them back.
  layout.addToVariableVirtualCacheAtIndex(0);
  EXPECT_FALSE(layout.cachedHeight(0));
  EXPECT_EQ(layout.cachedHeight(1), 80);
  EXPECT_EQ(layout.cachedHeight(3), 60);
  layout.removeFromVariableVirtualCacheAtIndex(0);
  EXPECT_EQ(layout.cachedHeight(0), 80);
  Bubble tall(300);
  int changes = 0;
  layout.addChangeListener([&] { ++changes; });
  // With an item, the row takes that item's height and the listeners are told; without one, as for
  // row 2 below, the row's height is forgotten.
  layout.resetVariableVirtualCacheAtIndex(1, &tall);
  EXPECT_EQ(layout.cachedHeight(1), 300);
  EXPECT_EQ(changes, 1);
  layout.resetVariableVirtualCacheAtIndex(2);
  EXPECT_FALSE(layout.cachedHeight(2));
}

TEST(ChatLayoutTest, RowsNotRenderedCountWithCacheOrTypicalHeight) {
  ChatLayout layout;
  layout.setGap(10);
  layout.setHasVariableItemDimensions(true);
  layout.setManageVisibility(true);
  Bubble typical(50);
  layout.setTypicalItem(&typical);
  Stack all({80, 120, 60});
  layout.layout(all.items, height(1000));  // caches 80, 120, 60
  Stack some({60});
  // A null entry stands for a row without a renderer. Rows 0 and 1 count with the 80 and 120
  // cached by the pass above, and row 3, never measured, with the typical 50. The cache goes by
  // row index, so the different bubble now at row 2 does not disturb it.
  ChatLayout::Items entries = {nullptr, nullptr, some.items[0], nullptr};
  auto bounds = height(100);
  // The window covers 200 to 300 and row 2 lies at 220 to 280, so it is visible. Scrolled to 400
  // below, the window has left it behind.
  bounds.scrollY = 200;
  const auto result = layout.layout(entries, bounds);
  EXPECT_DOUBLE_EQ(some[0].py, 220);
  EXPECT_DOUBLE_EQ(result.contentHeight, 220 + 60 + 10 + 50);
  EXPECT_TRUE(some[0].visible);
  bounds.scrollY = 400;
  layout.layout(entries, bounds);
  EXPECT_FALSE(some[0].visible);
  // measured: 80 + 120 + 60 + typical 50 and three gaps
  EXPECT_DOUBLE_EQ(layout.measureViewPort(4, ChatLayout::Bounds{}).y, 340);
}

TEST(ChatLayoutTest, OnlyAVirtualLayoutMeasuresOrPicksRows) {
  ChatLayout layout;
  layout.setUseVirtualLayout(false);
  EXPECT_THROW((void)layout.measureViewPort(3, {}), std::logic_error);
  EXPECT_THROW((void)layout.getVisibleIndicesAtScrollPosition(0, 0, 10, 10, 3), std::logic_error);
  // Without virtual rows or managed visibility, nothing in the layout depends on the scroll
  // position. Managing visibility changes that, since a row's visible flag follows the window.
  EXPECT_FALSE(layout.requiresLayoutOnScroll());
  layout.setManageVisibility(true);
  EXPECT_TRUE(layout.requiresLayoutOnScroll());
}

TEST(ChatLayoutTest, SettersTellOnlyRealChanges) {
  ChatLayout layout;
  int changes = 0;
  layout.addChangeListener([&] { ++changes; });
  layout.setGap(0);
  // UNSET is NaN and compares unequal even to itself, so a setter that used a plain != would
  // report a change here.
  layout.setFirstGap(ChatLayout::UNSET);
  layout.setVerticalAlign("top");
  layout.setScrollPositionVerticalAlign("bottom");
  EXPECT_EQ(changes, 0);
  layout.setGap(10);
  layout.setPadding(4);
  layout.setPadding(4);
  // One notice for the gap and one for the padding: setPadding sets several sides but tells once,
  // and repeating the same value tells nothing.
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(layout.paddingLeft(), 4);
}

TEST(ChatLayoutTest, HeightsShareTheViewPort) {
  ChatLayout layout;
  layout.setUseVirtualLayout(false);
  layout.setGap(10);
  Stack stack({100, 0, 0});
  stack[1].percent = 50;
  stack[2].percent = 50;
  // An even split of the 280 would give 140 each, less than this minimum. The row is therefore
  // held at 200 and the other percent row is left with 80.
  stack[2].minH = 200;
  layout.layout(stack.items, height(400));
  // 400 - 100 - 20 = 280 left; the second holds its minimum of 200, the first gets the rest
  EXPECT_DOUBLE_EQ(stack[2].h, 200);
  EXPECT_DOUBLE_EQ(stack[1].h, 80);

  ChatLayout spread;
  spread.setUseVirtualLayout(false);
  // Distributing ignores the bubbles' own heights: (320 - 2 * 10) / 3 = 100 each, which puts the
  // third at 2 * 110 = 220.
  spread.setDistributeHeights(true);
  spread.setGap(10);
  Stack same({30, 90, 60});
  spread.layout(same.items, height(320));
  EXPECT_DOUBLE_EQ(same[0].h, 100);
  EXPECT_DOUBLE_EQ(same[2].py, 220);
}

TEST(ChatLayoutTest, AnEmptyListHasOnlyItsPaddings) {
  ChatLayout layout;
  layout.setGap(10);
  layout.setPadding(5);
  ChatLayout::Bounds bounds;
  const auto result = layout.layout({}, bounds);
  // 5 above and 5 below; the gap of 10 adds nothing because there are no rows to separate.
  EXPECT_DOUBLE_EQ(result.contentHeight, 10);
  EXPECT_GE(result.viewPortHeight, 0);
}

// The list reads tops, the content height and the rows in view from running totals kept
// between calls; after every kind of change they must match a sum from scratch.
TEST(ChatLayoutTest, TheListReadsFollowEveryChange) {
  ChatLayout layout;
  layout.setHasVariableItemDimensions(true);
  layout.setGap(10);
  layout.setFirstGap(4);
  layout.setLastGap(20);
  layout.setPaddingTop(7);
  layout.setPaddingBottom(3);
  Bubble typical(50);
  layout.setTypicalItem(&typical);
  std::size_t count = 6;
  // No items are handed over in this test: prepare() tells the layout the row count and width, and
  // heights come from the cache or the typical item. It is called again after each change to the
  // count or to the typical item's height.
  layout.prepare(count, 540);

  // Captures count by reference, so the later steps change it for this check as well.
  auto expectFromScratch = [&](const std::string& step) {
    SCOPED_TRACE(step);
    double top = layout.paddingTop();
    std::vector<double> tops;
    for (std::size_t i = 0; i < count; ++i) {
      tops.push_back(top);
      // The first gap follows row 0 and the last gap follows the last row but one. What is added
      // after the last row never reaches tops, so it does not enter the content height.
      const double gap = i == 0 ? layout.firstGap() : i + 2 == count ? layout.lastGap() : layout.gap();
      top += layout.cachedHeight(i).value_or(typical.h) + gap;
    }
    for (std::size_t i = 0; i < count; ++i) EXPECT_DOUBLE_EQ(layout.itemTop(i), tops[i]) << "row " << i;
    const double last = count == 0 ? 0 : layout.cachedHeight(count - 1).value_or(typical.h);
    EXPECT_DOUBLE_EQ(layout.contentHeight(), tops.back() + last + layout.paddingBottom());
    // a window inside each row shows that row (and the view port's worth around it)
    for (std::size_t i = 0; i < count; ++i) {
      const auto [first, end] = layout.visibleRange(tops[i] + 0.5, tops[i] + 1);
      EXPECT_LE(first, i) << "row " << i;
      EXPECT_GT(end, i) << "row " << i;
    }
  };

  expectFromScratch("typical rows only");
  Bubble a(80), b(120), c(30);
  layout.resetVariableVirtualCacheAtIndex(1, &a);
  layout.resetVariableVirtualCacheAtIndex(4, &b);
  expectFromScratch("two rows measured");
  // Row 1 goes from 80 to 30, so the running totals of the rows below it have to drop by 50.
  layout.resetVariableVirtualCacheAtIndex(1, &c);
  expectFromScratch("a row above the others shrank");
  // The measured rows 1 and 4 become rows 3 and 6. Removing row 3 further down therefore drops the
  // height of 30 and moves the 120 to row 5.
  layout.rowsInserted(0, 2);
  count += 2;
  layout.prepare(count, 540);
  expectFromScratch("two rows inserted at the top");
  layout.rowsRemoved(3, 1);
  count -= 1;
  layout.prepare(count, 540);
  expectFromScratch("a measured row removed");
  // No prepare() follows the gap or padding setters: the reads have to be right at once.
  layout.setGap(3);
  expectFromScratch("another gap");
  layout.setPaddingTop(0);
  expectFromScratch("another padding");
  // The layout is not told of this write; prepare() is where it picks up the new typical height.
  typical.h = 70;
  layout.prepare(count, 540);
  expectFromScratch("a taller typical row");
  layout.resetVariableVirtualCache();
  expectFromScratch("the cache forgotten");
}

// The tops come from a tree over the measured heights; its shape depends on the row
// count, so every count up to a few powers of two is checked against a walk, with rows
// measured, changed and forgotten in between, and with the window at a row's middle
// and in the gap after it.
TEST(ChatLayoutTest, TopsAndRowsInViewAgreeWithAWalkAtEveryCount) {
  for (std::size_t count = 1; count <= 40; ++count) {
    SCOPED_TRACE(count);
    ChatLayout layout;
    layout.setHasVariableItemDimensions(true);
    layout.setGap(6);
    layout.setFirstGap(2);
    layout.setLastGap(9);
    layout.setPaddingTop(5);
    Bubble typical(40);
    layout.setTypicalItem(&typical);
    layout.prepare(count, 540);
    std::vector<std::unique_ptr<Bubble>> measured;
    unsigned seed = 7 + static_cast<unsigned>(count);
    for (int change = 0; change < 12; ++change) {
      // The start value depends only on count, so a failing case repeats on the next run. The
      // unsigned arithmetic wraps around by definition.
      seed = seed * 1103515245u + 12345u;
      const std::size_t row = (seed >> 8) % count;
      // Changes 4 and 9 forget a row, which may never have been measured; the others give a row a
      // height from 10 to 99.
      if (change % 5 == 4) {
        layout.resetVariableVirtualCacheAtIndex(row);
      } else {
        measured.push_back(std::make_unique<Bubble>(10 + static_cast<double>((seed >> 4) % 90)));
        layout.resetVariableVirtualCacheAtIndex(row, measured.back().get());
      }
      // Ends up with count + 1 entries. The extra one is where a further row would begin, so
      // tops[i + 1] can be read below for the last row too.
      std::vector<double> tops{layout.paddingTop()};
      for (std::size_t i = 0; i < count; ++i) {
        // With two rows, row 0 is both first and last but one, and the first gap wins; the last
        // gap needs at least three rows.
        const double gap = i == 0                           ? layout.firstGap()
                           : (count >= 3 && i == count - 2) ? layout.lastGap()
                                                            : layout.gap();
        tops.push_back(tops.back() + layout.cachedHeight(i).value_or(typical.h) + gap);
      }
      for (std::size_t i = 0; i < count; ++i) {
        ASSERT_DOUBLE_EQ(layout.itemTop(i), tops[i]) << "row " << i << " after change " << change;
        const double rowEnd = tops[i] + layout.itemHeight(i);
        using Range = std::pair<std::size_t, std::size_t>;
        // Rows are at least 10 high, so this window lies inside a single row and the half-open
        // range must hold just that one. The test above allows neighbours; this one does not.
        EXPECT_EQ(layout.visibleRange(tops[i] + 0.25, tops[i] + 0.75), (Range{i, i + 1})) << "in row " << i;
        if (tops[i + 1] - rowEnd > 0.5) {
          // in the gap after row i: the row before it is the one taken
          EXPECT_EQ(layout.visibleRange(rowEnd + 0.25, rowEnd + 0.5), (Range{i, i + 1})) << "after row " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessilon::test
