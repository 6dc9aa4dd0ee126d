/*
 * Checks RestBackend over a fake HTTP client: a test makes a call, looks at the request that went
 * out, scripts the reply and then examines what the callbacks received. Answers come by two roads.
 * A request that was sent is answered when the HTTP client polls, which answer() does; a call
 * refused before sending is answered through the posted list, which runPosted() drains. Tests that
 * need a player call logIn() first, and the session token from that reply then goes with later
 * requests.
 */
#include "platform/backend/RestBackend.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/TestRecord.h"
#include "platform/crypto/Sha256.h"
#include "platform/net/FakeHttpClient.h"

namespace tessilon::platform::backend {
namespace {

using Json = nlohmann::json;

// Names are compared exactly, case included. A missing header gives an empty text, so expecting ""
// means expecting that the header was not sent.
std::string header(const net::HttpRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.headers)
    if (key == name) return value;
  return "";
}

/// The client over a fake HTTP client: every request is seen, every answer scripted.
class RestBackendTest : public ::testing::Test {
 protected:
  RestBackendTest() {
    backend.setPlayerFactory([] { return std::make_shared<TestPlayer>(); });
    backend.registerKind(TestRecord::KIND, [] { return std::make_shared<TestRecord>(); });
  }

  void runPosted() {
    // The list is moved out before the calls run, because a call may post another one, and growing
    // the vector during the loop would invalidate its iterators. Calls posted meanwhile wait for
    // the next runPosted(). The clear() gives the moved-from vector a definite state.
    auto calls = std::move(posted);
    posted.clear();
    for (auto& call : calls) call();
  }
  // The newest request, and the one that answer() replies to. At least one must have been sent,
  // since back() on an empty list is undefined.
  const net::FakeHttpClient::Sent& last() { return http->sent().back(); }
  /// A percent-encoded text as it was.
  static std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A percent sign needs two characters after it, otherwise it is copied as it stands. For
      // "%22" the digits are read in base 16 as 34, the double quote, and the index skips both.
      if (text[i] == '%' && i + 2 < text.size()) {
        out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(text[i]);
      }
    }
    return out;
  }
  // The callbacks run inside this call, during the poll. They may send a follow-up request, as an
  // unknown key or a further page does, and last() then already means that new request.
  void answer(long status, const std::string& body) {
    http->respond(last().id, status, body);
    http->poll();
  }
  // Leaves player P1 as the current one, with the token "r:secret" for the requests that follow.
  void logIn() {
    backend.login("the key", nullptr, nullptr);
    answer(
        200,
        R"({"objectId":"P1","sessionToken":"r:secret","name":"ann","updatedAt":"2026-01-02T03:04:05.678Z"})");
    ASSERT_FALSE(backend.currentPlayer()->isGuest());
  }

  std::shared_ptr<net::FakeHttpClient> http = std::make_shared<net::FakeHttpClient>();
  // Stands before backend, whose callback pushes into it. Members are destroyed in reverse order,
  // so this list and the HTTP client outlive the backend.
  std::vector<std::function<void()>> posted;
  RestBackend backend{http,
                      [this](std::function<void()> call) { posted.push_back(std::move(call)); },
                      {"http://127.0.0.1:9/parse", "app", "client-key", "install1", 5000}};
};

TEST_F(RestBackendTest, LoginSendsAHashOfTheKeyAndUsesTheSessionAfterwards) {
  PlayerEntityPtr player;
  backend.login(
      "the key", [&](const PlayerEntityPtr& p) { player = p; }, nullptr);
  const auto& login = last().request;
  EXPECT_EQ(login.method, "POST");
  EXPECT_EQ(login.url, "http://127.0.0.1:9/parse/login");
  EXPECT_EQ(header(login, "X-Parse-Application-Id"), "app");
  EXPECT_EQ(header(login, "X-Parse-REST-API-Key"), "client-key");
  // An empty text here says that no master key goes out with the request.
  EXPECT_EQ(header(login, "X-Parse-Master-Key"), "");
  const auto body = Json::parse(login.body);
  // The server knows the player by the SHA-256 of the key, written as hex, and does not see the
  // key itself.
  EXPECT_EQ(body["username"], crypto::Sha256::hex("the key"));
  answer(200, R"({"objectId":"P1","sessionToken":"r:secret","name":"ann"})");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->id, "P1");
  EXPECT_EQ(std::static_pointer_cast<TestPlayer>(player)->name, "ann");

  backend.serverTime(nullptr, nullptr);
  EXPECT_EQ(header(last().request, "X-Parse-Session-Token"), "r:secret");
  EXPECT_EQ(last().request.body.find("the key"), std::string::npos) << "the key goes to the login only";
}

