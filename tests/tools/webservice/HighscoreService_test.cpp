#include <string>
#include <vector>

#include "tools/webservice/WebServiceFixture.h"
#include "webservice/SqliteDatabase.h"
#include "webservice/WeekUtil.h"

namespace tessilon::tools::webservice::test {
namespace {

struct Score {
  int type = 2;
  int mode = 0;
  int deck = 0;
  std::string uuid;
  std::string name;
  std::int64_t date = 1'798'000'000'000;
  int points = 0;
  int level = 1;
};

void appendText(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).text().set(text.c_str());
}

void appendInfo(pugi::xml_node data, const std::string& uuid) {
  pugi::xml_node info = data.append_child("info");
  appendText(info, "uuid", uuid);
  appendText(info, "os", "Linux");
  appendText(info, "version", "1.6.0");
}

// the client's score element: mode, type, deck, uuid, name, date, points, level
void appendScore(pugi::xml_node parent, const Score& s) {
  pugi::xml_node score = parent.append_child("score");
  appendText(score, "mode", std::to_string(s.mode));
  appendText(score, "type", std::to_string(s.type));
  appendText(score, "deck", std::to_string(s.deck));
  appendText(score, "uuid", s.uuid);
  appendText(score, "name", s.name);
  appendText(score, "date", std::to_string(s.date));
  appendText(score, "points", std::to_string(s.points));
  appendText(score, "level", std::to_string(s.level));
}

std::string slotText(const pugi::xml_node& node) {
  return std::string(node.child_value("type")) + "/" + node.child_value("mode") + "/" +
         node.child_value("deck");
}

std::vector<std::string> slotsOf(const pugi::xml_node& list) {
  std::vector<std::string> slots;
  for (const pugi::xml_node entry : list.children("entry")) slots.push_back(slotText(entry));
  return slots;
}

// "slot points uuid name level" of each entry
std::vector<std::string> recordsOf(const pugi::xml_node& list) {
  std::vector<std::string> records;
  for (const pugi::xml_node entry : list.children("entry")) {
    records.push_back(slotText(entry) + " " + entry.child_value("points") + " " + entry.child_value("uuid") +
                      " " + entry.child_value("name") + " " + entry.child_value("level"));
  }
  return records;
}

using Strings = std::vector<std::string>;

class HighscoreServiceTest : public WebServiceFixture {
 protected:
  pugi::xml_document load(const std::string& uuid, const std::vector<Score>& scores) {
    pugi::xml_document request;
    pugi::xml_node data = request.append_child("data");
    appendInfo(data, uuid);
    pugi::xml_node list = data.append_child("scores");
    for (const Score& score : scores) appendScore(list, score);
    pugi::xml_document reply;
    int status = 0;
    EXPECT_TRUE(postXml("/services/highscores.php", request, reply, &status));
    EXPECT_EQ(status, 200);
    return reply;
  }

  pugi::xml_document submit(const Score& score) {
    pugi::xml_document request;
    pugi::xml_node data = request.append_child("data");
    appendInfo(data, score.uuid);
    appendScore(data, score);
    pugi::xml_document reply;
    int status = 0;
    EXPECT_TRUE(postXml("/services/submithighscore.php", request, reply, &status));
    EXPECT_EQ(status, 200);
    return reply;
  }

