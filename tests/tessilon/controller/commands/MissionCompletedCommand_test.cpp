/*
 * Drives mission payouts through a real user: a test raises a counter with addPropertyValue, and
 * the completions it causes have finished by the time that call returns. The assertions then read
 * the balance, the mission level, the recorded notifications and the tracker events. Missions 12,
 * 18 and 19 have to be started before their counter matters, while mission 16, which watches the
 * number of completed missions, counts without being started. Each payout raises that number, so
 * one completion can set off another.
 */
#include "tessilon/controller/commands/MissionCompletedCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/amf3/Object.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/support/UserFixture.h"

namespace tessilon::test {
namespace {

class MissionCompletedTest : public UserFixture {
 protected:
  void SetUp() override {
    UserFixture::SetUp();
    u = startUser();
    // Listening begins after startUser, so notifications sent while the user is set up are not in
    // the trace.
    trace = NotificationTrace::listen({"MISSION_COMPLETED", "MISSION_COMPLETED_EFFECT", "TESSILONS_CHANGED"});
  }
  // Activates a mission directly, without the toggle notification. The flag is set first, so the
  // proxy receives a mission that is already active.
  void start(std::int32_t id) {
    auto m = u->getMission(id);
    m->setActive(true);
    u->setMissionActivity(m);
  }
  /// (level, reward) of each mission card, in order.
  [[nodiscard]] std::vector<std::pair<int, int>> cards() const {
    // Arrival order is kept because the tests check which level was paid first. Entries with other
    // names are skipped before their body is read.
    std::vector<std::pair<int, int>> out;
    for (const auto& e : trace->entries)
      if (e.name == "MISSION_COMPLETED_EFFECT")
        out.emplace_back(e.body["level"].asInt(), e.body["reward"].asInt());
    return out;
  }
  [[nodiscard]] int completions() const {
    return static_cast<int>(std::count(tracker->events.begin(), tracker->events.end(), "mission_completed"));
  }

  std::shared_ptr<UserProxy> u;
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(MissionCompletedTest, AJumpPastTwoRequirementsPaysBothLevelsDeepestFirst) {
  start(18);
  // One jump to 130 is enough for levels 1 and 2 but not for level 3, so two payouts follow and
  // the mission stays active at level 3.
  EXPECT_TRUE(u->addPropertyValue("highestDrop", 130));

  EXPECT_EQ(cards(), (std::vector<std::pair<int, int>>{{1, 50}, {2, 500}}));
  // The second completion runs inside the first (its command before the listeners
  // hear the first), so the listeners hear the inner one first.
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"TESSILONS_CHANGED", "MISSION_COMPLETED_EFFECT", "TESSILONS_CHANGED",
                                      "MISSION_COMPLETED_EFFECT", "MISSION_COMPLETED", "MISSION_COMPLETED"}));
  auto m = u->getMission(18);
  EXPECT_EQ(m->level(), 3);
  EXPECT_TRUE(m->active());
  // Both level raises share one entry: the second updates it instead of adding another for mission
  // 18.
  auto levels = u->localProgress()->missionLevelEntries();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].missionId, 18);
  EXPECT_EQ(levels[0].level, 3);
  EXPECT_EQ(u->tessilons(), 550);
  EXPECT_EQ(u->missionsCompleted(), 2);
  EXPECT_EQ(completions(), 2);
  ASSERT_TRUE(tracker->lastProperties);
  EXPECT_EQ((*tracker->lastProperties)["mission"].asInt(), 18);
  // The newest event names the level that was paid, 2, and not the level reached, 3.
  EXPECT_EQ((*tracker->lastProperties)["level"].asInt(), 2);
  EXPECT_EQ(trace->entries[1].body["title"].asString(), "BIG DROP");
}

TEST_F(MissionCompletedTest, TheLastLevelIsPaidOnceThenTheMissionStopsAndFreesItsSlot) {
  start(12);
  // Starting at level 5 skips the earlier payouts. The remote count of 799 is written without any
  // check, so the single point added next makes 800 and completes the level.
  u->getMission(12)->setLevel(5);
  u->remoteProgress()->combo2x = 799;
  EXPECT_TRUE(u->addPropertyValue("combo2x", 1));
  EXPECT_EQ(cards(), (std::vector<std::pair<int, int>>{{5, 5000}}));
  auto m = u->getMission(12);
  EXPECT_TRUE(m->isCompleted());
  EXPECT_FALSE(m->active());
  EXPECT_EQ(u->numActiveMissions(), 0);
  EXPECT_TRUE(u->activeLocalMissions().empty());
  // The level stays at 5 after the last payout. The end of the mission shows in isCompleted, not
  // in a sixth level.
  EXPECT_EQ(m->level(), 5);
  EXPECT_FALSE(u->addPropertyValue("combo2x", 1));  // no longer counted
  EXPECT_EQ(u->combo2x(), 800);
  EXPECT_EQ(trace->count("MISSION_COMPLETED"), 1);
}

