/*
 * Checks how the player proxy applies writes to the current player and which of them it announces.
 * Tests seat one or two players, write through the proxy, and compare both the player's fields and
 * the recorded notifications. Whether a write is announced depends on the value really changing
 * and, for several properties, on the current player being the own one. The facade is shared by
 * the whole process, so it is reset around each test.
 */
#include "tessilon/model/PlayerProxy.h"

#include <gtest/gtest.h>

#include "tessilon/TessilonFacade.h"
#include "tessilon/support/NotificationTrace.h"

namespace tessilon {
namespace {

using test::NotificationTrace;

// The trace hears only these names. A notification missing from the list would go unnoticed by the
// comparisons that expect exact or empty traces.
const std::vector<std::string> kAllNames{
    "MY_PLAYER_CHANGED",           "CURRENT_PLAYER_CHANGED",       "PLAYER_TOKEN_CHANGED",
    "PLAYER_UNDO_ALLOWED_CHANGED", "REQUEST_HINT_ALLOWED_CHANGED", "PLAYER_CHANGE_ALLOWED_CHANGED",
    "PLAYER_FOLDED_CHANGED",       "PLAYER_READY_TO_FOLD_CHANGED", "PLAYER_POINTS_CHANGED",
    "PLAYER_STATUS_CHANGED",       "HINTS_USED_PER_ROUND_CHANGED", "AVAILABLE_CHANGES_CHANGED",
    "POINTS_MULTIPLIER_CHANGED",   "PLAYER_COINS_REMOVED",         "PLAYER_COINS_ADDED",
    "PLAYER_COINS_CHANGED"};

PlayerPtr makePlayer(const std::string& id, bool ai = false) {
  auto p = std::make_shared<PlayerVO>();
  p->id = id;
  p->isControlledByAI = ai;
  return p;
}

// The id identifies a tile when it is removed, while the number is what getCoinByNumber looks for,
// so tests can give two tiles the same number and different ids.
CoinPtr tile(int id, int number) {
  return std::make_shared<CoinVO>(id, 0, 0, number, CoinType::TYPE_PLAYER_NUMBER);
}

class PlayerProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TessilonFacade::resetForTests();
    trace = NotificationTrace::listen(kAllNames);
  }
  void TearDown() override { TessilonFacade::resetForTests(); }

  // Two players, the first current and own; the trace starts empty.
  void seat(bool secondIsComputer = false) {
    // Adding the first player announces the current and the own player, which is why the trace is
    // cleared at the end.
    proxy.addPlayer(me);
    other = makePlayer("2", secondIsComputer);
    proxy.addPlayer(other);
    trace->clear();
  }

  PlayerProxy proxy;
  // Exists before it is seated, so the test without players can still ask the proxy about it.
  PlayerPtr me = makePlayer("1");
  PlayerPtr other;
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(PlayerProxyTest, FirstAddedPlayerBecomesCurrentAndOwnOnce) {
  proxy.addPlayer(me);
  proxy.addPlayer(makePlayer("2"));
  // One add makes the player current first and own second; adding another player changes neither
  // and announces nothing.
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"CURRENT_PLAYER_CHANGED", "MY_PLAYER_CHANGED"}));
  EXPECT_EQ(proxy.currentPlayer(), me);
  EXPECT_EQ(proxy.myPlayer(), me);
  EXPECT_EQ(proxy.getPlayer("2")->id, "2");
  EXPECT_TRUE(proxy.isMePlaying());
  proxy.setCurrentPlayer(me);
  EXPECT_EQ(trace->entries.size(), 2u);  // the same player again is no change

  // Clearing drops the players silently: the trace still holds the two earlier notifications
  // although the current player is now null.
  proxy.clear();
  EXPECT_FALSE(proxy.isMePlaying());
  EXPECT_EQ(proxy.currentPlayer(), nullptr);
  EXPECT_EQ(proxy.getPlayer("1"), nullptr);
  EXPECT_EQ(trace->entries.size(), 2u);
}

