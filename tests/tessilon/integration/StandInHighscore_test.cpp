#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tessilon/integration/StandInFixture.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/support/NotificationTrace.h"

namespace tessilon::test {
namespace {

using tools::webservice::Endpoint;

class StandInHighscoreTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    startMatch(GameType::AI_HARD, GameMode::MINIMAL, {makePlayer("1"), makePlayer("2", true)});
    trace = NotificationTrace::listen(
        {Notifications::SAVE_HIGHSCORE_SUCCESS, Notifications::SAVE_HIGHSCORE_FAILURE,
         Notifications::ONLINE_SCORES_LOADING_SUCCESS, Notifications::ONLINE_SCORES_LOADING_FAILURE,
         EffectNotifications::NEW_WORLD_RECORD_EFFECT, EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
         EffectNotifications::NEW_LOCAL_RECORD_EFFECT,
         EffectNotifications::HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT,
         EffectNotifications::HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT});
  }

  void saveAndWait(int points, const std::string& name) {
    auto entry = std::make_shared<HighscoreEntryVO>();
    entry->points = points;
    entry->name = name;
    entry->uuid = user->uuid();
    entry->level = user->level();
    entry->os = Constants::system().platform;
    entry->date = static_cast<double>(NOW);
    const int before = outcomes();
    TessilonFacade::instance().sendNotification(Notifications::SAVE_HIGHSCORE, entry);
    ASSERT_TRUE(pump([&] { return outcomes() > before; }));
  }
  void loadAndWait() {
    const int before = outcomes();
    highscores->loadOnlineScore();
    ASSERT_TRUE(pump([&] { return outcomes() > before; }));
  }
  [[nodiscard]] int outcomes() const {
    return trace->count(Notifications::SAVE_HIGHSCORE_SUCCESS) +
           trace->count(Notifications::SAVE_HIGHSCORE_FAILURE) +
           trace->count(Notifications::ONLINE_SCORES_LOADING_SUCCESS) +
           trace->count(Notifications::ONLINE_SCORES_LOADING_FAILURE);
  }
  [[nodiscard]] HighscorePtr slot() const { return highscores->getHighscore(4, 2, 0); }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(StandInHighscoreTest, SavedScoresBecomeWorldRecordsAndPendingOnesTravelWithTheLoad) {
  startServer();
  saveAndWait(840, "Kim <&> Co");
  EXPECT_EQ(trace->count(Notifications::SAVE_HIGHSCORE_SUCCESS), 1);
  EXPECT_EQ(trace->count(EffectNotifications::NEW_WORLD_RECORD_EFFECT), 1);
  EXPECT_FALSE(slot()->syncRecord);
  EXPECT_EQ(slot()->worldRecord->points, 840);
  EXPECT_EQ(slot()->worldRecord->name, "Kim <&> Co");  // escaped on the way, whole on return
  EXPECT_TRUE(highscores->isMyHighscore(*slot(), *slot()->worldRecord));

  // a score left pending (its submit never reached the server) goes with the next load
  const HighscorePtr other = highscores->getHighscore(2, 0, 0);
  auto pending = std::make_shared<HighscoreEntryVO>();
  pending->points = 120;
  pending->name = "Kim";
  pending->uuid = user->uuid();
  pending->date = static_cast<double>(NOW);
  other->syncRecord = pending;
  other->localRecord = pending;
  trace->clear();
  loadAndWait();
  EXPECT_EQ(trace->count(Notifications::ONLINE_SCORES_LOADING_SUCCESS), 1);
  EXPECT_EQ(trace->count(EffectNotifications::NEW_WORLD_RECORD_EFFECT), 1);
  EXPECT_FALSE(other->syncRecord);
  EXPECT_EQ(other->worldRecord->points, 120);
  EXPECT_EQ(slot()->worldRecord->points, 840);
  EXPECT_EQ(slot()->weeklyRecord->points, 840);

  // a lower score: no record anywhere
  saveAndWait(500, "Kim");
  EXPECT_EQ(trace->count(Notifications::SAVE_HIGHSCORE_SUCCESS), 1);
  EXPECT_EQ(slot()->worldRecord->points, 840);
}

TEST_F(StandInHighscoreTest, ServerDownSlowAndGarbageRepliesKeepTheScorePending) {
  startServer();
  stopServer();
  saveAndWait(700, "Kim");
  loadAndWait();
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"NEW_LOCAL_RECORD_EFFECT", "SAVE_HIGHSCORE_FAILURE",
                                      "HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT", "ONLINE_SCORES_LOADING_FAILURE",
                                      "HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT"}));
  ASSERT_TRUE(slot()->syncRecord);

  WebServiceEnvelope::setTimeoutMs(300);
  startServer(
      [](Endpoint, int&, std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); });
  trace->clear();
  saveAndWait(650, "Kim");
  loadAndWait();
  EXPECT_EQ(trace->count(Notifications::SAVE_HIGHSCORE_FAILURE), 1);
  EXPECT_EQ(trace->count(Notifications::ONLINE_SCORES_LOADING_FAILURE), 1);
  stopServer();
  WebServiceEnvelope::setTimeoutMs(WebServiceEnvelope::DEFAULT_TIMEOUT_MS);

  for (const std::string& body : {std::string("garbage!"), std::string("QUJDREVGR0g="), std::string()}) {
    SCOPED_TRACE(body);
    startServer([body](Endpoint, int&, std::string& out) { out = body; });
    trace->clear();
    saveAndWait(600, "Kim");
    loadAndWait();
    EXPECT_EQ(trace->count(Notifications::SAVE_HIGHSCORE_FAILURE), 1);
    EXPECT_EQ(trace->count(Notifications::ONLINE_SCORES_LOADING_FAILURE), 1);
    stopServer();
  }
  ASSERT_TRUE(slot()->syncRecord);
  EXPECT_EQ(slot()->syncRecord->points, 700);
  EXPECT_EQ(slot()->worldRecord->points, 0);

  // once the server answers, the pending score goes with the load
  startServer();
  loadAndWait();
  EXPECT_EQ(trace->count(Notifications::ONLINE_SCORES_LOADING_SUCCESS), 1);
  EXPECT_FALSE(slot()->syncRecord);
  EXPECT_EQ(slot()->worldRecord->points, 700);
}

}  // namespace
}  // namespace tessilon::test
