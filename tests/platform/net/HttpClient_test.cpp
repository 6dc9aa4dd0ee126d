#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TestServer.h"

namespace tessilon::platform::net {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the enum's own
// namespace. Inside the unnamed namespace below it would not be found, and failures would not show
// the kind by name.
void PrintTo(TransportErrorKind kind, std::ostream* out) { *out << toString(kind); }

namespace {

using namespace std::string_literals;

// GoogleTest builds a new fixture for each test, so the server's counters start at zero. Checks
// such as requests() == 0 and held() == 1 depend on that.
class HttpClientTest : public ::testing::Test {
 protected:
  // Polls until done() holds; the server is real, so this waits for real, a
  // millisecond at a time, with a generous limit.
  void pollUntil(HttpClient& client, const std::function<bool()>& done) {
    // 10000 rounds with a sleep of 1 ms give the 10 s named in the message. done() is asked again
    // right after poll(), so a result that has just come in is not followed by a sleep.
    for (int i = 0; i < 10000 && !done(); ++i) {
      client.poll();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done()) << "no result within 10 s";
  }

  HttpResult fetch(HttpRequest request) {
    // The optional tells "no callback yet" from a result that merely holds default values.
    std::optional<HttpResult> result;
    client.send(std::move(request), [&result](const HttpResult& r) { result = r; });
    pollUntil(client, [&] { return result.has_value(); });
    // The assertion in pollUntil() leaves only pollUntil(), so after a time-out control still
    // arrives here with no result. value_or() then gives an empty one, and the failure is already
    // recorded.
    return result.value_or(HttpResult{});
  }

  HttpRequest get(std::string_view path) const {
    HttpRequest request;
    request.url = server.url(path);
    return request;
  }

