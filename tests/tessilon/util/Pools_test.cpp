/*
 * Checks how objects are reused, copied and removed, and how callbacks are passed on. The first
 * tests cover the generic pool and the Factory that keeps images and moves in pools; the others
 * cover copies of tiles and boards, a quick removal from a list, and a responder whose callbacks
 * may be missing. The Factory's pools are static, so both of its tests start with initialize to
 * get known counts.
 */
#include <gtest/gtest.h>

#include "tessilon/util/Factory.h"
#include "tessilon/util/ObjectPool.h"
#include "tessilon/util/ObjectUtil.h"
#include "tessilon/util/Responder.h"

namespace tessilon {
namespace {

// The serial shows in which order the pool's maker created the objects; negative ones were made by
// the test.
struct Thing {
  int serial;
};

// The pool starts with 4 objects and holds at most 5. The extra one fills it, the next is refused,
// and get hands back the newest first: extra, then 3, 2, 1, 0. Once empty, the pool makes 4 and 5
// on demand. The limit counts objects waiting in the pool, not those handed out, so a and b still
// fit afterwards.
TEST(ObjectPool, CapacityAndLastInFirstOut) {
  int made = 0;
  ObjectPool<Thing> pool(4, 5, [&] { return std::make_shared<Thing>(Thing{made++}); });
  EXPECT_EQ(made, 4);
  auto extra = std::make_shared<Thing>(Thing{-1});
  EXPECT_TRUE(pool.put(extra));
  EXPECT_FALSE(pool.put(std::make_shared<Thing>(Thing{-2})));
  EXPECT_EQ(pool.get(), extra);
  std::vector<int> serials;
  serials.reserve(6);
  for (int i = 0; i < 6; ++i) serials.push_back(pool.get()->serial);
  EXPECT_EQ(serials, (std::vector<int>{3, 2, 1, 0, 4, 5}));  // the last two are new
  auto a = std::make_shared<Thing>(Thing{100});
  auto b = std::make_shared<Thing>(Thing{200});
  ASSERT_TRUE(pool.put(a));
  ASSERT_TRUE(pool.put(b));
  EXPECT_EQ(pool.get(), b);
  EXPECT_EQ(pool.get(), a);
}

TEST(Factory, ImagesAreResetOnReturnAndDisposedBeyondCapacity) {
  Factory::initialize(nullptr);
  EXPECT_EQ(Factory::pooledImages(), Factory::IMAGES_INITIAL);
  auto image = Factory::getImage();
  image->setPosition(5, 6);
  image->setPivot(1, 2);
  image->setAlpha(0.3);
  image->setScale(2);
  image->setRotation(1);
  Factory::putImage(image);
  Factory::putImage(nullptr);
  auto again = Factory::getImage();
  // This also shows that the null was not stored, since the pool would have returned it first.
  EXPECT_EQ(again, image);
  EXPECT_DOUBLE_EQ(again->x(), 0);
  EXPECT_DOUBLE_EQ(again->pivotY(), 0);
  EXPECT_DOUBLE_EQ(again->alpha(), 1);
  EXPECT_DOUBLE_EQ(again->scaleX(), 1);
  EXPECT_DOUBLE_EQ(again->rotation(), 0);
  // One image is still out, so the loop first fills its place and then goes on up to the limit.
  while (Factory::pooledImages() < Factory::IMAGES_MAXIMUM)
    Factory::putImage(platform::display::Image::make(nullptr));
  auto refused = platform::display::Image::make(nullptr);
  // The listener serves as a probe: disposing of the image removes it, while an image merely
  // turned away would still have it.
  refused->addEventListener("probe", [](platform::display::Event&) {});
  Factory::putImage(refused);
  EXPECT_EQ(Factory::pooledImages(), Factory::IMAGES_MAXIMUM);
  EXPECT_FALSE(refused->hasEventListener("probe"));  // disposed, not kept
}

TEST(Factory, MovesArePooledAndResetAndTilesAreNot) {
  Factory::initialize(nullptr);
  EXPECT_EQ(Factory::pooledMoves(), Factory::MOVES_INITIAL);
  auto move = Factory::getMoveVO();
  move->receivedPoints = 42;
  Factory::putMoveVO(move);
  EXPECT_EQ(Factory::getMoveVO(), move);
  // move still points to the pooled object, so this reads the state after the reset.
  EXPECT_DOUBLE_EQ(move->receivedPoints, 0);
  // Both results are alive during the comparison, so equal addresses could only mean a shared
  // tile.
  EXPECT_NE(Factory::getCoinVO(), Factory::getCoinVO());
}

// copyCoin keeps the marked flag and deepCopyCoin clears it; the remaining fields compared here
// are equal in both.
TEST(ObjectUtil, CopiesKeepOrDropTheMark) {
  CoinVO coin(17, 4, 2, 9, CoinType::TYPE_BOARD_NUMBER);
  coin.dropEnabled = true;
  coin.marked = true;
  auto plain = ObjectUtil::copyCoin(coin);
  auto deep = ObjectUtil::deepCopyCoin(coin);
  for (const auto& copy : {plain, deep}) {
    EXPECT_NE(copy.get(), &coin);
    EXPECT_EQ(copy->id, 17);
    EXPECT_EQ(copy->row, 4);
    EXPECT_EQ(copy->column, 2);
    EXPECT_EQ(copy->number, 9);
    EXPECT_EQ(copy->type, CoinType::TYPE_BOARD_NUMBER);
    EXPECT_TRUE(copy->dropEnabled);
  }
  EXPECT_TRUE(plain->marked);
  EXPECT_FALSE(deep->marked);

  BoardVO board;
  board.coins = {std::make_shared<CoinVO>(1, 0, 0, 0, 4), std::make_shared<CoinVO>(2, 0, 1, 5, 3)};
  auto into = std::make_shared<BoardVO>();
  // The copy goes into the board passed in, and that same board is returned, but its tiles are new
  // objects.
  auto copy = ObjectUtil::deepCopyBoard(board, into);
  EXPECT_EQ(copy, into);
  ASSERT_EQ(copy->coins.size(), 2u);
  EXPECT_NE(copy->coins[1], board.coins[1]);
  EXPECT_EQ(copy->coins[1]->number, 5);
}

// The last element moves into the gap, which saves shifting but changes the order: removing index
// 1 from a, b, c, d leaves a, d, c. Indexes outside the list, such as -1 and 4, change nothing.
TEST(ObjectUtil, UnorderedRemoval) {
  auto a = std::make_shared<CoinVO>(), b = std::make_shared<CoinVO>(), c = std::make_shared<CoinVO>(),
       d = std::make_shared<CoinVO>();
  const std::pair<int, std::vector<CoinPtr>> cases[] = {
      {1, {a, d, c}}, {3, {a, b, c}}, {-1, {a, b, c, d}}, {4, {a, b, c, d}}, {0, {d, b, c}}};
  for (const auto& [index, expected] : cases) {
    std::vector<CoinPtr> list{a, b, c, d};
    ObjectUtil::vectorCoinRemove(list, index);
    EXPECT_EQ(list, expected) << index;
  }
}

// A call without a matching callback does nothing, so neither "swallowed" nor the values 2 and 3
// appear in the list.
TEST(Responder, MissingCallbacksSwallowTheirCall) {
  std::vector<std::string> calls;
  Responder both([&](const platform::mvc::Body& d) { calls.push_back("result " + d.toString()); },
                 [&](const platform::mvc::Body& i) { calls.push_back("fault " + i.toString()); });
  Responder resultOnly([&](const platform::mvc::Body&) { calls.emplace_back("result only"); });
  Responder none;
  both.result(1);
  both.fault("x");
  resultOnly.fault("swallowed");
  resultOnly.result({});
  none.result(2);
  none.fault(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"result 1", "fault x", "result only"}));
}

}  // namespace
}  // namespace tessilon
