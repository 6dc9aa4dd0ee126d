#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/PixelMask.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace tessilon::platform::display {
namespace {

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Hover:
      return "hover";
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
  }
  return "?";
}

// Stage 200 x 200 with two buttons side by side; every object logs the touches it sees.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
  std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
  std::shared_ptr<Quad> left = std::make_shared<Quad>(50, 50);
  std::shared_ptr<Quad> right = std::make_shared<Quad>(50, 50);
  TouchProcessor touches{*stage};
  std::vector<std::string> log;

  Scene() {
    stage->setName("stage");
    panel->setName("panel");
    left->setName("left");
    right->setName("right");
    right->setX(100);
    panel->addChild(left);
    panel->addChild(right);
    stage->addChild(panel);
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{left.get(), right.get(), stage.get()}) {
      o->addListener<TouchEvent>(TouchEvent::TOUCH, [this, o](TouchEvent& e) {
        const Touch* t = e.getTouch(*o);
        log.push_back(o->name() + ":" + (t ? phaseName(t->phase) : "out"));
      });
    }
  }
};

TEST(TouchProcessor, TheTouchStaysWithTheObjectWhereItBegan) {
  Scene s;
  s.touches.pointerDown({10, 10});
  s.touches.pointerMove({120, 10});  // over the right button now
  s.touches.pointerUp({190, 190});   // released over empty space
  EXPECT_EQ(s.log, (std::vector<std::string>{"left:began", "stage:began", "left:moved", "stage:moved",
                                             "left:ended", "stage:ended"}));
  EXPECT_FALSE(s.touches.pressed());
}

TEST(TouchProcessor, EmptySpaceTargetsTheStageAndOutsideNothing) {
  Scene s;
  s.touches.pointerDown({80, 80});
  s.touches.pointerUp({80, 80});
  s.touches.pointerDown({-5, 80});
  EXPECT_FALSE(s.touches.pressed());
  s.touches.pointerUp({-5, 80});
  EXPECT_EQ(s.log, (std::vector<std::string>{"stage:began", "stage:ended"}));
}

TEST(TouchProcessor, HoverTellsTheFormerTargetThatThePointerLeft) {
  Scene s;
  s.touches.pointerMove({10, 10});
  s.touches.pointerMove({20, 10});
  s.touches.pointerMove({110, 10});
  EXPECT_EQ(s.log, (std::vector<std::string>{"left:hover", "stage:hover", "left:hover", "stage:hover",
                                             "left:out", "stage:hover", "right:hover", "stage:hover"}));
}

TEST(TouchProcessor, MovementIsInTheListenersCoordinates) {
  Scene s;
  s.panel->setScale(2);  // left now covers 0..100
  Point movement;
  s.left->addListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
    if (auto* t = e.getTouch(*s.left, TouchPhase::Moved)) movement = t->getMovement(*s.left);
  });
  s.touches.pointerDown({60, 60});
  s.touches.pointerMove({80, 70});
  EXPECT_EQ(movement, (Point{10, 5}));
}

TEST(TouchProcessor, RemovingTheTargetMidTouchStillEndsIt) {
  Scene s;
  s.left->addListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
    if (e.getTouch(*s.left, TouchPhase::Began)) s.left->removeFromParent();
  });
  std::weak_ptr<Quad> weak = s.left;
  s.touches.pointerDown({10, 10});
  s.touches.pointerUp({10, 10});
  // The stage still gets the began (the path was fixed), but getTouch(stage) asks the live
  // tree, where the target is no longer below the stage; the end reaches the object alone.
  EXPECT_EQ(s.log, (std::vector<std::string>{"left:began", "stage:out", "left:ended"}));
  s.left.reset();
  s.touches.pointerDown({10, 10});  // hits the stage now; nothing dangles
  EXPECT_TRUE(weak.expired());
}

TEST(TouchProcessor, CancelEndsAPressedTouchWhereItWas) {
  Scene s;
  s.touches.pointerDown({10, 10});
  s.touches.pointerMove({20, 20});
  s.touches.cancel();
  EXPECT_FALSE(s.touches.pressed());
  EXPECT_EQ(s.log.back(), "stage:ended");
}

TEST(TouchProcessor, PixelMaskedTilesHitOnlyInsideTheirShape) {
  // Two overlapping 4 x 4 tiles; the upper one's mask has only its left half inside.
  Scene s;
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) rgba[(y * 4 + x) * 4] = 255;
  }
  auto mask = std::make_shared<PixelMask>(PixelMask::fromRgba(4, 4, rgba, PixelMask::nonBlack));
  auto lower = std::make_shared<Quad>(4, 4);
  lower->setName("lower");
  lower->setPosition(150, 150);
  auto upper = std::make_shared<Quad>(4, 4);
  upper->setName("upper");
  upper->setPosition(149, 150);
  upper->setHitArea([mask](Point p) { return mask->contains(p); });
  s.stage->addChild(lower);
  s.stage->addChild(upper);
  EXPECT_EQ(s.stage->hitTest({150.9, 151}, true), upper.get());  // pixel 1: inside the mask
  EXPECT_EQ(s.stage->hitTest({151.0, 151}, true), lower.get());  // pixel 2: outside, falls through
  EXPECT_FALSE(mask->contains({-0.5, 1}));
  EXPECT_FALSE(mask->contains({1, 4}));
}

}  // namespace
}  // namespace tessilon::platform::display
