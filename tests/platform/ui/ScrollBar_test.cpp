/*
 * Tests the scroll bar that a ScrollContainer and a List each own: when it shows and fades, how
 * the thumb's size and place follow the content, and how dragging or pressing it scrolls. The
 * fixture builds one of the two boxes and hides their different types behind two function objects
 * and a shared tap counter, so each parameterised test runs unchanged over both. A last test feeds
 * a bar its measures directly, with no box around it.
 */
#include "platform/ui/ScrollBar.h"

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollContainer.h"

namespace tessilon::platform::ui {
namespace {

// A 200 x 300 box at (50, 20) over content 1000 high (ten rows of 100), as a scroll
// container of buttons or as a list: the bar behaves the same over both. The thumb is
// 294 * 3/10 = 88.2 long and travels 294 - 88.2 = 205.8 points for the 700 of the range.
enum class Box { Container, List };

class ScrollBarTest : public testing::UiFixture, public ::testing::WithParamInterface<Box> {
 public:
  static constexpr double TRACK = 300 - 2 * ScrollBar::MARGIN;
  // The share of the content in view: 300 of 1000.
  static constexpr double THUMB = TRACK * 0.3;
  static constexpr double TRAVEL = TRACK - THUMB;
  static constexpr double RIGHT = 250;  // the box's right edge on the stage

  void SetUp() override {
    UiFixture::SetUp();
    if (GetParam() == Box::Container) {
      auto scroller = ScrollContainer::make(juggler);
      scroller->viewPort()->setLayout(LayoutGroup::Layout::Vertical);
      for (int i = 0; i < 10; ++i) {
        auto button = Button::make();
        button->setSkin(Button::State::Up, quad(200, 100));
        button->addEventListener(display::Event::TRIGGERED, [this](display::Event&) { ++taps; });
        scroller->addItem(button);
      }
      box = scroller;
      bar = scroller->scrollBar();
      // Box is held as a plain ControlPtr, so the scroll calls of the concrete type are reached
      // through these two closures.
      position = [scroller] { return scroller->verticalScrollPosition(); };
      scrollTo = [scroller](double p) { scroller->setVerticalScrollPosition(p); };
    } else {
      auto list = List::make(juggler);
      list->setLayout(std::make_shared<VerticalVirtualLayout>(100));
      std::vector<std::any> rows;
      rows.reserve(10);
      for (int i = 0; i < 10; ++i) rows.emplace_back(std::to_string(i));
      list->setItems(std::move(rows));
      // A tapped row counts through the selection change, as a tapped button counts through
      // TRIGGERED. Only the first tap on a given row would count here.
      list->addEventListener(display::Event::CHANGE, [this](display::Event&) { ++taps; });
      box = list;
      bar = list->scrollBar();
      position = [list] { return list->verticalScrollPosition(); };
      scrollTo = [list](double p) { list->setVerticalScrollPosition(p); };
    }
    box->setSize(200, 300);
    box->setPosition(50, 20);
    stage->addChild(box);
  }
  void wait(double seconds) {
    // Time passes in whole frames, so a wait can overshoot by up to one frame. The margins of 0.05
    // and 0.1 seconds in the tests are wider than that.
    for (double t = 0; t < seconds; t += 1.0 / 60) juggler->advance(1.0 / 60);
  }
  // the stage point in the middle of the thumb
  [[nodiscard]] double thumbMiddleY() const { return 20 + bar->thumbTop() + bar->thumbHeight() / 2; }
  // Two points inside the bar's margin, which hits the thumb even before it widens.
  [[nodiscard]] static double thumbX() { return RIGHT - ScrollBar::MARGIN - 2; }

