/*
 * Checks the geometry and basic properties of a single display object: its transform, bounds,
 * size, alpha, rotation, tween access and link to the stage. A table of transforms is run in both
 * directions between local and global coordinates, with the object inside a moved parent so that a
 * forgotten ancestor shows up. Width and height are derived from the bounds in the parent's space,
 * so setting them changes the scale and rotating the object changes what they report.
 */
#include "platform/display/DisplayObject.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace tessilon::platform::display {
namespace {

constexpr double PI = std::numbers::pi;

// A tolerance is needed because turns by multiples of PI / 2 go through sine and cosine, which do
// not give exact zeros.
void expectPoint(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

void expectRect(const Rectangle& actual, const Rectangle& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.width, expected.width, 1e-9);
  EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

// A 100 x 50 quad inside a moved parent on the stage.
struct TransformCase {
  const char* name;
  // The position is where the pivot lands in the parent, and the pivot is given in the object's
  // own unscaled coordinates.
  double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
  Point local;
  Point global;      // parent sits at (10, 20)
  Rectangle bounds;  // in the parent's coordinates
};

// The order is: subtract the pivot, scale, rotate, then add the position. In the last row (10, 10)
// less the pivot is (0, 10), scaled (0, 30), turned (-30, 0), moved (-20, 10), and the parent's
// offset gives (-10, 30).
const TransformCase TRANSFORMS[] = {
    {"identity", 0, 0, 0, 0, 1, 1, 0, {5, 5}, {15, 25}, {0, 0, 100, 50}},
    {"moved", 30, 40, 0, 0, 1, 1, 0, {0, 0}, {40, 60}, {30, 40, 100, 50}},
    {"pivot centre", 30, 40, 50, 25, 1, 1, 0, {50, 25}, {40, 60}, {-20, 15, 100, 50}},
    {"scaled", 0, 0, 0, 0, 2, 0.5, 0, {100, 50}, {210, 45}, {0, 0, 200, 25}},
    {"mirrored", 0, 0, 0, 0, -1, 1, 0, {100, 0}, {-90, 20}, {-100, 0, 100, 50}},
    {"quarter turn", 0, 0, 0, 0, 1, 1, PI / 2, {100, 0}, {10, 120}, {-50, 0, 50, 100}},
    {"turn about pivot", 50, 25, 50, 25, 1, 1, PI, {0, 0}, {110, 70}, {0, 0, 100, 50}},
    {"all together", 10, 10, 10, 0, 2, 3, PI / 2, {10, 10}, {-10, 30}, {-140, -10, 150, 200}},
};

TEST(DisplayObjectTransform, LocalToGlobalBoundsAndRoundTrip) {
  for (const auto& c : TRANSFORMS) {
    SCOPED_TRACE(c.name);
    Stage stage(960, 640);
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(10, 20);
    auto quad = std::make_shared<Quad>(100, 50);
    quad->setPosition(c.x, c.y);
    quad->setPivot(c.pivotX, c.pivotY);
    quad->setScaleX(c.scaleX);
    quad->setScaleY(c.scaleY);
    quad->setRotation(c.rotation);
    parent->addChild(quad);
    stage.addChild(parent);

    expectPoint(quad->localToGlobal(c.local), c.global);
    expectPoint(quad->globalToLocal(c.global), c.local);
    expectRect(quad->bounds(), c.bounds);
    // The parent is only moved, not scaled or turned, so the bounds on the stage are the same size
    // and shifted by (10, 20).
    expectRect(quad->getBounds(&stage), {c.bounds.x + 10, c.bounds.y + 20, c.bounds.width, c.bounds.height});
    // Width comes from the bounds and not from the signed scale, so the mirrored row reports 100
    // and not -100.
    EXPECT_NEAR(quad->width(), c.bounds.width, 1e-9);
  }
}

// Neither sprite contains the other, so the conversion has to pass through the stage. The target's
// scale of 2 halves the size to 5, and its y of 50 turns the top edge into -25.
TEST(DisplayObjectTransform, BoundsInASiblingsSpace) {
  Stage stage(960, 640);
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  a->setPosition(100, 0);
  b->setPosition(0, 50);
  b->setScale(2);
  auto quad = std::make_shared<Quad>(10, 10);
  a->addChild(quad);
  stage.addChild(a);
  stage.addChild(b);
  // stage (100, 0)..(110, 10) -> b's space: ((x - 0) / 2, (y - 50) / 2)
  expectRect(quad->getBounds(b.get()), {50, -25, 5, 5});
}

TEST(DisplayObjectTransform, GlobalCentreOfATileSizedView) {
  Stage stage(960, 640);
  auto view = std::make_shared<Sprite>();
  view->addChild(std::make_shared<Quad>(91, 80));
  view->setPosition(100, 40);
  stage.addChild(view);
  // Halving as an integer drops the half pixel: 91 >> 1 is 45, so x is 145 and not 145.5.
  const Point centre = view->localToGlobal({static_cast<double>(static_cast<int>(view->width()) >> 1),
                                            static_cast<double>(static_cast<int>(view->height()) >> 1)});
  expectPoint(centre, {145, 80});
}

TEST(DisplayObjectSize, SettingWidthAndHeightScales) {
  auto quad = std::make_shared<Quad>(40, 20);
  quad->setWidth(80);
  quad->setHeight(5);
  EXPECT_DOUBLE_EQ(quad->scaleX(), 2);
  EXPECT_DOUBLE_EQ(quad->scaleY(), 0.25);
  // The width is now 0, so the new scale cannot be found from the ratio to the current width. It
  // has to come from the unscaled size: 20 / 40 is 0.5.
  quad->setScaleX(0);  // a collapsed object can grow again
  quad->setWidth(20);
  EXPECT_DOUBLE_EQ(quad->scaleX(), 0.5);

  auto empty = std::make_shared<Sprite>();
  // An empty sprite has width 0 at any scale, so no scale could reach 100.
  empty->setWidth(100);  // nothing to scale: stays as it is
  EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayObjectSize, RotatedWidthIsTheBoundsWidth) {
  auto quad = std::make_shared<Quad>(100, 50);
  quad->setRotation(PI / 2);
  EXPECT_NEAR(quad->width(), 50, 1e-9);
  EXPECT_NEAR(quad->height(), 100, 1e-9);
}

TEST(DisplayObjectProperties, AlphaClampsAndRotationNormalises) {
  Quad quad(1, 1);
  quad.setAlpha(1.5);
  EXPECT_EQ(quad.alpha(), 1);
  quad.setAlpha(-2);
  EXPECT_EQ(quad.alpha(), 0);
  quad.setRotation(3 * PI);
  // PI and -PI are the same turn, and rounding may pick either, so only the size is compared.
  EXPECT_NEAR(std::abs(quad.rotation()), PI, 1e-9);
  quad.setRotation(-PI / 2 - 4 * PI);
  EXPECT_NEAR(quad.rotation(), -PI / 2, 1e-9);
}

TEST(DisplayObjectTween, PropertiesReadAndWriteThroughTheTweenInterface) {
  using P = tween::TweenProperty;
  auto quad = std::make_shared<Quad>(10, 20);
  tween::Tweenable& t = *quad;
  t.tweenSet(P::X, 5);
  t.tweenSet(P::Y, 6);
  t.tweenSet(P::Alpha, 0.5);
  // Tweening the width goes through the scale like the ordinary setter: 30 on a quad 10 wide gives
  // a scale of 3.
  t.tweenSet(P::Width, 30);
  t.tweenSet(P::PivotY, 2);
  EXPECT_EQ(quad->x(), 5);
  EXPECT_EQ(quad->y(), 6);
  EXPECT_EQ(quad->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(quad->scaleX(), 3);
  EXPECT_DOUBLE_EQ(t.tweenGet(P::Width), 30);
  EXPECT_EQ(t.tweenGet(P::PivotY), 2);
}

TEST(DisplayObjectStage, StageIsFoundThroughAncestors) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto sprite = std::make_shared<Sprite>();
  auto quad = std::make_shared<Quad>(1, 1);
  sprite->addChild(quad);
  EXPECT_EQ(quad->stage(), nullptr);
  stage->addChild(sprite);
  // The quad itself was never touched; its answer follows from its parent being added, and goes
  // back to null when the parent leaves.
  EXPECT_EQ(quad->stage(), stage.get());
  sprite->removeFromParent();
  EXPECT_EQ(quad->stage(), nullptr);
  EXPECT_EQ(sprite->parent(), nullptr);
}

}  // namespace
}  // namespace tessilon::platform::display
