#include "tools/webservice/WebServiceFixture.h"
#include "webservice/BoundedJsonParser.h"

namespace tessilon::tools::webservice::test {
namespace {

using nlohmann::json;

class EnvelopeTest : public WebServiceFixture {};

const char* const JSON_PATHS[] = {
    "/services/login.php",           "/services/reset_password.php", "/services/sync.php",
    "/services/register_device.php", "/services/send_message.php",   "/services/threads.php",
    "/services/thread.php",
};
const char* const XML_PATHS[] = {"/services/highscores.php", "/services/submithighscore.php"};

TEST_F(EnvelopeTest, BodiesThatDoNotDecipherAreRefusedOnEveryEndpoint) {
  const auto otherKey = DesCipher::fromKeyText("OtherKey");
  ASSERT_TRUE(otherKey);
  const std::string bodies[] = {
      "", "not base64 at all!",
      "QUJD",                                   // Base64, but not whole cipher blocks
      otherKey->encrypt(R"({"email":"a@b"})"),  // another key: the padding does not check
  };
  for (const char* path : JSON_PATHS) {
    for (const std::string& body : bodies) {
      const RawReply reply = postRaw(path, body);
      EXPECT_EQ(reply.status, 400) << path << " " << body;
      ASSERT_TRUE(reply.plain) << path;
      EXPECT_EQ(json::parse(*reply.plain), json({{"responseCode", 3}})) << path;
    }
  }
  for (const char* path : XML_PATHS) {
    for (const std::string& body : bodies) {
      const RawReply reply = postRaw(path, body);
      EXPECT_EQ(reply.status, 400) << path;
      // nothing the client could decipher and take for an (empty) answer
      EXPECT_FALSE(reply.plain) << path;
    }
  }
}

TEST_F(EnvelopeTest, DecipheredTextThatIsNoRequestIsCodeThree) {
  const std::string texts[] = {"", "not json", "[1, 2]", "\"text\"", "{\"email\": ", "{\"a\":\"\xff\xfe\"}"};
  for (const char* path : JSON_PATHS) {
    for (const std::string& text : texts) {
      const RawReply reply = postPlain(path, text);
      EXPECT_EQ(reply.status, 200) << path;
      ASSERT_TRUE(reply.plain) << path;
      EXPECT_EQ(json::parse(*reply.plain), json({{"responseCode", 3}})) << path << " " << text;
    }
  }
  for (const char* path : XML_PATHS) {
    for (const std::string& text :
         {std::string("{}"), std::string("<data><info>"), std::string("<other/>")}) {
      const RawReply reply = postPlain(path, text);
      EXPECT_EQ(reply.status, 400) << path << " " << text;
      EXPECT_FALSE(reply.plain);
    }
  }
}

TEST_F(EnvelopeTest, MembersMissingOrOfTheWrongKindAreCodeThree) {
  const std::string account = loginAccount("kim@example.com");
  const struct {
    const char* path;
    json request;
  } cases[] = {
      {"/services/login.php", {{"email", "kim@example.com"}}},
      {"/services/login.php", {{"email", 7}, {"password", "x"}}},
      {"/services/login.php", {{"email", ""}, {"password", "x"}}},
      {"/services/reset_password.php", {{"mail", "kim@example.com"}}},
      {"/services/sync.php", {{"accountID", account}}},
      {"/services/sync.php", {{"accountID", account}, {"progress", {{"level", "high"}}}}},
      {"/services/sync.php", {{"accountID", account}, {"progress", {{"gamesWon", 1.5}}}}},
      {"/services/sync.php", {{"accountID", account}, {"progress", {{"combo2x", 1e12}}}}},
      {"/services/sync.php", {{"accountID", account}, {"progress", {{"isPro", "yes"}}}}},
      {"/services/sync.php", {{"accountID", account}, {"progress", {{"missionLevels", {{{"id", 3}}}}}}}},
      {"/services/sync.php", {{"accountID", account}, {"progress", json::array()}}},
      {"/services/register_device.php", {{"action", "enrol"}, {"account", account}, {"device", "d"}}},
      {"/services/register_device.php", {{"action", "register"}, {"account", account}}},
      {"/services/register_device.php",
       {{"action", "register"}, {"account", account}, {"device", "d"}, {"token", 12}}},
      {"/services/send_message.php",
       {{"player", "p"}, {"account", account}, {"type", "wave"}, {"receiver", "q"}, {"payload", "hi"}}},
      {"/services/send_message.php",
       {{"player", "p"}, {"account", account}, {"type", "chat"}, {"receiver", "q"}, {"payload", {{"a", 1}}}}},
      {"/services/send_message.php",
       {{"player", "p"}, {"account", account}, {"type", "challenged"}, {"receiver", "q"}, {"payload", "x"}}},
      {"/services/threads.php", {{"uuid", "u"}}},
      {"/services/thread.php", {{"sender", account}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(postJson(c.path, c.request), json({{"responseCode", 3}})) << c.path << " " << c.request.dump();
  }
}

TEST_F(EnvelopeTest, DocumentsNestedTooDeeplyAreCodeThreeAndTheServerLivesOn) {
  const std::string account = loginAccount("deep@example.com");
  const auto sendWithPayload = [&](const std::string& payload) {
    return R"({"uuid":"u","accountID":")" + account + R"(","lastTimestamp":0,"version":"2.00","x":)" +
           payload + "}";
  };
  const auto objects = [](std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += R"({"a":)";
    text += "1";
    return text + std::string(levels, '}');
  };
  // the request object is the first level
  const std::size_t limit = BoundedJsonParser::DEFAULT_MAX_DEPTH;
  const RawReply atLimit = postPlain("/services/threads.php", sendWithPayload(objects(limit - 1)));
  ASSERT_TRUE(atLimit.plain);
  EXPECT_EQ(json::parse(*atLimit.plain)["responseCode"], 0);

  const std::string deep = "[" + std::string(100000, '[') + std::string(100000, ']') + "]";
  for (const std::string& payload : {objects(limit), deep}) {
    const RawReply reply = postPlain("/services/threads.php", sendWithPayload(payload));
    ASSERT_TRUE(reply.plain);
    EXPECT_EQ(json::parse(*reply.plain), json({{"responseCode", 3}}));
  }
  for (const char* path : JSON_PATHS) {
    const RawReply reply = postPlain(path, R"({"email":"a@b.cd","x":)" + deep + "}");
    ASSERT_TRUE(reply.plain) << path;
    EXPECT_EQ(json::parse(*reply.plain), json({{"responseCode", 3}})) << path;
  }
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "deep@example.com"}}),
            json({{"responseCode", 0}}));
}

