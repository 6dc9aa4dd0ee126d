#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tessilon/controller/tasks/SubmitHighscoreTask.h"
#include "tessilon/controller/tasks/SyncUserProgressTask.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/vo/XmlReplyVO.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/highscore/LoadHighscoreTask.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

class WebServiceTasksTest : public RewardsFixture {
 protected:
  void setHost(const std::string& value) {
    auto settings = platform::runtime::Settings::global();
    settings.set("webservice.host", value);
    platform::runtime::Settings::setGlobal(settings);
  }
  /// A responder that records what it got and, when told, throws from result.
  struct Recorder {
    std::vector<Body> results;
    std::vector<Body> faults;
    bool throwOnResult = false;
    std::shared_ptr<Responder> responder() {
      return std::make_shared<Responder>(
          [this](const Body& data) {
            results.push_back(data);
            if (throwOnResult) throw std::runtime_error("half applied");
          },
          [this](const Body& info) { faults.push_back(info); });
    }
  };
};

TEST_F(WebServiceTasksTest, ServiceAddressesComeFromTheHostSetting) {
  const struct {
    const char* setting;
    const char* url;
    const char* host;
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "127.0.0.1"},
      {" https://games.example.org/ ", "https://games.example.org", "games.example.org"},
      {"games.example.org", "http://games.example.org:80", "games.example.org"},
      {"games.example.org:81", "http://games.example.org:81", "games.example.org"},
      {"", "http://127.0.0.1:8080", "127.0.0.1"},
  };
  for (const auto& c : cases) {
    setHost(c.setting);
    EXPECT_EQ(ServiceConstants::SERVER_URL(), c.url) << c.setting;
    EXPECT_EQ(ServiceConstants::SERVER_HOST(), c.host) << c.setting;
    EXPECT_EQ(ServiceConstants::SYNC_SERVICE(), std::string(c.url) + "/services/sync.php");
  }
  setHost("http://h");
  EXPECT_EQ(ServiceConstants::GET_HIGHSCORE_SERVICE(), "http://h/services/highscores.php");
  EXPECT_EQ(ServiceConstants::SUBMIT_HIGHSCORE_SERVICE(), "http://h/services/submithighscore.php");
  EXPECT_EQ(ServiceConstants::LOGIN_SERVICE(), "http://h/services/login.php");
  EXPECT_EQ(ServiceConstants::RESET_PASSWORD_SERVICE(), "http://h/services/reset_password.php");
  EXPECT_EQ(ServiceConstants::REGISTER_DEVICE_SERVICE(), "http://h/services/register_device.php");
  EXPECT_EQ(ServiceConstants::SEND_MESSAGE_SERVICE(), "http://h/services/send_message.php");
  EXPECT_EQ(ServiceConstants::THREADS_SERVICE(), "http://h/services/threads.php");
  EXPECT_EQ(ServiceConstants::THREAD_SERVICE(), "http://h/services/thread.php");
}

TEST_F(WebServiceTasksTest, ShippedSettingsPointAtTheLocalStandIn) {
  const auto file = test::sourceTree() / "assets/settings.ini";
  platform::runtime::Settings shipped;
  std::vector<std::string> problems;
  shipped.merge(file, &problems);
  EXPECT_TRUE(problems.empty());
  platform::runtime::Settings::setGlobal(shipped);
  EXPECT_EQ(ServiceConstants::SERVER_URL(), "http://127.0.0.1:8080");
}

TEST_F(WebServiceTasksTest, JsonTravelsWithIntegersKeptWholeAndOddValuesAsNull) {
  const Body request = BodyMap{{"count", 3},          {"timestamp", 1798027200000.0},
                               {"multiplier", 1.05},  {"spent", -300.0},
                               {"flag", true},        {"nothing", Body()},
                               {"nan", std::nan("")}, {"list", BodyList{Body(1), Body("two")}}};
  EXPECT_EQ(WebServiceEnvelope::toJson(request),
            R"({"count":3,"flag":true,"list":[1,"two"],"multiplier":1.05,"nan":null,"nothing":null,)"
            R"("spent":-300,"timestamp":1798027200000})");

  const auto back =
      WebServiceEnvelope::fromJson(R"({"a":1,"b":4294967296,"c":-2.5,"d":[true,null,"x"],"e":{}})");
  ASSERT_TRUE(back);
  EXPECT_TRUE((*back)["a"].isInt());
  EXPECT_TRUE((*back)["b"].isDouble());
  EXPECT_DOUBLE_EQ((*back)["b"].asDouble(), 4294967296.0);
  EXPECT_DOUBLE_EQ((*back)["c"].asDouble(), -2.5);
  ASSERT_TRUE((*back)["d"].list());
  EXPECT_TRUE((*back)["d"].list()->at(1).isNone());
  EXPECT_TRUE((*back)["e"].isMap());
  EXPECT_FALSE(WebServiceEnvelope::fromJson("{\"a\":"));
}

