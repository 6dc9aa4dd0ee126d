/*
 * Drives the retrieval of message threads and the loading of a single thread over a fake HTTP
 * client. A test starts a request, answers it with reply() or failTransport(), and then looks at
 * the outcome. Retrieval writes to the shared user object: the thread list, the unread total, the
 * time stamp for the next request and the flag that keeps a second request from starting. The
 * thread task touches none of these in the checks here; it reports through its responder once the
 * last page is in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tessilon/controller/messages/LoadThreadTask.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/util/Responder.h"

namespace tessilon::test {
namespace {

using nlohmann::json;

class RetrieveMessagesCommandTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    trace = NotificationTrace::listen(
        {UserNotifications::THREADS_UPDATED, UserNotifications::MESSAGES_UNREAD_CHANGED});
  }
  void retrieve() {
    // Emptied before the request, so the trace holds what this retrieval alone caused.
    trace->clear();
    TessilonFacade::instance().sendNotification(Notifications::RETRIEVE_MESSAGES);
  }
  // The false turns off parse exceptions: an unreadable body gives a discarded value instead of a
  // throw.
  [[nodiscard]] json lastRequest() const { return json::parse(lastRequestText(), nullptr, false); }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(RetrieveMessagesCommandTest, ReplacesTheThreadsAndCountsTheUnread) {
  retrieve();
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/threads.php");
  const json request = lastRequest();
  EXPECT_EQ(request["uuid"], user->uuid());
  EXPECT_EQ(request["accountID"], "") << "the request goes out without an account too";
  EXPECT_EQ(request["lastTimestamp"], NOW) << "a fresh installation sends the current time";
  EXPECT_EQ(request["locale"], "en_US");
  EXPECT_EQ(request["version"], "2.00");
  EXPECT_TRUE(user->retrievingMessages);

  // The clock moves between request and reply. The stamp checked further down is NOW + 5000, so it
  // is the time of the reply that is kept, while the request carried NOW.
  wall->set(NOW + 5000);
  reply(R"({"responseCode":0,"threads":[
      {"receiver":"me","sender":"h1","senderid":"p1","sendername":"Ann","nummessages":5},
      {"receiver":"me","sender":"SCORES","senderid":null,"sendername":"Scores","nummessages":4,"unread":2},
      {"receiver":"me","sender":"h3","senderid":"p3","sendername":"Bo","nummessages":1,"unread":null}]})");
  ASSERT_EQ(user->threads.size(), 3u);
  EXPECT_EQ(user->threads[0]->senderName, "Ann");
  EXPECT_EQ(user->threads[0]->senderOnlineId, "p1");
  EXPECT_EQ(user->threads[0]->numMessages, 5);
  // Without an "unread" member, or with null in it, all messages of the thread count as unread: 5
  // here and 1 for the third thread. The second states 2 of its 4.
  EXPECT_EQ(user->threads[0]->numUnread, 5);
  EXPECT_EQ(user->threads[1]->numUnread, 2);
  EXPECT_EQ(user->threads[1]->sender, "SCORES");
  EXPECT_EQ(user->threads[2]->numUnread, 1);
  EXPECT_FALSE(user->threads[0]->messages) << "not loaded until opened";
  // The sum over the threads: 5 + 2 + 1.
  EXPECT_EQ(user->numberOfUnreadMessages, 8);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"USER_THREADS_UPDATED", "MESSAGES_UNREAD_CHANGED"}));
  auto sent = trace->entries[0].body.list();
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->size(), 3u);
  EXPECT_EQ((*sent)[0].as<ThreadVO>(), user->threads[0]) << "the list itself, not a copy";
  EXPECT_DOUBLE_EQ(user->lastMessageTimestamp(), NOW + 5000);
  EXPECT_FALSE(user->retrievingMessages);

  // the next one replaces the list whole; no threads member empties it
  retrieve();
  EXPECT_EQ(lastRequest()["lastTimestamp"], NOW + 5000);
  // This reply is valid, so a missing list means no threads, and the unread total falls from 8 to
  // 0 with it.
  reply(R"({"responseCode":0})");
  EXPECT_TRUE(user->threads.empty());
  EXPECT_EQ(user->numberOfUnreadMessages, 0);
}

TEST_F(RetrieveMessagesCommandTest, OneAtATimeAndAFailureLetsTheNextRun) {
  user->account()->setUser("kim@example.com", "pw");
  user->account()->accountID = "id42";
  retrieve();
  // The first request is still unanswered, so this call finds the flag set and sends nothing.
  retrieve();
  EXPECT_EQ(http->sent().size(), 1u) << "dropped, not queued";
  EXPECT_EQ(lastRequest()["accountID"], "id42");
  failTransport();
  // A failure has to clear the flag as well, or no later retrieval could start.
  EXPECT_FALSE(user->retrievingMessages);
  retrieve();
  EXPECT_EQ(http->sent().size(), 2u);
}

TEST_F(RetrieveMessagesCommandTest, FailuresAndUnreadableRepliesChangeNothing) {
  retrieve();
  // The state that has to survive the bad replies below: one thread with 3 unread.
  reply(R"({"responseCode":0,"threads":[{"sender":"h1","nummessages":3}]})");
  ASSERT_EQ(user->numberOfUnreadMessages, 3);
  // Read before the clock moves on. If a refused reply stored its time, the stamp would become NOW
  // + 60000 and the comparison in the loop would fail.
  const double stamp = user->lastMessageTimestamp();
  wall->set(NOW + 60000);
  // Each reply breaks one rule: a response code other than 0, a threads member that is not an
  // array, an entry that is not an object, a count that is negative, too large for an int, given
  // as text or fractional, a sender that is an object, and text that is not JSON. An accepted
  // reply would change the list, the count or the stamp.
  const char* replies[] = {
      R"({"responseCode":5,"threads":[]})",
      R"({"responseCode":0,"threads":{}})",
      R"({"responseCode":0,"threads":[7]})",
      R"({"responseCode":0,"threads":[{"sender":"h1","nummessages":-2147483648}]})",
      R"({"responseCode":0,"threads":[{"sender":"h1","nummessages":1e300}]})",
      R"({"responseCode":0,"threads":[{"sender":"h1","nummessages":"5"}]})",
      R"({"responseCode":0,"threads":[{"sender":"h1","nummessages":5,"unread":2.5}]})",
      R"({"responseCode":0,"threads":[{"sender":{"x":1},"nummessages":5}]})",
      "garbage",
  };
  for (const char* text : replies) {
    retrieve();
    reply(text);
    EXPECT_FALSE(user->retrievingMessages) << text;
    EXPECT_TRUE(trace->names().empty()) << text;
    ASSERT_EQ(user->threads.size(), 1u) << text;
    EXPECT_EQ(user->numberOfUnreadMessages, 3) << text;
    EXPECT_DOUBLE_EQ(user->lastMessageTimestamp(), stamp) << text;
  }
}

TEST_F(RetrieveMessagesCommandTest, LoadThreadAsksForOneConversation) {
  platform::mvc::Body result;
  platform::mvc::Body fault;
  auto task = std::make_shared<LoadThreadTask>("h1", "me", "2.00");
  task->setResponder(std::make_shared<Responder>([&](const platform::mvc::Body& r) { result = r; },
                                                 [&](const platform::mvc::Body& f) { fault = f; }));
  task->execute();
  EXPECT_EQ(http->sent().back().request.url, std::string(HOST) + "/services/thread.php");
  // The whole request is compared, so the first page must go out without a "before" member.
  EXPECT_EQ(lastRequest(), json::parse(R"({"sender":"h1","receiver":"me","version":"2.00"})"));
  reply(R"({"responseCode":0,"messages":[{"sender":"h1","type":21,"text":"hi"}]})");
  ASSERT_TRUE(result["messages"].isList());
  EXPECT_EQ(result["messages"].list()->size(), 1u);

  task->execute();
  reply(R"({"responseCode":0,"messages":"hi"})");
  // A messages member that is not a list faults with 2 although the server reported 0. A response
  // code other than 0 is itself the fault, as the 9 below shows.
  EXPECT_EQ(fault.asInt(), 2);
  // The same task may be executed again after a result or a fault.
  task->execute();
  reply(R"({"responseCode":9})");
  EXPECT_EQ(fault.asInt(), 9);
}

TEST_F(RetrieveMessagesCommandTest, ALongConversationIsReadPageByPageAndReportedOnce) {
  int results = 0;
  platform::mvc::Body result;
  platform::mvc::Body fault;
  auto task = std::make_shared<LoadThreadTask>("h1", "me", "2.00");
  task->setResponder(std::make_shared<Responder>(
      [&](const platform::mvc::Body& r) {
        ++results;
        result = r;
      },
      [&](const platform::mvc::Body& f) { fault = f; }));
  // Reads result through the reference at each call, so one lambda serves all the loads below;
  // without a list it gives an empty vector.
  const auto texts = [&] {
    std::vector<std::string> all;
    if (const auto list = result["messages"].list())
      for (const auto& message : *list) all.push_back(message["text"].asString());
    return all;
  };

  task->execute();
  // The "more" value returns as "before" in the next request. The task sends that request itself
  // while it handles the reply; execute() is not called again.
  reply(R"({"responseCode":0,"messages":[{"text":"newest"},{"text":"newer"}],"more":"17"})");
  EXPECT_EQ(results, 0) << "not before the last page";
  EXPECT_EQ(lastRequest(), json::parse(R"({"sender":"h1","receiver":"me","version":"2.00","before":"17"})"));
  // No "more" member marks the last page. Pages are appended in the order they arrive, so the
  // texts run from newest to oldest.
  reply(R"({"responseCode":0,"messages":[{"text":"oldest"}]})");
  EXPECT_EQ(results, 1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"newest", "newer", "oldest"}));

  // a server that names the same page again, or ever more pages, is not followed for ever
  task->execute();
  reply(R"({"responseCode":0,"messages":[{"text":"a"}],"more":"9"})");
  // The first page led to a request before "9"; this one names "9" again, so the load ends here as
  // a success with both pages.
  reply(R"({"responseCode":0,"messages":[{"text":"b"}],"more":"9"})");
  EXPECT_EQ(results, 2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b"}));
  task->execute();
  // Each page names a new marker (0, 1, 2 and so on), so the repeat check never applies and the
  // page limit has to end the load. What was read up to then is reported as a normal result, one
  // text per page.
  for (int page = 0; page < LoadThreadTask::MAX_PAGES; ++page) {
    reply(R"({"responseCode":0,"messages":[{"text":"p"}],"more":")" + std::to_string(page) + R"("})");
  }
  EXPECT_EQ(results, 3);
  EXPECT_EQ(texts().size(), static_cast<std::size_t>(LoadThreadTask::MAX_PAGES));

  // a page that fails fails the load
  task->execute();
  reply(R"({"responseCode":0,"messages":[{"text":"a"}],"more":"5"})");
  reply(R"({"responseCode":5})");
  // Still 3: the page already read is not handed over when a later one fails.
  EXPECT_EQ(results, 3);
  EXPECT_EQ(fault.asInt(), 5);
}

}  // namespace
}  // namespace tessilon::test
