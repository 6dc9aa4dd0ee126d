/*
 * Follows missions through activation, restart, refresh and clearing, and checks that the views of
 * them in the user proxy agree: the mission objects, the count of active ones, the watch count per
 * statistic and the stored list of ids. Tests either write a record first and then call startUser,
 * which restores missions from it, or start on an empty store and switch missions with toggle.
 * Mission 16 runs through the tests as the exception: it is active from the start, watches
 * missionsCompleted and takes no slot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/amf3/Array.h"
#include "platform/amf3/Object.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/support/UserFixture.h"

namespace tessilon::test {
namespace {

namespace amf3 = platform::amf3;

class UserMissionsTest : public UserFixture {
 protected:
  /// A stored record with these active ids and extra slots, read by a fresh start.
  void storeActive(const std::vector<std::int32_t>& ids, std::int32_t slots) {
    auto stats = amf3::Object::make();
    auto list = amf3::Array::make();
    for (auto id : ids) list->dense.emplace_back(id);
    stats->set("activeLocalMissions", list);
    auto local = std::make_shared<UserProgressVO>();
    // Slots belong to the local progress record, while the list of active ids sits beside it at
    // the top level of the statistics.
    local->missionSlots = slots;
    stats->set("local", local);
    writeStored(stats);
  }
  // Two steps are needed: the flag on the mission comes first, and setMissionActivity then books
  // slot, watch count and list entry from it. Setting the flag alone would leave those books as
  // they were.
  static void toggle(UserProxy& u, std::int32_t id, bool active) {
    auto m = u.getMission(id);
    m->setActive(active);
    u.setMissionActivity(m);
  }
};

TEST_F(UserMissionsTest, FirstStartHasEveryMissionAtLevelOneAndOnlyTheCompletedMissionsMissionWatched) {
  // Listening begins before the start, because the single view update is sent while the user
  // starts up.
  auto trace = NotificationTrace::listen({"UPDATE_MISSIONS_VIEW"});
  auto u = startUser();
  for (const auto& m : u->missions()) {
    EXPECT_EQ(m->level(), 1) << m->id();
    EXPECT_EQ(m->active(), m->id() == 16) << m->id();
    EXPECT_EQ(u->isMissionWatched(m->id()), m->id() == 16) << m->id();
  }
  // Mission 16 is active at this point and still the count is 0, so the slot is free for the
  // player.
  EXPECT_EQ(u->numActiveMissions(), 0);
  EXPECT_TRUE(u->hasAvailableMissionSlots());
  EXPECT_EQ(u->watchCount("missionsCompleted"), 1);
  EXPECT_EQ(u->watchCount("combo2x"), 0);
  ASSERT_EQ(trace->entries.size(), 1u);
  EXPECT_FALSE(trace->entries[0].body.asBool(true));
}

TEST_F(UserMissionsTest, ActivityBooksSlotsWatchCountsAndTheStoredList) {
  auto u = startUser();
  u->setMissionSlots(3);
  // Three missions fill the three slots. Each watches its own statistic: 12 watches combo2x, 13
  // combo3x and 14 combo4x.
  for (std::int32_t id : {12, 13, 14}) toggle(*u, id, true);
  EXPECT_EQ(u->numActiveMissions(), 3);
  EXPECT_FALSE(u->hasAvailableMissionSlots());
  EXPECT_EQ(u->activeLocalMissions(), (std::vector<std::int32_t>{12, 13, 14}));
  EXPECT_EQ(u->watchCount("combo3x"), 1);

  toggle(*u, 12, true);  // booked twice: counted once
  EXPECT_EQ(u->numActiveMissions(), 3);

  toggle(*u, 12, false);  // the last id moves into the gap
  // In {12, 13, 14} the entry at index 0 is overwritten with 14 and the end is cut off. The list
  // therefore does not keep the order of activation.
  EXPECT_EQ(u->activeLocalMissions(), (std::vector<std::int32_t>{14, 13}));
  EXPECT_EQ(u->numActiveMissions(), 2);
  EXPECT_EQ(u->watchCount("combo2x"), 0);
  toggle(*u, 12, false);  // not active: nothing changes
  EXPECT_EQ(u->numActiveMissions(), 2);
  // A second release must not push the watch count below zero, or a later activation would bring
  // it only back to 0 and the statistic would not be recorded.
  EXPECT_EQ(u->watchCount("combo2x"), 0);

  ASSERT_TRUE(u->saveLocalStatistics());
  auto stored = readStored()->get("activeLocalMissions").array();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->dense, (std::vector<amf3::Value>{14, 13}));
}

TEST_F(UserMissionsTest, ARestartRestoresStoredActiveMissionsWhileSlotsAreFree) {
  // running names the pausable missions that are active after the start, listAfter the id list
  // that the proxy then holds; the two differ when an id is kept but takes no slot.
  struct Case {
    const char* name;
    std::vector<std::int32_t> stored;
    std::int32_t slots;
    std::vector<std::int32_t> running;
    std::vector<std::int32_t> listAfter;
  };
  // Ids are taken in stored order. With {12, 13} and one slot, 12 gets it and 13 finds none free
  // and drops out of the list. With {6, 99, 12} and one slot, the first two use nothing up, so 12
  // still runs.
  const Case cases[] = {
      {"two ids, one slot", {12, 13}, 1, {12}, {12}},
      {"two ids, two slots", {13, 12}, 2, {13, 12}, {13, 12}},
      {"unknown ids stay and are ignored", {6, 99, 12}, 1, {12}, {6, 99, 12}},
      {"the completed-missions mission is no slot", {16, 12}, 1, {12}, {16, 12}},
  };
  for (const auto& c : cases) {
    TessilonFacade::resetForTests();
    storeActive(c.stored, c.slots);
    auto u = startUser();
    std::vector<std::int32_t> running;
    // canBePaused leaves out mission 16, which is active in every case and would spoil the
    // comparison.
    for (const auto& m : u->missions())
      if (m->canBePaused() && m->active()) running.push_back(m->id());
    // Missions come in the order of the mission list, not of the stored ids, so both sides are
    // sorted before comparing.
    std::sort(running.begin(), running.end());
    auto want = c.running;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(running, want) << c.name;
    EXPECT_EQ(u->numActiveMissions(), static_cast<std::int32_t>(c.running.size())) << c.name;
    EXPECT_EQ(u->activeLocalMissions(), c.listAfter) << c.name;
  }
}

TEST_F(UserMissionsTest, StoredAndSyncedLevelsRaiseMissionsAndACompletedOneLeavesTheList) {
  auto stats = amf3::Object::make();
  auto local = std::make_shared<UserProgressVO>();
  local->setMissionLevel(18, 3);
  local->setMissionLevel(12, 5);
  local->combo2x = 800;  // level 5 fulfilled: completed
  local->missionSlots = 2;
  auto remote = std::make_shared<UserProgressVO>();
  // Remote levels are plain objects with the keys missionid and level, unlike the local ones set
  // through setMissionLevel; both shapes have to be understood.
  for (auto [id, level] : {std::pair{18, 2}, {13, 4}}) {
    auto entry = amf3::Object::make();
    entry->set("missionid", id);
    entry->set("level", level);
    remote->missionLevels.push_back(entry);
  }
  stats->set("local", local);
  stats->set("remote", remote);
  auto list = amf3::Array::make({12, 13});
  stats->set("activeLocalMissions", list);
  writeStored(stats);

  auto u = startUser();
  EXPECT_EQ(u->getMission(18)->level(), 3);  // levels only go up
  EXPECT_EQ(u->getMission(13)->level(), 4);
  EXPECT_EQ(u->getMission(12)->level(), 5);
  EXPECT_TRUE(u->getMission(12)->isCompleted());
  EXPECT_FALSE(u->getMission(12)->active());
  EXPECT_TRUE(u->getMission(13)->active());
  // Mission 12 was stored as active but is completed on loading, so its id goes and its slot is
  // free again: two slots, one in use.
  EXPECT_EQ(u->activeLocalMissions(), (std::vector<std::int32_t>{13}));
  EXPECT_EQ(u->numActiveMissions(), 1);
}

TEST_F(UserMissionsTest, ARefreshWithChecksCompletesFulfilledMissionsAlsoPausedOnes) {
  auto u = startUser();
  // The trace starts after startUser so that the update sent by the start is not mixed in.
  auto trace = NotificationTrace::listen({"MISSION_COMPLETED", "UPDATE_MISSIONS_VIEW"});
  // a sync brought totals that fulfil level 1 of the paused combo-4 mission, and a
  // level beyond the table for the dropped-numbers one
  u->remoteProgress()->combo4x = 3;
  u->remoteProgress()->droppedNumbers = 1000000;
  auto beyond = amf3::Object::make();
  beyond->set("missionid", 19);
  beyond->set("level", 9);
  u->remoteProgress()->missionLevels.push_back(beyond);
  // The argument asks for completion checks as well as fresh levels.
  u->refreshMissions(true);

  ASSERT_FALSE(trace->entries.empty());
  EXPECT_EQ(trace->entries.front().name, "MISSION_COMPLETED");
  EXPECT_EQ(trace->entries.front().body.as<IMission>(), u->getMission(14));
  EXPECT_EQ(trace->count("MISSION_COMPLETED"), 1);  // nothing for the unfulfillable one
  // Completions are announced first and the view update last, so a view that redraws on it sees
  // the final levels.
  EXPECT_EQ(trace->entries.back().name, "UPDATE_MISSIONS_VIEW");
  EXPECT_EQ(u->getMission(14)->level(), 2);
  EXPECT_FALSE(u->getMission(14)->active());  // stays paused
  // The 50 are the reward for level 1 of mission 14; mission 19 added nothing in spite of its huge
  // total.
  EXPECT_EQ(u->tessilons(), 50);
  EXPECT_EQ(u->getMission(19)->level(), 9);
  // Level 9 has no table entry, and such a level reads as a reward of 0 instead of failing.
  EXPECT_EQ(u->getMission(19)->reward(), 0);
}

TEST_F(UserMissionsTest, ClearingPutsEveryMissionBackAndWatchesOnlyTheCompletedMissionsMission) {
  auto u = startUser();
  u->setMissionSlots(2);
  toggle(*u, 12, true);
  toggle(*u, 18, true);
  // Levels are raised directly on the missions, one running in a slot and one that is always
  // active, to show that clearing resets both kinds.
  u->getMission(18)->setLevel(4);
  u->getMission(16)->setLevel(3);
  auto trace = NotificationTrace::listen({"UPDATE_MISSIONS_VIEW"});
  u->clearMissions();
  for (const auto& m : u->missions()) {
    EXPECT_EQ(m->level(), 1) << m->id();
    EXPECT_EQ(m->active(), m->id() == 16) << m->id();
  }
  EXPECT_EQ(u->numActiveMissions(), 0);
  // Mission 16 is active again after clearing but does not appear in the list.
  EXPECT_TRUE(u->activeLocalMissions().empty());
  EXPECT_TRUE(u->isMissionWatched(16));
  EXPECT_FALSE(u->isMissionWatched(12));
  EXPECT_EQ(u->watchCount("missionsCompleted"), 1);
  EXPECT_EQ(u->watchCount("combo2x"), 0);
  ASSERT_EQ(trace->entries.size(), 1u);
  EXPECT_FALSE(trace->entries[0].body.asBool(true));
}

TEST_F(UserMissionsTest, MissionLevelsAreRecordedInTheLocalRecord) {
  auto u = startUser();
  u->addMissionLevel(18, 2);
  u->addMissionLevel(12, 3);
  u->addMissionLevel(18, 3);
  auto entries = u->localProgress()->missionLevelEntries();
  // Adding 18, 12 and 18 again leaves two entries: the later level replaces the earlier one in
  // place, and the first position is kept.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].missionId, 18);
  EXPECT_EQ(entries[0].level, 3);
  EXPECT_EQ(entries[1].missionId, 12);
}

}  // namespace
}  // namespace tessilon::test