TEST_F(RestBackendTest, AnUnknownKeyMakesThePlayer) {
  PlayerEntityPtr player;
  backend.login(
      "new key", [&](const PlayerEntityPtr& p) { player = p; }, nullptr);
  // Code 101 in answer to a login means that no such player exists, so the client sends a second
  // request to make one, with the same hash as the name. That request goes out within this call,
  // and the login callback waits for its reply.
  answer(404, R"({"code":101,"error":"Invalid username/password."})");
  const auto& signUp = last().request;
  EXPECT_EQ(signUp.url, "http://127.0.0.1:9/parse/users");
  EXPECT_EQ(Json::parse(signUp.body)["username"], crypto::Sha256::hex("new key"));
  answer(201, R"({"objectId":"P2","createdAt":"2026-01-02T03:04:05.678Z","sessionToken":"r:t2"})");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->id, "P2");
  EXPECT_FALSE(player->isGuest());
  EXPECT_EQ(backend.currentPlayer(), player);
}

TEST_F(RestBackendTest, LogoutLeavesAGuestAndDropsTheSession) {
  logIn();
  backend.logout();
  // The guest is in place at once: no reply to the logout request has been given.
  EXPECT_TRUE(backend.currentPlayer()->isGuest());
  EXPECT_EQ(last().request.url, "http://127.0.0.1:9/parse/logout");
  backend.serverTime(nullptr, nullptr);
  EXPECT_EQ(header(last().request, "X-Parse-Session-Token"), "");
}

TEST_F(RestBackendTest, FirstSaveCreatesWithTheRecordIdLaterSavesUpdate) {
  logIn();
  auto record = std::make_shared<TestRecord>();
  record->name = "r";
  // A record has its id before it is stored. The first save sends it in the body as objectId; once
  // that save succeeds, the record counts as stored, and the next save puts the id into the URL
  // and leaves it out of the body.
  const std::string id = record->id;
  EntityPtr saved;
  backend.save(
      record, [&](const EntityPtr& r) { saved = r; }, nullptr);
  EXPECT_EQ(last().request.method, "POST");
  EXPECT_EQ(last().request.url, "http://127.0.0.1:9/parse/classes/TestRecord");
  auto body = Json::parse(last().request.body);
  EXPECT_EQ(body["objectId"], id);
  EXPECT_EQ(body["ownerId"], "P1");
  EXPECT_EQ(body["publicAccess"], "r");
  EXPECT_EQ(body["name"], "r");
  EXPECT_FALSE(body.contains("ACL")) << "the server decides the ACL";
  answer(201, R"({"objectId":")" + id + R"(","createdAt":"2026-01-02T03:04:05.678Z"})");
  EXPECT_EQ(saved, record);
  // A reply to a creation carries createdAt and no updatedAt, so the creation time is taken as the
  // last change, in milliseconds since 1970.
  EXPECT_DOUBLE_EQ(record->updatedAt, 1767323045678.0);

  backend.save(record, nullptr, nullptr);
  EXPECT_EQ(last().request.method, "PUT");
  EXPECT_EQ(last().request.url, "http://127.0.0.1:9/parse/classes/TestRecord/" + id);
  EXPECT_FALSE(Json::parse(last().request.body).contains("objectId"));
}

// The expected status is either the HTTP status itself or one of the BackendError values that
// replace it.
struct FailureCase {
  long status;
  std::string body;
  int expectedStatus;
};

