#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/tween/Juggler.h"
#include "platform/ui/List.h"
#include "platform/ui/ListItemRenderer.h"
#include "tessilon/view/messages/ChatLayout.h"

namespace tessilon::test {
namespace {

using platform::ui::ListItemRenderer;

/// A bubble whose record is its height; odd heights keep to the right. It sizes
/// itself when it gets its record, as a chat bubble does.
class SizedRow : public ListItemRenderer {
 public:
  void setData(const std::any* record, std::size_t index) override {
    ListItemRenderer::setData(record, index);
    if (!record) return;
    _height = std::any_cast<int>(*record);
    setSize(_height % 2 ? 200 : 300, _height);
  }
  [[nodiscard]] std::string horizontalPosition() const override { return _height % 2 ? "right" : "left"; }

 private:
  int _height = 0;
};

/// One typical bubble of 50.
class Typical : public ChatLayout::Item {
 public:
  [[nodiscard]] double x() const override { return 0; }
  [[nodiscard]] double y() const override { return 0; }
  [[nodiscard]] double width() const override { return 300; }
  [[nodiscard]] double height() const override { return 50; }
  void setX(double) override {}
  void setY(double) override {}
  void setWidth(double) override {}
  void setHeight(double) override {}
  void setVisible(bool) override {}
};

// A list of 500 x 400 whose rows are laid out by a chat layout with gap 10.
class ChatLayoutInListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout->setGap(10);
    layout->setHasVariableItemDimensions(true);
    layout->setManageVisibility(true);
    layout->setTypicalItem(&typical);
    list->setItemRendererFactory([] { return std::make_shared<SizedRow>(); });
    list->setLayout(layout);
    list->setSize(500, 400);
    list->setSelectable(false);
    stage->addChild(list);
  }
  /// n rows of heights 40 to 139 in a fixed pattern.
  static std::vector<std::any> rows(int n) {
    std::vector<std::any> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.emplace_back(40 + (i * 37) % 100);
    return out;
  }
  /// The built rows that show, ordered by index.
  [[nodiscard]] std::vector<std::shared_ptr<ListItemRenderer>> shown() const {
    std::vector<std::shared_ptr<ListItemRenderer>> out;
    for (std::size_t i = 0; i < list->items().size(); ++i) {
      if (auto r = list->rendererAt(i)) out.push_back(r);
    }
    return out;
  }
  /// Every point of the view is covered by a built row or a gap between two built rows,
  /// and the built rows stack without overlap, each on its side.
  void expectViewCovered() {
    const auto built = shown();
    ASSERT_FALSE(built.empty());
    const double top = list->verticalScrollPosition();
    const double bottom = top + list->actualHeight();
    EXPECT_LE(built.front()->y(), std::max(0.0, top)) << "hole at the top at " << top;
    const auto& last = built.back();
    const bool atEnd = last->index() + 1 == list->items().size();
    // the walk ends with the bubble whose gap reaches the bottom
    if (!atEnd) {
      EXPECT_GE(last->y() + last->actualHeight() + 10, bottom) << "hole at the bottom at " << top;
    }
    for (std::size_t k = 0; k + 1 < built.size(); ++k) {
      ASSERT_EQ(built[k + 1]->index(), built[k]->index() + 1) << "built rows are one run";
      EXPECT_DOUBLE_EQ(built[k + 1]->y(), built[k]->y() + built[k]->actualHeight() + 10);
    }
    for (const auto& row : built) {
      const double expectedX = row->horizontalPosition() == "right" ? 500 - row->actualWidth() : 0;
      EXPECT_DOUBLE_EQ(row->x(), expectedX) << "row " << row->index();
    }
  }

  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(960, 640);
  std::shared_ptr<platform::tween::Juggler> juggler = std::make_shared<platform::tween::Juggler>();
  platform::ui::ListPtr list = platform::ui::List::make(juggler);
  std::shared_ptr<ChatLayout> layout = std::make_shared<ChatLayout>();
  Typical typical;
};

TEST_F(ChatLayoutInListTest, OnlyTheBubblesInViewAreBuiltEachOnItsSide) {
  list->setItems(rows(2000));
  expectViewCovered();
  EXPECT_LT(list->createdRendererCount(), 12u) << "a view of 400 holds a handful of bubbles, not 2000";
  EXPECT_TRUE(layout->cachedHeight(0).has_value());
  EXPECT_FALSE(layout->cachedHeight(100).has_value()) << "bubbles never built are not measured";
}

TEST_F(ChatLayoutInListTest, ScrollingThroughTwoThousandBubblesLeavesNoHole) {
  list->setItems(rows(2000));
  const std::size_t startCreated = list->createdRendererCount();
  double last = -1;
  // down in uneven steps, the way a thrown list moves, to the end and back up
  for (int step = 0; list->verticalScrollPosition() < list->maxVerticalScrollPosition() && step < 20000;
       ++step) {
    list->setVerticalScrollPosition(list->verticalScrollPosition() + 97 + step % 151);
    // bubbles measured on the way may make the end come a little nearer
    if (list->verticalScrollPosition() <= last) break;
    last = list->verticalScrollPosition();
    expectViewCovered();
    if (HasFailure()) return;
  }
  list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
  EXPECT_GT(list->verticalScrollPosition(), 100000) << "2,000 bubbles of 40 to 139";
  EXPECT_TRUE(list->rendererAt(1999)) << "the last bubble is reached";
  expectViewCovered();
  for (int step = 0; list->verticalScrollPosition() > 0 && step < 20000; ++step) {
    list->setVerticalScrollPosition(list->verticalScrollPosition() - 331);
    expectViewCovered();
    if (HasFailure()) return;
  }
  EXPECT_EQ(list->verticalScrollPosition(), 0);
  EXPECT_LT(list->createdRendererCount(), startCreated + 8) << "renderers are reused, not made per bubble";
  // every bubble was measured on the way, so the content is exactly their sum
  double content = 0;
  for (const auto& row : list->items()) content += std::any_cast<int>(row) + 10;
  EXPECT_DOUBLE_EQ(layout->contentHeight(), content - 10);
}

TEST_F(ChatLayoutInListTest, ANewBubbleAtTheTopKeepsTheKnownHeightsWithTheirBubbles) {
  list->setItems(rows(50));
  const auto before = layout->cachedHeight(0);
  ASSERT_TRUE(before);
  list->insertItem(0, std::any(77));
  list->setVerticalScrollPosition(0);
  EXPECT_EQ(layout->cachedHeight(1), before) << "the old first bubble is now the second";
  const auto first = list->rendererAt(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(std::any_cast<int>(*first->data()), 77);
  EXPECT_EQ(first->y(), 0);
  EXPECT_EQ(first->horizontalPosition(), "right");
  expectViewCovered();
}

TEST_F(ChatLayoutInListTest, AVeryTallBubbleScrollsThrough) {
  // one bubble far taller than the view, between ordinary ones
  std::vector<std::any> items{std::any(60), std::any(9000), std::any(60)};
  list->setItems(items);
  EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 60 + 9000 + 60 + 20 - 400);
  list->setVerticalScrollPosition(4000);
  const auto tall = list->rendererAt(1);
  ASSERT_TRUE(tall);
  EXPECT_TRUE(tall->visible());
  EXPECT_DOUBLE_EQ(tall->y(), 70);
  if (auto first = list->rendererAt(0)) {
    EXPECT_FALSE(first->visible()) << "built, but out of view";
  }
  list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
  EXPECT_TRUE(list->rendererAt(2));
}

}  // namespace
}  // namespace tessilon::test
