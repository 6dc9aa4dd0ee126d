/*
 * Checks that a sprite is flattened at once when it is on the stage, and otherwise a single time
 * when it first gets there. The waiting is done by a listener on the sprite, which must go away
 * after use and must not keep the sprite alive.
 */
#include "tessilon/util/FlattenUtil.h"

#include <gtest/gtest.h>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace tessilon {
namespace {

using platform::display::Sprite;
using platform::display::Stage;

TEST(FlattenUtil, OnTheStageFlattensAtOnce) {
  auto stage = std::make_shared<Stage>(960, 640);
  auto sprite = std::make_shared<Sprite>();
  stage->addChild(sprite);
  FlattenUtil::safeFlatten(sprite);
  EXPECT_TRUE(sprite->isFlattened());
  // Null is accepted; the call just has to return.
  FlattenUtil::safeFlatten(nullptr);
}

TEST(FlattenUtil, OffTheStageFlattensOnceRightAfterTheFirstAdd) {
  auto stage = std::make_shared<Stage>(960, 640);
  auto parent = std::make_shared<Sprite>();
  auto sprite = std::make_shared<Sprite>();
  parent->addChild(sprite);
  FlattenUtil::safeFlatten(sprite);
  EXPECT_FALSE(sprite->isFlattened());
  stage->addChild(parent);  // reaching the stage through its parent counts
  EXPECT_TRUE(sprite->isFlattened());
  EXPECT_FALSE(sprite->hasEventListener(platform::display::Event::ADDED_TO_STAGE));
  // Undoing the flattening and entering the stage again proves that the listener fired for the
  // first entry only.
  sprite->unflatten();
  parent->removeFromParent();
  stage->addChild(parent);
  EXPECT_FALSE(sprite->isFlattened());
}

// The sprite holds its listeners, so a listener holding a shared pointer to the sprite would form
// a cycle and the weak pointer would never expire.
TEST(FlattenUtil, ASpriteThatNeverReachesTheStageCanGoAway) {
  std::weak_ptr<Sprite> weak;
  {
    auto sprite = std::make_shared<Sprite>();
    weak = sprite;
    FlattenUtil::safeFlatten(sprite);
  }
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace tessilon