TEST_F(RestBackendTest, FailuresAnswerWithAMessageAndAStatus) {
  logIn();
  // A known code in the body outranks the HTTP status: 400 with code 209 becomes NOT_LOGGED_IN,
  // while 403 without a code stays 403. A 200 whose body is not a JSON object is UNREADABLE. The
  // code has to be written as an integer, so 1.01e2 is not taken for 101 and the 400 stands.
  const FailureCase cases[] = {
      {404, R"({"code":101,"error":"Object not found."})", BackendError::NOT_FOUND},
      {400, R"({"code":209,"error":"Invalid session token"})", BackendError::NOT_LOGGED_IN},
      {400, R"({"code":119,"error":"Permission denied"})", BackendError::FORBIDDEN},
      {403, R"({"error":"unauthorized"})", 403},
      {500, "<html>broken</html>", 500},
      {200, "not json", BackendError::UNREADABLE},
      {200, "[1,2]", BackendError::UNREADABLE},
      {200, std::string(100, '['), BackendError::UNREADABLE},
      // codes no int holds do not wrap onto a known one (101 + 2^32, 209 - 2^32)
      {404, R"({"code":4294967397,"error":"Object not found."})", 404},
      {400, R"({"code":-4294967087,"error":"Invalid session token"})", 400},
      {400, R"({"code":1.01e2,"error":"Object not found."})", 400},
  };
  for (const auto& c : cases) {
    std::optional<BackendError> failure;
    backend.load(TestRecord::KIND, "abc", nullptr, [&](const BackendError& e) { failure = e; });
    answer(c.status, c.body);
    ASSERT_TRUE(failure) << c.body;
    EXPECT_EQ(failure->status, c.expectedStatus) << c.body;
    EXPECT_FALSE(failure->message.empty());
  }
  std::optional<BackendError> failure;
  backend.load(TestRecord::KIND, "abc", nullptr, [&](const BackendError& e) { failure = e; });
  // Here the transport fails and there is no HTTP status to pass on, so the failure gets a status
  // of its own.
  http->fail(last().id, net::TransportErrorKind::ConnectionFailed);
  http->poll();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NO_ANSWER);
}

TEST_F(RestBackendTest, QueriesBindTheirValuesIntoTheWhereParameter) {
  logIn();
  std::vector<EntityPtr> found;
  // The value holds &, =, a space and a question mark, which would split the URL or look like a
  // placeholder if it were pasted in as it is.
  backend.query(
      TestRecord::KIND, "name == ? OR score > ?", {"a&b=c ?", 3}, 0, [&](const auto& r) { found = r; },
      nullptr);
  const auto& url = last().request.url;
  const std::string prefix = "http://127.0.0.1:9/parse/classes/TestRecord?where=";
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  EXPECT_NE(url.find("&limit=100"), std::string::npos);
  // The encoded query is what lies between the prefix and "&order=". An unencoded & or = in it
  // would end the parameter early on the server.
  const auto encoded = url.substr(prefix.size(), url.find("&order=") - prefix.size());
  EXPECT_EQ(encoded.find_first_of("&=?{}\" "), std::string::npos) << "every special character encoded";
  // The second entry, a bare 7, is no record. It is left out, and the rest of the list is still
  // delivered.
  answer(200, R"({"results":[{"objectId":"x1","name":"a&b=c ?","ownerId":"P9","publicAccess":"rw",
                  "updatedAt":"2026-01-02T03:04:05.678Z"}, 7]})");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->id, "x1");
  EXPECT_EQ(found[0]->ownerId, "P9");
  EXPECT_EQ(found[0]->publicAccess, "rw");
  EXPECT_TRUE(found[0]->isStored());
}

