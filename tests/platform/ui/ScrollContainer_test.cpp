/*
 * Tests how a ScrollContainer shares touches and wheel steps with the buttons inside it. A press
 * belongs to the button until the finger has moved far enough; then the container takes it,
 * cancels the button and scrolls, and a fast release carries on as a throw on the juggler. The
 * fixture records the index of each triggered button, which tells the tests both whether a tap got
 * through and which row lay under it.
 */
#include "platform/ui/ScrollContainer.h"

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/display/ScrollEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {
namespace {

// A 200 x 300 list at (50, 20) of ten 200 x 100 buttons in a column (content 1000 high).
class ScrollContainerTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    scroller = ScrollContainer::make(juggler);
    scroller->viewPort()->setLayout(LayoutGroup::Layout::Vertical);
    for (int i = 0; i < 10; ++i) {
      auto button = Button::make();
      button->setSkin(Button::State::Up, quad(200, 100));
      button->addEventListener(display::Event::TRIGGERED,
                               [this, i](display::Event&) { triggered.push_back(i); });
      scroller->addItem(button);
    }
    scroller->setSize(200, 300);
    scroller->setPosition(50, 20);
    stage->addChild(scroller);
    scroller->addEventListener(ControlEvent::SCROLL_COMPLETE, [this](display::Event&) { ++completions; });
  }
  ScrollContainerPtr scroller;
  std::vector<int> triggered;
  int completions = 0;
};

TEST_F(ScrollContainerTest, ATapTriggersTheButtonUnderIt) {
  // 170 on the stage is 150 in the box, which falls in button 1 (100 to 200).
  tap(100, 170);  // second row
  EXPECT_EQ(triggered, std::vector<int>{1});
  EXPECT_FALSE(scroller->isScrolling());
  EXPECT_EQ(scroller->maxVerticalScrollPosition(), 700);
}

TEST_F(ScrollContainerTest, AMoveBelowTheDragDistanceStillTriggers) {
  down(100, 170);
  // One point short of the drag distance, and still inside the same button, so the release counts
  // as a tap.
  dragTo(100, 170, 100, 170 - (ScrollContainer::MIN_DRAG_DISTANCE - 1));
  up(100, 170 - (ScrollContainer::MIN_DRAG_DISTANCE - 1));
  EXPECT_EQ(triggered, std::vector<int>{1});
  EXPECT_EQ(scroller->verticalScrollPosition(), 0);
}

TEST_F(ScrollContainerTest, DraggingScrollsAndCancelsThePressedButton) {
  down(100, 250);
  dragTo(100, 250, 100, 150);
  EXPECT_TRUE(scroller->isScrolling());
  EXPECT_EQ(scroller->verticalScrollPosition(), 100 - ScrollContainer::MIN_DRAG_DISTANCE)
      << "follows the finger from where the drag began";
  // Hold still before letting go: no speed, no throw.
  for (int i = 0; i < 20; ++i) juggler->advance(1.0 / 60);
  // The pause has used up the finger's speed, so scrolling ends with the release and completes
  // once, with no throw to wait for.
  up(100, 150);
  EXPECT_TRUE(triggered.empty()) << "released over a button, but the scroll took the touch";
  EXPECT_FALSE(scroller->isScrolling());
  EXPECT_EQ(completions, 1);

  tap(100, 170);
  ASSERT_EQ(triggered.size(), 1u);
  // The content has moved up by 100 less the drag distance, so the point that was over button 1 is
  // now over button 2.
  EXPECT_EQ(triggered[0], 2) << "the row now under (100, 170)";
}

TEST_F(ScrollContainerTest, ScrollingIsHeldBetweenTopAndEnd) {
  down(100, 100);
  dragTo(100, 100, 100, 300);
  // A pull past the top does not stretch the content here; the position stays at 0 during the drag
  // too.
  EXPECT_EQ(scroller->verticalScrollPosition(), 0);
  up(100, 300);
  scroller->setVerticalScrollPosition(5000);
  EXPECT_EQ(scroller->verticalScrollPosition(), 700);
  EXPECT_EQ(scroller->viewPort()->y(), -700);
}