TEST_F(PlayerProxyTest, WritesNotifyOnlyOnARealChange) {
  seat();
  struct Case {
    const char* name;
    std::function<void(PlayerProxy&)> write;
  };
  // Each value differs from what a newly seated player holds, otherwise the first write would be
  // no change. The hint count also stays below its cap of 4.
  const Case cases[] = {
      {"PLAYER_TOKEN_CHANGED", [](PlayerProxy& p) { p.setHasToken(true); }},
      {"PLAYER_UNDO_ALLOWED_CHANGED", [](PlayerProxy& p) { p.setIsAllowedToUndo(true); }},
      {"REQUEST_HINT_ALLOWED_CHANGED", [](PlayerProxy& p) { p.setIsAllowedToRequestHint(true); }},
      {"PLAYER_CHANGE_ALLOWED_CHANGED", [](PlayerProxy& p) { p.setIsAllowedToChange(true); }},
      {"PLAYER_FOLDED_CHANGED", [](PlayerProxy& p) { p.setHasFolded(true); }},
      {"PLAYER_READY_TO_FOLD_CHANGED", [](PlayerProxy& p) { p.setIsReadyToFold(true); }},
      {"PLAYER_POINTS_CHANGED", [](PlayerProxy& p) { p.setPoints(12.5); }},
      {"PLAYER_STATUS_CHANGED", [](PlayerProxy& p) { p.setStatus(PlayerStatus::PLAYING); }},
      {"HINTS_USED_PER_ROUND_CHANGED", [](PlayerProxy& p) { p.setHintsUsedInRound(2); }},
      {"AVAILABLE_CHANGES_CHANGED", [](PlayerProxy& p) { p.setAvailableChanges(2); }},
      {"POINTS_MULTIPLIER_CHANGED", [](PlayerProxy& p) { p.setPointsMultiplier(4); }},
  };
  // Every write runs twice with the same value, and exactly one notification must come out: the
  // first call changes the field, the second finds it equal.
  for (const auto& c : cases) {
    trace->clear();
    c.write(proxy);
    c.write(proxy);
    EXPECT_EQ(trace->names(), std::vector<std::string>{c.name}) << c.name;
  }
  EXPECT_TRUE(me->hasPlayToken && me->isAllowedToUndo && me->isAllowedToChange && me->hasFolded);
  EXPECT_EQ(me->points, 12.5);
  EXPECT_EQ(me->pointsMultiplier, 4);
}

TEST_F(PlayerProxyTest, RightsNotifyOnlyForTheOwnPlayer) {
  seat(/*secondIsComputer=*/true);
  // Writes go to whichever player is current, so from here on they land on the computer player.
  // The switch itself is announced and must be cleared away first.
  proxy.setCurrentPlayer(other);
  trace->clear();
  proxy.setIsAllowedToUndo(true);
  proxy.setIsAllowedToChange(true);
  proxy.setIsAllowedToRequestHint(true);
  proxy.setAvailableChanges(1);  // stored, but a computer is playing
  proxy.setHintsUsedInRound(3);
  proxy.setHasToken(true);  // the token always notifies
  EXPECT_EQ(trace->names(), std::vector<std::string>{"PLAYER_TOKEN_CHANGED"});
  EXPECT_TRUE(other->isAllowedToUndo && other->isAllowedToChange && other->isAllowedToRequestHint);
  EXPECT_EQ(other->availableChanges, 1);
  EXPECT_EQ(other->hintsUsedInRound, 3);
  EXPECT_FALSE(proxy.isMePlaying());
}

TEST_F(PlayerProxyTest, HintCounterIsCappedAndHintRightReadsTrue) {
  seat();
  // The cap applies to the stored value and to the notification body alike: 7 becomes 4 in both.
  // Writing 4 afterwards equals what is stored and stays silent.
  proxy.setHintsUsedInRound(7);
  EXPECT_EQ(proxy.hintsUsedInRound(), 4);
  ASSERT_EQ(trace->entries.size(), 1u);
  EXPECT_EQ(trace->entries[0].body.asInt(), 4);
  proxy.setHintsUsedInRound(4);
  EXPECT_EQ(trace->entries.size(), 1u);

  // The getter and the field differ here: the getter answers true while the player's own field
  // holds the false just written. Code that needs the stored right has to read the field.
  proxy.setIsAllowedToRequestHint(false);
  EXPECT_TRUE(proxy.isAllowedToRequestHint());
  EXPECT_FALSE(me->isAllowedToRequestHint);
}

