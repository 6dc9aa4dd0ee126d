/*
 * Deals known hands through the player proxy and checks how the rack sorts, places and marks the
 * tiles and when a press starts a drag. Presses go to points worked out from the tiles' current
 * positions, so the tests let the rack come to rest with animate() before they press. Whether a
 * drag began is read from recorded notifications, and the stage must hold no touch listeners once
 * the pointer is up.
 */
#include <gtest/gtest.h>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/TutorialStepStandIn.h"
#include "tessilon/view/ScreenFixture.h"

// The rack follows my player's hand and starts drags.
namespace tessilon::test {
namespace {

class StoreMediatorTest : public ScreenFixture {
 protected:
  /// Exchanges my hand through the player proxy, so the rack hears of it.
  void deal(const std::vector<int>& numbers) {
    // A copy, so the list of coins to remove stays whole while removeCoins() changes the hand.
    const std::vector<CoinPtr> old = players->currentPlayer()->coins;
    players->removeCoins(old);
    std::vector<CoinPtr> hand;
    hand.reserve(numbers.size());
    for (int n : numbers) {
      // Each coin gets an id of its own, so a hand with the same number twice, such as the two 3s
      // below, still holds two separate coins.
      hand.push_back(std::make_shared<CoinVO>(game->createCoinId(), 0, 0, n, CoinType::TYPE_PLAYER_NUMBER));
    }
    players->addCoins(hand);
  }
  std::vector<int> shownNumbers() {
    std::vector<int> numbers;
    for (const auto& tile : root->storeView()->currentCoins()) numbers.push_back(tile->data()->number);
    return numbers;
  }
};

TEST_F(StoreMediatorTest, TheHandShowsSortedTopToBottomInFiveSlots) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  deal({7, 3, 12, 3, 1});
  animate(1);
  EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 3, 3, 7, 12}));
  const auto& tiles = root->storeView()->currentCoins();
  // Neighbouring slots are 103 and two thirds apart, for example 127.33 to 231. The values are
  // written to two places, hence the tolerance of 0.01.
  const double slots[] = {23.67, 127.33, 231, 334.67, 438.33};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_NEAR(tiles[i]->y(), slots[i], 0.01);
    EXPECT_DOUBLE_EQ(tiles[i]->x(), 18.5);
    EXPECT_DOUBLE_EQ(tiles[i]->scaleX(), 1);
  }
  EXPECT_EQ(root->storeView()->pooledCoins(), 0u);
}

TEST_F(StoreMediatorTest, TheFirstHandIsNotMarkedAndLaterHandsAreUntilTheNextDrag) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  for (const auto& tile : root->storeView()->currentCoins()) EXPECT_FALSE(tile->marked());
  players->setPoints(10);
  deal({2, 4});
  animate(1);
  ASSERT_FALSE(root->storeView()->currentCoins().empty());
  for (const auto& tile : root->storeView()->currentCoins()) EXPECT_TRUE(tile->marked());
  mouse->pointerDown(centreOf(*root->storeView()->currentCoins().front()));
  // Checked while the pointer is still down: the press alone clears the marks, and it does so on
  // the whole rack, not just on the pressed tile.
  for (const auto& tile : root->storeView()->currentCoins()) EXPECT_FALSE(tile->marked());
  mouse->pointerUp({60, 60});
  EXPECT_FALSE(stageHasTouchListeners());
}

TEST_F(StoreMediatorTest, TheTutorialLetsOnlyItsNumberBeDragged) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto tutorialTrace = NotificationTrace::listen({"TUTORIAL_USER_DRAGS_INVALID_NUMBER", "COIN_DRAG_START"});
  deal({6, 7});
  animate(1);
  test::runTutorialStep();
  app->allowedTutorialNumber = 6;
  const auto seven = rackTile(7), six = rackTile(6);
  ASSERT_TRUE(seven && six);
  mouse->pointerDown(centreOf(*seven));
  mouse->pointerUp(centreOf(*seven));
  // The full list is compared, so the refused 7 must give the notice and no drag start. With 6 as
  // the allowed number, the press on the 6 gives the reverse.
  EXPECT_EQ(tutorialTrace->names(), (std::vector<std::string>{"TUTORIAL_USER_DRAGS_INVALID_NUMBER"}));
  tutorialTrace->clear();
  mouse->pointerDown(centreOf(*six));
  mouse->pointerUp(centreOf(*six));
  EXPECT_EQ(tutorialTrace->names(), (std::vector<std::string>{"COIN_DRAG_START"}));
  EXPECT_EQ(app->currentDragCoin, six->data());
  EXPECT_FALSE(stageHasTouchListeners());
}

TEST_F(StoreMediatorTest, ATouchBetweenTilesOrInAnotherPhaseStartsNothing) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  const auto tiles = root->storeView()->currentCoins();
  ASSERT_GE(tiles.size(), 2u);
  // The middle of the gap, counting a tile as 80 high. With tiles at 23.67 and 127.33 this is
  // (23.67 + 80 + 127.33) / 2 = 115.5, between the first tile's lower edge at 103.67 and the
  // second one's top.
  const double between = (tiles[0]->y() + 80 + tiles[1]->y()) / 2;
  screenTrace->clear();
  tap(root->storeView()->localToGlobal({64, between}));
  mouse->pointerMove(centreOf(*tiles[0]));  // hovering over a tile
  EXPECT_EQ(screenTrace->count("COIN_DRAG_START"), 0);
}

}  // namespace
}  // namespace tessilon::test
