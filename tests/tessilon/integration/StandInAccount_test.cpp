#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tessilon/integration/StandInFixture.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/support/NotificationTrace.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;
using tools::webservice::Endpoint;

/// The account commands and the thread retrieval of the game against the stand-in.
class StandInAccountTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    trace = NotificationTrace::listen(
        {Notifications::LOGIN_SUCCESS, Notifications::LOGIN_FAILURE, Notifications::LOGOUT_SUCCESS,
         Notifications::LOGOUT_FAILURE, Notifications::REQUEST_PASSWORD_SUCCESS,
         Notifications::REQUEST_PASSWORD_FAILURE, UserNotifications::THREADS_UPDATED,
         EffectNotifications::SHOW_ERROR_MESSAGE, EffectNotifications::SHOW_PROMPT_DIALOG});
  }

  void send(const char* name, Body body = {}) {
    trace->clear();
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  /// Logs in through the command and waits for its outcome.
  void login(const std::string& email, const std::string& password) {
    send(ActionNotifications::LOGIN, BodyMap{{"type", "user"}, {"email", email}, {"password", password}});
    ASSERT_TRUE(pump([this] {
      return trace->count(Notifications::LOGIN_SUCCESS) + trace->count(Notifications::LOGIN_FAILURE) > 0;
    }));
  }
  void retrieveAndWait() {
    send(Notifications::RETRIEVE_MESSAGES);
    ASSERT_TRUE(pump([this] { return !user->retrievingMessages; }));
  }
  /// What another player's program sends: a chat from `fromAccount` (as backend
  /// player `fromPlayer`) to the backend player `toPlayer`.
  int chat(const std::string& fromAccount, const std::string& fromPlayer, const std::string& toPlayer,
           const std::string& text) {
    int code = -1;
    bool answered = false;
    WebServiceEnvelope::postJson(ServiceConstants::SEND_MESSAGE_SERVICE(), "text/plain",
                                 BodyMap{{"player", fromPlayer},
                                         {"account", fromAccount},
                                         {"playerName", fromPlayer + "-name"},
                                         {"playerToken", standIn->tokenFor(fromPlayer, fromPlayer + "-name")},
                                         {"type", "chat"},
                                         {"receiver", toPlayer},
                                         {"payload", text}},
                                 [&](const WebServiceEnvelope::JsonReply& reply) {
                                   answered = true;
                                   code = reply.value["responseCode"].asInt(-1);
                                 });
    EXPECT_TRUE(pump([&] { return answered; }));
    return code;
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(StandInAccountTest, ALoginMakesTheAccountAndTheNextOneFindsIt) {
  startServer();
  login("Kim@Example.com", "hunter2");
  ASSERT_EQ(trace->count(Notifications::LOGIN_SUCCESS), 1);
  const std::string id = user->account()->accountID;
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(user->account()->email, "kim@example.com");
  EXPECT_EQ(user->account()->name, "kim");

  user->account()->clear();
  login("kim@example.com", "hunter2");
  ASSERT_EQ(trace->count(Notifications::LOGIN_SUCCESS), 1);
  EXPECT_EQ(user->account()->accountID, id) << "one address, one account";

  // a wrong password clears the account
  login("kim@example.com", "guess");
  EXPECT_EQ(trace->count(Notifications::LOGIN_FAILURE), 1);
  EXPECT_TRUE(user->account()->isInitial());
  EXPECT_EQ(user->account()->accountID, "");
}

TEST_F(StandInAccountTest, LogoutSyncsWhatWasPlayedBeforeClearing) {
  startServer();
  login("kim@example.com", "hunter2");
  const std::string id = user->account()->accountID;
  user->addTessilons(700);
  send(ActionNotifications::LOGOUT);
  ASSERT_TRUE(pump([this] { return trace->count(Notifications::LOGOUT_SUCCESS) > 0; }));
  EXPECT_TRUE(user->account()->isInitial());
  EXPECT_DOUBLE_EQ(user->tessilons(), 0);

  // logging in again brings the synced balance back
  login("kim@example.com", "hunter2");
  EXPECT_EQ(user->account()->accountID, id);
  TessilonFacade::instance().sendNotification(Notifications::SYNC_ACCOUNT);
  ASSERT_TRUE(pump([this] { return !user->syncInProgress; }));
  EXPECT_DOUBLE_EQ(user->tessilons(), 700);
}

TEST_F(StandInAccountTest, PasswordResetForKnownAndUnknownAddresses) {
  startServer();
  createAccount("kim@example.com");
  send(ActionNotifications::REQUEST_NEW_PASSWORD, BodyMap{{"email", "kim@example.com"}});
  ASSERT_TRUE(pump([this] { return trace->count(Notifications::REQUEST_PASSWORD_SUCCESS) > 0; }));
  // what the success says happened: the mail with the new password is in the outbox
  std::vector<std::filesystem::path> mails;
  for (const auto& entry : std::filesystem::directory_iterator(standIn->outbox()))
    mails.push_back(entry.path());
  ASSERT_EQ(mails.size(), 1u);
  std::ifstream file(mails[0]);
  const std::string mail((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(mail.find("To: kim@example.com"), std::string::npos) << mail;
  const auto at = mail.find("\r\n    ");
  ASSERT_NE(at, std::string::npos) << mail;
  const std::string fresh = mail.substr(at + 6, mail.find("\r\n", at + 6) - at - 6);
  // the new password logs in, and from then on it is the password
  login("kim@example.com", fresh);
  ASSERT_EQ(trace->count(Notifications::LOGIN_SUCCESS), 1);
  trace->clear();
  send(ActionNotifications::REQUEST_NEW_PASSWORD, BodyMap{{"email", "nobody@example.com"}});
  ASSERT_TRUE(pump([this] { return trace->count(Notifications::REQUEST_PASSWORD_FAILURE) > 0; }));
  ASSERT_EQ(trace->count(EffectNotifications::SHOW_ERROR_MESSAGE), 1);
  EXPECT_EQ(trace->entries.back().body["message"].asString(),
            "There is no account registered with this email address!");
}

TEST_F(StandInAccountTest, ThreadsCarryTheirUnreadCounts) {
  startServer();
  const std::string ann = createAccount("ann@example.com");
  login("kim@example.com", "hunter2");
  const std::string kim = user->account()->accountID;
  // a sender's backend player becomes known with its first message, even one
  // that reaches nobody
  EXPECT_EQ(chat(kim, "player-kim", "player-ann", "hello?"), 4) << "ann's player is not known yet";
  ASSERT_EQ(chat(ann, "player-ann", "player-kim", "hi Kim"), 0);
  ASSERT_EQ(chat(ann, "player-ann", "player-kim", "are you there?"), 0);

  retrieveAndWait();
  ASSERT_EQ(user->threads.size(), 1u);
  EXPECT_EQ(user->threads[0]->numMessages, 2);
  EXPECT_EQ(user->threads[0]->numUnread, 2);
  EXPECT_EQ(user->threads[0]->senderOnlineId, "player-ann");
  EXPECT_EQ(user->numberOfUnreadMessages, 2);
  EXPECT_EQ(trace->count(UserNotifications::THREADS_UPDATED), 1);
}

TEST_F(StandInAccountTest, ServerDownSlowOrGarbageEndsInTheFaultWithTheRecordUntouched) {
  startServer();
  login("kim@example.com", "hunter2");
  const std::string id = user->account()->accountID;
  user->addTessilons(300);
  retrieveAndWait();
  const auto threadsBefore = user->threads.size();
  const double stampBefore = user->lastMessageTimestamp();

  auto expectUntouched = [&](const std::string& what) {
    EXPECT_EQ(user->account()->accountID, id) << what;
    EXPECT_DOUBLE_EQ(user->tessilons(), 300) << what;
    EXPECT_EQ(user->threads.size(), threadsBefore) << what;
    EXPECT_DOUBLE_EQ(user->lastMessageTimestamp(), stampBefore) << what;
  };
  auto tryBoth = [&](const std::string& what) {
    retrieveAndWait();
    send(ActionNotifications::LOGOUT);
    ASSERT_TRUE(pump([this] { return trace->count(Notifications::LOGOUT_FAILURE) > 0; })) << what;
    expectUntouched(what);
    send(ActionNotifications::REQUEST_NEW_PASSWORD, BodyMap{{"email", "kim@example.com"}});
    ASSERT_TRUE(pump([this] { return trace->count(Notifications::REQUEST_PASSWORD_FAILURE) > 0; })) << what;
    expectUntouched(what);
  };

  stopServer();
  tryBoth("server down");

  WebServiceEnvelope::setTimeoutMs(300);
  startServer(
      [](Endpoint, int&, std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(1200)); });
  tryBoth("past the time-out");
  stopServer();
  WebServiceEnvelope::setTimeoutMs(WebServiceEnvelope::DEFAULT_TIMEOUT_MS);

  startServer([](Endpoint, int& status, std::string& body) {
    status = 200;
    body = "QUJDREVGR0g=";
  });
  tryBoth("garbage");
  // a login that gets garbage back clears only the account, as any unreadable reply does
  login("kim@example.com", "hunter2");
  EXPECT_EQ(trace->count(Notifications::LOGIN_FAILURE), 1);
  EXPECT_DOUBLE_EQ(user->tessilons(), 300);
  stopServer();

  startServer();
  login("kim@example.com", "hunter2");
  EXPECT_EQ(user->account()->accountID, id) << "works again once the server answers";
}

}  // namespace
}  // namespace tessilon::test