TEST_F(PlayerProxyTest, PointsNeverGoBelowZeroButTheWriteStillCounts) {
  seat();
  // The raw value is compared before it is limited: -20 differs from the current 0, so the write
  // is announced, yet 0 is stored. The following write of 0 matches and is not announced.
  proxy.setPoints(-20);
  EXPECT_EQ(proxy.points(), 0);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"PLAYER_POINTS_CHANGED"});
  proxy.setPoints(0);
  EXPECT_EQ(trace->entries.size(), 1u);
}

TEST_F(PlayerProxyTest, InteractionClearsFoldFlags) {
  seat();
  // Both flags must be set beforehand, since clearing a flag that is already false would announce
  // nothing. Passing false to setHasInteracted leaves them alone.
  proxy.setIsReadyToFold(true);
  proxy.setHasFolded(true);
  trace->clear();
  proxy.setHasInteracted(false);
  EXPECT_TRUE(trace->entries.empty());
  EXPECT_TRUE(proxy.isReadyToFold() && proxy.hasFolded());
  proxy.setHasInteracted(true);
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"PLAYER_FOLDED_CHANGED", "PLAYER_READY_TO_FOLD_CHANGED"}));
  EXPECT_FALSE(proxy.isReadyToFold() || proxy.hasFolded());
  EXPECT_TRUE(proxy.hasInteracted());
}

TEST_F(PlayerProxyTest, HandChangesNotifyAddedAndRemovedForTheOwnPlayerOnly) {
  seat(/*secondIsComputer=*/true);
  auto a = tile(10, 5), b = tile(11, 8), c = tile(12, 13);
  proxy.addCoins({a, b, c});
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"PLAYER_COINS_ADDED", "PLAYER_COINS_CHANGED"}));
  EXPECT_EQ(trace->entries[0].body.list()->at(1).as<CoinVO>(), b);  // the same records, not copies
  EXPECT_EQ(trace->entries[1].body.as<PlayerVO>(), me);
  EXPECT_EQ(proxy.getCoinByNumber(8), b);
  EXPECT_EQ(proxy.getCoinByNumber(9), nullptr);
  EXPECT_EQ(proxy.numCoins(), 3);

  trace->clear();
  proxy.removeCoin(tile(99, 5));  // not in the hand: nothing taken, still announced
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"PLAYER_COINS_REMOVED", "PLAYER_COINS_CHANGED"}));
  EXPECT_EQ(proxy.numCoins(), 3);
  proxy.removeCoin(std::make_shared<CoinVO>(*a));  // a copy finds the tile by id
  // Removal does not keep the hand in order: taking a from {a, b, c} moves the last tile into the
  // gap and gives {c, b}. Positions in the hand must not be relied on after a removal.
  EXPECT_EQ(me->coins, (std::vector<CoinPtr>{c, b}));

  proxy.setCurrentPlayer(other);
  trace->clear();
  // For a player other than the own one, each call announces only that the hand changed, without
  // the added or removed tiles.
  proxy.addCoin(tile(20, 1));
  proxy.removeCoin(other->coins[0]);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"PLAYER_COINS_CHANGED", "PLAYER_COINS_CHANGED"}));
}

TEST_F(PlayerProxyTest, PointHistoryKeepsWholePoints) {
  seat();
  // Set directly on the player, past the proxy. The history cuts the fraction off, so 1234.9
  // becomes 1234 where rounding would give 1235.
  me->points = 1234.9;
  proxy.updatePointHistory();
  EXPECT_EQ(me->pointHistory, std::vector<std::int32_t>{1234});
}

TEST_F(PlayerProxyTest, WithoutPlayersReadsGiveDefaultsAndWritesAreIgnored) {
  // Nobody is seated, so there is no current player to write to; the calls must neither fail nor
  // keep the values for later reads.
  proxy.setHasToken(true);
  proxy.setPoints(5);
  proxy.addCoin(tile(1, 1));
  EXPECT_FALSE(proxy.hasToken());
  EXPECT_EQ(proxy.points(), 0);
  EXPECT_EQ(proxy.numCoins(), 0);
  EXPECT_FALSE(proxy.isMe(*me));
  EXPECT_TRUE(trace->entries.empty());
}

}  // namespace
}  // namespace tessilon