TEST_F(EnvelopeTest, AnUnknownAccountIsCodeFour) {
  const std::string known = loginAccount("lou@example.com");
  const std::string unknown = "id000000000000000000000000";
  const struct {
    const char* path;
    json request;
  } cases[] = {
      {"/services/reset_password.php", {{"email", "nobody@example.com"}}},
      {"/services/sync.php",
       {{"uuid", "u"}, {"accountID", unknown}, {"timestamp", 1}, {"progress", json::object()}}},
      {"/services/sync.php",
       {{"uuid", "u"}, {"accountID", ""}, {"timestamp", 1}, {"progress", json::object()}}},
      {"/services/threads.php",
       {{"uuid", "u"}, {"accountID", unknown}, {"lastTimestamp", 0}, {"version", "2.00"}}},
      {"/services/thread.php", {{"sender", known}, {"receiver", unknown}, {"version", "2.00"}}},
      {"/services/register_device.php",
       {{"action", "register"}, {"account", unknown}, {"device", "d"}, {"player", "p"}}},
      {"/services/send_message.php",
       {{"player", "p"}, {"account", unknown}, {"type", "chat"}, {"receiver", "q"}, {"payload", "hi"}}},
      // a receiver no account has been seen with
      {"/services/send_message.php",
       {{"player", "p"},
        {"account", known},
        {"playerToken", tokenFor("p", "P")},
        {"type", "chat"},
        {"receiver", "nobody"},
        {"payload", "hi"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(postJson(c.path, c.request), json({{"responseCode", 4}})) << c.path << " " << c.request.dump();
  }
}

TEST_F(EnvelopeTest, OnlyPostsToTheKnownPathsAreServed) {
  EXPECT_EQ(postRaw("/services/unknown.php", _cipher->encrypt("{}")).status, 404);
  const auto get = _client->Get("/services/login.php");
  ASSERT_TRUE(get);
  EXPECT_NE(get->status, 200);
}

TEST_F(EnvelopeTest, RepliesAreEncipheredJsonWithCodeFirst) {
  const RawReply reply = postPlain("/services/login.php", R"({"email":"max@example.com","password":"pw"})");
  EXPECT_EQ(reply.status, 200);
  ASSERT_TRUE(reply.plain);
  EXPECT_EQ(reply.plain->rfind("{\"responseCode\":1,", 0), 0u) << *reply.plain;
  EXPECT_EQ(reply.body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
}

TEST_F(EnvelopeTest, APortInUseIsReportedNotServed) {
  WebServer second(*_service, *_cipher);
  EXPECT_FALSE(second.start("127.0.0.1", _port));
  second.stop();
  // the first one still answers
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "x@example.com"}}),
            json({{"responseCode", 4}}));
}

TEST_F(EnvelopeTest, AReplyHookSeesAndMayChangeEachReply) {
  _server->stop();
  _server = std::make_unique<WebServer>(*_service, *_cipher);
  std::vector<Endpoint> seen;
  _server->setReplyHook([&seen](Endpoint endpoint, int& status, std::string& body) {
    seen.push_back(endpoint);
    status = 200;
    body = "garbled";
  });
  const auto port = _server->start("127.0.0.1", 0);
  ASSERT_TRUE(port);
  _client = std::make_unique<httplib::Client>("127.0.0.1", *port);
  const RawReply reply = postPlain("/services/login.php", R"({"email":"hook@example.com","password":"pw"})");
  EXPECT_EQ(reply.body, "garbled");
  EXPECT_EQ(seen, std::vector<Endpoint>{Endpoint::LOGIN});
  // the request itself was served
  EXPECT_TRUE(_store->accountByEmail("hook@example.com"));
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
