/*
 * Checks how events are delivered, first on a plain dispatcher and then through a tree of display
 * objects. Listeners on one object run in the order they were added, and the tests change the list
 * from inside a listener to pin down who still gets called. A bubbling event then climbs from the
 * target to the root along a path fixed at the start. The tree's listeners write label, current
 * object and target into a shared log, so one comparison covers order, reach and both event
 * targets.
 */
#include "platform/display/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace tessilon::platform::display {
namespace {

TEST(EventDispatcher, ListenersRunInOrderWithDataAndCanBeRemoved) {
  EventDispatcher d;
  std::vector<std::string> log;
  const auto a =
      d.addEventListener("ping", [&](Event& e) { log.push_back("a" + std::to_string(*e.dataAs<int>())); });
  d.addEventListener("ping", [&](Event&) { log.emplace_back("b"); });
  d.addEventListener("other", [&](Event&) { log.emplace_back("other"); });
  d.dispatchEventWith("ping", false, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"a7", "b"}));
  EXPECT_TRUE(d.removeEventListener(a));
  // The id is spent after the first removal, so a second attempt reports false.
  EXPECT_FALSE(d.removeEventListener(a));
  d.dispatchEventWith("ping", false, 7);
  EXPECT_EQ(log.back(), "b");
  EXPECT_EQ(log.size(), 3u);
  d.removeEventListeners("ping");
  EXPECT_FALSE(d.hasEventListener("ping"));
  EXPECT_TRUE(d.hasEventListener("other"));
  d.removeEventListeners();
  EXPECT_FALSE(d.hasEventListener("other"));
}

TEST(EventDispatcher, ChangesDuringADispatchFollowTheSnapshotRules) {
  // A removes C and adds D, B stops immediately: A, B run; C is skipped; D waits.
  EventDispatcher d;
  std::vector<std::string> log;
  // Declared ahead of the listeners so that the first one can capture it by reference; the real id
  // is filled in once the third listener is added.
  ListenerId c = 0;
  d.addEventListener("tap", [&](Event&) {
    log.emplace_back("A");
    d.removeEventListener(c);
    d.addEventListener("tap", [&](Event&) { log.emplace_back("D"); });
  });
  d.addEventListener("tap", [&](Event& e) {
    log.emplace_back("B");
    // The log doubles as the switch: it holds two entries here at the first event, so B stops it.
    // The two dashes added later make it four, and B lets the second event through.
    if (log.size() < 3) e.stopImmediatePropagation();
  });
  c = d.addEventListener("tap", [&](Event&) { log.emplace_back("C"); });
  d.dispatchEventWith("tap");
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  log.clear();
  log.emplace_back("-");
  log.emplace_back("-");
  // A runs again and adds another D, which has to wait for a later event, so the log holds one D.
  // A also removes C's id a second time, without effect.
  d.dispatchEventWith("tap");  // B no longer stops: A, B, then the D added at the first event
  EXPECT_EQ(log, (std::vector<std::string>{"-", "-", "A", "B", "D"}));
}

TEST(EventDispatcher, AListenerMayRemoveItselfAndAllOthers) {
  EventDispatcher d;
  int calls = 0;
  d.addEventListener("x", [&](Event&) {
    ++calls;
    d.removeEventListeners();
  });
  d.addEventListener("x", [&](Event&) { ++calls; });
  d.dispatchEventWith("x");
  d.dispatchEventWith("x");
  // The first listener clears the list during the first dispatch, so the second is skipped
  // although it was due, and the second dispatch finds nobody.
  EXPECT_EQ(calls, 1);
}

// stage > board > tile, each logging the bubbling "tap" it receives.
struct Tree {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
  std::shared_ptr<Sprite> board = std::make_shared<Sprite>();
  std::shared_ptr<Quad> tile = std::make_shared<Quad>(10, 10);
  std::vector<std::string> log;
  Tree() {
    stage->setName("stage");
    board->setName("board");
    tile->setName("tile");
    board->addChild(tile);
    stage->addChild(board);
  }
  // The listener keeps `this` and a reference to `on`, so the tree must stay in place while events
  // are sent. It logs before calling `extra`, so an entry is recorded even when `extra` stops the
  // event or removes the object.
  void listen(DisplayObject& on, const std::string& label, const std::function<void(Event&)>& extra = {}) {
    on.addEventListener("tap", [this, &on, label, extra](Event& e) {
      auto* current = e.currentTargetAs<DisplayObject>();
      auto* target = e.targetAs<DisplayObject>();
      ASSERT_TRUE(current && target);
      log.push_back(label + "@" + current->name() + "<" + target->name());
      EXPECT_EQ(current, &on);
      if (extra) extra(e);
    });
  }
};

TEST(EventBubbling, StopsFollowTheirRules) {
  struct Case {
    const char* name;
    bool bubbles;
    const char* stopAt;  // label whose listener stops
    bool immediate;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no bubbling", false, "", false, {"t1@tile<tile", "t2@tile<tile"}},
      {"bubbles to the root",
       true,
       "",
       false,
       {"t1@tile<tile", "t2@tile<tile", "b@board<tile", "s@stage<tile"}},
      {"stopPropagation lets the object finish", true, "t1", false, {"t1@tile<tile", "t2@tile<tile"}},
      {"stopImmediatePropagation ends at once", true, "t1", true, {"t1@tile<tile"}},
      {"stop on an ancestor", true, "b", false, {"t1@tile<tile", "t2@tile<tile", "b@board<tile"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    // Builds a listener that acts only when its label is the one named by the case. The label is
    // captured by value because the parameter is gone when the listener runs, and the comparison
    // goes through std::string to compare text instead of pointers.
    auto stopper = [&](const char* label) {
      return [&c, label](Event& e) {
        if (std::string(c.stopAt) == label) c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
      };
    };
    tree.listen(*tree.tile, "t1", stopper("t1"));
    tree.listen(*tree.tile, "t2");
    tree.listen(*tree.board, "b", stopper("b"));
    tree.listen(*tree.stage, "s");
    Event tap("tap", c.bubbles);
    tree.tile->dispatchEvent(tap);
    EXPECT_EQ(tree.log, c.expected);
  }
}

TEST(EventBubbling, PathIsFixedWhenTheTargetIsRemovedDuringTheDispatch) {
  Tree tree;
  std::weak_ptr<Quad> weakTile = tree.tile;
  // The listener below gets a raw pointer, as a shared one stored in the tile's own listener would
  // keep the tile alive and defeat the last check.
  DisplayObject* tile = tree.tile.get();
  tree.listen(*tree.tile, "t", [&](Event&) { tree.board->removeChild(tile); });
  tree.tile.reset();  // the board held the last reference
  tree.listen(*tree.stage, "s");
  Event tap("tap", true);
  // The temporary from lock() keeps the tile alive until the end of this statement, although its
  // listener takes it off the board midway. The stage still hears the event even though the tile
  // no longer has a parent.
  weakTile.lock()->dispatchEvent(tap);
  EXPECT_EQ(tree.log, (std::vector<std::string>{"t@tile<tile", "s@stage<tile"}));
  EXPECT_TRUE(weakTile.expired());  // released once the dispatch let it go
}

TEST(EventBubbling, StageListenersRunInTheOrderAdded) {
  Tree tree;
  for (const char* label : {"first", "second", "third"}) tree.listen(*tree.stage, label);
  Event tap("tap", true);
  tree.tile->dispatchEvent(tap);
  EXPECT_EQ(tree.log,
            (std::vector<std::string>{"first@stage<tile", "second@stage<tile", "third@stage<tile"}));
}

}  // namespace
}  // namespace tessilon::platform::display
