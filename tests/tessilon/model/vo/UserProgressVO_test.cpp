/*
 * Checks a user's progress record: its defaults, access to fields by key, updates from a server
 * reply, counting, mission levels and the stored AMF3 form. UserProperties::SYNCHED_KEYS ties
 * these together, as its keys select the fields for value, field, add and updateFromServer, and
 * its order nearly gives the order in storage. The mission levels and gamesPlayed are outside that
 * list: they are stored, but a server reply does not change them.
 */
#include "tessilon/model/vo/UserProgressVO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Object.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

TEST(UserProgressVOTest, ClearGivesTheDefaultsWithEasyUnlocked) {
  UserProgressVO progress;
  // The values set here differ from the defaults, so clear has something to undo in numbers,
  // flags, counters and the mission list. The easy flag is set to false because true is its
  // default.
  progress.level = 9;
  progress.tessilons = -300;
  progress.hasGameTypeEasy = false;
  progress.hasGameTypeHard = true;
  progress.combo3x = 4;
  progress.gamesPlayed = 2;
  progress.setMissionLevel(18, 3);
  progress.clear();

  struct Case {
    const char* key;
    double value;
  };
  // Flags read as 1 or 0 through value, so one table of doubles covers all kinds of field. The
  // loop after it starts at index 12, one past these twelve rows, and therefore relies on keys
  // with a default other than 0 coming earlier in the synced list.
  const Case defaults[] = {{"level", 1},
                           {"tessilons", 0},
                           {"isPro", 0},
                           {"pointsMultiplier", 1},
                           {"finishRoundBonus", 100},
                           {"changesPerRound", 3},
                           {"timeAttackTime", 60},
                           {"hasGameTypeEasy", 1},
                           {"hasGameTypeNormal", 0},
                           {"hasGameTypeHard", 0},
                           {"hasGameTypeTimeAttack", 0},
                           {"missionSlots", 1}};
  for (const auto& c : defaults) EXPECT_EQ(progress.value(c.key), c.value) << c.key;
  // every counter of the synced list starts at 0
  for (std::size_t i = 12; i < UserProperties::SYNCHED_KEYS.size(); ++i)
    EXPECT_EQ(progress.value(UserProperties::SYNCHED_KEYS[i]), 0) << UserProperties::SYNCHED_KEYS[i];
  EXPECT_TRUE(progress.missionLevels.empty());
  EXPECT_EQ(progress.gamesPlayed, 0);
}

TEST(UserProgressVOTest, EverySynchedKeyNamesAFieldAndNothingElseDoes) {
  // Keys are matched exactly, so "Level" finds nothing, and neither does the empty string.
  UserProgressVO progress;
  for (auto key : UserProperties::SYNCHED_KEYS) EXPECT_TRUE(progress.field(key)) << key;
  for (const char* other : {"missionLevels", "gamesPlayed", "", "Level", "statistics"})
    EXPECT_FALSE(progress.field(other)) << other;
}

TEST(UserProgressVOTest, UpdateFromServerTakesOverPresentKeysConvertedAndLeavesTheRest) {
  UserProgressVO progress;
  // These three show different outcomes: gamesWon is absent from the reply and stays, combo2x
  // arrives as text and stays, and the normal flag is present as false and must be cleared.
  // Presence of a key decides, not whether its value is true.
  progress.gamesWon = 7;
  progress.combo2x = 5;
  progress.hasGameTypeNormal = true;
  BodyMap reply{
      {"level", 6.0},  // a JSON number arrives as a real
      {"tessilons", 1234.5},
      {"isPro", true},
      {"pointsMultiplier", 1.25},
      {"hasGameTypeHard", 1},  // a number flag
      {"hasGameTypeNormal", false},
      {"highestDrop", 130.9},          // cut to an integer
      {"combo2x", std::string("12")},  // of no fitting kind: unchanged
      {"missionLevels", 3},            // not a synced key: ignored
      {"gamesPlayed", 9},
  };
  progress.updateFromServer(Body(reply));
  EXPECT_EQ(progress.level, 6);
  // A real field keeps its fraction, while the integer highestDrop turns 130.9 into 130.
  EXPECT_EQ(progress.tessilons, 1234.5);
  EXPECT_TRUE(progress.isPro);
  EXPECT_EQ(progress.pointsMultiplier, 1.25);
  EXPECT_TRUE(progress.hasGameTypeHard);
  EXPECT_FALSE(progress.hasGameTypeNormal);
  EXPECT_EQ(progress.highestDrop, 130);
  EXPECT_EQ(progress.combo2x, 5);
  EXPECT_EQ(progress.gamesWon, 7);  // absent
  EXPECT_TRUE(progress.missionLevels.empty());
  EXPECT_EQ(progress.gamesPlayed, 0);

  progress.updateFromServer(Body(5));  // no map: nothing
  EXPECT_EQ(progress.level, 6);
}