  TestServer server;  // declared first: outlives the client, whose connections close first
  HttpClient client;
};

struct RoundTripCase {
  const char* name;
  std::string method;
  std::string body;
  std::string contentType;
};

TEST_F(HttpClientTest, MethodsBodiesAndHeadersRoundTrip) {
  // In the binary row the s suffix keeps all six bytes; without it the string would end at the NUL
  // and hold just "a". An empty content type means that the test adds no such header.
  const RoundTripCase cases[] = {
      {"plain GET", "GET", "", ""},
      {"form POST", "POST", "name=Ann&score=42", "application/x-www-form-urlencoded"},
      {"empty POST", "POST", "", "text/plain"},
      {"binary PUT", "PUT", "a\0b\r\n\xff"s, "application/octet-stream"},
      {"JSON PATCH", "PATCH", R"({"coins":3})", "application/json"},
      {"DELETE without body", "DELETE", "", ""},
      {"1 MiB POST", "POST", std::string(1 << 20, 'x'), "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request = get("/echo");
    request.method = c.method;
    request.body = c.body;
    // The double space and the non-ASCII letters must come back byte for byte, neither collapsed
    // nor re-encoded.
    request.headers = {{"X-Test", "value with  spaces, ünïcode"}};
    if (!c.contentType.empty()) request.headers.emplace_back("Content-Type", c.contentType);

    const HttpResult result = fetch(request);

    EXPECT_EQ(result.error.kind, TransportErrorKind::None) << result.error.message;
    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.body, c.body);
    EXPECT_EQ(result.header("x-method"), c.method);  // looked up without regard to case
    EXPECT_EQ(result.header("X-Test-Echo"), "value with  spaces, ünïcode");
    if (!c.contentType.empty()) {
      EXPECT_EQ(result.header("X-Content-Type-Echo"), c.contentType);
    }
  }
}

TEST_F(HttpClientTest, NonSuccessStatusIsAnAnswerNotATransportError) {
  // The 302 answer carries a Location of /echo. A client that followed it would report 200 and an
  // empty body instead of 302 and "status 302".
  const struct {
    long status;
    bool ok;
  } cases[] = {{201, true}, {302, false}, {404, false}, {500, false}, {503, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const HttpResult result = fetch(get("/status/" + std::to_string(c.status)));
    EXPECT_EQ(result.error.kind, TransportErrorKind::None) << result.error.message;
    EXPECT_TRUE(result.error.message.empty());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.ok(), c.ok);
    // Redirects are not followed: the body is the 302's own.
    EXPECT_EQ(result.body, "status " + std::to_string(c.status));
  }
}

TEST_F(HttpClientTest, ServerSlowerThanTheTimeoutGivesTimeout) {
  // The peer takes the connection and never answers, so however slowly this
  // machine runs, the time-out is the only way the request can end.
  const SilentPort silent;
  const HttpResult result =
      fetch({.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/echo", .timeoutMs = 150});
  EXPECT_EQ(result.error.kind, TransportErrorKind::Timeout) << result.error.message;
  EXPECT_FALSE(result.error.message.empty());
  // No status line ever arrived, so the status keeps its zero.
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.ok());
}

TEST_F(HttpClientTest, RepliesLongerThanTheLimitFailAndAreNotBuffered) {
  constexpr std::size_t LIMIT = std::size_t{256} * 1024;
  // The over-limit rows differ in when the excess can be noticed: a declared length tells before
  // the body starts, a chunked body only while it is read. In the row with limit 16 the body "7"
  // is one byte, so only the headers can break the limit.
  const struct {
    const char* name;
    std::string path;
    std::size_t limit;
    bool fits;
  } cases[] = {
      {"declared length under the limit", "/sized/1000", LIMIT, true},
      {"chunked body under the limit", "/stream/100000", LIMIT, true},
      {"declared length over the limit", "/sized/" + std::to_string(LIMIT + 1), LIMIT, false},
      {"chunked body just over the limit", "/stream/" + std::to_string(LIMIT + 1), LIMIT, false},
      {"headers alone over the limit", "/number/7", 16, false},
      // a host that would send a gigabyte: cut off long before it is sent
      {"endless chunked body", "/stream/" + std::to_string(1LL << 30), LIMIT, false},
      {"default limit, chunked", "/stream/" + std::to_string(HttpRequest::DEFAULT_MAX_REPLY_BYTES + 1),
       HttpRequest::DEFAULT_MAX_REPLY_BYTES, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's counter runs on across the rows, so each row measures the difference from here.
    const long long sentBefore = server.bodyBytesSent();
    HttpRequest request = get(c.path);
    request.maxReplyBytes = c.limit;
    const HttpResult result = fetch(request);
    if (c.fits) {
      EXPECT_EQ(result.error.kind, TransportErrorKind::None) << result.error.message;
      EXPECT_EQ(result.status, 200);
      // The expected size is the last part of the path: "/sized/1000" gives 1000.
      EXPECT_EQ(result.body.size(), std::stoull(c.path.substr(c.path.rfind('/') + 1)));
    } else {
      EXPECT_EQ(result.error.kind, TransportErrorKind::Other);
      EXPECT_NE(result.error.message.find("reply larger than " + std::to_string(c.limit) + " bytes"),
                std::string::npos)
          << result.error.message;
      EXPECT_TRUE(result.body.empty());
    }
    // what is in flight when the client stops reading is bounded by the sockets' buffers
    EXPECT_LT(server.bodyBytesSent() - sentBefore, static_cast<long long>(c.limit) + (32 << 20));
  }
  EXPECT_EQ(fetch(get("/echo")).status, 200) << "the client is unusable after a reply was cut off";
}

TEST_F(HttpClientTest, RequestsThatCannotBeAnsweredGiveTransportErrors) {
  // Has to live until the rows have run: while it holds the port, no other program can start
  // listening there and accept the connection.
  const ClosedPort closed;
  const std::string closedUrl = "http://127.0.0.1:" + std::to_string(closed.port()) + "/echo";
  // The rows with CR LF, a colon or a space would alter the request itself if they were written
  // out as given. "GET /other" as a method, for instance, would ask for another path.
  const struct {
    const char* name;
    HttpRequest request;
    TransportErrorKind kind;
  } cases[] = {
      {"refused connection", {.url = closedUrl}, TransportErrorKind::ConnectionFailed},
      {"file scheme", {.url = "file:///etc/hostname"}, TransportErrorKind::Other},
      {"ftp scheme",
       {.url = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/"},
       TransportErrorKind::Other},
      {"malformed URL", {.url = "http://[127.0.0.1/"}, TransportErrorKind::Other},
      {"header value with CR LF",
       {.url = server.url("/echo"), .headers = {{"X-Test", "a\r\nX-Injected: 1"}}},
       TransportErrorKind::Other},
      {"header name with colon",
       {.url = server.url("/echo"), .headers = {{"X-A: b", "c"}}},
       TransportErrorKind::Other},
      {"method with space", {.method = "GET /other", .url = server.url("/echo")}, TransportErrorKind::Other},
      {"empty method", {.method = "", .url = server.url("/echo")}, TransportErrorKind::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult result = fetch(c.request);
    EXPECT_EQ(result.error.kind, c.kind) << result.error.message;
    EXPECT_FALSE(result.error.message.empty());
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.empty());
  }
  // Four of the rows aim at this server's /echo, so a count of zero shows that they were turned
  // down before a handler saw them.
  EXPECT_EQ(server.requests(), 0) << "an invalid request reached the server";
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePoll) {
  int calls = 0;
  // This request fails without needing the network, which makes it the one that could call back
  // from inside send(). The count of zero below rules that out.
  client.send({.method = "BAD METHOD", .url = server.url("/echo")}, [&](const HttpResult&) { ++calls; });
  client.send(get("/echo"), [&](const HttpResult&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(client.busy());
  pollUntil(client, [&] { return calls == 2; });
  EXPECT_FALSE(client.busy());
}

TEST_F(HttpClientTest, CancelledRequestIsNeverCalledBackAndFreesItsCallback) {
  bool called = false;
  const RequestId id = client.send(get("/hold"), [&called](const HttpResult&) { called = true; });
  std::weak_ptr<int> watch;
  {
    // Once the block ends, the callback's copy is the last owner of the probe. The weak pointer
    // therefore expires exactly when the client has destroyed the callback, and no poll() comes in
    // between to help.
    auto probe = std::make_shared<int>(0);
    watch = probe;
    client.cancel(client.send(get("/hold"), [probe](const HttpResult&) {}));
  }
  EXPECT_TRUE(watch.expired()) << "cancel() kept the callback alive";

  // Waits until the handler has the request, so that this cancel() hits one in flight. The one
  // above was cancelled before any poll().
  pollUntil(client, [&] { return server.held() == 1; });
  client.cancel(id);
  EXPECT_FALSE(client.busy());
  // Extra polls give a wrongly kept callback the chance to show itself.
  for (int i = 0; i < 20; ++i) client.poll();
  EXPECT_FALSE(called);

  client.cancel(id);      // twice: nothing
  client.cancel(424242);  // unknown: nothing
  EXPECT_EQ(fetch(get("/echo")).status, 200) << "the client is unusable after a cancel";
}

TEST_F(HttpClientTest, CallbackMayCancelOtherRequests) {
  std::vector<std::string> delivered;
  // Filled in after the first callback has been handed over, hence captured by reference. That
  // works because callbacks wait for poll(), when both ids are set.
  RequestId queued = 0;
  RequestId inFlight = 0;
  // Invalid requests fail at once, so both results wait in the same poll.
  client.send({.method = "", .url = server.url("/echo")}, [&](const HttpResult&) {
    delivered.emplace_back("first");
    client.cancel(queued);
    client.cancel(inFlight);
  });
  queued = client.send({.method = "", .url = server.url("/echo")},
                       [&](const HttpResult&) { delivered.emplace_back("queued"); });
  // /hold answers by itself only after 5 s, within the 10 s of pollUntil(). A cancel() without
  // effect would thus show up as "in flight" in the list.
  inFlight = client.send(get("/hold"), [&](const HttpResult&) { delivered.emplace_back("in flight"); });

  pollUntil(client, [&] { return !client.busy(); });
  for (int i = 0; i < 20; ++i) client.poll();
  EXPECT_EQ(delivered, std::vector<std::string>{"first"});
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
  std::vector<std::string> bodies;
  // A named std::function lets the callback pass itself to the next send(). With "1" stored the
  // size is 1, so /number/2 is asked for next; the chain ends when four bodies are stored.
  std::function<void(const HttpResult&)> next = [&](const HttpResult& result) {
    bodies.push_back(result.body);
    if (bodies.size() < 4) client.send(get("/number/" + std::to_string(bodies.size() + 1)), next);
  };
  client.send(get("/number/1"), next);
  pollUntil(client, [&] { return bodies.size() == 4 && !client.busy(); });
  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(HttpClientTest, ManyParallelRequestsEachGetTheirOwnAnswer) {
  constexpr int COUNT = 60;  // ten times the connections allowed per host
  // Counting calls apart from the bodies shows a callback that ran twice with the same answer,
  // which the bodies alone would hide.
  std::vector<int> calls(COUNT, 0);
  std::vector<std::string> bodies(COUNT);
  for (int i = 0; i < COUNT; ++i) {
    // i is captured by value because the callbacks run after this loop has ended. The number asked
    // for is also the index, so swapped answers would not match.
    client.send(get("/number/" + std::to_string(i)), [&, i](const HttpResult& result) {
      ++calls[i];
      bodies[i] = result.body;
    });
  }
  pollUntil(client, [&] { return !client.busy(); });
  for (int i = 0; i < COUNT; ++i) {
    EXPECT_EQ(calls[i], 1) << "request " << i;
    EXPECT_EQ(bodies[i], std::to_string(i)) << "request " << i;
  }
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsRequestsWithoutCallingBack) {
  bool called = false;
  {
    // Destroyed at the end of this block while /hold is still waiting. The flag lives outside the
    // block so that it can be written during the destruction and read after it.
    HttpClient local;
    local.send(get("/hold"), [&](const HttpResult&) { called = true; });
    pollUntil(local, [&] { return server.held() == 1; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tessilon::platform::net
