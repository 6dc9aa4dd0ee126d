/*
 * Checks the missions of a fixture user against a table of keys, requirements and rewards. A
 * mission takes the statistic its key names, merged from local and remote progress, and measures
 * it against the requirement of its current level. The tests therefore set progress fields and
 * levels directly, then look at the value, the check, the completion, the reward and the texts.
 * Levels count from 1, and a level outside a mission's table has no requirement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/missions/BaseMissionVO.h"
#include "tessilon/support/UserFixture.h"

namespace tessilon::test {
namespace {

class MissionsTest : public UserFixture {};

// The two lists run in parallel: entry n - 1 belongs to level n. They must have equal length,
// because the table test indexes rewards by the number of requirements.
struct MissionRow {
  std::int32_t id;
  const char* key;
  std::vector<double> requirements;
  std::vector<std::int32_t> rewards;
};

// In display order.
const std::vector<MissionRow>& missionTable() {
  // Row order is part of the check, as row i is compared with mission i. The static is built on
  // the first call, so the returned reference stays valid.
  static const std::vector<MissionRow> rows = {
      {16, "missionsCompleted", {5, 15, 30, 50, 100, 200}, {200, 500, 1000, 2000, 5000, 10000}},
      {1, "pointsCollected", {10000, 100000, 300000, 600000, 1000000}, {50, 500, 1500, 3000, 5000}},
      {2, "gamesWon", {2, 20, 60, 120, 200}, {50, 500, 1500, 3000, 5000}},
      {3, "gamesWonEasy", {2, 20, 60, 120, 200}, {60, 600, 1800, 3600, 5000}},
      {4, "gamesWonMedium", {2, 20, 60, 120, 200}, {70, 700, 2100, 4200, 5000}},
      {5, "gamesWonHard", {2, 20, 60, 120, 200}, {80, 800, 2400, 4800, 5000}},
      {7, "gamesWonClassic", {2, 20, 60, 120, 200}, {60, 600, 1800, 3600, 5000}},
      {8, "gamesWonMinimal", {2, 20, 60, 120, 200}, {60, 600, 1800, 3600, 5000}},
      {9, "gamesWonExtended", {2, 20, 60, 120, 200}, {60, 600, 1800, 3600, 5000}},
      {15, "multipliersUsed", {4, 40, 120, 240, 400}, {50, 500, 1500, 3000, 5000}},
      {11, "specialFieldsUsed", {5, 50, 150, 300, 5000}, {50, 500, 1500, 3000, 5000}},
      {12, "combo2x", {8, 80, 240, 480, 800}, {250, 1000, 3000, 5000, 5000}},
      {13, "combo3x", {5, 50, 150, 300, 500}, {50, 500, 1500, 3000, 5000}},
      {14, "combo4x", {3, 30, 90, 180, 300}, {50, 500, 1500, 3000, 5000}},
      {17, "timeAttackEnded", {2, 20, 60, 120, 200}, {50, 500, 1500, 3000, 5000}},
      {10, "finishedRounds", {3, 30, 90, 180, 300}, {50, 500, 1500, 3000, 5000}},
      {18, "highestDrop", {80, 120, 250, 500, 1000, 2000}, {50, 500, 1000, 1750, 3000, 5000}},
      {19, "droppedNumbers", {100, 1000, 3000, 6000, 10000}, {50, 500, 1500, 3000, 5000}},
  };
  return rows;
}

TEST_F(MissionsTest, EighteenMissionsInDisplayOrderWithTheirTables) {
  auto u = startUser();
  const auto& missions = u->missions();
  const auto& rows = missionTable();
  ASSERT_EQ(missions.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const auto& m = missions[i];
    SCOPED_TRACE("mission " + std::to_string(row.id));
    EXPECT_EQ(m->id(), row.id);
    EXPECT_EQ(m->affectedProperty(), row.key);
    EXPECT_TRUE(m->isAffected(row.key));
    EXPECT_FALSE(m->isAffected("level"));
    EXPECT_EQ(m->maxLevel(), static_cast<std::int32_t>(row.requirements.size()));
    EXPECT_EQ(m->level(), 1);
    EXPECT_EQ(m->canBePaused(), row.id != 16);
    // Compares pointers: the lookup must hand out the same object as the list, not a copy.
    EXPECT_EQ(u->getMission(row.id), m);
    for (std::size_t level = 1; level <= row.requirements.size(); ++level) {
      // For mission 18, level 3 must give requirement 250 and reward 1000.
      m->setLevel(static_cast<std::int32_t>(level));
      EXPECT_EQ(m->requiredValue(), row.requirements[level - 1]) << "level " << level;
      EXPECT_EQ(m->reward(), row.rewards[level - 1]) << "level " << level;
    }
    m->setLevel(1);
  }
  // No mission has the id 6, so the lookup comes back empty.
  EXPECT_FALSE(u->getMission(6));
}

TEST_F(MissionsTest, CurrentValueIsTheMergedStatisticAndCompletionNeedsTheLastLevelFulfilled) {
  auto u = startUser();
  auto drop = u->getMission(18);
  auto dropped = u->getMission(19);
  // The merge depends on the statistic: a best drop takes the larger of 90 and 130, a running
  // count adds 40 and 70 to 110.
  u->localProgress()->highestDrop = 90;
  u->remoteProgress()->highestDrop = 130;
  u->localProgress()->droppedNumbers = 40;
  u->remoteProgress()->droppedNumbers = 70;
  EXPECT_EQ(drop->currentValue(), 130);     // the larger
  EXPECT_EQ(dropped->currentValue(), 110);  // the sum
  // With the local value at 0 the merged result equals the remote one, so the cases below need to
  // set just that side.
  u->localProgress()->highestDrop = 0;

  struct Case {
    std::int32_t level;
    std::int32_t highest;
    bool check, completed;
  };
  // Level 1 needs 80, so 79 fails and 80 passes. Level 5 is fulfilled at 1000 but not completed,
  // because a sixth level follows. Level 7 lies past the table, so even 999999 fulfils nothing.
  const Case cases[] = {{1, 79, false, false},   {1, 80, true, false},  {5, 1000, true, false},
                        {6, 1999, false, false}, {6, 2000, true, true}, {7, 999999, false, false}};
  for (const auto& c : cases) {
    drop->setLevel(c.level);
    u->remoteProgress()->highestDrop = c.highest;
    EXPECT_EQ(drop->check(), c.check) << c.level << "/" << c.highest;
    EXPECT_EQ(drop->isCompleted(), c.completed) << c.level << "/" << c.highest;
  }
}

TEST_F(MissionsTest, ALevelOutsideTheTableHasNoRequirementAndPaysNothing) {
  auto u = startUser();
  auto m = u->getMission(12);
  // Far above the last requirement of 800, so a failed check can come from the level alone.
  u->remoteProgress()->combo2x = 100000;
  // Mission 12 has five levels: 0 is just below the range, 6 just above it and 40 far outside.
  for (std::int32_t level : {0, 6, 40}) {
    m->setLevel(level);
    EXPECT_TRUE(std::isnan(m->requiredValue())) << level;
    EXPECT_EQ(m->reward(), 0) << level;
    EXPECT_FALSE(m->check()) << level;
    EXPECT_FALSE(m->isCompleted()) << level;
  }
}

TEST_F(MissionsTest, TextsComeFromTheBundleWithTheFormattedRequirement) {
  auto u = startUser();
  auto m = u->getMission(18);
  m->setLevel(5);
  EXPECT_EQ(m->title(), "BIG DROP");
  EXPECT_EQ(m->description(), "Score 1,000 points with one drop.");
  // The table for this mission ends at level 6, so the number in the text becomes empty and two
  // spaces remain.
  m->setLevel(9);
  EXPECT_EQ(m->description(), "Score  points with one drop.");  // no requirement to show
  EXPECT_EQ(u->getMission(1)->title(), "");                     // no text in the bundle
}

TEST_F(MissionsTest, TheCompletedMissionsMissionAlwaysRunsAndCannotBePaused) {
  auto u = startUser();
  auto m = u->getMission(16);
  EXPECT_TRUE(m->active());
  // The request to stop is ignored without an error.
  m->setActive(false);
  EXPECT_TRUE(m->active());
  u->setMissionActivity(m);  // takes no slot
  EXPECT_EQ(u->numActiveMissions(), 0);
  EXPECT_TRUE(u->activeLocalMissions().empty());
}

}  // namespace
}  // namespace tessilon::test
