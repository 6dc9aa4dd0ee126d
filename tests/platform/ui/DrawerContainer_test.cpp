/*
 * Opens and closes a left drawer and follows the content as it slides aside. The container is
 * given the fixture's juggler, so its slides progress when a test calls advance(); the open ratio,
 * the content's x, the drawer's visibility and the events are then compared. Interrupted slides,
 * taps on the content and a container without a juggler follow.
 */
#include "platform/ui/DrawerContainer.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Ease.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {
namespace {

// A 960 x 640 content with a 330 wide drawer; the juggler steps by hand.
class DrawerContainerTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    drawers = DrawerContainer::make(juggler);
    drawers->setContent(content);
    drawers->setLeftDrawer(drawer);
    drawers->setSize(960, 640);
    stage->addChild(drawers);
    drawers->addEventListener(ControlEvent::OPEN, [this](display::Event&) { events.emplace_back("open"); });
    drawers->addEventListener(ControlEvent::CLOSE, [this](display::Event&) { events.emplace_back("close"); });
    content->addListener<display::TouchEvent>(display::TouchEvent::TOUCH, [this](display::TouchEvent& e) {
      // Counts finished touches that get through to the content; an open drawer is expected to
      // hold them back.
      if (e.getTouch(*content, display::TouchPhase::Ended)) ++contentTaps;
    });
  }
  std::shared_ptr<display::Quad> content = quad(960, 640);
  std::shared_ptr<display::Quad> drawer = quad(330, 640);
  DrawerContainerPtr drawers;
  std::vector<std::string> events;
  int contentTaps = 0;
};

TEST_F(DrawerContainerTest, ToggleSlidesTheContentOverTheDefaultDurationWithEaseOut) {
  EXPECT_FALSE(drawer->visible()) << "closed: the drawer is not drawn";
  drawers->toggleLeftDrawer();
  EXPECT_TRUE(drawers->isLeftDrawerOpen()) << "answers the asked state at once";
  EXPECT_TRUE(drawers->isAnimating());

  struct Step {
    double advance;
    double ratio;
  };
  const double half = tween::Ease::easeOut(0.5);
  // Two steps of 0.125 s make up the whole slide: the first is half the time, where the ratio is
  // the eased half and not 0.5.
  for (const Step& s : {Step{0.125, half}, Step{0.125, 1.0}}) {
    juggler->advance(s.advance);
    EXPECT_NEAR(drawers->openRatio(), s.ratio, 1e-9) << juggler->elapsedTime();
    // The content sits on whole points: a ratio of 0.75 would give 247.5 and be expected at 248.
    EXPECT_EQ(content->x(), std::round(s.ratio * 330));
  }
  EXPECT_TRUE(drawer->visible());
  EXPECT_FALSE(drawers->isAnimating());
  EXPECT_EQ(events, std::vector<std::string>{"open"});

  drawers->toggleLeftDrawer();
  juggler->advance(DrawerContainer::DEFAULT_DURATION);
  EXPECT_EQ(content->x(), 0);
  EXPECT_FALSE(drawer->visible());
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(DrawerContainerTest, ClosesAtOnceWithDurationZeroEvenMidWay) {
  drawers->toggleLeftDrawer();
  juggler->advance(0.1);
  // A duration of 0 cancels the opening slide and jumps to the closed position within this call.
  drawers->closeLeftDrawer(0);
  EXPECT_EQ(drawers->openRatio(), 0);
  EXPECT_EQ(content->x(), 0);
  EXPECT_FALSE(drawers->isAnimating());
  // Long enough for a forgotten slide to finish and push the content out again.
  juggler->advance(1);
  EXPECT_EQ(content->x(), 0) << "the stopped move does not come back";
  // The opening never finished, so it reported no "open".
  EXPECT_EQ(events, std::vector<std::string>{"close"});
}

TEST_F(DrawerContainerTest, ATurnMidWayTakesTheRemainingShareOfTheTime) {
  drawers->toggleLeftDrawer();
  juggler->advance(0.125);
  const double ratio = drawers->openRatio();
  drawers->toggleLeftDrawer();
  EXPECT_FALSE(drawers->isLeftDrawerOpen());
  // The way back is as long as the part already opened, so it gets that share of the duration: a
  // ratio of 0.75 takes three quarters of it. The slack of 1e-6 s checks just before and just
  // after the end.
  juggler->advance(DrawerContainer::DEFAULT_DURATION * ratio - 1e-6);
  EXPECT_GT(drawers->openRatio(), 0);
  juggler->advance(2e-6);
  EXPECT_EQ(drawers->openRatio(), 0);
}

TEST_F(DrawerContainerTest, WhileOpenATapOnTheContentClosesTheDrawerAndDoesNotReachTheContent) {
  tap(500, 300);
  EXPECT_EQ(contentTaps, 1) << "closed: the content takes touches";
  drawers->openLeftDrawer(0);
  // x = 500 hits the content in both states, since the open drawer shifts it to 330.
  tap(500, 300);
  EXPECT_EQ(contentTaps, 1);
  EXPECT_FALSE(drawers->isLeftDrawerOpen());
  // Lets the closing slide finish, so that the next tap meets a closed drawer.
  juggler->advance(1);
  tap(500, 300);
  EXPECT_EQ(contentTaps, 2);
}

TEST_F(DrawerContainerTest, WithoutAJugglerMovesAtOnce) {
  auto plain = DrawerContainer::make();
  auto c = quad(100, 100), d = quad(40, 100);
  plain->setContent(c);
  plain->setLeftDrawer(d);
  plain->toggleLeftDrawer();
  // The toggle needs no advance here: the content is already moved by the drawer's width of 40.
  EXPECT_EQ(c->x(), 40);
  EXPECT_EQ(plain->width(), 100) << "the content's size without an explicit one";
}

}  // namespace
}  // namespace tessilon::platform::ui