TEST_F(RestBackendTest, AListWithoutALimitIsReadPageByPageToItsEnd) {
  logIn();
  // Optional, so that a list not yet answered differs from an empty one. The loop below relies on
  // this to show that nothing is delivered before the last page.
  std::optional<std::vector<EntityPtr>> found;
  backend.query(
      TestRecord::KIND, "name == ?", {"x"}, 0, [&](const auto& r) { found = r; }, nullptr);
  // The ids are padded with zeros to five digits, so that their order as text is their order as
  // numbers. The paging depends on that order, since each page continues after the last id read.
  auto page = [](int from, int count) {
    Json results = Json::array();
    for (int i = from; i < from + count; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "r%05d", i);
      results.push_back({{"objectId", id}, {"name", "x"}});
    }
    return Json{{"results", results}}.dump();
  };
  // two full pages, then a short one: three requests, each after the last id read
  const std::string afters[] = {"", "r00099", "r00199"};
  const int counts[] = {100, 100, 7};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(found);
    const auto& url = last().request.url;
    EXPECT_NE(url.find("&order=objectId&limit=100"), std::string::npos) << url;
    // The 6 skips the length of "where=".
    const auto start = url.find("where=") + 6;
    const auto where = Json::parse(decode(url.substr(start, url.find("&order=") - start)));
    if (afters[i].empty()) {
      EXPECT_FALSE(where.contains("$and")) << where.dump();
    } else {
      // From the second page on, the where holds the caller's own constraint first and "objectId
      // greater than the last id" second, joined by $and. Going on by id instead of by an offset
      // keeps the place even if earlier records come or go.
      EXPECT_EQ(where["$and"][1]["objectId"]["$gt"], afters[i]) << where.dump();
    }
    answer(200, page(i * 100, counts[i]));
  }
  ASSERT_TRUE(found);
  // The third page has 7 of the 100 records asked for, which marks the end of the list: 100 + 100
  // + 7 = 207, with ids from r00000 to r00206.
  EXPECT_EQ(found->size(), 207u);
  EXPECT_EQ(found->back()->id, "r00206");

  // an own limit of 150 reads a page of 100 and one of 50
  found.reset();
  backend.query(
      TestRecord::KIND, "name == ?", {"x"}, 150, [&](const auto& r) { found = r; }, nullptr);
  answer(200, page(0, 100));
  EXPECT_NE(last().request.url.find("&limit=50"), std::string::npos);
  // This page is as full as was asked, yet the list ends here, because 100 + 50 reaches the
  // caller's limit.
  answer(200, page(100, 50));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), 150u);
}

// A server that always answers a full page gets no more than the list's bound of
// records, and so no more than that many pages of requests.
TEST_F(RestBackendTest, AServerThatNeverEndsItsListIsReadOnlyToTheBound) {
  logIn();
  std::optional<std::vector<EntityPtr>> found;
  backend.query(
      TestRecord::KIND, "name == ?", {"x"}, 0, [&](const auto& r) { found = r; }, nullptr);
  // The first request has already gone out by now, which is why 1 is added to the difference at
  // the end.
  const auto before = http->sent().size();
  int page = 0;
  // The bound of 1000 turns a client that would read for ever into a failed assertion instead of a
  // test that hangs.
  while (!found && page < 1000) {
    Json results = Json::array();
    // The surplus has to be dropped from each reply. If all 150 were kept, the bound on the list
    // would be reached in fewer requests than are expected below.
    for (int i = 0; i < 150; ++i)  // more than asked, the same ids every time
      results.push_back({{"objectId", "same" + std::to_string(i)}, {"name", "x"}});
    answer(200, Json{{"results", results}}.dump());
    ++page;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), static_cast<std::size_t>(IBackend::DEFAULT_QUERY_LIMIT));
  EXPECT_EQ(http->sent().size() - before + 1,
            static_cast<std::size_t>(IBackend::DEFAULT_QUERY_LIMIT / IBackend::PAGE_SIZE));
}