TEST(UserProgressVOTest, AddSaturatesCountersAndRefusesFlagsAndUnknownKeys) {
  UserProgressVO progress;
  EXPECT_TRUE(progress.add("combo2x", 3));
  EXPECT_TRUE(progress.add("combo2x", -1));
  EXPECT_EQ(progress.combo2x, 2);
  // The balance may go below zero.
  EXPECT_TRUE(progress.add("tessilons", -250.5));
  EXPECT_EQ(progress.tessilons, -250.5);
  // Only 47 below the 32-bit maximum, so adding 1000 would overflow; the counter stops at
  // 2147483647 and add still reports success.
  progress.pointsCollected = 2147483600;
  EXPECT_TRUE(progress.add("pointsCollected", 1000));
  EXPECT_EQ(progress.pointsCollected, 2147483647);
  EXPECT_FALSE(progress.add("isPro", 1));
  EXPECT_FALSE(progress.isPro);
  EXPECT_FALSE(progress.add("nonsense", 1));
}

TEST(UserProgressVOTest, MissionLevelsAreReadInBothFormsAndSetInTheLocalForm) {
  UserProgressVO progress;
  progress.setMissionLevel(18, 2);
  progress.setMissionLevel(12, 4);
  // Mission 18 was set first and remains first, now with level 3.
  progress.setMissionLevel(18, 3);  // replaces, keeps the place
  // The second form names the mission "missionid" and holds its level as a real; both must come
  // out as the integers 16 and 5.
  auto remote = platform::amf3::Object::make();
  remote->set("missionid", 16);
  remote->set("level", 5.0);
  progress.missionLevels.push_back(remote);
  auto broken = platform::amf3::Object::make();
  // Without a numeric id this entry is left out when reading, so four list items give three
  // entries.
  broken->set("id", std::string("x"));
  progress.missionLevels.push_back(broken);

  auto entries = progress.missionLevelEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].missionId, 18);
  EXPECT_EQ(entries[0].level, 3);
  EXPECT_EQ(entries[1].missionId, 12);
  EXPECT_EQ(entries[2].missionId, 16);
  EXPECT_EQ(entries[2].level, 5);
  // setMissionLevel writes the key "id", never "missionid".
  EXPECT_TRUE(progress.missionLevels[0]->has("id"));
  EXPECT_FALSE(progress.missionLevels[0]->has("missionid"));
}

TEST(UserProgressVOTest, StoredFormCarriesAll33FieldsInDeclarationOrderAndReadsBack) {
  // Without the aliases the record would not be stored under its class name or come back as a
  // UserProgressVO.
  UserProxy::registerClassAliases();
  auto progress = std::make_shared<UserProgressVO>();
  progress->level = 4;
  progress->tessilons = -12.5;
  progress->hasGameTypeEasy = false;
  progress->droppedNumbers = 77;
  progress->setMissionLevel(19, 2);

  auto bytes = platform::amf3::Encoder().encode(platform::amf3::Value(progress));
  ASSERT_TRUE(bytes) << bytes.error();
  // Read back without the class: the traits show the alias and the member order.
  platform::amf3::ClassRegistry bare;
  auto raw = platform::amf3::Decoder(bare).decode(*bytes);
  ASSERT_TRUE(raw) << raw.error();
  auto object = raw->object();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->className, "com.kestrowain.tessilon.model.vo.UserProgressVO");
  std::vector<std::string> expected(UserProperties::SYNCHED_KEYS.begin(), UserProperties::SYNCHED_KEYS.end());
  // declaration order differs from the synced order in one place: gamesWon before pointsCollected
  std::swap(expected[12], expected[13]);
  // The two fields outside the synced list come last, in this order.
  expected.emplace_back("missionLevels");
  expected.emplace_back("gamesPlayed");
  // One comparison covers the names, their number and their order, so a field added to the record
  // must also be added to the expected list.
  EXPECT_EQ(object->sealedNames, expected);

  auto back = platform::amf3::Decoder().decode(*bytes);
  ASSERT_TRUE(back);
  auto read = back->as<UserProgressVO>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, 4);
  EXPECT_EQ(read->tessilons, -12.5);
  EXPECT_FALSE(read->hasGameTypeEasy);
  EXPECT_EQ(read->droppedNumbers, 77);
  // Shows that the nested mission objects survive storage in a form the reader of entries accepts.
  ASSERT_EQ(read->missionLevelEntries().size(), 1u);
  EXPECT_EQ(read->missionLevelEntries()[0].missionId, 19);
}

}  // namespace
}  // namespace tessilon
