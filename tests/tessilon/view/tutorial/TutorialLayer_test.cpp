/*
 * Calls the tutorial overlay the way the tutorial steps do and reads positions, scales and child
 * order back from its display objects. Items such as the monster are placed in a 960-wide content
 * area that is centred on the stage, while glows take stage points directly. Most items animate
 * in, so a test reads them at the start, lets time pass and reads again. The root view creates the
 * overlay when it is asked for and drops it when it is hidden.
 */
#include "tessilon/view/tutorial/TutorialLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/tutorial/TutorialMediatorActivateReward.h"

// The tutorial overlay on the root view: its two coordinate spaces, its items and
// their animations, as the steps drive them.
namespace tessilon::test {
namespace {

using platform::display::Point;
using platform::display::Rectangle;

class TutorialLayerTest : public ScreenFixture {
 protected:
  // The layout comes first, so the overlay is created for that width. Asking for the layer creates
  // it, and only the visibility call puts it on the root.
  std::shared_ptr<TutorialLayer> show(double width = 960, double height = 640) {
    root->updateLayout({0, 0, width, height});
    auto layer = std::dynamic_pointer_cast<TutorialLayer>(root->tutorialLayer());
    root->setTutorialLayerVisible(true);
    return layer;
  }
  /// The stage point of an image's unscaled top-left corner.
  static Point topLeft(const platform::display::Image& image) { return image.localToGlobal({0, 0}); }
};

TEST_F(TutorialLayerTest, ContentIsCentredAndStagePointsStayWhereTheyAre) {
  struct Case {
    double width;
    // Half of the width beyond 960: (1136 - 960) / 2 = 88, and 0 at 960 itself.
    Point offset;
  };
  for (const Case c : {Case{960, {0, 0}}, Case{1136, {88, 0}}}) {
    SCOPED_TRACE(c.width);
    // Hiding drops the overlay of the previous width, so show() gets a new one and not the old one
    // resized.
    root->setTutorialLayerVisible(false);
    auto layer = show(c.width);
    EXPECT_EQ(layer->contentOffset().x, c.offset.x);
    EXPECT_EQ(layer->contentOffset().y, c.offset.y);
    // the banner lies in the top bar's free room: the score, the mode icon and the
    // account button stay in sight
    const Rectangle banner = layer->banner()->getBounds(nullptr);
    EXPECT_GE(banner.y, 0);
    EXPECT_LE(banner.y + banner.height, 50) << "over the top bar, not the board";
    const auto& bar = root->scoreBarView();
    std::vector<std::pair<const char*, Rectangle>> kept = {
        {"mode icon", bar->gameModeIcon()->getBounds(nullptr)},
        {"account button", root->accountButton()->getBounds(nullptr)}};
    // The cast gives null when the score display is not a display object, and the score is then
    // left out of the comparison.
    if (auto own = std::dynamic_pointer_cast<platform::display::DisplayObject>(bar->getDisplay(0))) {
      kept.emplace_back("own score", own->getBounds(nullptr));
    }
    for (const auto& [name, area] : kept) {
      // Two boxes are apart when one lies wholly to one side of the other. Edges that just touch
      // count as apart.
      const bool apart = banner.x >= area.x + area.width || area.x >= banner.x + banner.width ||
                         banner.y >= area.y + area.height || area.y >= banner.y + banner.height;
      EXPECT_TRUE(apart) << "the banner covers the " << name;
    }

    layer->monsterWaving(218, 346);
    animate(1.2);
    const Point corner = topLeft(*layer->monster());
    // The monster is placed in content coordinates, so at a width of 1136 its x of 218 lands at
    // 218 + 88 = 306 on the stage.
    EXPECT_NEAR(corner.x, 218 + c.offset.x, 1e-6);
    EXPECT_NEAR(corner.y, 346, 1e-6);

    layer->coinGlow({64, 138});
    // The pivot keeps its place while the glow scales, so it marks the centre without waiting for
    // the animation. The given 64 stays 64 at both widths, since it is already a stage point.
    const Point glowCentre =
        layer->glow(0)->localToGlobal({layer->glow(0)->pivotX(), layer->glow(0)->pivotY()});
    EXPECT_NEAR(glowCentre.x, 64, 1e-6);
    EXPECT_NEAR(glowCentre.y, 138, 1e-6);
    EXPECT_FALSE(layer->shows(layer->glow(1))) << "no second point, no second glow";
  }
}

TEST_F(TutorialLayerTest, ItemsBounceInFadeInAndAreNeverDoubled) {
  auto layer = show();
  layer->speechBubbleBig(221, 32);
  EXPECT_DOUBLE_EQ(layer->bubble()->scaleX(), 0);
  animate(0.25);
  EXPECT_DOUBLE_EQ(layer->bubble()->scaleX(), 0) << "a bubble waits 0.3 s";
  // 1.45 s have now passed in all: the 0.3 s wait and then the whole bounce.
  animate(1.2);
  EXPECT_NEAR(layer->bubble()->scaleX(), 1, 1e-9);

  layer->setText("Hello", 220, 70, 541, 230, 32);
  EXPECT_DOUBLE_EQ(layer->text()->alpha(), 0);
  animate(1.3);
  EXPECT_DOUBLE_EQ(layer->text()->alpha(), 1);
  EXPECT_EQ(layer->text()->fontSize(), 32);
  // The field comes out narrower than the 541 asked for, because the layer keeps the text inside
  // the bubble that is showing.
  EXPECT_LT(layer->text()->width(), 541) << "kept off the bubble's edges";

  const int shown = layer->content()->numChildren();
  layer->speechBubbleSmall(10, 10);
  layer->monsterSad(0, 0);
  layer->monsterCheering(5, 5);  // one image for every pose
  // The small bubble takes the place of the big one and the second pose reuses the first one's
  // image, so three calls add a single child.
  EXPECT_EQ(layer->content()->numChildren(), shown + 1);

  layer->updateText("Again");
  EXPECT_EQ(layer->text()->text(), "Again");
  EXPECT_DOUBLE_EQ(layer->bubble()->scaleX(), 0) << "the bubble pops again";
}

TEST_F(TutorialLayerTest, StepTextsKeepRoomToTheirBubblesEdges) {
  // the places the steps use: texts that begin at or left of the bubble's edge
  struct Case {
    bool big;
    Point bubble;
    Rectangle text;
    double scale = 1;
  };
  using Unlock = TutorialMediatorActivateReward;
  // In the first row the text starts at 256, left of a bubble placed at 262. To keep 16 inside,
  // the layer has to move it to 278 or further right.
  const Case cases[] = {
      {false, {262, 12}, {256, 48, 508, 159}},    // guided drops
      {false, {288, 112}, {344, 172, 392, 124}},  // start screen
      {false,
       Unlock::BUBBLE,
       {Unlock::TEXT.x, Unlock::TEXT.y, Unlock::TEXT_WIDTH, Unlock::TEXT_HEIGHT},
       Unlock::BUBBLE_SCALE},                  // unlock, on the power-ups screen's list
      {true, {221, 32}, {220, 70, 541, 230}},  // welcome, explanations
      {true, {221, 32}, {254, 85, 462, 214}},  // tips
      {true, {221, 32}, {230, 70, 320, 230}},  // neighbours, the picture beside the text
  };
  auto layer = show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.x);
    c.big ? layer->speechBubbleBig(c.bubble.x, c.bubble.y)
          : layer->speechBubbleSmall(c.bubble.x, c.bubble.y, c.scale);
    layer->setText("A line long enough to fill the whole width of the bubble it is written in", c.text.x,
                   c.text.y, c.text.width, c.text.height, 30);
    // Waits for the bounce to end, because the bounds of a bubble still growing would be too small
    // to compare with.
    animate(1.5);
    const auto bubble = layer->bubble()->getBounds(nullptr);
    const auto text = layer->text()->getBounds(nullptr);
    EXPECT_GE(text.x, bubble.x + 16);
    EXPECT_LE(text.x + text.width, bubble.x + bubble.width - 16);
    layer->clear();
  }
}

