/*
 * Checks which power-ups exist, what they cost with and without Pro, and which of them are offered
 * for a given user and match. The tests set the state of the user, the players and the game
 * through the fixture, then ask the static getters of RewardsUtil, which answer from that state.
 * One test walks the whole catalogue in order against a table; the later ones compare the feature
 * and helper lists as short strings. Items are shared objects, so a pointer taken earlier shows a
 * price that has changed since.
 */
#include "tessilon/util/RewardsUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/RewardNotifications.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/support/TutorialStepStandIn.h"

namespace tessilon::test {
namespace {

using N = RewardNotifications;

// Adds a readable form for item lists and a match state in which helper items are on offer.
class RewardsUtilTest : public RewardsFixture {
 protected:
  // Turns each item into its notification, followed by a colon and the body when there is one: the
  // item for level 2 becomes "REWARD_LEVEL_UP:2", the one for Pro just "REWARD_ACTIVATE_PRO". The
  // order is kept, so comparing the result also fixes the order of the offers.
  static std::vector<std::string> names(const std::vector<PowerUpPtr>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
      std::string name = item->purchaseNotification;
      // Reads the body as a number, so the helper suits items whose body is an integer or none.
      if (!item->purchaseBody.isNone()) name += ":" + std::to_string(item->purchaseBody.asInt());
      out.push_back(name);
    }
    return out;
  }
  /// A running match of one human against the computer, paused as the power-ups pop-up does.
  void pausedMatchWithToken() {
    startMatch(GameType::AI_EASY, GameMode::CLASSIC, {makePlayer("1"), makePlayer("2", true)});
    // Player 1 has to be both the current and the own player, since the helper list stays empty on
    // the computer's turn.
    players->setCurrentPlayer(players->getPlayer("1"));
    players->setMyPlayer(players->getPlayer("1"));
    players->setHasToken(true);
    game->pause();
  }
};

TEST_F(RewardsUtilTest, CatalogueHoldsThirtyTwoItemsWithListPricesNotificationsAndParameters) {
  struct Row {
    std::string notification;
    int body;  // -1: none
    int costs;
    int proCosts;
    const char* icon;  // nullptr: none
  };
  std::vector<Row> expected = {
      {N::UNDO, -1, 250, 200, "undo"},
      {N::FREE_HINT, -1, 500, 400, "hint"},
      {N::CHANGE_COINS, -1, 1500, 1200, "change"},
      {N::ACTIVATE_DOUBLE_MODE, -1, 2000, 1600, "double"},
  };
  // Thirteen rows priced by level: level 7 costs 7 times 2000 = 14000, or 7 times 1600 = 11200
  // with Pro.
  for (int level = 2; level <= 14; ++level)
    expected.push_back({N::LEVEL_UP, level, 2000 * level, 1600 * level, "levelup"});
  // Fifteen more rows make 4 + 13 + 15 = 32. Pro pays four fifths here too, except for the Pro
  // items and the mission slots, whose two prices are equal.
  expected.insert(expected.end(), {
                                      {N::ACTIVATE_GAME_TYPE, 2, 200, 160, "gametype_2"},
                                      {N::ACTIVATE_GAME_TYPE, 3, 2000, 1600, "gametype_3"},
                                      {N::ACTIVATE_GAME_TYPE, 4, 8000, 6400, "gametype_4"},
                                      {N::ACTIVATE_GAME_TYPE, 9, 2000, 1600, "gametype_9"},
                                      {N::UPDATE_FINISH_ROUND, 120, 6000, 4800, "120_finish"},
                                      {N::UPDATE_FINISH_ROUND, 150, 12500, 10000, "150_finish"},
                                      {N::UPDATE_TIME_ATTACK, 5, 6000, 4800, "timeattack_5"},
                                      {N::UPDATE_TIME_ATTACK, 10, 12500, 10000, "timeattack_10"},
                                      {N::UPDATE_CHANGES, 4, 12500, 10000, "4_change"},
                                      {N::ACTIVATE_PRO, -1, 25000, 25000, "pro"},
                                      {N::BUY_PRO, -1, 0, 0, "pro"},
                                      {N::MISSION_SLOT, 2, 4000, 4000, "levelup"},
                                      {N::MISSION_SLOT, 3, 12000, 12000, "levelup"},
                                      {N::MISSION_SLOT, 4, 25000, 25000, "levelup"},
                                      {N::ACTIVATE_ONLINE_GAME, -1, 2500, 2000, nullptr},
                                  });
  // Both passes expect the same items in the same order. Only costs may differ; originalCosts
  // keeps the list price.
  for (bool pro : {false, true}) {
    user->setIsPro(pro);
    const auto all = RewardsUtil::catalogue();
    ASSERT_EQ(all.size(), 32u);
    // Stops the test if the table has another length, because the loop below indexes it by the
    // size of the catalogue.
    ASSERT_EQ(expected.size(), 32u);
    for (std::size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(expected[i].notification + " " + std::to_string(expected[i].body));
      EXPECT_EQ(all[i]->purchaseNotification, expected[i].notification);
      EXPECT_EQ(all[i]->purchaseBody.isNone() ? -1 : all[i]->purchaseBody.asInt(), expected[i].body);
      EXPECT_EQ(all[i]->originalCosts, expected[i].costs);
      EXPECT_EQ(all[i]->costs, pro ? expected[i].proCosts : expected[i].costs);
      EXPECT_EQ(all[i]->iconName.has_value(), expected[i].icon != nullptr);
      if (expected[i].icon) {
        EXPECT_EQ(*all[i]->iconName, expected[i].icon);
      }
      EXPECT_EQ(all[i]->requiredMissions, 0);
    }
  }
}

TEST_F(RewardsUtilTest, ItemsAreMadeOnceWithTheLocaleTextsAndHandedOutAsTheSameObjects) {
  // Comparing the pointers proves that it is one object, not merely two with equal contents.
  EXPECT_EQ(RewardsUtil::undoReward(), RewardsUtil::undoReward());
  // At level 1 the first feature offer is the item for level 2, and the list holds the catalogue's
  // own object.
  EXPECT_EQ(RewardsUtil::getFeatureRewards().front(), RewardsUtil::getLevelReward(2));
  EXPECT_EQ(RewardsUtil::getLevelReward(7)->title, "LEVEL 7");
  EXPECT_EQ(RewardsUtil::getLevelReward(7)->description, "Jump to level 7, then 7 and 7.");
  EXPECT_EQ(RewardsUtil::getMissionSlot(3)->title, "3 MISSION SLOTS");
  EXPECT_EQ(RewardsUtil::undoReward()->title, "EXTRA UNDO");
  // a missing text is empty, never the key
  EXPECT_EQ(RewardsUtil::hintReward()->title, "");
}

TEST_F(RewardsUtilTest, SingleItemGettersKnowOnlyTheirRange) {
  // Slots 2 to 4 can be bought; the numbers next to that range give a null pointer, so callers
  // must check before use.
  EXPECT_EQ(RewardsUtil::getMissionSlot(1), nullptr);
  EXPECT_EQ(RewardsUtil::getMissionSlot(5), nullptr);
  EXPECT_EQ(RewardsUtil::getMissionSlot(4)->costs, 25000);
  // Items exist for types 2, 3, 4 and 9. The numbers tried here lie around and between them.
  for (int type : {0, 1, 5, 8, 10}) EXPECT_EQ(RewardsUtil::getGameTypePowerUp(type), nullptr) << type;
  EXPECT_EQ(RewardsUtil::getGameTypePowerUp(9)->purchaseBody.asInt(), 9);
  EXPECT_EQ(RewardsUtil::getLevelReward(1), nullptr);
  EXPECT_EQ(RewardsUtil::getLevelReward(15), nullptr);
}

TEST_F(RewardsUtilTest, LosingProBringsTheListPricesBackAtOnce) {
  user->setIsPro(true);
  // Held across the loss of Pro to show that the shared item itself is re-priced, from 1200 back
  // to 1500.
  const auto change = RewardsUtil::changeReward();
  EXPECT_EQ(change->costs, 1200);
  user->setIsPro(false);
  EXPECT_EQ(RewardsUtil::changeReward()->costs, 1500);
  EXPECT_EQ(change->costs, 1500);  // the same object
}

TEST_F(RewardsUtilTest, FeatureRewardsFollowLevelUnlocksUpgradesAndPro) {
  user->setTutorialStatus(2);  // finished
  // a first start: level 1, Easy unlocked by the remote default, nothing bought
  EXPECT_EQ(names(RewardsUtil::getFeatureRewards()),
            (std::vector<std::string>{"REWARD_LEVEL_UP:2", "ACTIVATE_GAME_TYPE:3", "ACTIVATE_GAME_TYPE:4",
                                      "ACTIVATE_GAME_TYPE:9", "REWARD_UPDATE_FINISH_ROUND:120",
                                      "REWARD_UPDATE_TIME_ATTACK:5", "REWARD_UPDATE_CHANGES:4",
                                      "REWARD_ACTIVATE_PRO"}));

  // Each upgrade now owned drops out or gives way to the next: level 12 leads to 13 and a finish
  // bonus of 120 to the item for 150, while 4 changes and the three unlocked types leave nothing
  // more to buy.
  user->setLevel(12);
  user->setFinishRoundBonus(120);
  user->setTimeAttackTime(70);  // a synced value between the items: none offered
  user->setChangesPerRound(4);
  for (int type : {3, 4, 9}) user->setActivatedGameType(type, true);
  // With a download link set, the item for buying Pro joins the list, ahead of the one for
  // activating it.
  Constants::system().proDownloadLink = "https://store.example/pro";
  const auto items = RewardsUtil::getFeatureRewards();
  EXPECT_EQ(names(items), (std::vector<std::string>{"REWARD_LEVEL_UP:13", "REWARD_UPDATE_FINISH_ROUND:150",
                                                    "REWARD_BUY_PRO", "REWARD_ACTIVATE_PRO"}));
  EXPECT_EQ(items.front()->costs, 2000 * 13);

  // Without Pro, level 13 is the end: the catalogue has an item for 14, but it is not offered.
  user->setLevel(13);
  user->setFinishRoundBonus(150);
  // At 65 the first time attack item counts as owned, so the one for 10 follows.
  user->setTimeAttackTime(65);
  EXPECT_EQ(
      names(RewardsUtil::getFeatureRewards()),
      (std::vector<std::string>{"REWARD_UPDATE_TIME_ATTACK:10", "REWARD_BUY_PRO", "REWARD_ACTIVATE_PRO"}));

  // Pro: one more level at four fifths, every type unlocked but Easy during the tutorial, no Pro items
  user->setIsPro(true);
  test::runTutorialStep();
  const auto pro = RewardsUtil::getFeatureRewards();
  EXPECT_EQ(names(pro), (std::vector<std::string>{"REWARD_LEVEL_UP:14", "ACTIVATE_GAME_TYPE:2",
                                                  "REWARD_UPDATE_TIME_ATTACK:10"}));
  // 14 times 1600 = 22400, against a list price of 28000.
  EXPECT_EQ(pro[0]->costs, 1600 * 14);
  EXPECT_EQ(pro[1]->costs, 160);
  // No level is left even for Pro, so the list now starts with the game type.
  user->setLevel(14);
  EXPECT_EQ(names(RewardsUtil::getFeatureRewards()).front(), "ACTIVATE_GAME_TYPE:2");
}

TEST_F(RewardsUtilTest, HelperRewardsOnlyWhilePausedAndTheOwnHumanPlays) {
  EXPECT_TRUE(RewardsUtil::getHelperRewards().empty());  // no match

  pausedMatchWithToken();
  auto hand = std::vector<CoinPtr>{};
  for (int i = 0; i < 5; ++i) hand.push_back(std::make_shared<CoinVO>(game->createCoinId(), 0, 0, i + 1, 0));
  players->addCoins(hand);
  // Undo is absent because no move has been made yet; the double mode is offered because the
  // multiplier is not yet 2.
  EXPECT_EQ(names(RewardsUtil::getHelperRewards()),
            (std::vector<std::string>{"REWARD_FREE_HINT", "CHANGE_COINS", "ACTIVATE_DOUBLE_MODE"}));

  // The recorded move brings undo in, and the multiplier of 2 takes the double mode out.
  game->addLastMove(std::make_shared<MoveVO>());
  players->setPointsMultiplier(2);
  user->setIsPro(true);
  const auto pro = RewardsUtil::getHelperRewards();
  EXPECT_EQ(names(pro), (std::vector<std::string>{"REWARD_UNDO", "REWARD_FREE_HINT", "CHANGE_COINS"}));
  EXPECT_EQ(pro[0]->costs, 200);
  EXPECT_EQ(pro[1]->costs, 400);
  EXPECT_EQ(pro[2]->costs, 1200);

  // a hand larger than the pool: no change
  game->vo()->coins.resize(3);
  // The pool now holds 3 coins against a hand of 5, so the coins could not be exchanged.
  EXPECT_EQ(names(RewardsUtil::getHelperRewards()),
            (std::vector<std::string>{"REWARD_UNDO", "REWARD_FREE_HINT"}));

  // From here one condition at a time is broken and then restored, so each empty list has a single
  // cause: first the token, then the pause, then the player whose turn it is.
  players->setHasToken(false);
  EXPECT_TRUE(RewardsUtil::getHelperRewards().empty());
  players->setHasToken(true);
  game->resume();
  EXPECT_TRUE(RewardsUtil::getHelperRewards().empty());
  game->pause();
  players->setCurrentPlayer(players->getPlayer("2"));  // the computer's turn
  EXPECT_TRUE(RewardsUtil::getHelperRewards().empty());
}

}  // namespace
}  // namespace tessilon::test