TEST_F(ScrollContainerTest, AThrowRunsOnTheJugglerAndATouchStopsItWithoutTapping) {
  down(100, 300);
  dragTo(100, 300, 100, 60);  // fast: 5 points a frame
  up(100, 60);
  const double released = scroller->verticalScrollPosition();
  EXPECT_TRUE(scroller->isScrolling()) << "thrown on";
  juggler->advance(0.1);
  const double moving = scroller->verticalScrollPosition();
  EXPECT_GT(moving, released);

  // The press catches the content in motion and is used up by stopping it, so the release must not
  // reach the button that happens to be there.
  tap(100, 170);
  EXPECT_TRUE(triggered.empty()) << "the touch that stops the list does not tap";
  EXPECT_FALSE(scroller->isScrolling());
  juggler->advance(1);
  // A full second later nothing has moved, so the throw is really off the juggler and not just
  // reported as ended.
  EXPECT_EQ(scroller->verticalScrollPosition(), moving) << "stopped where it was";
}

TEST_F(ScrollContainerTest, ContentShowsOnlyInsideTheBox) {
  EXPECT_EQ(scroller->clipRect(), (display::Rectangle{0, 0, 200, 300}));
  // The box ends at 320 on the stage while button 3 would continue to 420, so without the clip the
  // point at 330 would hit it.
  EXPECT_EQ(stage->hitTest({100, 330}, true), stage.get()) << "below the box: not the fourth row";
  EXPECT_EQ(scroller->height(), 300);
}

TEST_F(ScrollContainerTest, ContentNoTallerThanTheBoxDoesNotScroll) {
  scroller->setHeight(2000);
  // Both ends of this drag, 230 and 300, lie in button 2 (220 to 320 on the stage). With no range
  // to scroll, even 70 points of movement leave the touch to the button.
  down(100, 230);
  dragTo(100, 230, 100, 300);
  up(100, 300);
  EXPECT_FALSE(scroller->isScrolling());
  EXPECT_EQ(triggered, std::vector<int>{2}) << "released inside the second button";
}

TEST_F(ScrollContainerTest, TheWheelScrollsAndPassesOnAtTheEnds) {
  // The scroller lies in an outer one, as a list in a scrolling screen would.
  auto outer = ScrollContainer::make(juggler);
  outer->setVerticalScrollPolicy(ScrollContainer::Policy::On);
  int outerHeard = 0;
  outer->addListener<display::ScrollEvent>(display::ScrollEvent::WHEEL,
                                           [&](display::ScrollEvent&) { ++outerHeard; });
  // The scroller keeps its position of (50, 20) in its new parent, so the wheel point at (100,
  // 170) is still over it.
  scroller->removeFromParent();
  outer->addItem(scroller);
  outer->setSize(400, 400);
  stage->addChild(outer);
  const double step = display::ScrollEvent::POINTS_PER_STEP;
  struct Case {
    const char* name;
    double start, deltaY;
    double position;
    bool passedOn;
  };
  // A negative deltaY moves down the content. What decides about passing on is whether the
  // position changed: from 690 a step is cut to 10 points but still used, from 700 it moves
  // nothing and goes to the outer container.
  const Case cases[] = {
      {"one step down the content", 0, -1, step, false},
      {"two and a half steps", 0, -2.5, 2.5 * step, false},
      {"back up", 200, 1, 200 - step, false},
      {"up at the top goes on outwards", 0, 1, 0, true},
      {"held at the end", 690, -1, 700, false},
      {"down at the end goes on outwards", 700, -1, 700, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroller->setVerticalScrollPosition(c.start);
    // The counter covers one case at a time, so it starts again from zero.
    outerHeard = 0;
    touches.scroll({100, 170}, 0, c.deltaY);
    EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), c.position);
    EXPECT_EQ(outerHeard, c.passedOn ? 1 : 0);
  }
  // a list no taller than its box leaves the wheel to the outer one
  scroller->setSize(200, 1000);
  outerHeard = 0;
  touches.scroll({100, 170}, 0, -1);
  EXPECT_EQ(outerHeard, 1);
}

TEST_F(ScrollContainerTest, TheWheelEndsAThrow) {
  down(100, 250);
  dragTo(100, 250, 100, 50);
  up(100, 50);
  ASSERT_TRUE(scroller->isScrolling()) << "thrown";
  const double thrownFrom = scroller->verticalScrollPosition();
  touches.scroll({100, 170}, 0, 1);
  EXPECT_FALSE(scroller->isScrolling());
  // The wheel step counts from where the throw stood, not from where it was heading.
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), thrownFrom - display::ScrollEvent::POINTS_PER_STEP);
  juggler->advance(1);
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), thrownFrom - display::ScrollEvent::POINTS_PER_STEP);
}

}  // namespace
}  // namespace tessilon::platform::ui