TEST_F(TutorialLayerTest, QuestionMarksFillTheSecondSlotOnce) {
  auto layer = show();
  layer->questionMark(83, 155);
  layer->questionMark(83, 254);
  // There are two marks, so the third call moves the second one. The first stays where the first
  // call put it.
  layer->questionMark(300, 300);
  animate(1.2);
  EXPECT_TRUE(layer->shows(layer->questionMark(0)));
  EXPECT_TRUE(layer->shows(layer->questionMark(1)));
  EXPECT_NEAR(topLeft(*layer->questionMark(0)).y, 155, 1e-6);
  EXPECT_NEAR(topLeft(*layer->questionMark(1)).x, 300, 1e-6) << "the second moves to the new point";
}

TEST_F(TutorialLayerTest, TheFingerKeepsItsTurnAndPulsesAfterItsBounce) {
  auto layer = show();
  layer->clickFinger(500, 300, -130, 0);
  // This call passes a turn of 0, yet the finger keeps the -130 degrees it was first given, about
  // -2.27 radians.
  layer->clickFinger(600, 300, 0, 0.5);
  EXPECT_NEAR(layer->finger()->rotation(), -130 * std::numbers::pi / 180, 1e-9);
  // 1.5 s cover the delay of 0.5 s and the second the bounce takes, so the finger is caught at its
  // plain size just before it begins to pulse.
  animate(1.5);
  EXPECT_NEAR(layer->finger()->scaleX(), 1, 0.02);
  animate(0.3);
  EXPECT_GT(layer->finger()->scaleX(), 1.0) << "pulsing from delay + 1 s";
  layer->clickFinger(100, 100, 0, 0, true);
  EXPECT_NEAR(layer->finger()->rotation(), -130 * std::numbers::pi / 180, 1e-9);
}

