/*
 * Drives the touch processor with pointer and wheel input and compares the order in which display
 * objects hear about it. A small scene with two buttons in a panel writes the touches seen by the
 * buttons and the stage into one log, so a test can check target, phase and bubbling in a single
 * comparison. A press fixes its target until it ends, while hovering and wheel input look for the
 * object under the pointer anew. The remaining tests cover removal during a touch, cancelling and
 * hit areas with a shape.
 */
#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/display/PixelMask.h"
#include "platform/display/Quad.h"
#include "platform/display/ScrollEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace tessilon::platform::display {
namespace {

// The switch has no default label, so a compiler can warn when a phase is added to the enum and
// not named here.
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
  // Built from *stage during member initialisation, so it has to be declared after the stage.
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
      // The listener holds this and the plain pointer o, so a Scene must stay where it was
      // constructed. The panel gets no listener here and therefore never shows up in the log.
      o->addListener<TouchEvent>(TouchEvent::TOUCH, [this, o](TouchEvent& e) {
        // getTouch() returns null when the event has no touch on this object or below it, which is
        // logged as "out".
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
  // The buttons cover x 0 to 50 and 100 to 150, so 80, 80 hits neither and the stage itself
  // becomes the target.
  s.touches.pointerDown({80, 80});
  s.touches.pointerUp({80, 80});
  s.touches.pointerDown({-5, 80});
  EXPECT_FALSE(s.touches.pressed());
  // The press outside the stage was never taken up, so its release has nothing to end and logs
  // nothing.
  s.touches.pointerUp({-5, 80});
  EXPECT_EQ(s.log, (std::vector<std::string>{"stage:began", "stage:ended"}));
}

TEST(TouchProcessor, HoverTellsTheFormerTargetThatThePointerLeft) {
  Scene s;
  s.touches.pointerMove({10, 10});
  s.touches.pointerMove({20, 10});
  s.touches.pointerMove({110, 10});
  // The third move produces two events: one for the button that was left, then one for the button
  // entered. Both bubble, which is why the stage logs a hover twice.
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
  // The pointer moved by 20, 10 on the stage. The panel is scaled by 2, so in the quad's own
  // coordinates that is 10, 5.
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
  // The panel dropped the quad when it was removed and the scene drops it here. If the processor
  // still held it after the next press, the weak pointer would not expire.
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
  std::vector<std::uint8_t> rgba(std::size_t{4} * 4 * 4, 0);
  for (int y = 0; y < 4; ++y) {
    // Sets the first channel of the pixels in columns 0 and 1. The rest stays zero, so nonBlack
    // counts the left half as inside.
    for (int x = 0; x < 2; ++x) rgba[static_cast<std::size_t>(y * 4 + x) * 4] = 255;
  }
  auto mask = std::make_shared<PixelMask>(PixelMask::fromRgba(4, 4, rgba, PixelMask::nonBlack));
  auto lower = std::make_shared<Quad>(4, 4);
  lower->setName("lower");
  lower->setPosition(150, 150);
  auto upper = std::make_shared<Quad>(4, 4);
  upper->setName("upper");
  upper->setPosition(149, 150);
  // The closure owns a share of the mask, so the mask lives as long as the hit area does.
  upper->setHitArea([mask](Point p) { return mask->contains(p); });
  s.stage->addChild(lower);
  s.stage->addChild(upper);
  // In the upper tile's coordinates this is 150.9 - 149 = 1.9, which falls into column 1. The next
  // point gives exactly 2.0 and thus column 2, where the mask is empty and the lower tile is hit.
  EXPECT_EQ(s.stage->hitTest({150.9, 151}, true), upper.get());  // pixel 1: inside the mask
  EXPECT_EQ(s.stage->hitTest({151.0, 151}, true), lower.get());  // pixel 2: outside, falls through
  // Plain truncation would turn -0.5 into column 0, which is inside. The y of 4 in the next check
  // is one past the last row.
  EXPECT_FALSE(mask->contains({-0.5, 1}));
  EXPECT_FALSE(mask->contains({1, 4}));
}

TEST(TouchProcessor, AWheelGoesToTheObjectUnderThePointerAndBubbles) {
  struct Case {
    const char* name;
    Point at;
    bool pressedElsewhere;
    double dx, dy;
    std::vector<std::string> heard;
  };
  // The wheel ignores the touch target: with the left button held down, the right one under the
  // pointer still hears it. A point outside the stage or a movement of zero on both axes sends no
  // event.
  const Case cases[] = {
      {"over a button", {120, 10}, false, 0, 1, {"right 0 1", "panel 0 1", "stage 0 1"}},
      {"over empty space", {80, 80}, false, 0, -2, {"stage 0 -2"}},
      {"a precise horizontal scroll",
       {10, 10},
       false,
       0.25,
       0,
       {"left 0.25 0", "panel 0.25 0", "stage 0.25 0"}},
      {"while a press elsewhere is held", {120, 10}, true, 0, 1, {"right 0 1", "panel 0 1", "stage 0 1"}},
      {"outside the stage", {-5, 10}, false, 0, 1, {}},
      {"no movement", {120, 10}, false, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case builds its own scene, so neither a held press nor listeners carry over to the
    // next one.
    Scene s;
    std::vector<std::string> heard;
    for (DisplayObject* o :
         std::initializer_list<DisplayObject*>{s.left.get(), s.right.get(), s.panel.get(), s.stage.get()}) {
      o->addListener<ScrollEvent>(ScrollEvent::WHEEL, [&heard, o](ScrollEvent& e) {
        std::ostringstream line;
        line << o->name() << " " << e.deltaX() << " " << e.deltaY();
        heard.push_back(line.str());
      });
    }
    if (c.pressedElsewhere) s.touches.pointerDown({10, 10});
    s.touches.scroll(c.at, c.dx, c.dy);
    EXPECT_EQ(heard, c.heard);
  }
}

TEST(TouchProcessor, AContainerThatScrollsStopsTheWheelThere) {
  Scene s;
  bool stageHeard = false;
  s.panel->addListener<ScrollEvent>(ScrollEvent::WHEEL, [](ScrollEvent& e) { e.stopPropagation(); });
  s.stage->addListener<ScrollEvent>(ScrollEvent::WHEEL, [&](ScrollEvent&) { stageHeard = true; });
  s.touches.scroll({10, 10}, 0, 1);
  // The event climbs from the left button to the panel and ends there, before it reaches the
  // stage.
  EXPECT_FALSE(stageHeard);
}

}  // namespace
}  // namespace tessilon::platform::display