TEST_F(WebServiceTasksTest, JsonNestedTooDeepIsNoJson) {
  const auto nested = [](int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
  };
  const auto objects = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
  };
  const int limit = WebServiceEnvelope::MAX_JSON_DEPTH;
  const struct {
    const char* name;
    std::string text;
    bool reads;
  } cases[] = {
      {"arrays at the limit", nested(limit, '[', ']'), true},
      {"objects at the limit", objects(limit), true},
      {"arrays one deeper", nested(limit + 1, '[', ']'), false},
      {"objects one deeper", objects(limit + 1), false},
      {"200,000 arrays", nested(200000, '[', ']'), false},
      {"200,000 objects", objects(200000), false},
      {"200,000 arrays never closed", std::string(200000, '['), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WebServiceEnvelope::fromJson(c.text).has_value(), c.reads);
  }
  // a sync reply that deep is refused with the task's failure code
  Recorder sync;
  auto task = std::make_shared<SyncUserProgressTask>("u", "id1", user->localProgress());
  task->setResponder(sync.responder());
  task->execute();
  reply(R"({"responseCode":0,"progress":{},"x":)" + nested(200000, '[', ']') + "}");
  EXPECT_TRUE(sync.results.empty());
  ASSERT_EQ(sync.faults.size(), 1u);
  EXPECT_EQ(sync.faults[0].asInt(), SyncUserProgressTask::FAILURE);
}

TEST_F(WebServiceTasksTest, NothingIsSentWithoutACipherKey) {
  auto settings = platform::runtime::Settings::global();
  settings.set("cipher.key", "");
  platform::runtime::Settings::setGlobal(settings);
  CryptUtil::resetKey();
  Recorder recorder;
  auto task = std::make_shared<SyncUserProgressTask>("u", "id1", user->localProgress());
  task->setResponder(recorder.responder());
  task->execute();
  EXPECT_TRUE(http->sent().empty());
  ASSERT_EQ(recorder.faults.size(), 1u);
  EXPECT_EQ(recorder.faults[0].asInt(), 2);
}

TEST_F(WebServiceTasksTest, AFailureIsNeverReportedAfterTheResultWasHandedOver) {
  Recorder sync;
  sync.throwOnResult = true;
  auto task = std::make_shared<SyncUserProgressTask>("u", "id1", user->localProgress());
  task->setResponder(sync.responder());
  task->execute();
  reply(R"({"responseCode":0,"progress":{}})");
  EXPECT_EQ(sync.results.size(), 1u);
  EXPECT_TRUE(sync.faults.empty());

  Recorder load;
  load.throwOnResult = true;
  auto loadTask = std::make_shared<LoadHighscoreTask>(std::vector<HighscorePtr>{});
  loadTask->setResponder(load.responder());
  loadTask->execute();
  reply("<highscores/>");
  EXPECT_EQ(load.results.size(), 1u);
  EXPECT_TRUE(load.faults.empty());

  Recorder submit;
  submit.throwOnResult = true;
  auto slot = std::make_shared<HighscoreVO>(2, 0, 0);
  auto submitTask = std::make_shared<SubmitHighscoreTask>(slot);
  submitTask->setResponder(submit.responder());
  submitTask->execute();
  reply("<highscore><worldrecord><type>2</type><mode>0</mode><deck>0</deck></worldrecord></highscore>");
  EXPECT_EQ(submit.results.size(), 1u);
  EXPECT_TRUE(submit.faults.empty());
  EXPECT_EQ(tracker->errors,
            (std::vector<std::string>{"SyncUserProgressTask", "LoadHighscoreTask", "SubmitHighscoreTask"}));
}

