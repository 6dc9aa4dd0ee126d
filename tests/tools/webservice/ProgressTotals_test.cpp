#include "webservice/ProgressTotals.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessilon::tools::webservice {
namespace {

using nlohmann::json;

double totalOf(const ProgressTotals& totals, const char* key) {
  return totals.value(*ProgressTotals::fieldIndex(key));
}

TEST(ProgressTotalsTest, EachKeyMergesByItsRule) {
  const struct {
    const char* key;
    double before;
    json sent;
    double after;
  } cases[] = {
      // sums: the device sends what changed since its last sync
      {"tessilons", 1000, -300, 700},
      {"tessilons", 0, 12.5, 12.5},
      {"gamesWon", 4, 2, 6},
      {"pointsCollected", 100, 0, 100},
      {"droppedNumbers", 10, -3, 7},  // an undo after the last sync
      {"missionsCompleted", 1, 1, 2},
      {"combo4x", 2147483000, 1000, 2147483647},  // saturates instead of wrapping
      {"combo2x", -2147483000, -1000, -2147483648},
      // maxima: the device sends its value; the higher one stays
      {"level", 5, 3, 5},
      {"level", 5, 7, 7},
      {"pointsMultiplier", 1.5, 1.25, 1.5},
      {"finishRoundBonus", 100, 150, 150},
      {"changesPerRound", 4, 3, 4},
      {"timeAttackTime", 60, 70, 70},
      {"missionSlots", 3, 2, 3},
      {"highestDrop", 90, 130, 130},
      // flags: once set, set for good
      {"isPro", 0, true, 1},
      {"isPro", 1, false, 1},
      {"hasGameTypeHard", 0, false, 0},
      {"hasGameTypeTimeAttack", 0, 1, 1},
  };
  for (const auto& c : cases) {
    ProgressTotals totals;
    totals.setValue(*ProgressTotals::fieldIndex(c.key), c.before);
    const auto changes = ProgressTotals::parseChanges({{c.key, c.sent}});
    ASSERT_TRUE(changes) << c.key;
    totals.merge(*changes);
    EXPECT_EQ(totalOf(totals, c.key), c.after) << c.key << " " << c.before << " + " << c.sent;
  }
}

TEST(ProgressTotalsTest, AFreshAccountHasTheDefaultsAndKeysNotSentStay) {
  ProgressTotals totals;
  const auto changes =
      ProgressTotals::parseChanges({{"gamesWon", 1}, {"gamesPlayed", 0}, {"unknownKey", "x"}});
  ASSERT_TRUE(changes);
  totals.merge(*changes);
  const json progress = totals.progressJson();
  EXPECT_EQ(progress.size(), PROGRESS_FIELD_COUNT);
  EXPECT_EQ(progress["level"], 1);
  EXPECT_EQ(progress["pointsMultiplier"], 1.0);
  EXPECT_EQ(progress["finishRoundBonus"], 100);
  EXPECT_EQ(progress["changesPerRound"], 3);
  EXPECT_EQ(progress["timeAttackTime"], 60);
  EXPECT_EQ(progress["missionSlots"], 1);
  EXPECT_EQ(progress["hasGameTypeEasy"], true);
  EXPECT_EQ(progress["hasGameTypeNormal"], false);
  EXPECT_EQ(progress["gamesWon"], 1);
  EXPECT_FALSE(progress.contains("gamesPlayed"));
  EXPECT_TRUE(progress["level"].is_number_integer());
  EXPECT_TRUE(progress["isPro"].is_boolean());
}

TEST(ProgressTotalsTest, MissionLevelsKeepTheHighestPerMission) {
  ProgressTotals totals;
  totals.setMissionLevel(1, 3);
  totals.setMissionLevel(2, 2);
  const auto changes = ProgressTotals::parseChanges(
      {{"missionLevels", {{{"id", 1}, {"level", 2}}, {{"id", 2}, {"level", 4}}, {{"id", 9}, {"level", 1}}}}});
  ASSERT_TRUE(changes);
  totals.merge(*changes);
  EXPECT_EQ(totals.missionLevelsJson(),
            nlohmann::ordered_json::parse(R"([{"missionid":1,"level":3},{"missionid":2,"level":4},
                                                        {"missionid":9,"level":1}])"));
}

TEST(ProgressTotalsTest, IllTypedValuesRefuseTheWholeRequest) {
  const json bad[] = {
      json::array(),          {{"level", "5"}},
      {{"level", 2.5}},       {{"gamesWon", 4294967296.0}},
      {{"isPro", "true"}},    {{"tessilons", json::object()}},
      {{"missionLevels", 3}}, {{"missionLevels", {{{"id", "a"}, {"level", 1}}}}},
  };
  for (const json& progress : bad) {
    std::string why;
    EXPECT_FALSE(ProgressTotals::parseChanges(progress, &why)) << progress.dump();
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace tessilon::tools::webservice
