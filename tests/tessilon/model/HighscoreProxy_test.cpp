/*
 * Drives the highscore table through the fixture's store and simulated HTTP exchange: slot
 * creation, saving and rereading, ownership, online loads and weekly rewards. A typical load test
 * puts records straight into slots, calls loadOnlineScore, clears the trace, and then answers
 * through reply, replyRaw or failTransport. The answer is judged twice, by the state left in the
 * table and by the exact order of notifications in the trace. Because slots and records are shared
 * pointers, a change made through getHighscore is a change to the table itself, and several checks
 * compare identity.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/amf3/Encoder.h"
#include "platform/amf3/Object.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"

namespace tessilon::test {
namespace {

class HighscoreProxyTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    // Listening starts after the base set-up, so nothing announced during that set-up is recorded.
    // Only the names listed here reach the trace, so the exact comparisons below say nothing about
    // other notifications. The trace shows each notification's text, not its constant's name:
    // SHOW_ERROR_MESSAGE appears as SHOW_ERROR_MESSAGE_EFFECT.
    trace = NotificationTrace::listen(
        {Notifications::ONLINE_SCORES_LOADING_CHANGED, Notifications::ONLINE_SCORES_LOADING_SUCCESS,
         Notifications::ONLINE_SCORES_LOADING_FAILURE,
         EffectNotifications::HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT,
         EffectNotifications::NEW_WORLD_RECORD_EFFECT, EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
         Notifications::REDEEM_WEEKLY_RECORD, EffectNotifications::REDEEM_WEEKLY_RECORD_EFFECT,
         EffectNotifications::SHOW_ERROR_MESSAGE});
  }

  // Makes a new record on each call, so two calls with equal arguments still give different
  // pointers. The fixed level and date are expected literally in the store and request tests;
  // changing them here means changing those too.
  static HighscoreEntryPtr entry(const std::string& uuid, int points, const std::string& name = "Kim") {
    auto e = std::make_shared<HighscoreEntryVO>();
    e->uuid = uuid;
    e->points = points;
    e->name = name;
    e->level = 3;
    e->date = 1798000000000;
    e->os = "Linux";
    return e;
  }
  /// A fresh proxy reading the same store.
  std::shared_ptr<HighscoreProxy> reread() {
    // The new proxy shares no slots with the fixture's one, so whatever it returns must have gone
    // through the saved bytes.
    auto other = std::make_shared<HighscoreProxy>();
    other->setLocalStore(highscoreStore);
    return other;
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(HighscoreProxyTest, FirstStartHasThirtySixEmptySlotsAndMakesOthersOnDemand) {
  // Six game types with three modes and two coin decks give 6 * 3 * 2 = 36 slots. The arguments of
  // getHighscore are type, mode and deck, in that order.
  EXPECT_EQ(highscores->numHighscores(), 36u);
  const HighscorePtr timeAttack = highscores->getHighscore(9, 0, 0);
  for (const auto& record : {timeAttack->localRecord, timeAttack->weeklyRecord, timeAttack->worldRecord}) {
    ASSERT_TRUE(record);
    EXPECT_EQ(record->points, 0);
  }
  // The three shown records are present with zero points, while a pending score is marked by a
  // non-null syncRecord, so a new slot has nothing to send.
  EXPECT_FALSE(timeAttack->syncRecord);

  // hasHighscore only asks, whereas getHighscore inserts a missing slot. The second lookup
  // returning the same pointer shows that the slot was stored and not made afresh for each caller.
  EXPECT_FALSE(highscores->hasHighscore(5, 0, 0));
  const HighscorePtr made = highscores->getHighscore(5, 0, 0);
  EXPECT_EQ(made->gameType, 5);
  EXPECT_EQ(highscores->getHighscore(5, 0, 0), made);
  EXPECT_EQ(highscores->numHighscores(), 37u);

  const auto list = highscores->highscoreList();
  ASSERT_EQ(list.size(), 19u);  // the 18 standard-deck slots and the one just made
  // The list is ordered by type, then mode. Type 0 takes indexes 0 to 2, so index 3 is 1/0, and
  // the late type 5 slot does not end up last: 9/2 still does.
  std::vector<std::pair<int, int>> order;
  for (const auto& slot : list) {
    EXPECT_EQ(slot->coinDeck, 0);
    order.emplace_back(slot->gameType, slot->gameMode);
  }
  EXPECT_EQ(order.front(), std::make_pair(0, 0));
  EXPECT_EQ(order[3], std::make_pair(1, 0));
  EXPECT_EQ(order.back(), std::make_pair(9, 2));
}

TEST_F(HighscoreProxyTest, TableAndNameSurviveTheStoreTheTableEnciphered) {
  const HighscorePtr slot = highscores->getHighscore(3, 1, 0);
  slot->localRecord = entry("device-uuid-local", 840);
  // Both fields hold one shared record, so rereading can check that the identity survives and not
  // merely that the values are equal.
  slot->syncRecord = slot->localRecord;
  highscores->getHighscore(4, 2, 1)->worldRecord = entry("someone-far-away", 5000, "Ana");
  highscores->getHighscore(7, 0, 0);  // made on demand, kept too
  highscores->setLastUsedName("Kim the Great");
  ASSERT_TRUE(highscores->saveLocalScore());

  const auto bytes = highscoreStore->read(Constants::HIGHSCORE_SO_NAME);
  ASSERT_TRUE(bytes);
  // Searching the raw bytes works as a test only because the name is found in them; that makes the
  // missing world record uuid meaningful, as it lies in the same saved data.
  const std::string raw(bytes->begin(), bytes->end());
  EXPECT_NE(raw.find("Kim the Great"), std::string::npos);  // the name is plain text
  EXPECT_EQ(raw.find("someone-far-away"), std::string::npos);

  const auto other = reread();
  EXPECT_EQ(other->numHighscores(), 37u);
  EXPECT_EQ(other->lastUsedName(), "Kim the Great");
  const HighscorePtr back = other->getHighscore(3, 1, 0);
  EXPECT_EQ(back->gameType, 3);
  EXPECT_EQ(back->gameMode, 1);
  EXPECT_EQ(back->localRecord->points, 840);
  EXPECT_EQ(back->localRecord->uuid, "device-uuid-local");
  EXPECT_DOUBLE_EQ(back->localRecord->date, 1798000000000);
  ASSERT_TRUE(back->syncRecord);
  EXPECT_EQ(back->syncRecord, back->localRecord);  // one record in both places, as saved
  EXPECT_EQ(other->getHighscore(4, 2, 1)->worldRecord->name, "Ana");
  // This slot was never given a pending score, so a null syncRecord must come back as null and not
  // as an empty record, which would count as something to send.
  EXPECT_FALSE(other->getHighscore(4, 2, 0)->syncRecord);
}

// Two kinds of damage are covered: bytes that are no valid object at all, and a valid object whose
// name is readable but whose table is not. Both must lead to the 36 default slots and a working
// save.
TEST_F(HighscoreProxyTest, UnreadableStoresGiveTheFirstRunTableAndAreKeptAside) {
  // a name beside a table that does not decipher
  auto object = platform::amf3::Object::make();
  object->set("lastUsedName", "Bo");
  object->set("highscore", std::make_shared<platform::amf3::Bytes>(platform::amf3::Bytes{1, 2, 3}));
  platform::amf3::Encoder encoder;
  auto named = encoder.encode(platform::amf3::Value(object));
  ASSERT_TRUE(named);
  const std::vector<std::vector<std::uint8_t>> stores = {{0x01, 0x02, 0x03}, *named};
  for (std::size_t i = 0; i < stores.size(); ++i) {
    SCOPED_TRACE(i);
    auto store = std::make_shared<platform::runtime::MemoryStore>();
    // The damaged bytes have to be in the store before the proxy is given it, since the table is
    // expected to reflect them right afterwards.
    ASSERT_TRUE(store->write(Constants::HIGHSCORE_SO_NAME, stores[i]));
    auto proxy = std::make_shared<HighscoreProxy>();
    proxy->setLocalStore(store);
    EXPECT_EQ(proxy->numHighscores(), 36u);
    if (i == 1) {
      EXPECT_EQ(proxy->lastUsedName(), "Bo");  // read on its own
    }
    ASSERT_TRUE(proxy->saveLocalScore());
    // The original bytes end up under a key made of the store name, a suffix and the fixture's
    // clock value, so writing the new table does not destroy them.
    const std::string aside =
        std::string(Constants::HIGHSCORE_SO_NAME) + ".unreadable-" + std::to_string(NOW);
    ASSERT_TRUE(store->contents().count(aside));
    EXPECT_EQ(store->contents().at(aside), stores[i]);
  }
}

TEST_F(HighscoreProxyTest, IsMyHighscoreByAccountThenDeviceAndOwnRecord) {
  // Taken before the account is set, because the id sent to the server becomes the account's once
  // there is one, as the load test shows.
  const std::string device = user->uuid();
  user->account()->setUser("kim@example.com", "pw");
  user->account()->accountID = "id42";
  struct Case {
    const char* what;
    std::string entryUuid;
    int points;
    std::string ownUuid;
    bool mine;
  };
  // An entry needs points and a uuid to be anyone's. A match with the account id is enough by
  // itself, but a match with the device id counts only if the slot's own local record carries that
  // device id too. So a device entry is refused when the local record says id42 or is empty.
  const Case cases[] = {
      {"no points", "id42", 0, "", false},
      {"no uuid", "", 500, "", false},
      {"the account, own record empty", "id42", 500, "", true},
      {"another player", "id7", 500, device, false},
      {"the device, own record with the account", device, 500, "id42", false},
      {"the device, own record with the device", device, 500, device, true},
      {"the device, own record empty", device, 500, "", false},
  };
  for (const Case& c : cases) {
    HighscoreVO slot(3, 0, 0);
    slot.localRecord->uuid = c.ownUuid;
    EXPECT_EQ(highscores->isMyHighscore(slot, *entry(c.entryUuid, c.points)), c.mine) << c.what;
  }
}

// Without pending scores the request still carries an empty scores element, and the whole text is
// compared, which also fixes the order of the info fields. The failed first load must not block
// the second one, whose text is parsed below.
TEST_F(HighscoreProxyTest, LoadSendsThePendingStandardScoresWithInfoAndEscapedNames) {
  highscores->loadOnlineScore(false);
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/highscores.php");
  EXPECT_EQ(http->sent()[0].request.method, "POST");
  EXPECT_EQ(http->sent()[0].request.headers, (platform::net::HttpHeaders{{"Content-Type", "text/plain"}}));
  EXPECT_EQ(lastRequestText(), "<data><info><uuid>" + user->uuid() +
                                   "</uuid><os>Linux</os><version>1.6.0</version></info><scores/></data>");
  failTransport();

  // The name holds markup that would close its own element and add a second points element if it
  // were written unescaped. The checks at the end therefore want the name back unchanged and
  // exactly one points element.
  highscores->getHighscore(2, 0, 0)->syncRecord = entry("dev", 120, "</name><points>99999</points>&");
  highscores->getHighscore(4, 1, 0)->syncRecord = entry("dev", 300);
  highscores->getHighscore(4, 1, 1)->syncRecord = entry("dev", 900);  // custom deck: only its own submit
  user->account()->setUser("kim@example.com", "pw");
  user->account()->accountID = "id42";
  highscores->loadOnlineScore();
  pugi::xml_document request;
  ASSERT_TRUE(request.load_string(lastRequestText().c_str()));
  const pugi::xml_node data = request.child("data");
  EXPECT_STREQ(data.child("info").child_value("uuid"), "id42");
  std::vector<std::string> scores;
  // Each score is flattened to type/mode/deck:points in document order, so the comparison covers
  // which slots are sent as well as their sequence. The pending 900 points of 4/1/1 must be
  // absent.
  for (const auto score : data.child("scores").children("score")) {
    scores.push_back(std::string(score.child_value("type")) + "/" + score.child_value("mode") + "/" +
                     score.child_value("deck") + ":" + score.child_value("points"));
  }
  EXPECT_EQ(scores, (std::vector<std::string>{"2/0/0:120", "4/1/0:300"}));
  const pugi::xml_node first = data.child("scores").child("score");
  EXPECT_STREQ(first.child_value("name"), "</name><points>99999</points>&");
  EXPECT_STREQ(first.child_value("date"), "1798000000000");
  EXPECT_STREQ(first.child_value("level"), "3");
  EXPECT_EQ(std::distance(first.children("points").begin(), first.children("points").end()), 1);
}

TEST_F(HighscoreProxyTest, LoadReplyUpdatesRecordsClearsListedPendingScoresAndReportsNewOnes) {
  highscores->getHighscore(3, 1, 0)->syncRecord = entry("dev", 700);
  highscores->getHighscore(2, 2, 0)->syncRecord = entry("dev", 50);  // not listed: stays pending
  highscores->getHighscore(4, 0, 0)->weeklyRecord = entry("old", 999);
  highscores->getHighscore(4, 0, 1)->weeklyRecord = entry("custom", 999);
  // The starting balance matters for the sum checked later: 100 + 3 * 500 = 1600.
  setBalance(100);
  highscores->loadOnlineScore();
  EXPECT_TRUE(highscores->isLoadingOnlineScores());
  trace->clear();
  // Of the five world entries only the first names a usable slot; the others have an unknown type,
  // an unknown mode, no deck and a type that is no number. They are skipped one by one without
  // spoiling the rest of the reply. The same goes for type -1 among the new world records, which
  // is why just one world record effect follows.
  reply(R"(<highscores>
    <world>
      <entry><type>3</type><mode>1</mode><deck>0</deck><points>700</points><uuid>dev</uuid><name>Kim</name><level>4</level></entry>
      <entry><type>42</type><mode>0</mode><deck>0</deck><points>1</points></entry>
      <entry><type>3</type><mode>7</mode><deck>0</deck><points>1</points></entry>
      <entry><type>3</type><mode>0</mode><points>1</points></entry>
      <entry><type>x</type><mode>0</mode><deck>0</deck><points>1</points></entry>
    </world>
    <weekly>
      <entry><type>0</type><mode>0</mode><deck>1</deck><points>55</points><uuid>u</uuid><name>Bo &amp; Jo</name><level>2</level></entry>
    </weekly>
    <newworldrecords><entry><type>3</type><mode>1</mode><deck>0</deck></entry><entry><type>-1</type><mode>0</mode><deck>0</deck></entry></newworldrecords>
    <newweeklyrecords><entry><type>0</type><mode>0</mode><deck>1</deck></entry></newweeklyrecords>
    <unredeemed>
      <entry><type>0</type><mode>0</mode><deck>0</deck></entry>
      <entry><type>1</type><mode>0</mode><deck>0</deck></entry>
      <entry><type>0</type><mode>2</mode><deck>1</deck></entry>
    </unredeemed>
  </highscores>)");

  EXPECT_FALSE(highscores->isLoadingOnlineScores());
  const HighscorePtr listed = highscores->getHighscore(3, 1, 0);
  EXPECT_FALSE(listed->syncRecord);
  EXPECT_EQ(listed->worldRecord->points, 700);
  EXPECT_EQ(listed->worldRecord->level, 4);
  EXPECT_TRUE(highscores->getHighscore(2, 2, 0)->syncRecord);
  // The weekly list has no entry for 4/0/0, and a standard slot missing from it goes back to zero.
  // A custom deck slot changes only when it is listed, as 0/0/1 is.
  EXPECT_EQ(highscores->getHighscore(4, 0, 0)->weeklyRecord->points, 0);    // standard deck: reset
  EXPECT_EQ(highscores->getHighscore(4, 0, 1)->weeklyRecord->points, 999);  // custom deck: kept
  EXPECT_EQ(highscores->getHighscore(0, 0, 1)->weeklyRecord->name, "Bo & Jo");
  EXPECT_EQ(highscores->numHighscores(), 36u);  // made-up slots were neither made nor touched

  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"ONLINE_SCORES_LOADING_CHANGED", "ONLINE_SCORES_LOADING_SUCCESS",
                                      "NEW_WORLD_RECORD_EFFECT", "NEW_WEEKLY_RECORD_EFFECT",
                                      // the command runs before the listeners hear its notification
                                      "REDEEM_WEEKLY_RECORD_EFFECT", "REDEEM_WEEKLY_RECORD"}));
  // The positions refer to the order compared above. The record effect carries the table's own
  // slot, while the redeem notification carries just the number of records.
  EXPECT_EQ(trace->entries[2].body.as<HighscoreVO>(), listed);
  EXPECT_EQ(trace->entries[5].body.asInt(), 3);
  EXPECT_DOUBLE_EQ(user->tessilons(), 1600);  // three weekly records paid
  EXPECT_EQ(trace->entries[4].body["count"].asInt(), 3);
  EXPECT_EQ(trace->entries[4].body["reward"].asInt(), 500);
  EXPECT_FALSE(reread()->getHighscore(3, 1, 0)->syncRecord);  // saved
}

TEST_F(HighscoreProxyTest, AHostileReplyNamingOneRewardSlotThousandsOfTimesIsPaidOnce) {
  setBalance(100);
  highscores->loadOnlineScore();
  std::string copies;
  // Rewards are counted by distinct slot, not by entry: 5000 copies of 0/0/0 count once, 1/0/0
  // adds a second, and the two entries without a known slot add nothing. All of it is paid through
  // a single redeem notification.
  for (int i = 0; i < 5000; ++i) copies += "<entry><type>0</type><mode>0</mode><deck>0</deck></entry>";
  // and entries that name no known slot, which are no records at all
  copies += "<entry/><entry><type>42</type><mode>0</mode><deck>0</deck></entry>";
  trace->clear();
  reply("<highscores><world/><weekly/><unredeemed>" + copies +
        "<entry><type>1</type><mode>0</mode><deck>0</deck>"
        "</entry></unredeemed></highscores>");
  EXPECT_EQ(trace->count("REDEEM_WEEKLY_RECORD"), 1);
  EXPECT_DOUBLE_EQ(user->tessilons(), 100 + 2 * Constants::WEEKLY_RECORD_REWARD)
      << "two slots, each paid once";
}

TEST_F(HighscoreProxyTest, AReplyWithoutListsOrRedeemsChangesOnlyTheWeeklyRecords) {
  highscores->getHighscore(3, 0, 0)->weeklyRecord = entry("old", 10);
  highscores->loadOnlineScore();
  trace->clear();
  // Well-formed XML counts as a successful load even with an unknown root. A missing weekly list
  // acts like an empty one, so the standard weekly records are reset, and without unredeemed
  // entries nothing is paid.
  reply("<nothing/>");
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"ONLINE_SCORES_LOADING_CHANGED", "ONLINE_SCORES_LOADING_SUCCESS"}));
  EXPECT_EQ(highscores->getHighscore(3, 0, 0)->weeklyRecord->points, 0);
}

TEST_F(HighscoreProxyTest, FailedLoadsLeaveTheTableAndShowTheErrorOnlyWhenAsked) {
  // Each kind fails at a later stage of handling the answer: transport, HTTP status, deciphering,
  // parsing, and finally an empty text. All of them must look the same from outside.
  const auto fail = [this](int kind) {
    switch (kind) {
      case 0:
        failTransport();
        break;
      case 1:
        replyRaw("error 3: malformed\n", 400);
        break;  // the stand-in's refusal
      case 2:
        replyRaw("QUJD");
        break;  // Base64, no cipher text
      case 3:
        reply("<world><entry>");
        break;  // enciphered, not XML
      default:
        reply("");
        break;
    }
  };
  highscores->getHighscore(3, 0, 0)->syncRecord = entry("dev", 10);
  highscores->getHighscore(3, 0, 0)->weeklyRecord = entry("w", 20);
  // The ten loads share one proxy, so each failure must also leave it able to start the next load.
  // The pending score and the weekly 20 points have to survive every round.
  for (int i = 0; i < 5; ++i) {
    for (bool showError : {false, true}) {
      SCOPED_TRACE(std::to_string(i) + (showError ? " shown" : " silent"));
      highscores->loadOnlineScore(showError);
      trace->clear();
      fail(i);
      std::vector<std::string> expected = {"ONLINE_SCORES_LOADING_CHANGED", "ONLINE_SCORES_LOADING_FAILURE"};
      if (showError) expected.emplace_back("HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT");
      EXPECT_EQ(trace->names(), expected);
      EXPECT_FALSE(highscores->isLoadingOnlineScores());
      EXPECT_TRUE(highscores->getHighscore(3, 0, 0)->syncRecord);
      EXPECT_EQ(highscores->getHighscore(3, 0, 0)->weeklyRecord->points, 20);
    }
  }
  EXPECT_FALSE(highscoreStore->exists(Constants::HIGHSCORE_SO_NAME));  // never saved on a failure
}

TEST_F(HighscoreProxyTest, RedeemPaysFiveHundredEachWithinTheCap) {
  setBalance(100);
  // Sent directly, without any online load, the body being the number of records: 100 + 2 * 500 =
  // 1100.
  TessilonFacade::instance().sendNotification(Notifications::REDEEM_WEEKLY_RECORD, 2);
  EXPECT_DOUBLE_EQ(user->tessilons(), 1100);
  ASSERT_EQ(trace->names(),
            (std::vector<std::string>{"REDEEM_WEEKLY_RECORD_EFFECT", "REDEEM_WEEKLY_RECORD"}));
  EXPECT_EQ(trace->entries[0].body["count"].asInt(), 2);

  // With 300 left below the cap, a payment of 1000 fills the balance to the maximum and the other
  // 700 are lost. The error effect comes first, and the redeem effect and notification still
  // follow.
  setBalance(Constants::MAX_TESSILONS - 300);
  trace->clear();
  TessilonFacade::instance().sendNotification(Notifications::REDEEM_WEEKLY_RECORD, 2);
  EXPECT_DOUBLE_EQ(user->tessilons(), Constants::MAX_TESSILONS);
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"SHOW_ERROR_MESSAGE_EFFECT", "REDEEM_WEEKLY_RECORD_EFFECT",
                                      "REDEEM_WEEKLY_RECORD"}));
}

}  // namespace
}  // namespace tessilon::test