// A page the client may not ask for never goes out; a count the server answers
// with something that is not a count of records is unreadable.
TEST_F(RestBackendTest, BadPagesStayHomeAndHostileCountsDoNotRead) {
  logIn();
  // Order fields travel in one parameter, joined by commas, so "ranking,-_created_at" would pass
  // as two fields if the comma were let through. The last case holds more fields than a page may
  // have.
  const IBackend::Page refused[] = {
      {{"ranking"}, 0, 0},
      {{"ranking"}, 0, IBackend::MAX_QUERY_LIMIT + 1},
      {{"ranking"}, -1, 10},
      {{"ranking"}, IBackend::MAX_QUERY_SKIP + 1, 10},
      {{"ranking,-_created_at"}, 0, 10},
      {{"-"}, 0, 10},
      {{"rank\"ing"}, 0, 10},
      {{"a", "b", "c", "d", "e"}, 0, 10},
  };
  for (const auto& page : refused) {
    SCOPED_TRACE(page.order.front());
    const auto before = http->sent().size();
    std::optional<BackendError> failure;
    backend.queryPage(TestRecord::KIND, "name == ?", {"x"}, page, nullptr,
                      [&](const BackendError& e) { failure = e; });
    // A refused page is answered through the posted list, after the call has returned; without
    // this step there would be no failure to look at.
    runPosted();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, BackendError::BAD_REQUEST);
    EXPECT_EQ(http->sent().size(), before) << "nothing went out";
  }

  // A valid page does go out: the minus stays as it is, and the comma between the two fields is
  // encoded as %2C.
  backend.queryPage(TestRecord::KIND, "name == ?", {"x"}, {{"-ranking", "name"}, 40, 20}, nullptr, nullptr);
  const auto& url = last().request.url;
  EXPECT_NE(url.find("&limit=20&skip=40&order=-ranking%2Cname"), std::string::npos) << url;
  answer(200, R"({"results":[]})");

  // A count is a whole number from 0 up. These replies lack it, or give a negative number, a
  // fraction, a text or null, and none of them may be taken as 0.
  const char* hostile[] = {R"({})", R"({"count":-1})", R"({"count":1.5})", R"({"count":"3"})",
                           R"({"count":null})"};
  for (const char* reply : hostile) {
    SCOPED_TRACE(reply);
    std::optional<BackendError> failure;
    std::optional<std::int64_t> count;
    backend.count(
        TestRecord::KIND, "name == ?", {"x"}, [&](std::int64_t n) { count = n; },
        [&](const BackendError& e) { failure = e; });
    // With limit=0 the server is asked for the number alone, without any records.
    EXPECT_NE(last().request.url.find("&count=1&limit=0"), std::string::npos);
    answer(200, reply);
    EXPECT_FALSE(count);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status, BackendError::UNREADABLE);
  }
}

TEST_F(RestBackendTest, AServerFunctionIsCalledWithItsParametersAndAnswersItsResult) {
  logIn();
  std::optional<Json> result;
  std::optional<BackendError> failure;
  // The name becomes the last part of the URL and the parameters become the body. The callback
  // gets what stands under "result", not the whole reply.
  backend.call(
      "bookResult", Json{{"gameId", "g1"}}, [&](const Json& r) { result = r; },
      [&](const BackendError& e) { failure = e; });
  EXPECT_EQ(last().request.method, "POST");
  EXPECT_EQ(last().request.url, "http://127.0.0.1:9/parse/functions/bookResult");
  EXPECT_EQ(Json::parse(last().request.body), (Json{{"gameId", "g1"}}));
  answer(200, R"({"result":{"change":16}})");
  ASSERT_TRUE(result);
  EXPECT_EQ((*result)["change"], 16);
  // a name that is no plain name never reaches a URL; a reply without a result does not read
  backend.call("../users", Json::object(), nullptr, [&](const BackendError& e) { failure = e; });
  runPosted();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::BAD_REQUEST);
  failure.reset();
  backend.call("bookResult", Json::object(), nullptr, [&](const BackendError& e) { failure = e; });
  answer(200, R"({"other":1})");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::UNREADABLE);
}

