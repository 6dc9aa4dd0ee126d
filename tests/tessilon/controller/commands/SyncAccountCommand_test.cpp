/*
 * Tests the exchange of progress with the account service. The local record holds the changes
 * since the last sync, the remote record holds the service's totals, and getters such as
 * tessilons() combine the two. A sync sends the local changes; a good reply replaces the totals
 * and takes what was sent off the local record, while a bad one changes neither. syncInProgress is
 * set from the request until its answer, so a test must answer one sync before it can start the
 * next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"

namespace tessilon::test {
namespace {

using nlohmann::json;

class SyncAccountCommandTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    user->account()->setUser("kim@example.com", "pw");
    user->account()->accountID = "id42";
    trace = NotificationTrace::listen({UserNotifications::TESSILONS_CHANGED, UserNotifications::LEVEL_CHANGED,
                                       Notifications::SYNC_ACCOUNT_SUCCESS, Notifications::MISSION_COMPLETED,
                                       EffectNotifications::MISSION_COMPLETED});
  }

  // LOGIN_SUCCESS can start a sync as well, hence the parameter. Clearing the trace first limits
  // later checks to this one sync.
  void sync(const char* name = Notifications::SYNC_ACCOUNT) {
    trace->clear();
    TessilonFacade::instance().sendNotification(name);
  }
  // Parsing with exceptions off turns unreadable text into a discarded value, so a bad request
  // fails an assertion instead of throwing.
  [[nodiscard]] json lastRequest() const { return json::parse(lastRequestText(), nullptr, false); }
  // Tells only that statistics exist in the store. To prove a new write, a test removes them
  // first.
  [[nodiscard]] bool saved() const { return userStore->exists(Constants::STATISTICS_SO_NAME); }
  /// Every synced value of a record, by key.
  static std::map<std::string, double> values(const UserProgressVO& progress) {
    // Each key must name a value the record knows, since the result is dereferenced unchecked.
    // Mission levels are a list and do not fit a map of numbers, so the tests compare them
    // separately.
    std::map<std::string, double> out;
    for (auto key : UserProperties::SYNCHED_KEYS) out[std::string(key)] = *progress.value(key);
    return out;
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(SyncAccountCommandTest, SendsTheLocalChangesAndTakesTheTotalsBack) {
  // The profile has no tessilons yet, so the local change becomes -300. It is this difference that
  // is sent, not a balance.
  user->removeTessilons(300);
  user->localProgress()->gamesWon = 2;
  user->localProgress()->pointsMultiplier = 1.05;
  user->addMissionLevel(2, 2);
  sync();
  EXPECT_TRUE(user->syncInProgress);
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/sync.php");
  EXPECT_EQ(http->sent()[0].request.headers, (platform::net::HttpHeaders{{"Content-Type", "text/plain"}}));
  const json request = lastRequest();
  EXPECT_EQ(request["uuid"], user->uuid());
  EXPECT_EQ(request["accountID"], "id42");
  EXPECT_EQ(request["timestamp"], NOW);
  const json& progress = request["progress"];
  // Unchanged values are sent too: gamesPlayed goes out as 0.
  EXPECT_EQ(progress.size(), 33u);
  EXPECT_EQ(progress["tessilons"], -300);
  EXPECT_EQ(progress["gamesWon"], 2);
  EXPECT_DOUBLE_EQ(progress["pointsMultiplier"].get<double>(), 1.05);
  EXPECT_EQ(progress["isPro"], false);
  EXPECT_EQ(progress["hasGameTypeEasy"], false);  // the migration's value for a fresh profile
  // The request calls the mission number "id", while the reply below calls it "missionid".
  EXPECT_EQ(progress["missionLevels"], json::parse(R"([{"id":2,"level":2}])"));
  EXPECT_EQ(progress["gamesPlayed"], 0);

  // With the stored statistics gone, saved() can become true again only if handling the reply
  // writes them.
  userStore->remove(Constants::STATISTICS_SO_NAME);
  // The second mission entry has text where a number belongs. It is dropped on its own, and the
  // rest of the reply still counts.
  reply(R"({"responseCode":0,"progress":{"tessilons":1200,"gamesWon":7,"level":3,"pointsMultiplier":1.05,
            "hasGameTypeNormal":true},"missionLevels":[{"missionid":2,"level":2},{"missionid":"x"}]})");
  EXPECT_FALSE(user->syncInProgress);
  // Nothing changed while the request was out, so the local record is back at its defaults, for
  // instance -300 - (-300) = 0 tessilons.
  EXPECT_EQ(values(*user->localProgress()), values(UserProgressVO()));
  EXPECT_TRUE(user->localProgress()->missionLevels.empty());
  EXPECT_DOUBLE_EQ(user->remoteProgress()->tessilons, 1200);
  EXPECT_EQ(user->remoteProgress()->gamesWon, 7);
  ASSERT_EQ(user->remoteProgress()->missionLevelEntries().size(), 1u);
  EXPECT_DOUBLE_EQ(user->tessilons(), 1200);
  EXPECT_EQ(user->level(), 3);
  EXPECT_TRUE(user->hasActivatedGameType(3));
  EXPECT_TRUE(saved());
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"TESSILONS_CHANGED", "LEVEL_CHANGED", "SYNC_ACCOUNT_SUCCESS"}));
  EXPECT_DOUBLE_EQ(trace->entries[0].body.asDouble(), 1200);
  EXPECT_EQ(trace->entries[1].body.asInt(), 3);
}

TEST_F(SyncAccountCommandTest, ChangesMadeWhileTheRequestIsOutStayForTheNextSync) {
  user->removeTessilons(300);
  user->localProgress()->gamesWonVelmoth = 2;  // no mission watches it
  // 120 differs from the default of 100, so the check after the reply can tell whether the field
  // was reset.
  user->localProgress()->finishRoundBonus = 120;
  user->setLevel(2);
  user->addMissionLevel(2, 2);
  sync();
  // the play goes on
  user->removeTessilons(50);
  // Changes made from here on are not in the request. The local record now holds -350 tessilons
  // and 3 of these wins, against the -300 and 2 that were sent.
  user->localProgress()->gamesWonVelmoth += 1;
  user->setLevel(3);
  user->addMissionLevel(5, 2);
  reply(
      R"({"responseCode":0,"progress":{"tessilons":700,"gamesWonVelmoth":2,"level":2,"finishRoundBonus":120}})");

  // Sums keep what came after the request: -350 - (-300) = -50 tessilons and 3 - 2 = 1 win. The
  // level is not a sum, so it stays 3 and does not become 3 - 2 = 1.
  const UserProgressVO& local = *user->localProgress();
  EXPECT_DOUBLE_EQ(local.tessilons, -50);
  EXPECT_EQ(local.gamesWonVelmoth, 1);
  EXPECT_EQ(local.level, 3);               // raised again meanwhile
  EXPECT_EQ(local.finishRoundBonus, 100);  // the service has it
  // The entry for mission 2 was sent and is removed; the one for mission 5 was added later and
  // must survive.
  ASSERT_EQ(local.missionLevelEntries().size(), 1u);
  EXPECT_EQ(local.missionLevelEntries()[0].missionId, 5);
  // The service's 700 and the remaining local -50.
  EXPECT_DOUBLE_EQ(user->tessilons(), 650);
  EXPECT_EQ(user->gamesWonVelmoth(), 3);
  EXPECT_TRUE(user->remoteProgress()->missionLevels.empty());  // a reply without levels

  sync();
  const json next = lastRequest()["progress"];
  // Only the remainder is sent. Sending -350 here would charge the first 300 twice.
  EXPECT_EQ(next["tessilons"], -50);
  EXPECT_EQ(next["gamesWonVelmoth"], 1);
  EXPECT_EQ(next["level"], 3);
}

TEST_F(SyncAccountCommandTest, OneSyncAtATimeAndOnlyOnceTheApplicationIsSetUp) {
  sync();
  // This sync and the one started by the login meet a request that is still out, so neither sends
  // another.
  sync();
  sync(Notifications::LOGIN_SUCCESS);
  EXPECT_EQ(http->sent().size(), 1u);
  reply(R"({"responseCode":0,"progress":{}})");
  sync(Notifications::LOGIN_SUCCESS);
  EXPECT_EQ(http->sent().size(), 2u);
  // Ends the second sync, so that the missing set-up is the only thing left to stop the next one.
  failTransport();

  TessilonFacade::tessilonProxy()->isInitialized = false;
  sync();
  EXPECT_EQ(http->sent().size(), 2u);
  // A refused sync must not leave the flag set, or it would block the syncs after it.
  EXPECT_FALSE(user->syncInProgress);
}

TEST_F(SyncAccountCommandTest, FailuresLeaveBothRecordsUntouchedAndSendNothing) {
  // Each of these replies is refused as a whole: a valid level beside a bad mission entry is not
  // applied either. -2147483649 and 2147483648 lie one step outside the signed 32-bit range, and
  // 2.5 and 1.5 are not whole.
  const std::string enciphered[] = {
      R"({"responseCode":3})",
      R"({"responseCode":4,"progress":{"tessilons":99999}})",
      R"({"responseCode":0})",                                            // no progress
      R"({"responseCode":0,"progress":[1,2]})",                           // not an object
      R"({"responseCode":0,"progress":{"level":9},"missionLevels":{}})",  // levels not a list
      R"({"progress":{"level":9}})",                                      // no code
      R"({"responseCode":"0","progress":{"level":9}})",                   // a code that is no number
      // numbers no field can hold as they are
      R"({"responseCode":0,"progress":{"level":-2147483649}})",
      R"({"responseCode":0,"progress":{"level":2147483648}})",
      R"({"responseCode":0,"progress":{"gamesWon":2.5}})",
      R"({"responseCode":0,"progress":{"tessilons":-1e300}})",
      R"({"responseCode":0,"progress":{"tessilons":1e10}})",
      R"({"responseCode":0,"progress":{"pointsMultiplier":1e300}})",
      R"({"responseCode":0,"progress":{"level":2},"missionLevels":[{"missionid":-1e300,"level":1}]})",
      R"({"responseCode":0,"progress":{"level":2},"missionLevels":[{"missionid":1,"level":-2147483649}]})",
      R"({"responseCode":0,"progress":{"level":2},"missionLevels":[{"missionid":1.5,"level":1}]})",
      "not json",
      "",
  };
  // Both records get values other than the defaults, so clearing or overwriting either of them
  // would show.
  user->removeTessilons(300);
  user->remoteProgress()->tessilons = 1000;
  const auto local = values(*user->localProgress());
  const auto remote = values(*user->remoteProgress());
  auto check = [&](const std::string& what) {
    EXPECT_FALSE(user->syncInProgress) << what;
    EXPECT_TRUE(trace->names().empty()) << what;
    EXPECT_EQ(values(*user->localProgress()), local) << what;
    EXPECT_EQ(values(*user->remoteProgress()), remote) << what;
  };
  for (const std::string& text : enciphered) {
    // From the second round on, this sends a request only because the failure before it reset
    // syncInProgress.
    sync();
    reply(text);
    check(text);
  }
  sync();
  failTransport();
  check("transport");
  sync();
  replyRaw("error 3: malformed\n", 400);
  check("plain text");
  sync();
  replyRaw("QUJDRA==");
  check("base64 of no cipher text");
  // the next sync sends all of it again
  sync();
  // The full -300 is still there after all the failures: nothing was lost and nothing was added up
  // twice.
  EXPECT_EQ(lastRequest()["progress"]["tessilons"], -300);
}

TEST_F(SyncAccountCommandTest, AReplyForAnAccountLoggedOutMeanwhileIsDropped) {
  user->removeTessilons(300);
  sync();
  // what the logout does: both records and the account cleared
  user->localProgress()->clear();
  user->remoteProgress()->clear();
  user->account()->clear();
  // The account that asked is no longer logged in. Applying this reply would put 50000 tessilons
  // and level 9 into the emptied profile.
  reply(R"({"responseCode":0,"progress":{"tessilons":50000,"level":9}})");
  EXPECT_FALSE(user->syncInProgress);
  EXPECT_DOUBLE_EQ(user->tessilons(), 0);
  EXPECT_EQ(user->level(), 1);
  EXPECT_TRUE(trace->names().empty());
}

TEST_F(SyncAccountCommandTest, TotalsThatFulfilAPausedMissionPayItsLevel) {
  ASSERT_FALSE(user->getMission(2)->active());
  sync();
  // Two wins are enough for level 1 of mission 2. They arrive as a total from the service, not
  // through addPropertyValue.
  reply(R"({"responseCode":0,"progress":{"gamesWon":2,"tessilons":100}})");
  const auto names = trace->names();
  // the command pays (a balance change and the card) before listeners hear the completion
  const std::vector<std::string> paid = {"TESSILONS_CHANGED", "MISSION_COMPLETED_EFFECT",
                                         "MISSION_COMPLETED"};
  // Only the first and last three names are compared, because others may come between them. Six
  // names are needed for the two ranges not to overlap.
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), paid);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"TESSILONS_CHANGED", "LEVEL_CHANGED", "SYNC_ACCOUNT_SUCCESS"}));
  EXPECT_EQ(user->getMission(2)->level(), 2);
  // The service's 100 plus the level's reward of 50, which is added on top and not overwritten by
  // the totals.
  EXPECT_DOUBLE_EQ(user->tessilons(), 100 + 50);
  EXPECT_FALSE(user->getMission(2)->active());
}

}  // namespace
}  // namespace tessilon::test