  void goToNextWeek() { _clock.now = WeekUtil::weekStartMs(_clock.now) + WeekUtil::WEEK_MS + 1000; }
};

TEST_F(HighscoreServiceTest, SubmitAnswersTheSlotsRecordsAndWhatWasNew) {
  const auto first = submit({.uuid = "ann", .name = "Ann", .points = 840, .level = 3});
  pugi::xml_node root = first.document_element();
  const pugi::xml_node world = root.child("worldrecord");
  EXPECT_EQ(slotText(world), "2/0/0");
  EXPECT_STREQ(world.child_value("points"), "840");
  EXPECT_STREQ(world.child_value("uuid"), "ann");
  EXPECT_STREQ(world.child_value("name"), "Ann");
  EXPECT_STREQ(world.child_value("level"), "3");
  EXPECT_STREQ(root.child("weeklyrecord").child_value("points"), "840");
  EXPECT_EQ(slotsOf(root.child("newworldrecords")), Strings{"2/0/0"});
  EXPECT_EQ(slotsOf(root.child("newweeklyrecords")), Strings{"2/0/0"});

  // lower: the records stay, nothing is new; Ann's uuid is not Bob's to see
  const auto lower = submit({.uuid = "bob", .name = "Bob", .points = 600});
  root = lower.document_element();
  EXPECT_STREQ(root.child("worldrecord").child_value("name"), "Ann");
  EXPECT_STREQ(root.child("worldrecord").child_value("uuid"), "");
  EXPECT_STREQ(root.child("weeklyrecord").child_value("points"), "840");
  EXPECT_EQ(slotsOf(root.child("newworldrecords")), Strings{});
  EXPECT_EQ(slotsOf(root.child("newweeklyrecords")), Strings{});

  // an equal score does not take a record from the earlier one
  const auto equal = submit({.uuid = "cy", .name = "Cy", .points = 840});
  EXPECT_STREQ(equal.document_element().child("worldrecord").child_value("name"), "Ann");
  EXPECT_EQ(slotsOf(equal.document_element().child("newworldrecords")), Strings{});

  // next week: a weekly record without beating the world record
  goToNextWeek();
  const auto weekly = submit({.uuid = "bob", .name = "Bob", .points = 700});
  root = weekly.document_element();
  EXPECT_STREQ(root.child("worldrecord").child_value("points"), "840");
  EXPECT_STREQ(root.child("weeklyrecord").child_value("uuid"), "bob");
  EXPECT_EQ(slotsOf(root.child("newworldrecords")), Strings{});
  EXPECT_EQ(slotsOf(root.child("newweeklyrecords")), Strings{"2/0/0"});
}

TEST_F(HighscoreServiceTest, AScoreSentAgainIsKeptOnceAndIsNotNewAgain) {
  const Score score{.type = 9, .mode = 1, .uuid = "ann", .name = "Ann", .points = 500};
  submit(score);
  // the submit reply got lost; the pending score travels with the next load
  const auto reply = load("ann", {score});
  const pugi::xml_node root = reply.document_element();
  EXPECT_EQ(recordsOf(root.child("world")), Strings{"9/1/0 500 ann Ann 1"});
  EXPECT_EQ(slotsOf(root.child("newworldrecords")), Strings{});
  EXPECT_EQ(slotsOf(root.child("newweeklyrecords")), Strings{});
  goToNextWeek();
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")).size(), 1u);
}

TEST_F(HighscoreServiceTest, LoadTakesPendingScoresAndListsEveryBestScore) {
  submit({.type = 3, .mode = 2, .uuid = "old", .name = "Old", .points = 100});
  goToNextWeek();
  const auto reply =
      load("ann", {{.type = 0, .mode = 0, .uuid = "ann", .name = "Ann", .points = 300},
                   {.type = 3, .mode = 2, .uuid = "ann", .name = "Ann", .points = 50, .level = 7}});
  const pugi::xml_node root = reply.document_element();
  EXPECT_EQ(recordsOf(root.child("world")), (Strings{"0/0/0 300 ann Ann 1", "3/2/0 100  Old 1"}));
  EXPECT_EQ(recordsOf(root.child("weekly")), (Strings{"0/0/0 300 ann Ann 1", "3/2/0 50 ann Ann 7"}));
  EXPECT_EQ(slotsOf(root.child("newworldrecords")), Strings{"0/0/0"});
  EXPECT_EQ(slotsOf(root.child("newweeklyrecords")), (Strings{"0/0/0", "3/2/0"}));
  EXPECT_EQ(slotsOf(root.child("unredeemed")), Strings{});

  // a load without pending scores still lists the records
  const auto empty = load("bob", {});
  EXPECT_EQ(recordsOf(empty.document_element().child("world")).size(), 2u);
}

TEST_F(HighscoreServiceTest, AWeeklyRecordIsReportedOnceToItsHolderAfterItsWeek) {
  submit({.uuid = "ann", .name = "Ann", .points = 500});
  submit({.uuid = "bob", .name = "Bob", .points = 400});
  submit({.type = 4, .uuid = "ann", .name = "Ann", .points = 10});
  // within the week nothing is won yet
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")), Strings{});

  // Sunday 23:59:59.999 is still the same week
  const std::int64_t nextMonday = WeekUtil::weekStartMs(_clock.now) + WeekUtil::WEEK_MS;
  _clock.now = nextMonday - 1;
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")), Strings{});

  _clock.now = nextMonday;
  EXPECT_EQ(slotsOf(load("bob", {}).document_element().child("unredeemed")), Strings{});
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")), (Strings{"2/0/0", "4/0/0"}));
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")), Strings{});
  // the new week has no weekly records yet
  EXPECT_EQ(recordsOf(load("ann", {}).document_element().child("weekly")), Strings{});
}

TEST_F(HighscoreServiceTest, AScoresUuidIsShownOnlyToTheDeviceThatSentItOrThatItNames) {
  // a score saved while logged out, sent later by the same device logged in
  load("id-ann", {{.uuid = "dev-ann", .name = "Ann", .points = 500}});
  submit({.type = 3, .uuid = "id-bob", .name = "Bob", .points = 200});
  const struct {
    const char* viewer;
    Strings world;
  } cases[] = {
      {"id-ann", {"2/0/0 500 dev-ann Ann 1", "3/0/0 200  Bob 1"}},
      {"dev-ann", {"2/0/0 500 dev-ann Ann 1", "3/0/0 200  Bob 1"}},
      {"id-bob", {"2/0/0 500  Ann 1", "3/0/0 200 id-bob Bob 1"}},
      {"mallory", {"2/0/0 500  Ann 1", "3/0/0 200  Bob 1"}},
      {"", {"2/0/0 500  Ann 1", "3/0/0 200  Bob 1"}},
  };
  for (const auto& c : cases) {
    const auto reply = load(c.viewer, {});
    EXPECT_EQ(recordsOf(reply.document_element().child("world")), c.world) << c.viewer;
    EXPECT_EQ(recordsOf(reply.document_element().child("weekly")), c.world) << c.viewer;
  }
  const auto other = submit({.uuid = "mallory", .name = "Mal", .points = 10});
  EXPECT_STREQ(other.document_element().child("worldrecord").child_value("uuid"), "");
  EXPECT_STREQ(other.document_element().child("weeklyrecord").child_value("uuid"), "");
}

TEST_F(HighscoreServiceTest, AWeeklyRewardGoesOnlyToTheUuidItsScoreWasSentFrom) {
  submit({.uuid = "ann", .name = "Ann", .points = 500});
  // a score that names another holder than the device that sent it
  load("mallory", {{.type = 4, .uuid = "ann", .name = "Mal", .points = 300}});
  // what another device learns of the record's holder from the list
  const std::string listed =
      load("mallory", {}).document_element().child("weekly").child("entry").child_value("uuid");
  EXPECT_EQ(listed, "");
  goToNextWeek();
  for (const std::string& thief : {listed, std::string("Ann"), std::string("ANN"), std::string(" ann")}) {
    EXPECT_EQ(slotsOf(load(thief, {}).document_element().child("unredeemed")), Strings{}) << thief;
  }
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")), Strings{"2/0/0"});
  EXPECT_EQ(slotsOf(load("mallory", {}).document_element().child("unredeemed")), Strings{"4/0/0"});
}

TEST_F(HighscoreServiceTest, ScoresOfAnOlderDataFileArePaidToTheirHolder) {
  submit({.uuid = "ann", .name = "Ann", .points = 500});
  restart([this] {
    // the file as it was before scores kept their sender
    SqliteDatabase db(_dataFile);
    db.exec("ALTER TABLE scores DROP COLUMN sender_uuid");
  });
  goToNextWeek();
  EXPECT_EQ(slotsOf(load("ann", {}).document_element().child("unredeemed")), Strings{"2/0/0"});
}

TEST_F(HighscoreServiceTest, NamesWithMarkupAndSqlComeBackLiterally) {
  const std::string names[] = {
      "<b>Tom & \"Jerry\"</b>",
      "Robert'); DROP TABLE scores; --",
      "]]><evil/>",
      "Zoë ✓",
  };
  int type = 0;
  for (const std::string& name : names) {
    const auto reply = submit({.type = type++, .uuid = "u-" + name, .name = name, .points = 100});
    EXPECT_EQ(reply.document_element().child("worldrecord").child_value("name"), name);
    EXPECT_EQ(reply.document_element().child("worldrecord").child_value("uuid"), "u-" + name);
  }
  const RawReply raw =
      postPlain("/services/highscores.php", "<data><info><uuid>x</uuid></info><scores/></data>");
  ASSERT_TRUE(raw.plain);
  EXPECT_NE(raw.plain->find("Zo\xc3\xab \xe2\x9c\x93"), std::string::npos);
  EXPECT_EQ(raw.plain->find("<evil/>"), std::string::npos) << *raw.plain;
  EXPECT_NE(raw.plain->find("]]&gt;&lt;evil/&gt;"), std::string::npos) << *raw.plain;
}

TEST_F(HighscoreServiceTest, ScoresOutsideTheKnownSlotsOrRangesAreRefused) {
  const std::string bad[] = {
      "<type>10</type><mode>0</mode><deck>0</deck><points>5</points><level>1</level><date>0</date>",
      "<type>2</type><mode>3</mode><deck>0</deck><points>5</points><level>1</level><date>0</date>",
      "<type>2</type><mode>0</mode><deck>2</deck><points>5</points><level>1</level><date>0</date>",
      "<type>2</type><mode>0</mode><deck>0</deck><points>-5</points><level>1</level><date>0</date>",
      "<type>2</type><mode>0</mode><deck>0</deck><points>5x</points><level>1</level><date>0</date>",
      "<type>2</type><mode>0</mode><deck>0</deck><points>99999999999</points><level>1</level><date>0</date>",
      "<type>2</type><mode>0</mode><deck>0</deck><level>1</level><date>0</date>",
  };
  for (const std::string& score : bad) {
    const std::string info = "<info><uuid>ann</uuid></info>";
    for (const std::string& text :
         {std::string("<data>").append(info).append("<score>").append(score).append("</score></data>"),
          std::string("<data>")
              .append(info)
              .append("<scores><score>")
              .append(score)
              .append("</score></scores></data>")}) {
      const std::string path = text.find("<scores>") != std::string::npos ? "/services/highscores.php"
                                                                          : "/services/submithighscore.php";
      const RawReply reply = postPlain(path, text);
      EXPECT_EQ(reply.status, 400) << path << " " << score;
      EXPECT_FALSE(reply.plain);
    }
  }
  // nothing of the refused requests was kept
  EXPECT_EQ(recordsOf(load("ann", {}).document_element().child("world")), Strings{});
}

TEST_F(HighscoreServiceTest, ADocumentTypeDeclarationDefinesNoEntities) {
  const RawReply reply = postPlain(
      "/services/submithighscore.php",
      "<!DOCTYPE data [<!ENTITY x \"expanded\">]><data><info><uuid>ann</uuid></info><score><mode>0</mode>"
      "<type>2</type><deck>0</deck><uuid>ann</uuid><name>&x;</name><date>1</date><points>5</points>"
      "<level>1</level></score></data>");
  ASSERT_TRUE(reply.plain);
  EXPECT_EQ(reply.plain->find("expanded"), std::string::npos) << *reply.plain;
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