TEST_F(TutorialLayerTest, TheDragDemonstrationLoopsUntilCleared) {
  auto layer = show();
  auto demo = std::make_shared<CoinVO>();
  demo->number = 7;
  layer->dragCoin(demo, {60, 200}, {400, 300});
  EXPECT_EQ(layer->numberFingerCoin()->data(), demo);
  animate(0.9);
  EXPECT_FALSE(layer->shows(layer->numberFinger())) << "it comes after 1 s";
  animate(0.2);
  EXPECT_TRUE(layer->shows(layer->numberFinger()));
  // Now 2.9 s after the call. The drag runs from x 60 to x 400, so an x below 300 means the finger
  // is not resting at its target but on its way again.
  animate(1.8);
  EXPECT_LT(layer->numberFinger()->x(), 300) << "it started again from the rack";

  layer->clear();
  EXPECT_EQ(layer->content()->numChildren(), 0);
  // Longer than the 1 s wait before the finger appears, so a delayed start left over from the
  // cleared drag would have shown it by now.
  animate(3);
  EXPECT_FALSE(layer->shows(layer->numberFinger())) << "a cleared drag does not come back";
  layer->dragCoin(demo, {60, 200}, {400, 300});
  animate(1.1);
  EXPECT_TRUE(layer->shows(layer->numberFinger()));
}

TEST_F(TutorialLayerTest, BackingParticlesAndVisibilityFollowTheRootView) {
  auto layer = show();
  layer->setModal(true);
  // The dark backing has to be the lowest child, or it would cover the overlay's own items. The
  // starfire goes directly above it.
  EXPECT_EQ(layer->getChildIndex(layer->modalOverlay().get()), 0);
  layer->playStarfireEffect();
  ASSERT_TRUE(layer->starfire());
  EXPECT_EQ(layer->getChildIndex(layer->starfire().get()), 1);
  animate(1);
  EXPECT_TRUE(layer->starfire()->isAnimating()) << "the shower plays";
  // 9 s after the start the particles have run out by themselves, while the effect object stays
  // until it is disposed of.
  animate(8);
  EXPECT_FALSE(layer->starfire()->isAnimating()) << "and ends: no frames for it behind a reading player";
  layer->disposeStarfireEffect();
  EXPECT_FALSE(layer->starfire());
  layer->setModal(false);
  EXPECT_EQ(layer->modalOverlay()->parent(), nullptr);

  // the effects and drag layers stay above the overlay
  EXPECT_EQ(root->getChildIndex(root->dragLayerView().get()), root->numChildren() - 1);
  EXPECT_LT(root->getChildIndex(layer.get()), root->getChildIndex(root->effectLayerObject()));

  root->updateLayout({0, 0, 1136, 640});
  // The overlay keeps its backing to the new width even while that backing is off the stage, so it
  // fits when it is next switched on.
  EXPECT_DOUBLE_EQ(layer->modalOverlay()->width(), 1136);
  root->setTutorialLayerVisible(false);
  EXPECT_EQ(layer->parent(), nullptr);
  EXPECT_EQ(root->tutorialLayerView(), nullptr);
  // tutorialLayerView() only reports the current overlay, null just above, while tutorialLayer()
  // creates one when there is none. The test still holds the old layer, so the new one cannot
  // share its address.
  auto fresh = std::dynamic_pointer_cast<TutorialLayer>(root->tutorialLayer());
  EXPECT_NE(fresh, layer) << "the next read makes a fresh overlay";
  // A new overlay takes over the width the root has at that moment, with no further layout call.
  EXPECT_DOUBLE_EQ(fresh->bounds().width, 1136);
  EXPECT_EQ(fresh->parent(), nullptr) << "reading does not show it";
}

}  // namespace
}  // namespace tessilon::test
