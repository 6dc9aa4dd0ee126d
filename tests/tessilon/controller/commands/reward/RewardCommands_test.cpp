/*
 * Buys power-ups by sending each one's purchase notification with the power-up as its body, then
 * checks what is charged, applied, saved, logged and announced, and in which order. Offers come
 * from RewardsUtil and can change with the user's upgrades, so they are asked for when needed.
 * Balances are often set one below the price and then at or above it, to find the exact limit.
 * Purchases that act on a match need seatHuman() first, and the paid hint also needs advance(),
 * because it runs after a delay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Browser.h"
#include "tessilon/controller/commands/reward/FreeHintCommand.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/RewardNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

// The names the trace listens for. Tests compare its entries with complete lists, so adding a name
// here also adds it to the expected sequence of every purchase that sends it.
const std::vector<std::string> TRACED = {
    UserNotifications::TESSILONS_CHANGED,
    UserNotifications::LEVEL_CHANGED,
    Notifications::HIDE_POWER_UPS,
    Notifications::REFRESH_FEATURE_POWER_UPS,
    Notifications::UPDATE_MISSIONS_VIEW,
    EffectNotifications::COST_POWER_UP,
    EffectNotifications::COST_REWARD,
    EffectNotifications::GAIN_LEVEL,
    EffectNotifications::GAME_TYPE_ACTIVATED,
    EffectNotifications::BECOME_PRO,
    EffectNotifications::GAIN_MULTIPLIER,
    EffectNotifications::SHOW_ERROR_MESSAGE,
    EffectNotifications::HINT_EFFECT,
    EffectNotifications::NO_MORE_MOVES_EFFECT,
    OnlineNotifications::GAME_SLOT_ACTIVATED,
    EffectNotifications::LOSE_POINTS_BY_HINT,
};

// Table tests call TearDown() and SetUp() between cases, so both must work repeatedly within one
// test and leave a fresh user, trace and tracker.
class RewardCommandsTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    trace = NotificationTrace::listen(TRACED);
  }
  void TearDown() override {
    // The launcher outlasts a single test, and the one installed by the link test captures a local
    // vector by reference; resetting it here keeps a later test from calling into a vector that is
    // gone.
    platform::runtime::setUrlLauncher({});
    RewardsFixture::TearDown();
  }

  // Clears the trace and the tracker before sending, so later checks see this purchase alone.
  // After two calls in a row, only the second one's notifications and events remain.
  void buy(const PowerUpPtr& item) {
    trace->clear();
    tracker->events.clear();
    TessilonFacade::instance().sendNotification(item->purchaseNotification, item);
  }
  /// The offered upgrade of that notification.
  static PowerUpPtr feature(const std::string& notification) {
    // The offers are fetched anew on each call, so the result reflects upgrades bought so far; it
    // is null when no offer uses that notification.
    for (const auto& item : RewardsUtil::getFeatureRewards())
      if (item->purchaseNotification == notification) return item;
    return nullptr;
  }
  [[nodiscard]] bool saved() const { return userStore->exists(Constants::STATISTICS_SO_NAME); }
  // saved() only tests whether the statistics entry exists, so the entry must be removed before a
  // purchase for its presence to prove a new save.
  void forgetSaves() { userStore->remove(Constants::STATISTICS_SO_NAME); }

  /// One human seated and holding the token in a running match against the computer, with a hand.
  void seatHuman(const std::vector<int>& hand) {
    startMatch(GameType::AI_EASY, GameMode::CLASSIC, {makePlayer("1"), makePlayer("2", true)});
    // The seats are set before tiles and token, because addCoins() and setHasToken() name no
    // player and depend on who is current.
    players->setMyPlayer(players->getPlayer("1"));
    players->setCurrentPlayer(players->getPlayer("1"));
    std::vector<CoinPtr> tiles;
    tiles.reserve(hand.size());
    for (int n : hand)
      tiles.push_back(std::make_shared<CoinVO>(game->createCoinId(), 0, 0, n, CoinType::TYPE_PLAYER_NUMBER));
    players->addCoins(tiles);
    players->setHasToken(true);
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(RewardCommandsTest, UpgradesChargeApplySaveAndNotifyInTheirOrder) {
  // The item is a function, not a value, so that it is created after the per-case reset and priced
  // for that fresh user. The sent list is the exact order of traced notifications, and check looks
  // at what the upgrade did to the user.
  struct Case {
    const char* what;
    std::function<PowerUpPtr()> item;
    std::vector<std::string> sent;
    const char* event;
    BodyMap properties;  // besides "tessilons"
    bool saves;
    std::function<void(UserProxy&)> check;
  };
  const Case cases[] = {
      {"level up",
       [] { return RewardsUtil::getLevelReward(5); },
       {"TESSILONS_CHANGED", "LEVEL_CHANGED", "GAIN_LEVEL_EFFECT", "COST_REWARD_EFFECT",
        "REFRESH_FEATURE_POWER_UPS"},
       "reward_levelup",
       {{"level", 5}},
       true,
       [](UserProxy& u) {
         EXPECT_EQ(u.level(), 5);
         EXPECT_DOUBLE_EQ(u.pointsMultiplier(), 1.05);
       }},
      {"finish bonus",
       [] { return feature(RewardNotifications::UPDATE_FINISH_ROUND); },
       {"TESSILONS_CHANGED", "REFRESH_FEATURE_POWER_UPS", "COST_POWER_UP_EFFECT"},
       "reward_updatefinish",
       {{"level", 1}, {"bonus", 120}},
       true,
       [](UserProxy& u) { EXPECT_EQ(u.finishRoundBonus(), 120); }},
      {"time attack",
       [] { return feature(RewardNotifications::UPDATE_TIME_ATTACK); },
       {"TESSILONS_CHANGED", "REFRESH_FEATURE_POWER_UPS", "COST_POWER_UP_EFFECT"},
       "reward_timeattack",
       {{"level", 1}, {"time", 5}},
       true,
       [](UserProxy& u) { EXPECT_EQ(u.timeAttackTime(), 65); }},
      {"changes",
       [] { return feature(RewardNotifications::UPDATE_CHANGES); },
       {"TESSILONS_CHANGED", "REFRESH_FEATURE_POWER_UPS", "COST_POWER_UP_EFFECT"},
       "reward_updatechanges",
       {{"level", 1}, {"changes", 4}},
       true,
       [](UserProxy& u) { EXPECT_EQ(u.changesPerRound(), 4); }},
      {"game type",
       [] { return RewardsUtil::getGameTypePowerUp(GameType::AI_HARD); },
       {"TESSILONS_CHANGED", "GAME_TYPE_ACTIVATED_EFFECT", "COST_REWARD_EFFECT", "REFRESH_FEATURE_POWER_UPS"},
       "reward_gametype",
       {{"type", "AI - Hard"}},
       false,  // written with the record's next save
       [](UserProxy& u) { EXPECT_TRUE(u.hasActivatedGameType(GameType::AI_HARD)); }},
      {"mission slot",
       [] { return RewardsUtil::getMissionSlot(2); },
       {"TESSILONS_CHANGED", "COST_REWARD_EFFECT", "UPDATE_MISSIONS_VIEW"},
       "reward_mission_slot",
       {{"slots", 2}},
       true,
       [](UserProxy& u) { EXPECT_EQ(u.missionSlots(), 2); }},
      {"pro",
       [] { return feature(RewardNotifications::ACTIVATE_PRO); },
       {"TESSILONS_CHANGED", "HIDE_POWER_UPS", "COST_POWER_UP_EFFECT", "BECOME_PRO_EFFECT"},
       "reward_activatepro",
       {{"level", 1}},
       true,
       [](UserProxy& u) { EXPECT_TRUE(u.isPro()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp() once, so tearing down first keeps the calls paired and
    // gives every case a user without earlier upgrades.
    TearDown();
    SetUp();
    const PowerUpPtr item = c.item();
    ASSERT_TRUE(item);

    // short by one: nothing changes, nothing is sent (the slot shows why)
    setBalance(item->costs - 1);
    // Follows setBalance(), so that a save found later must come from the purchase and not from
    // preparing the balance.
    forgetSaves();
    buy(item);
    EXPECT_DOUBLE_EQ(user->tessilons(), item->costs - 1);
    EXPECT_FALSE(saved());
    EXPECT_TRUE(tracker->events.empty());
    // A mission slot is the one item here that answers a short balance with a message; the others
    // stay silent.
    if (item->purchaseNotification == RewardNotifications::MISSION_SLOT) {
      ASSERT_EQ(trace->names(), std::vector<std::string>{"SHOW_ERROR_MESSAGE_EFFECT"});
      EXPECT_EQ(trace->entries[0].body["message"].asString(), "You need 4,000 Tessilons for this.");
      EXPECT_DOUBLE_EQ(trace->entries[0].body["duration"].asDouble(), 5);
      EXPECT_EQ(user->missionSlots(), 1);
    } else {
      EXPECT_TRUE(trace->names().empty());
    }

    // Seven more than the price, so a correct charge leaves exactly 7; a wrong or double charge
    // would show in the balance.
    setBalance(item->costs + 7);
    forgetSaves();
    buy(item);
    EXPECT_EQ(trace->names(), c.sent);
    EXPECT_DOUBLE_EQ(user->tessilons(), 7);
    EXPECT_EQ(saved(), c.saves);
    ASSERT_EQ(tracker->events.size(), 1u);
    EXPECT_EQ(tracker->events[0].name, c.event);
    BodyMap expected = c.properties;
    expected["tessilons"] = static_cast<double>(item->costs + 7);  // the balance before the charge
    // The equal size rules out extra properties. The values are then compared as text, so the
    // check looks at how they print and not at how they are stored.
    ASSERT_EQ(tracker->events[0].properties.size(), expected.size());
    for (const auto& [key, value] : expected) {
      EXPECT_EQ(tracker->events[0].properties[key].toString(), value.toString()) << key;
    }
    c.check(*user);
  }
}

TEST_F(RewardCommandsTest, LevelUpAtFourOffersLevelSixNext) {
  user->setLevel(4);
  setBalance(100000);
  buy(RewardsUtil::getFeatureRewards().front());
  EXPECT_EQ(user->level(), 5);
  EXPECT_DOUBLE_EQ(user->pointsMultiplier(), 1.05);
  // Index 1 relies on the balance notification coming first, as in the level-up row of the table
  // above.
  EXPECT_EQ(trace->entries[1].body.asInt(), 5);  // "LEVEL_CHANGED"
  EXPECT_EQ(RewardsUtil::getFeatureRewards().front()->purchaseBody.asInt(), 6);
  EXPECT_DOUBLE_EQ(user->tessilons(), 100000 - 10000);
}

TEST_F(RewardCommandsTest, TimeAttackTimeGrowsByEachBoughtStep) {
  setBalance(100000);
  buy(feature(RewardNotifications::UPDATE_TIME_ATTACK));
  EXPECT_EQ(user->timeAttackTime(), 65);
  const PowerUpPtr next = feature(RewardNotifications::UPDATE_TIME_ATTACK);
  // The body is the step to add, not the new total: the first purchase adds 5 and gives 65, the
  // second adds 10 and gives 75. The price rises too, from 6000 to 12500, leaving 81500 of 100000.
  EXPECT_EQ(next->purchaseBody.asInt(), 10);
  buy(next);
  EXPECT_EQ(user->timeAttackTime(), 75);
  EXPECT_DOUBLE_EQ(user->tessilons(), 100000 - 6000 - 12500);
}

TEST_F(RewardCommandsTest, DoublePointsNeedsTheTokenAndAPlainMultiplier) {
  seatHuman({1, 2});
  setBalance(5000);
  const PowerUpPtr item = RewardsUtil::doubleReward();

  // Two refusals with enough balance: first a multiplier that is already 4, then a plain one
  // without the token. The trace covers only the second attempt, but the untouched 5000 covers
  // both.
  players->setPointsMultiplier(4);
  buy(item);
  players->setPointsMultiplier(1);
  players->setHasToken(false);
  buy(item);
  EXPECT_TRUE(trace->names().empty());
  EXPECT_DOUBLE_EQ(user->tessilons(), 5000);

  players->setHasToken(true);
  buy(item);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"TESSILONS_CHANGED", "COST_POWER_UP_EFFECT",
                                                      "HIDE_POWER_UPS", "GAIN_MULTIPLIER_EFFECT"}));
  EXPECT_TRUE(trace->entries.back().body["source"].isNone());
  EXPECT_EQ(trace->entries.back().body["multiplier"].asInt(), 2);
  EXPECT_DOUBLE_EQ(players->pointsMultiplier(), 2);
  EXPECT_DOUBLE_EQ(user->tessilons(), 3000);
}

TEST_F(RewardCommandsTest, OnlineGameSlotMarksTheRequestAndChargesNothing) {
  const PowerUpPtr item = RewardsUtil::onlineGameSlot();
  auto request = Body(BodyMap{{"enemyId", "p7"}});
  // The item's body and the local request share one map, so the mark the purchase writes can be
  // read through request afterwards.
  item->purchaseBody = request;
  setBalance(item->costs - 1);
  buy(item);
  EXPECT_TRUE(trace->names().empty());
  EXPECT_TRUE(request["boughtGameSlot"].isNone());

  // The price is a threshold only: one below it is refused without a mark, and exactly at it the
  // slot is activated with the balance left whole.
  setBalance(item->costs);
  buy(item);
  ASSERT_EQ(trace->names(), std::vector<std::string>{"ONLINE_GAME_SLOT_ACTIVATED"});
  EXPECT_EQ(trace->entries[0].body.map(), request.map());  // the same request, marked
  EXPECT_TRUE(request["boughtGameSlot"].asBool());
  EXPECT_DOUBLE_EQ(user->tessilons(), item->costs);
  EXPECT_EQ(tracker->events.at(0).name, "reward_activate_online_game");
}

TEST_F(RewardCommandsTest, BuyProOpensTheConfiguredLinkOnly) {
  std::vector<std::vector<std::string>> launched;
  // Records the command line instead of opening a browser; the address is expected as its last
  // argument.
  platform::runtime::setUrlLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  auto item = std::make_shared<PowerUpVO>("", "", "pro", 0, RewardNotifications::BUY_PRO);
  // With no download link configured the purchase does nothing, not even log an event.
  buy(item);
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(tracker->events.empty());

  Constants::system().proDownloadLink = "https://store.example/tessilon-pro";
  setBalance(10);
  buy(item);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://store.example/tessilon-pro");
  EXPECT_EQ(tracker->events.at(0).name, "reward_buypro");
  EXPECT_DOUBLE_EQ(user->tessilons(), 10);
  // The system constants are shared between tests, so the link is emptied again.
  Constants::system().proDownloadLink.clear();
}

TEST_F(RewardCommandsTest, PaidUndoTakesTheMoveBackWithoutTheFreeRightAndChargesOnlyThen) {
  seatHuman({1});
  setBalance(1000);
  const PowerUpPtr item = RewardsUtil::undoReward();

  // nothing to take back: nothing charged
  buy(item);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"HIDE_POWER_UPS"});
  EXPECT_DOUBLE_EQ(user->tessilons(), 1000);

  const CoinPtr field = game->board()->getCoinAt(0, 0);
  // Builds the state a drop would leave, a 7 on the field and a recorded move pointing at it,
  // without playing one. Undoing it empties the field and brings the hand from 1 tile to 2.
  game->setCoinOnBoard(0, 0, 7, field->type);
  auto move = std::make_shared<MoveVO>();
  move->setCoin = field;
  game->addLastMove(move);
  // With the free right switched off, the undo can succeed only through the purchase, which costs
  // 250 and leaves 750.
  players->setIsAllowedToUndo(false);
  buy(item);
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"HIDE_POWER_UPS", "TESSILONS_CHANGED", "COST_POWER_UP_EFFECT"}));
  EXPECT_DOUBLE_EQ(user->tessilons(), 750);
  EXPECT_EQ(field->number, 0);
  EXPECT_EQ(players->numCoins(), 2);
  EXPECT_EQ(tracker->events.at(0).name, "reward_undo");

  // short: the event is logged, nothing else happens
  setBalance(249);
  // The balance is now 249, one below the price. The move is set up again so that the balance is
  // the only obstacle, and the 7 must stay on the field.
  game->setCoinOnBoard(0, 0, 7, field->type);
  auto again = std::make_shared<MoveVO>();
  again->setCoin = field;
  game->addLastMove(again);
  buy(item);
  EXPECT_TRUE(trace->names().empty());
  EXPECT_EQ(field->number, 7);
  EXPECT_EQ(tracker->events.at(0).name, "reward_undo");
}

TEST_F(RewardCommandsTest, PaidChangeExchangesTheWholeHandAndKeepsTheFreeChanges) {
  seatHuman({1, 2, 3, 4, 5});
  // No free change and no right to one: the paid change must work without either and leave the
  // count at 0. It costs 1500, so 2000 becomes 500.
  players->setAvailableChanges(0);
  players->setIsAllowedToChange(false);
  const std::vector<CoinPtr> before = players->currentPlayer()->coins;
  setBalance(2000);
  // sent with no list at all: the whole hand goes anyway
  buy(RewardsUtil::changeReward());
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"HIDE_POWER_UPS", "TESSILONS_CHANGED", "COST_POWER_UP_EFFECT"}));
  EXPECT_DOUBLE_EQ(user->tessilons(), 500);
  EXPECT_EQ(players->availableChanges(), 0);
  ASSERT_EQ(players->numCoins(), 5);
  for (const auto& coin : players->currentPlayer()->coins) {
    EXPECT_EQ(std::find(before.begin(), before.end(), coin), before.end());
  }
  EXPECT_EQ(tracker->events.at(0).properties["coins"].asInt(), 5);

  // short, or without the token: no change, no charge
  buy(RewardsUtil::changeReward());
  // The 500 left was short for the attempt above. This one has enough balance but no token; it
  // still hides the power-ups, yet takes no tiles and no payment.
  players->setHasToken(false);
  setBalance(5000);
  buy(RewardsUtil::changeReward());
  EXPECT_EQ(trace->names(), std::vector<std::string>{"HIDE_POWER_UPS"});
  EXPECT_DOUBLE_EQ(user->tessilons(), 5000);
}

TEST_F(RewardCommandsTest, PaidHintRunsAfterTheDelayAndIsChargedWhateverItFinds) {
  struct Case {
    std::vector<int> hand;
    const char* effect;
  };
  for (const Case& c : {Case{{5, 3}, "HINT_EFFECT"}, Case{{}, "NO_MORE_MOVES_EFFECT"}}) {
    SCOPED_TRACE(c.effect);
    TearDown();
    SetUp();
    seatHuman(c.hand);
    players->setPoints(100);
    setBalance(600);
    buy(RewardsUtil::hintReward());
    EXPECT_EQ(trace->names(), std::vector<std::string>{"HIDE_POWER_UPS"});
    // Up to the last millisecond of the delay only the power-ups are hidden and the balance is
    // whole. The effect comes with the next one and the charge of 500 after it, the same for an
    // empty hand that has no move to show.
    advance(FreeHintCommand::HINT_DELAY_MS - 1);
    EXPECT_DOUBLE_EQ(user->tessilons(), 600);
    advance(1);
    EXPECT_EQ(trace->names(), (std::vector<std::string>{"HIDE_POWER_UPS", c.effect, "TESSILONS_CHANGED",
                                                        "COST_POWER_UP_EFFECT"}));
    EXPECT_DOUBLE_EQ(user->tessilons(), 100);
    EXPECT_DOUBLE_EQ(players->points(), 100);   // no points taken
    EXPECT_EQ(players->hintsUsedInRound(), 0);  // not counted
  }
}

TEST_F(RewardCommandsTest, PaidHintIsDroppedWhenTheBalanceFellMeanwhile) {
  seatHuman({5, 3});
  setBalance(600);
  buy(RewardsUtil::hintReward());
  // Paying takes place when the delay ends, so the balance is tested again then: 600 was enough at
  // the purchase, but 499 is one short of 500, and neither hint nor charge follows.
  setBalance(499);
  // Removes what the purchase and the new balance have sent, so that the empty trace below speaks
  // for the delayed part alone.
  trace->clear();
  advance(FreeHintCommand::HINT_DELAY_MS);
  EXPECT_TRUE(trace->names().empty());
  EXPECT_DOUBLE_EQ(user->tessilons(), 499);
}

}  // namespace
}  // namespace tessilon::test
