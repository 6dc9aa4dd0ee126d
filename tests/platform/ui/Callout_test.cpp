/*
 * Opens callouts beside an origin and checks where they land and how touches close them. A factory
 * set by the fixture gives each callout its skin and padding, and show() adds the result to the
 * origin's stage. A stage-sized quad at the bottom counts the touches that get past a callout,
 * which separates modal from non-modal ones.
 */
#include "platform/ui/Callout.h"

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {
namespace {

// An origin of 100 x 100 at (800, 300) and a 200 x 80 content with padding 20/56/20/26.
class CalloutTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    origin->setPosition(800, 300);
    stage->addChild(origin);
    Callout::calloutFactory = [] {
      auto callout = Callout::make();
      callout->setBackgroundSkin(std::make_shared<display::Quad>(10, 10));
      // In the order top, right, bottom, left, as the content's place at (26, 20) confirms.
      callout->setPadding(20, 56, 20, 26);
      return callout;
    };
    below->addListener<display::TouchEvent>(display::TouchEvent::TOUCH, [this](display::TouchEvent& e) {
      if (e.getTouch(*below, display::TouchPhase::Began)) ++belowTouches;
    });
    below->setPosition(0, 0);
    stage->addChildAt(below, 0);
  }
  void TearDown() override {
    // The factory is static and outlives the fixture, so without the reset it would carry over
    // into later tests.
    Callout::calloutFactory = nullptr;
    UiFixture::TearDown();
  }
  std::shared_ptr<display::Quad> origin = quad(100, 100);
  std::shared_ptr<display::Quad> content = quad(200, 80);
  std::shared_ptr<display::Quad> below = quad(960, 640);
  int belowTouches = 0;
};

TEST_F(CalloutTest, OpensToTheLeftOfItsOriginWithTheFactorysSkinAndPadding) {
  auto callout = Callout::show(content, *origin, Callout::Direction::Left, true);
  ASSERT_TRUE(callout);
  EXPECT_EQ(callout->parent(), stage.get());
  EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1).get(), callout.get()) << "above everything";
  EXPECT_EQ(callout->width(), 26 + 200 + 56);
  EXPECT_EQ(callout->height(), 20 + 80 + 20);
  // Width 26 + 200 + 56 = 282 puts the left edge at 518. The origin's centre is at 300 + 50 = 350
  // and half the height of 120 is 60, so the top is at 290.
  EXPECT_EQ(callout->x(), 800 - 282) << "its right edge on the origin's left edge";
  EXPECT_EQ(callout->y(), 350 - 60) << "centred on the origin";
  EXPECT_EQ((display::Point{content->x(), content->y()}), (display::Point{26, 20}));
  // The skin was made 10 x 10 and has been stretched to the callout's box.
  EXPECT_EQ(callout->backgroundSkin()->width(), 282);
}

TEST_F(CalloutTest, KeptInsideTheStage) {
  origin->setPosition(900, 600);
  auto callout = Callout::show(content, *origin, Callout::Direction::Down, false);
  // Below the origin, y would be 700, and centred on it the right edge would be at 950 + 141 =
  // 1091. Both are pulled back to the 960 x 640 stage: 678 and 520.
  EXPECT_EQ(callout->x(), 960 - 282);
  EXPECT_EQ(callout->y(), 640 - 120);
}

TEST_F(CalloutTest, AModalCalloutTakesTheTouchThatClosesIt) {
  auto callout = Callout::show(content, *origin, Callout::Direction::Left, true);
  // The same content is shown a second time below, so it has to survive the first close.
  callout->setDisposeContent(false);
  int closes = 0;
  callout->addEventListener(ControlEvent::CLOSE, [&](display::Event&) { ++closes; });
  tap(callout->x() + 50, callout->y() + 50);
  EXPECT_TRUE(callout->isOpen()) << "a touch inside keeps it";
  tap(100, 100);
  EXPECT_FALSE(callout->isOpen());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(belowTouches, 0) << "the cover took it";
  EXPECT_FALSE(callout->parent());
  // The two left are the origin and the quad at the bottom.
  EXPECT_EQ(stage->numChildren(), 2) << "cover gone too";
  EXPECT_FALSE(content->parent()) << "the content is kept, off the callout";
  // Closing a closed callout is allowed and reports nothing.
  callout->close();
  EXPECT_EQ(closes, 1);

  auto again = Callout::show(content, *origin, Callout::Direction::Left, false);
  tap(100, 100);
  EXPECT_FALSE(again->isOpen());
  EXPECT_EQ(belowTouches, 1) << "not modal: the touch also reaches what is below";
}

TEST_F(CalloutTest, AnOriginOffTheStageOpensNothing) {
  auto loose = quad(10, 10);
  // Without a stage there is nowhere to add the callout, so the result is null.
  EXPECT_FALSE(Callout::show(content, *loose));
}

}  // namespace
}  // namespace tessilon::platform::ui
