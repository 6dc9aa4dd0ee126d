/*
 * Exercises containers of display objects: child order and ownership, stage events, hit testing,
 * bounds, drawing, and refused additions. Children are kept back to front, so a later child is
 * drawn after an earlier one and is asked first in a hit test. Most trees are built from named
 * quads, which lets a test compare a name or a string of names instead of pointers. Drawing is
 * checked through a recording painter that keeps the calls it receives in order.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPainter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace tessilon::platform::display {
namespace {

// The name identifies the quad in the checks, and the default 10 by 10 size serves tests where
// only identity or order matters.
std::shared_ptr<Quad> named(const std::string& name, double w = 10, double h = 10) {
  auto q = std::make_shared<Quad>(w, h);
  q->setName(name);
  return q;
}

// Joins the names from the bottom child to the top one. One-letter names keep the result
// unambiguous: "cab" means c is at the back and b in front.
std::string order(const DisplayObjectContainer& c) {
  std::string s;
  for (const auto& child : c.children()) s += child->name();
  return s;
}

TEST(ContainerChildren, IndexOperations) {
  Sprite s;
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
  s.addChild(a);
  s.addChild(b);
  s.addChildAt(c, 0);
  s.addChildAt(d, 99);  // clamped to the top
  EXPECT_EQ(order(s), "cabd");
  s.addChild(c);  // already a child: moves to the top
  EXPECT_EQ(order(s), "abdc");
  // The index is the child's final place: taking d out of "abdc" leaves "abc", and inserting it at
  // 0 gives "dabc".
  EXPECT_TRUE(s.setChildIndex(d.get(), 0));
  EXPECT_EQ(order(s), "dabc");
  EXPECT_TRUE(s.swapChildren(d.get(), c.get()));
  EXPECT_EQ(order(s), "cabd");
  // Index 9 is out of range for four children, so the swap is refused and the order stays "cabd",
  // where b has index 2.
  EXPECT_FALSE(s.swapChildrenAt(0, 9));
  EXPECT_EQ(s.getChildIndex(b.get()), 2);
  EXPECT_EQ(s.getChildByName("a"), a);
  EXPECT_EQ(s.getChildByName("zz"), nullptr);
  EXPECT_EQ(s.getChildAt(-1), nullptr);
  EXPECT_EQ(s.removeChildAt(1), a);
  EXPECT_EQ(a->parent(), nullptr);
  // The child has already left, so removing it again yields null and changes nothing.
  EXPECT_EQ(s.removeChild(a.get()), nullptr);
  EXPECT_EQ(order(s), "cbd");
  // With only a start index, removal runs through to the last child: "cbd" keeps just c.
  s.removeChildren(1);
  EXPECT_EQ(order(s), "c");
}

TEST(ContainerChildren, AddingTakesTheChildFromItsOldParent) {
  Sprite first, second;
  auto a = named("a");
  first.addChild(a);
  second.addChild(a);
  EXPECT_EQ(first.numChildren(), 0);
  EXPECT_EQ(a->parent(), &second);
}

TEST(ContainerChildren, SortIsStableAndContainsIsRecursive) {
  auto s = std::make_shared<Sprite>();
  const double alphas[] = {1, 0.1, 1, 0.1};
  const char* names[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    auto q = named(names[i]);
    q->setAlpha(alphas[i]);
    s->addChild(q);
  }
  // Sorts by falling alpha. a and c tie at 1, b and d tie at 0.1, and ties keep their earlier
  // order, giving "acbd"; an unstable sort could give "cabd".
  s->sortChildren([](const DisplayObject& x, const DisplayObject& y) { return x.alpha() > y.alpha(); });
  EXPECT_EQ(order(*s), "acbd");
  auto inner = std::make_shared<Sprite>();
  auto deep = named("deep");
  inner->addChild(deep);
  s->addChild(inner);
  EXPECT_TRUE(s->contains(deep.get()));
  // An object counts as contained in itself, which is also what makes adding a sprite to itself a
  // cycle.
  EXPECT_TRUE(s->contains(s.get()));
  EXPECT_FALSE(inner->contains(s.get()));
}

TEST(ContainerChildren, DestroyedParentLeavesNoDanglingLink) {
  auto a = named("a");
  {
    auto s = std::make_shared<Sprite>();
    s->addChild(a);
  }
  // The quad outlives its parent here, so the parent has to clear the child's link when it is
  // destroyed; otherwise parent() would return a pointer to freed memory.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->stage(), nullptr);
}

TEST(ContainerStageEvents, AddedAndRemovedReachTheWholeSubtree) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto view = std::make_shared<Sprite>();
  auto leaf = named("leaf");
  // The leaf joins before the listeners are attached, so its own "added" event does not appear in
  // the log.
  view->addChild(leaf);
  std::vector<std::string> log;
  for (auto* obj : std::initializer_list<DisplayObject*>{view.get(), leaf.get()}) {
    const std::string who = obj == view.get() ? "view" : "leaf";
    for (const char* type :
         {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
      obj->addEventListener(type, [&log, who, obj](Event& e) {
        if (e.currentTarget() == obj) log.push_back(who + ":" + e.type());
      });
    }
  }
  auto off = std::make_shared<Sprite>();
  off->addChild(view);  // not on the stage: only "added"
  EXPECT_EQ(log, (std::vector<std::string>{"view:added"}));
  log.clear();
  // `off` is not on a stage, so leaving it gives "removed" without "removedFromStage". The stage
  // event then reaches the view before its leaf.
  stage->addChild(view);  // removed from `off` first
  EXPECT_EQ(log, (std::vector<std::string>{"view:removed", "view:added", "view:addedToStage",
                                           "leaf:addedToStage"}));
  log.clear();
  view->removeFromParent();
  EXPECT_EQ(log,
            (std::vector<std::string>{"view:removed", "view:removedFromStage", "leaf:removedFromStage"}));
}

TEST(ContainerStageEvents, ListenerThatRemovesASiblingDuringTheBroadcastIsSafe) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto view = std::make_shared<Sprite>();
  auto a = named("a"), b = named("b");
  view->addChild(a);
  view->addChild(b);
  int bCalls = 0;
  DisplayObject* bRaw = b.get();
  // The listener uses the raw pointer because `b` is captured by reference and has been reset by
  // the time this runs.
  a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { view->removeChild(bRaw); });
  b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++bCalls; });
  // Leaves the view's child list holding the reference to b, so the removal inside the broadcast
  // takes away that owner while the subtree is still being notified.
  b.reset();
  stage->addChild(view);
  EXPECT_EQ(view->numChildren(), 1);
  EXPECT_EQ(bCalls, 0);  // it left before its turn came
}

TEST(ContainerStageEvents, EnterFrameGoesToListenersOnTheStage) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto on = named("on"), off = named("off");
  stage->addChild(on);
  double seen = 0;
  int offCalls = 0;
  // The event carries the elapsed time as a double; 0.25 and 0.5 add up to exactly 0.75 in binary.
  on->addEventListener(Event::ENTER_FRAME, [&](Event& e) { seen += *e.dataAs<double>(); });
  off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCalls; });
  stage->advanceTime(0.25);
  stage->advanceTime(0.5);
  EXPECT_DOUBLE_EQ(seen, 0.75);
  EXPECT_EQ(offCalls, 0);
}

struct HitCase {
  const char* name;
  Point point;
  const char* expected;  // "" = nothing, "stage" = the stage itself
};

// Each layer is placed to expose one mistake. The hidden quad covers the whole stage, so ignoring
// visibility would change most answers, and the glass covers only y 0 to 30. The point (230, 230)
// lies inside the big quad but outside its parent's 20 by 20 clip, so the stage answers.
TEST(ContainerHitTest, TopmostVisibleTouchableFirst) {
  // back (0..100), front (50..150) overlapping; hidden over everything; glass untouchable.
  auto stage = std::make_shared<Stage>(300, 300);
  stage->setName("stage");
  auto layer = std::make_shared<Sprite>();
  layer->setName("layer");
  layer->addChild(named("back", 100, 100));
  auto front = named("front", 100, 100);
  front->setPosition(50, 50);
  layer->addChild(front);
  auto hidden = named("hidden", 300, 300);
  hidden->setVisible(false);
  layer->addChild(hidden);
  auto glass = named("glass", 300, 30);
  glass->setTouchable(false);
  layer->addChild(glass);
  stage->addChild(layer);
  auto clipped = std::make_shared<Sprite>();
  clipped->setPosition(200, 200);
  clipped->setClipRect(Rectangle{0, 0, 20, 20});
  clipped->addChild(named("big", 100, 100));
  stage->addChild(clipped);

  const HitCase cases[] = {
      {"only back", {10, 40}, "back"},
      {"overlap takes the later child", {60, 60}, "front"},
      {"only front", {140, 140}, "front"},
      {"right edge is outside", {150, 100}, "stage"},
      {"left edge is inside", {50, 120}, "front"},
      {"under untouchable glass", {10, 10}, "back"},
      {"inside the clip", {210, 210}, "big"},
      {"outside the clip", {230, 230}, "stage"},
      {"outside the stage", {-1, 5}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayObject* hit = stage->hitTest(c.point, true);
    // A null result becomes an empty string, so the point outside the stage can share the table
    // with the named hits.
    EXPECT_EQ(hit ? hit->name() : std::string(), c.expected);
  }
  // Without forTouch, hidden and untouchable objects count.
  EXPECT_EQ(stage->hitTest({10, 10}, false)->name(), "glass");
  // Turning off touch on a container takes its whole subtree out of the test, so the back quad no
  // longer answers and the stage does.
  layer->setTouchable(false);
  EXPECT_EQ(stage->hitTest({10, 40}, true), stage.get());
}

TEST(ContainerHitTest, HitAreaReplacesTheBoundsTest) {
  auto stage = std::make_shared<Stage>(200, 200);
  auto below = named("below", 100, 100);
  auto shaped = named("shaped", 100, 100);
  // a diamond: |x - 50| + |y - 50| <= 50
  shaped->setHitArea([](Point p) { return std::abs(p.x - 50) + std::abs(p.y - 50) <= 50; });
  stage->addChild(below);
  stage->addChild(shaped);
  EXPECT_EQ(stage->hitTest({50, 50}, true)->name(), "shaped");
  EXPECT_EQ(stage->hitTest({5, 5}, true)->name(), "below");  // corner outside the diamond
  // An empty function removes the shape, and the corner at (5, 5) is tested against the rectangle
  // again.
  shaped->setHitArea({});
  EXPECT_EQ(stage->hitTest({5, 5}, true)->name(), "shaped");

  // A view with pictures inside: the shape decides, and the view itself is the hit.
  auto view = std::make_shared<Sprite>();
  view->setName("view");
  view->setPosition(100, 100);
  view->addChild(named("picture", 50, 50));
  // The shape receives points in the view's own coordinates: (105, 140) becomes (5, 40) and hits,
  // while (120, 120) becomes (20, 20) and misses although the picture covers it.
  view->setHitArea([](Point p) { return p.x < 10; });
  stage->addChild(view);
  EXPECT_EQ(stage->hitTest({105, 140}, true), view.get());
  EXPECT_EQ(stage->hitTest({120, 120}, true), stage.get());
  view->setTouchable(false);
  EXPECT_EQ(stage->hitTest({105, 140}, true), stage.get());
}

TEST(ContainerBounds, UnionOfChildrenClippedAndEmptyAtOrigin) {
  Sprite s;
  s.setPosition(5, 5);
  EXPECT_EQ(s.bounds(), (Rectangle{5, 5, 0, 0}));
  auto a = named("a", 10, 10), b = named("b", 10, 10);
  b->setPosition(30, -10);
  s.addChild(a);
  s.addChild(b);
  // In the sprite's space the quads span x 0 to 40 and y -10 to 10; the sprite's position moves
  // that to (5, -5).
  EXPECT_EQ(s.bounds(), (Rectangle{5, -5, 40, 20}));
  s.setClipRect(Rectangle{0, 0, 20, 100});
  // The clip is applied in local space before the move: x 0 to 20 and y 0 to 10 remain, so the top
  // edge goes from -5 to 5.
  EXPECT_EQ(s.bounds(), (Rectangle{5, 5, 20, 10}));
}

// Alpha multiplies down the tree, 0.5 by 0.5 giving 0.25. The blend mode is inherited from the
// group unless the child sets its own, as the last quad does. The two quads that cannot be seen
// leave no call, so only two rects stand between the push and the pop of the clip.
TEST(ContainerDrawing, SkipsHiddenAndTransparentAndCombinesState) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto group = std::make_shared<Sprite>();
  group->setAlpha(0.5);
  group->setBlendMode(BlendMode::Add);
  group->setPosition(10, 0);
  group->setClipRect(Rectangle{0, 0, 50, 50});
  auto shown = named("shown", 20, 20);
  shown->setColor(0xff0000);
  shown->setAlpha(0.5);
  auto hidden = named("hidden");
  hidden->setVisible(false);
  auto clear = named("clear");
  clear->setAlpha(0);
  auto opaque = named("opaque");
  opaque->setBlendMode(BlendMode::None);
  group->addChild(shown);
  group->addChild(hidden);
  group->addChild(clear);
  group->addChild(opaque);
  stage->addChild(group);
  testing::RecordingPainter painter;
  stage->draw(painter, RenderState{});
  // Has to be an assertion that ends the test, since the lines below index into the list.
  ASSERT_EQ(painter.calls.size(), 4u);
  EXPECT_EQ(painter.calls[0].kind, "push");
  EXPECT_EQ(painter.calls[0].target, (Rectangle{10, 0, 50, 50}));
  EXPECT_EQ(painter.calls[1].kind, "rect");
  EXPECT_EQ(painter.calls[1].target, (Rectangle{10, 0, 20, 20}));
  EXPECT_EQ(painter.calls[1].color, 0xff0000u);
  EXPECT_DOUBLE_EQ(painter.calls[1].alpha, 0.25);
  EXPECT_EQ(painter.calls[1].blend, BlendMode::Add);
  EXPECT_EQ(painter.calls[2].blend, BlendMode::None);
  EXPECT_EQ(painter.calls[3].kind, "pop");
}

}  // namespace
}  // namespace tessilon::platform::display

namespace tessilon::platform::display {
namespace {

TEST(StageSize, ResizeTellsListenersTheNewSize) {
  Stage stage(960, 640);
  Point seen;
  stage.addEventListener(Event::RESIZE, [&](Event& e) { seen = *e.dataAs<Point>(); });
  stage.setStageSize(1136, 640);
  EXPECT_EQ(seen, (Point{1136, 640}));
  EXPECT_EQ(stage.stageWidth(), 1136);
}

}  // namespace
}  // namespace tessilon::platform::display

namespace tessilon::platform::display {
namespace {

// In debug builds each statement must die with a message matching the given word. In release
// builds the statement simply runs, so the inner check on a null return is what counts there.
TEST(ContainerChildrenDeathTest, CyclesAndStagesAreRefused) {
  auto outer = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  outer->addChild(inner);
  EXPECT_DEBUG_DEATH(EXPECT_EQ(inner->addChild(outer), nullptr), "ancestor");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(outer->addChild(outer), nullptr), "ancestor");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(outer->addChild(std::make_shared<Stage>(1, 1)), nullptr), "stage");
  EXPECT_EQ(outer->parent(), nullptr);
}

}  // namespace
}  // namespace tessilon::platform::display