TEST_F(MissionCompletedTest, TheCompletedMissionsMissionPaysItsLastLevelOnceAlsoAcrossARestart) {
  u->remoteProgress()->missionsCompleted = 199;
  auto entry = platform::amf3::Object::make();
  entry->set("missionid", 16);
  entry->set("level", 6);
  u->remoteProgress()->missionLevels.push_back(entry);
  // Missions take their level from the stored entries when they are created, so the entry for
  // mission 16 has to be in place before this call.
  u->createMissions();
  ASSERT_EQ(u->getMission(16)->level(), 6);
  ASSERT_TRUE(u->isMissionWatched(16));

  EXPECT_TRUE(u->addPropertyValue("missionsCompleted", 1));
  EXPECT_EQ(cards(), (std::vector<std::pair<int, int>>{{6, 10000}}));
  EXPECT_EQ(u->missionsCompleted(), 201);  // the 200th plus the one just paid
  EXPECT_FALSE(u->isMissionWatched(16));
  EXPECT_EQ(u->watchCount("missionsCompleted"), 0);

  // Unlike combo2x in the test above, this counter still accepts values once no mission watches
  // it.
  EXPECT_TRUE(u->addPropertyValue("missionsCompleted", 1));  // still counted, never paid again
  EXPECT_EQ(trace->count("MISSION_COMPLETED"), 1);
  EXPECT_EQ(u->tessilons(), 10000);

  // The second user starts from what was stored, so the save must come before the reset.
  ASSERT_TRUE(u->saveLocalStatistics());
  TessilonFacade::resetForTests();
  auto again = startUser();
  auto retrace = NotificationTrace::listen({"MISSION_COMPLETED"});
  EXPECT_FALSE(again->isMissionWatched(16));
  again->addPropertyValue("missionsCompleted", 1);
  again->refreshMissions(true);
  EXPECT_TRUE(retrace->entries.empty());
}

TEST_F(MissionCompletedTest, ACompletionThatFillsTheCompletedMissionsLevelPaysThatTooWithinTheSameRun) {
  u->remoteProgress()->missionsCompleted = 4;
  start(19);
  EXPECT_TRUE(u->addPropertyValue("droppedNumbers", 100));
  // mission 19 level 1 is paid, its count reaches 5 and pays mission 16 level 1
  EXPECT_EQ(cards(), (std::vector<std::pair<int, int>>{{1, 50}, {1, 200}}));
  EXPECT_EQ(trace->count("MISSION_COMPLETED"), 2);
  // 4 at the start, plus one for each of the two payouts. The sixth completion is not enough for
  // level 2 of mission 16.
  EXPECT_EQ(u->missionsCompleted(), 6);
  EXPECT_EQ(u->getMission(16)->level(), 2);
}

TEST_F(MissionCompletedTest, RewardsObeyTheCurrencyCap) {
  u->remoteProgress()->tessilons = 999990;
  start(18);
  // Level 1 pays 50, which would make 1000040; the balance stops at 999999 and the tracker hears
  // of it once.
  u->addPropertyValue("highestDrop", 85);
  EXPECT_EQ(u->tessilons(), 999999);
  EXPECT_EQ(std::count(tracker->events.begin(), tracker->events.end(), "max_tessilons_reached"), 1);
}

TEST_F(MissionCompletedTest, ABodyThatIsNoMissionDoesNothing) {
  // Neither a number nor an empty body holds a mission, so the command has to stop before it pays
  // or counts anything.
  facade().sendNotification("MISSION_COMPLETED", 5);
  facade().sendNotification("MISSION_COMPLETED");
  EXPECT_EQ(trace->count("MISSION_COMPLETED_EFFECT"), 0);
  EXPECT_EQ(u->missionsCompleted(), 0);
}

}  // namespace
}  // namespace tessilon::test
