/*
 * Follows a score from the SAVE_HIGHSCORE notification to the service and back. A save updates the
 * slot's pending score (syncRecord) and, if beaten, its device record (localRecord), stores both
 * and submits the pending score. The reply or a transport failure then decides whether the pending
 * score is cleared or kept for a later save. The slot comes from the current match, so SetUp
 * starts one before any save. save() clears the trace before it sends, so a later check of the
 * trace sees the effects of both the save and its answer unless the test clears it in between.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/util/highscore/IHighscoreReceiver.h"

namespace tessilon::test {
namespace {

// Keeps the slots it is handed, so a test can compare them with the proxy's own slot by pointer.
class CountingReceiver : public IHighscoreReceiver {
 public:
  void saveHighscore(const HighscorePtr& slot) override { slots.push_back(slot); }
  std::vector<HighscorePtr> slots;
};

class SaveHighscoreCommandTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    // The entry built in save() names no game type, mode or deck. This match supplies them, and
    // they lead to slot (3, 1, 0).
    startMatch(GameType::AI_NORMAL, GameMode::EXTENDED, {makePlayer("1"), makePlayer("2", true)});
    trace = NotificationTrace::listen(
        {EffectNotifications::NEW_LOCAL_RECORD_EFFECT, Notifications::SAVE_HIGHSCORE_SUCCESS,
         Notifications::SAVE_HIGHSCORE_FAILURE, EffectNotifications::NEW_WORLD_RECORD_EFFECT,
         EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
         EffectNotifications::HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT, EffectNotifications::SHOW_ERROR_MESSAGE});
  }

  void save(int points, const std::string& name = "Kim") {
    auto entry = std::make_shared<HighscoreEntryVO>();
    entry->points = points;
    entry->name = name;
    entry->uuid = user->uuid();
    entry->level = 2;
    entry->os = "Linux";
    entry->date = static_cast<double>(NOW);
    trace->clear();
    TessilonFacade::instance().sendNotification(Notifications::SAVE_HIGHSCORE, entry);
  }
  // Hands out the proxy's own object, not a copy: tests change records through it to prepare a
  // case.
  [[nodiscard]] HighscorePtr slot() const { return highscores->getHighscore(3, 1, 0); }
  /// The points of the "score" element of the newest request.
  [[nodiscard]] std::string submittedPoints() const {
    pugi::xml_document request;
    // The marker text makes a failed parse show up in the assertion message instead of looking
    // like a missing value.
    if (!request.load_string(lastRequestText().c_str())) return "<unreadable>";
    return request.child("data").child("score").child_value("points");
  }
  // Builds a reply whose world record belongs to the slot (worldType, 1, 0). The lists text is
  // inserted as it is, so an empty string gives a reply without any new-record elements.
  static std::string submitReply(const std::string& worldType, const std::string& lists) {
    return "<highscore><worldrecord><type>" + worldType +
           "</type><mode>1</mode><deck>0</deck><points>900</points><uuid>w</uuid><name>Ana</name><level>9</"
           "level>"
           "</worldrecord><weeklyrecord><points>840</points><uuid>x</uuid><name>Kim</name><level>2</level>"
           "</weeklyrecord>" +
           lists + "</highscore>";
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(SaveHighscoreCommandTest, AFirstScoreIsPendingAndTheDeviceRecordSavedAndSubmitted) {
  auto receiver = std::make_shared<CountingReceiver>();
  // The null entry must be skipped without keeping the receiver after it from being called.
  Constants::system().highscoreReceivers = {nullptr, receiver};
  // The name holds characters that XML reserves. It has to be escaped in the request and come back
  // unchanged when that request is parsed below.
  save(840, "Kim & <Co>");
  ASSERT_TRUE(slot()->syncRecord);
  EXPECT_EQ(slot()->syncRecord->points, 840);
  EXPECT_EQ(slot()->localRecord->points, 840);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"NEW_LOCAL_RECORD_EFFECT"});
  EXPECT_EQ(trace->entries[0].body.as<HighscoreVO>(), slot());
  EXPECT_EQ(highscores->lastUsedName(), "Kim & <Co>");
  EXPECT_EQ(receiver->slots, std::vector<HighscorePtr>{slot()});

  // saved before the submit: a new proxy reads the pending score and the name
  auto other = std::make_shared<HighscoreProxy>();
  // The two proxies share nothing but the store, so what this one reads must have been written
  // there.
  other->setLocalStore(highscoreStore);
  EXPECT_EQ(other->getHighscore(3, 1, 0)->syncRecord->points, 840);
  EXPECT_EQ(other->lastUsedName(), "Kim & <Co>");

  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/submithighscore.php");
  EXPECT_EQ(http->sent()[0].request.headers, (platform::net::HttpHeaders{{"Content-Type", "text/xml"}}));
  pugi::xml_document request;
  ASSERT_TRUE(request.load_string(lastRequestText().c_str()));
  const pugi::xml_node score = request.child("data").child("score");
  EXPECT_STREQ(score.child_value("name"), "Kim & <Co>");
  EXPECT_STREQ(score.child_value("type"), "3");
  EXPECT_STREQ(score.child_value("mode"), "1");
  EXPECT_STREQ(request.child("data").child("info").child_value("os"), "Linux");

  trace->clear();
  // Both lists are empty, so the service granted no record. The save did set a device record, and
  // that alone suppresses the "No new record" message.
  reply(submitReply("3", "<newworldrecords/><newweeklyrecords/>"));
  EXPECT_EQ(trace->names(), std::vector<std::string>{"SAVE_HIGHSCORE_SUCCESS"});  // the device record counts
  EXPECT_FALSE(slot()->syncRecord);
  EXPECT_EQ(slot()->worldRecord->points, 900);
  EXPECT_EQ(slot()->worldRecord->name, "Ana");
  EXPECT_EQ(slot()->weeklyRecord->points, 840);
  EXPECT_FALSE(std::make_shared<HighscoreProxy>()->getHighscore(3, 1, 0)->syncRecord);  // saved again
}

TEST_F(SaveHighscoreCommandTest, AFailedSubmitKeepsTheHigherPendingScoreForTheNextSave) {
  save(840);
  trace->clear();
  failTransport();
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"SAVE_HIGHSCORE_FAILURE", "HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT"}));
  EXPECT_EQ(trace->entries[0].body.as<HighscoreVO>(), slot());
  ASSERT_TRUE(slot()->syncRecord);
  EXPECT_EQ(slot()->localRecord->points, 840);

  // 600 is below the pending 840, so the pending score stays and is what gets submitted, not the
  // score just played.
  save(600);
  EXPECT_TRUE(trace->names().empty());  // no device record
  EXPECT_EQ(slot()->syncRecord->points, 840);
  EXPECT_EQ(submittedPoints(), "840");
  // This time neither the device nor the service has a new record, so the success is followed by
  // the message.
  reply(submitReply("3", ""));
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"SAVE_HIGHSCORE_SUCCESS", "SHOW_ERROR_MESSAGE_EFFECT"}));
  EXPECT_EQ(trace->entries[1].body["message"].asString(), "No new record");
  EXPECT_DOUBLE_EQ(trace->entries[1].body["duration"].asDouble(), 5);

  // The successful reply emptied the pending score, so 840 becomes pending and is sent again even
  // though it does not beat the device record.
  save(840);  // equal to the device record: not a new one
  EXPECT_TRUE(trace->names().empty());
  EXPECT_EQ(submittedPoints(), "840");
}

TEST_F(SaveHighscoreCommandTest, RecordsWonAtTheServiceAreShownWithoutTheNoRecordMessage) {
  // With 5000 on the device, 700 is no device record. Whether the message appears then depends on
  // the lists in the reply alone.
  slot()->localRecord->points = 5000;
  save(700);
  reply(submitReply(
      "3",
      "<newworldrecords><entry><type>3</type><mode>1</mode><deck>0</deck></entry>"
      "<entry><type>99</type><mode>1</mode><deck>0</deck></entry></newworldrecords>"
      "<newweeklyrecords><entry><type>3</type><mode>1</mode><deck>0</deck></entry></newweeklyrecords>"));
  // The world list has two entries but gives one effect: type 99 matches no slot and is passed
  // over without failing the reply.
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"SAVE_HIGHSCORE_SUCCESS", "NEW_WORLD_RECORD_EFFECT",
                                                      "NEW_WEEKLY_RECORD_EFFECT"}));
  EXPECT_FALSE(highscores->hasHighscore(99, 1, 0));
}

TEST_F(SaveHighscoreCommandTest, RepliesThatNameNoKnownSlotFailAndKeepThePendingScore) {
  const std::string replies[] = {
      submitReply("12", ""),                     // an unknown game type
      "<highscore><weeklyrecord/></highscore>",  // no world record at all
      "<highscore><worldrecord><type>3</type><mode>1</mode></worldrecord></highscore>",  // no deck
      "not xml <",
  };
  for (const std::string& text : replies) {
    SCOPED_TRACE(text);
    save(300);
    reply(text);
    // The trace still holds the effect of the save, which is why the device record comes before
    // the failure.
    EXPECT_EQ(trace->names(), (std::vector<std::string>{"NEW_LOCAL_RECORD_EFFECT", "SAVE_HIGHSCORE_FAILURE",
                                                        "HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT"}));
    EXPECT_TRUE(slot()->syncRecord);
    // The 900 points of the first reply must not end up in this slot when the reply names type 12.
    EXPECT_EQ(slot()->worldRecord->points, 0);
    // Looking up an unknown type, or one without a deck, must not add a slot to the 36.
    EXPECT_EQ(highscores->numHighscores(), 36u);
    // Without this reset the next save(300) would only equal the device record and its
    // NEW_LOCAL_RECORD_EFFECT would be missing.
    slot()->localRecord->points = 0;
  }
}

TEST_F(SaveHighscoreCommandTest, TwoSavesInFlightEachAnswerTheirOwnSlot) {
  save(500);
  // Changing the mode between the saves sends the second score to slot (3, 2, 0) while the first
  // request is still out.
  game->setGameMode(GameMode::MINIMAL);
  save(400);
  ASSERT_EQ(http->pending().size(), 2u);
  trace->clear();
  // the older request fails after the newer one succeeded
  const auto older = http->pending().front();
  // The reply text has mode 1 built in. Its seven characters "<mode>1" are swapped for mode 2 so
  // that the answer fits the newer request.
  reply(submitReply("3", "").replace(std::string(submitReply("3", "")).find("<mode>1"), 7, "<mode>2"));
  http->fail(older, platform::net::TransportErrorKind::Timeout);
  http->poll();
  ASSERT_EQ(trace->names(), (std::vector<std::string>{"SAVE_HIGHSCORE_SUCCESS", "SAVE_HIGHSCORE_FAILURE",
                                                      "HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT"}));
  EXPECT_EQ(trace->entries[0].body.as<HighscoreVO>(), highscores->getHighscore(3, 2, 0));
  // The match has moved on to mode 2, yet the failure carries the mode 1 slot. Each request has to
  // remember the slot it was sent for instead of asking the game when the answer arrives.
  EXPECT_EQ(trace->entries[1].body.as<HighscoreVO>(), slot());
  EXPECT_TRUE(slot()->syncRecord);
  EXPECT_FALSE(highscores->getHighscore(3, 2, 0)->syncRecord);
}

}  // namespace
}  // namespace tessilon::test