TEST_F(RestBackendTest, CallsThatCannotBeSentFailLaterWithoutTouchingTheNetwork) {
  logIn();
  // Taken after the login, so that its request does not count.
  const auto before = http->sent().size();
  int failures = 0;
  auto count = [&](const BackendError&) { ++failures; };
  // The four calls fail for different reasons: a single = does not read, the slashes and dots in
  // the next two would change the path of the URL, and NoSuchKind was not registered.
  backend.query(TestRecord::KIND, "name = ?", {"x"}, 0, nullptr, count);
  backend.query("Other/../_User", "name == ?", {"x"}, 0, nullptr, count);
  backend.load(TestRecord::KIND, "../../users/me", nullptr, count);
  backend.load("NoSuchKind", "abc", nullptr, count);
  EXPECT_EQ(failures, 0) << "answered inside the call";
  runPosted();
  EXPECT_EQ(failures, 4);
  EXPECT_EQ(http->sent().size(), before);
}

TEST_F(RestBackendTest, ReadsTheServersTimes) {
  // One second and 250 milliseconds after the start of 1970 is 1250.
  EXPECT_DOUBLE_EQ(*RestBackend::parseTime("1970-01-01T00:00:01.250Z"), 1250.0);
  EXPECT_DOUBLE_EQ(*RestBackend::parseTime("2026-01-02T03:04:05.678Z"), 1767323045678.0);
  // A month of 13 and an offset in place of the final Z are refused, not converted.
  for (const char* bad : {"", "yesterday", "2026-13-02T03:04:05.678Z", "2026-01-02T03:04:05.678+01"})
    EXPECT_FALSE(RestBackend::parseTime(bad)) << bad;
  std::optional<std::int64_t> time;
  // No login comes before this, so a guest may ask for the time too.
  backend.serverTime([&](std::int64_t t) { time = t; }, nullptr);
  answer(200, R"({"result":{"time":1798547286292}})");
  EXPECT_EQ(time, 1798547286292);

  // anything a 64-bit count of milliseconds cannot hold is an unreadable answer
  struct TimeCase {
    const char* reply;
    std::optional<std::int64_t> time;
  };
  // A fraction is cut off, so 1798547286292.75 reads as 1798547286292. The largest 64-bit value
  // has to come through exactly, which a detour over double would break by rounding it up to
  // 9223372036854775808, the first value that is refused. A number written as text is not
  // converted.
  const TimeCase cases[] = {
      {R"({"result":{"time":1798547286292.75}})", 1798547286292},
      {R"({"result":{"time":-5}})", -5},
      {R"({"result":{"time":9223372036854775807}})", 9223372036854775807},
      {R"({"result":{"time":9223372036854775808}})", std::nullopt},
      {R"({"result":{"time":9.3e18}})", std::nullopt},
      {R"({"result":{"time":-1e300}})", std::nullopt},
      {R"({"result":{"time":"1798547286292"}})", std::nullopt},
      {R"({"result":{}})", std::nullopt},
      {R"({"result":7})", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::int64_t> read;
    std::optional<BackendError> failure;
    backend.serverTime([&](std::int64_t t) { read = t; }, [&](const BackendError& e) { failure = e; });
    answer(200, c.reply);
    EXPECT_EQ(read, c.time) << c.reply;
    // Exactly one of the two has to be there, a time or a failure.
    EXPECT_EQ(failure.has_value(), !c.time.has_value()) << c.reply;
    if (failure) {
      EXPECT_EQ(failure->status, BackendError::UNREADABLE) << c.reply;
    }
  }
}

TEST_F(RestBackendTest, DestroyingTheClientAbandonsItsRequests) {
  // Held by pointer so that the test can destroy it while the HTTP client lives on and can be
  // asked about the request. Posted calls are discarded, as none is expected to matter here.
  auto client = std::make_unique<RestBackend>(
      http, [](const std::function<void()>&) {}, RestBackend::Config{"http://h/p", "a", "k", "", 1000});
  bool called = false;
  client->serverTime([&](std::int64_t) { called = true; }, [&](const BackendError&) { called = true; });
  const auto id = last().id;
  client.reset();
  // The destructor must cancel what is still open, or a late reply would reach a client that no
  // longer exists. The caller hears nothing: neither the success nor the error callback runs.
  EXPECT_TRUE(http->wasCancelled(id));
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tessilon::platform::backend
