/*
 * Exercises an HTTP client without a network, where the test itself plays the server: send()
 * records a request, respond() or fail() queues its answer, and poll() runs the callbacks. The
 * fixture's log collects what the callbacks received, so the tests judge delivery and its order by
 * comparing the log. A request goes from pending to answered to delivered, and cancel() can still
 * end it in either of the first two states.
 */
#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessilon::platform::net {
namespace {

class FakeHttpClientTest : public ::testing::Test {
 protected:
  RequestId sendLogged(std::string url) {
    return http.send({.url = std::move(url)}, [this](const HttpResult& r) { log.push_back(r.body); });
  }

  FakeHttpClient http;
  std::vector<std::string> log;  ///< bodies, in the order the callbacks ran
};

TEST_F(FakeHttpClientTest, RecordsRequestsAndDeliversAnswersOnPollInAnswerOrder) {
  const RequestId a =
      http.send({.method = "POST", .url = "http://host/a", .headers = {{"K", "v"}}, .body = "x=1"},
                [this](const HttpResult& r) { log.push_back("a " + std::to_string(r.status)); });
  const RequestId b = http.send({.url = "http://host/b"}, [this](const HttpResult& r) {
    log.push_back("b " + r.error.message + (r.error.kind == TransportErrorKind::Timeout ? " timeout" : ""));
  });
  ASSERT_EQ(http.sent().size(), 2u);
  EXPECT_NE(a, b);
  EXPECT_EQ(http.sent()[0].id, a);
  EXPECT_EQ(http.sent()[0].request.method, "POST");
  EXPECT_EQ(http.sent()[0].request.body, "x=1");
  EXPECT_EQ(http.sent()[0].request.headers, (HttpHeaders{{"K", "v"}}));
  EXPECT_EQ(http.pending(), (std::vector<RequestId>{a, b}));

  // b is answered before a although it was sent after it, so the log can tell answer order from
  // sending order.
  http.fail(b, TransportErrorKind::Timeout, "slow");
  http.respond(a, 404, "");
  EXPECT_TRUE(log.empty()) << "answered outside poll()";
  // Both requests have an answer, so none is pending, yet the client stays busy until poll() has
  // run their callbacks.
  EXPECT_TRUE(http.busy());
  EXPECT_TRUE(http.pending().empty());

  http.poll();
  EXPECT_EQ(log, (std::vector<std::string>{"b slow timeout", "a 404"}));
  EXPECT_FALSE(http.busy());
}

TEST_F(FakeHttpClientTest, AnsweringARequestThatIsNotPendingThrows) {
  const RequestId answered = sendLogged("http://host/answered");
  http.respond(answered, 200, "ok");
  const RequestId cancelled = sendLogged("http://host/cancelled");
  http.cancel(cancelled);

  // Three ways of not being pending: answered but not yet delivered, cancelled, and 99, an id this
  // test never got from send().
  for (RequestId id : {answered, cancelled, RequestId{99}}) {
    SCOPED_TRACE(id);
    EXPECT_THROW(http.respond(id, 200, "again"), std::logic_error);
    EXPECT_THROW(http.fail(id, TransportErrorKind::Other), std::logic_error);
  }
  http.poll();
  // One "ok" shows that the refused second answers neither replaced the first nor queued another
  // callback.
  EXPECT_EQ(log, std::vector<std::string>{"ok"});
}

TEST_F(FakeHttpClientTest, CancelBeforeOrAfterTheAnswerSuppressesTheCallback) {
  const RequestId waiting = sendLogged("http://host/waiting");
  const RequestId answered = sendLogged("http://host/answered");
  http.respond(answered, 200, "answered");
  http.cancel(waiting);
  http.cancel(answered);  // answered but not yet delivered
  http.poll();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(http.wasCancelled(waiting));
  EXPECT_TRUE(http.wasCancelled(answered));
  EXPECT_FALSE(http.busy());

  const RequestId delivered = sendLogged("http://host/delivered");
  http.respond(delivered, 200, "delivered");
  http.poll();
  http.cancel(delivered);  // too late: nothing to cancel
  EXPECT_FALSE(http.wasCancelled(delivered));
  EXPECT_EQ(log, std::vector<std::string>{"delivered"});
}

TEST_F(FakeHttpClientTest, CallbacksMaySendCancelAndPollWithoutReentering) {
  // The callback needs ids that exist only after it was handed to send(), so it captures these by
  // reference. Zero means "not set", which the check on followUp relies on.
  RequestId victim = 0;
  RequestId followUp = 0;
  const RequestId first = http.send({.url = "http://host/first"}, [&](const HttpResult&) {
    log.emplace_back("first");
    http.poll();  // nested: returns at once, the victim is not delivered from here
    http.cancel(victim);
    followUp = sendLogged("http://host/next");
  });
  victim = sendLogged("http://host/victim");
  // The first request must be answered before the victim, or the victim would be delivered before
  // anything could cancel it.
  http.respond(first, 200, "");
  http.respond(victim, 200, "victim");

  http.poll();
  // The victim already had its answer when poll() began, so cancel() must also reach results of
  // the batch being delivered.
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  ASSERT_NE(followUp, 0u);
  EXPECT_TRUE(http.isPending(followUp));

  http.respond(followUp, 200, "next");
  http.poll();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "next"}));
}

TEST_F(FakeHttpClientTest, AnswersGivenDuringPollWaitForTheNextPoll) {
  RequestId second = 0;
  const RequestId first = http.send({.url = "http://host/first"}, [&](const HttpResult&) {
    log.emplace_back("first");
    second = sendLogged("http://host/second");
    // If poll() drained until nothing was left, a callback that answers its own follow-up each
    // time would keep it from ever returning.
    http.respond(second, 200, "second");
  });
  http.respond(first, 200, "");
  http.poll();
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  http.poll();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FakeHttpClientTest, ExceptionFromACallbackLeavesLaterResultsForTheNextPoll) {
  const RequestId throwing = http.send({.url = "http://host/throws"},
                                       [](const HttpResult&) { throw std::runtime_error("handler failed"); });
  const RequestId after = sendLogged("http://host/after");
  http.respond(throwing, 200, "");
  http.respond(after, 200, "after");

  // The exception passes through poll() to its caller. The throwing result is used up by then: the
  // next poll() delivers only "after" and does not throw again.
  EXPECT_THROW(http.poll(), std::runtime_error);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(http.busy());
  http.poll();  // not stuck in "polling" after the exception
  EXPECT_EQ(log, std::vector<std::string>{"after"});
  EXPECT_FALSE(http.busy());
}

}  // namespace
}  // namespace tessilon::platform::net