  ControlPtr box;
  ScrollBarPtr bar;
  std::function<double()> position;
  std::function<void(double)> scrollTo;
  int taps = 0;
};

TEST_P(ScrollBarTest, ShowsWhileScrollingSizedToTheVisiblePartThenFades) {
  EXPECT_FALSE(bar->isShown()) << "a resting box shows no bar";
  EXPECT_TRUE(bar->isScrollable());
  EXPECT_NEAR(bar->thumbHeight(), THUMB, 1e-9);
  EXPECT_NEAR(bar->thumbTop(), ScrollBar::MARGIN, 1e-9);
  // The bar measures in the box's own coordinates, hence 200 here and not the stage's 250.
  EXPECT_NEAR(bar->thumbLeft() + bar->thumbWidth(), 200 - ScrollBar::MARGIN, 1e-9)
      << "against the right edge";

  scrollTo(350);
  EXPECT_TRUE(bar->isShown());
  EXPECT_NEAR(bar->thumbTop(), ScrollBar::MARGIN + TRAVEL / 2, 1e-9) << "half way down the range";
  scrollTo(700);
  // 3 + 205.8 + 88.2 = 297, one margin above the lower edge.
  EXPECT_NEAR(bar->thumbTop() + bar->thumbHeight(), 300 - ScrollBar::MARGIN, 1e-9)
      << "at the end, at the bottom";

  wait(ScrollBar::HIDE_DELAY - 0.1);
  EXPECT_TRUE(bar->isShown()) << "still there just before the delay";
  wait(0.1 + ScrollBar::FADE_SECONDS + 0.05);
  EXPECT_FALSE(bar->isShown());
  EXPECT_FALSE(bar->visible()) << "a faded bar is not drawn";
}

TEST_P(ScrollBarTest, StaysWhileThePointerIsOverTheBoxAndFadesAfterItLeaves) {
  move(100, 100);
  EXPECT_TRUE(bar->isShown()) << "the pointer over the content shows where the box stands";
  wait(ScrollBar::HIDE_DELAY * 3);
  EXPECT_TRUE(bar->isShown()) << "kept while the pointer stays";
  move(600, 500);
  // The countdown starts only when the pointer leaves, although three delays have already gone by
  // over the box.
  wait(ScrollBar::HIDE_DELAY + ScrollBar::FADE_SECONDS + 0.1);
  EXPECT_FALSE(bar->isShown()) << "gone after the pointer left";
}

TEST_P(ScrollBarTest, DraggingTheThumbScrollsWithoutTappingTheContent) {
  move(100, 100);  // shown under the pointer, as on a desktop
  // The pointer goes onto the thumb before its middle is measured, so the drag starts from the
  // widened thumb.
  move(thumbX(), thumbMiddleY());
  EXPECT_NEAR(bar->thumbWidth(), ScrollBar::HOVER_THICKNESS, 1e-9) << "the thumb widens under the pointer";
  const double from = thumbMiddleY();
  down(thumbX(), from);
  dragTo(thumbX(), from, thumbX(), from + TRAVEL / 2);
  // 102.9 of 205.8 points moves 350 of 700. No drag threshold is taken off, or the result would
  // fall short of the narrow tolerance.
  EXPECT_NEAR(position(), 350, 1e-6) << "half the thumb's travel is half the range";
  dragTo(thumbX(), from + TRAVEL / 2, thumbX(), from + 1000);
  EXPECT_NEAR(position(), 700, 1e-6) << "held at the end";
  up(thumbX(), from + 1000);
  EXPECT_EQ(taps, 0) << "the rows under the strip heard nothing";
  EXPECT_FALSE(bar->isDragging());
}

TEST_P(ScrollBarTest, APressBesideTheThumbBringsItUnderThePointer) {
  // The two calls leave the position at 0 but make the bar visible; a hidden bar would let the
  // press through to the row beneath.
  scrollTo(1);  // shown by scrolling, as after a wheel step
  scrollTo(0);
  // The stage height at which the thumb's middle stands for three quarters of the range: 20 + 3 +
  // 44.1 + 154.35 = 221.45. The press has to bring the thumb there, which puts the position at
  // 525.
  const double y = 20 + ScrollBar::MARGIN + THUMB / 2 + TRAVEL * 0.75;
  tap(thumbX(), y);
  EXPECT_NEAR(position(), 700 * 0.75, 1e-6);
  EXPECT_EQ(taps, 0);
}

TEST_P(ScrollBarTest, AHiddenBarLeavesTheRightEdgeToTheContent) {
  ASSERT_FALSE(bar->isShown());
  tap(thumbX(), 60);
  EXPECT_EQ(taps, 1) << "the row under the edge takes the tap";
  EXPECT_EQ(position(), 0);
}

TEST_P(ScrollBarTest, ContentThatFitsShowsNoBar) {
  box->setHeight(1200);
  // Scrolling and hovering would each show a bar, but 1000 of content in 1200 leaves no range to
  // scroll.
  scrollTo(10);
  move(100, 100);
  EXPECT_FALSE(bar->isScrollable());
  EXPECT_FALSE(bar->isShown());
}

INSTANTIATE_TEST_SUITE_P(Boxes, ScrollBarTest, ::testing::Values(Box::Container, Box::List),
                         [](const auto& info) {
                           return info.param == Box::Container ? "container" : "list";
                         });

// Pulled past the top, a list's thumb shortens by the overshoot, never below MIN_THUMB.
TEST(ScrollBarAloneTest, ThePulledPastThumbShortensButStaysHoldable) {
  auto bar = ScrollBar::make(nullptr, nullptr);
  bar->update(200, 300, 1000, 0);
  const double rest = bar->thumbHeight();
  bar->update(200, 300, 1000, -60);
  EXPECT_LT(bar->thumbHeight(), rest);
  EXPECT_NEAR(bar->thumbTop(), ScrollBar::MARGIN, 1e-9);
  bar->update(200, 300, 100000, 0);
  // In proportion the thumb would be 294 * 300 / 100000, less than one point, so the minimum takes
  // over.
  EXPECT_NEAR(bar->thumbHeight(), ScrollBar::MIN_THUMB, 1e-9) << "very long content";
  // Overshoot and very long content together must not push the thumb under the minimum.
  bar->update(200, 300, 100000, -290);
  EXPECT_GE(bar->thumbHeight(), ScrollBar::MIN_THUMB - 1e-9);
}

}  // namespace
}  // namespace tessilon::platform::ui