TEST_F(WebServiceTasksTest, TheLoopDeliversRepliesOnceItPollsTheClient) {
  WebServiceEnvelope::pollFrom(loop);
  Recorder sync;
  auto task = std::make_shared<SyncUserProgressTask>("u", "id1", user->localProgress());
  task->setResponder(sync.responder());
  task->execute();
  auto body = CryptUtil::encrypt(R"({"responseCode":0,"progress":{}})");
  ASSERT_TRUE(body);
  http->respond(http->pending().back(), 200, *body);
  EXPECT_TRUE(sync.results.empty());
  loop.step();
  EXPECT_EQ(sync.results.size(), 1u);
}

TEST_F(WebServiceTasksTest, TaskFaultCodes) {
  Recorder load;
  auto task = std::make_shared<LoadHighscoreTask>(std::vector<HighscorePtr>{});
  task->setResponder(load.responder());
  task->execute();
  http->fail(http->pending().back(), platform::net::TransportErrorKind::Timeout);
  http->poll();
  task->execute();
  reply("no xml here <<");
  ASSERT_EQ(load.faults.size(), 2u);
  EXPECT_EQ(load.faults[0].asInt(), static_cast<int>(platform::net::TransportErrorKind::Timeout));
  EXPECT_EQ(load.faults[1].asInt(), LoadHighscoreTask::UNREADABLE_REPLY);

  Recorder sync;
  auto syncTask = std::make_shared<SyncUserProgressTask>("u", "id1", user->localProgress());
  syncTask->setResponder(sync.responder());
  syncTask->execute();
  reply(R"({"responseCode":7.0})");
  syncTask->execute();
  failTransport();
  ASSERT_EQ(sync.faults.size(), 2u);
  EXPECT_DOUBLE_EQ(sync.faults[0].asDouble(), 7);
  EXPECT_EQ(sync.faults[1].asInt(), 2);

  Recorder submit;
  auto slot = std::make_shared<HighscoreVO>(2, 0, 0);
  auto submitTask = std::make_shared<SubmitHighscoreTask>(slot);
  submitTask->setResponder(submit.responder());
  submitTask->execute();
  failTransport();
  ASSERT_EQ(submit.faults.size(), 1u);
  EXPECT_EQ(submit.faults[0].as<HighscoreVO>(), slot);
}

TEST(HighscoreVOTest, CloneCopiesEveryEntryAndXmlNeedsAPendingScore) {
  HighscoreVO slot(4, 2, 1);
  slot.localRecord->points = 10;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("data");
  EXPECT_FALSE(slot.toXML(root));
  EXPECT_FALSE(root.first_child());

  slot.syncRecord = std::make_shared<HighscoreEntryVO>();
  slot.syncRecord->points = 77;
  slot.syncRecord->date = std::numeric_limits<double>::infinity();  // never written as "inf"
  EXPECT_TRUE(slot.toXML(root));
  EXPECT_STREQ(root.child("score").child_value("date"), "0");
  EXPECT_STREQ(root.child("score").child_value("deck"), "1");

  const HighscorePtr copy = slot.clone();
  EXPECT_NE(copy->localRecord, slot.localRecord);
  EXPECT_EQ(copy->localRecord->points, 10);
  ASSERT_TRUE(copy->syncRecord);
  EXPECT_NE(copy->syncRecord, slot.syncRecord);
  slot.syncRecord = nullptr;
  EXPECT_FALSE(slot.clone()->syncRecord);
}

// A typed name is text in the request, never markup: it cannot add or close elements.
TEST(HighscoreVOTest, TheNameIsEscapedInTheRequestText) {
  HighscoreVO slot(0, 0, 1);
  slot.syncRecord = std::make_shared<HighscoreEntryVO>();
  slot.syncRecord->points = 5;
  slot.syncRecord->name = "</name><points>999999</points>&\"'";
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("data");
  ASSERT_TRUE(slot.toXML(root));
  std::ostringstream text;
  document.save(text, "", pugi::format_raw);
  EXPECT_EQ(text.str().find("<points>999999"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("&lt;/name&gt;&lt;points&gt;999999&lt;/points&gt;&amp;"), std::string::npos)
      << text.str();
  pugi::xml_document back;
  ASSERT_TRUE(back.load_string(text.str().c_str()));
  EXPECT_EQ(std::string(back.child("data").child("score").child_value("name")), slot.syncRecord->name);
  EXPECT_STREQ(back.child("data").child("score").child_value("points"), "5");
}

}  // namespace
}  // namespace tessilon::test
