#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tessilon/integration/StandInFixture.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/support/NotificationTrace.h"

namespace tessilon::test {
namespace {

using tools::webservice::Endpoint;

class StandInSyncTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    trace = NotificationTrace::listen({Notifications::SYNC_ACCOUNT_SUCCESS});
  }
  /// Sends "SYNC_ACCOUNT" and waits for its outcome.
  void syncAndWait() {
    TessilonFacade::instance().sendNotification(Notifications::SYNC_ACCOUNT);
    ASSERT_TRUE(user->syncInProgress);
    ASSERT_TRUE(pump([this] { return !user->syncInProgress; }));
  }
  static std::map<std::string, double> values(const UserProgressVO& progress) {
    std::map<std::string, double> out;
    for (auto key : UserProperties::SYNCHED_KEYS) out[std::string(key)] = *progress.value(key);
    return out;
  }
  /// A failed sync leaves both records as they were and reports nothing.
  void expectUntouched(const std::map<std::string, double>& local,
                       const std::map<std::string, double>& remote) {
    EXPECT_EQ(values(*user->localProgress()), local);
    EXPECT_EQ(values(*user->remoteProgress()), remote);
    EXPECT_EQ(trace->count(Notifications::SYNC_ACCOUNT_SUCCESS), 0);
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(StandInSyncTest, ProgressMergesIntoTheAccountAcrossSyncs) {
  startServer();
  logIn(createAccount("kim@example.com"));
  user->addTessilons(1000);
  user->localProgress()->gamesWonVelmoth = 2;
  user->setLevel(4);
  syncAndWait();
  EXPECT_EQ(trace->count(Notifications::SYNC_ACCOUNT_SUCCESS), 1);
  EXPECT_EQ(values(*user->localProgress()), values(UserProgressVO()));
  EXPECT_DOUBLE_EQ(user->remoteProgress()->tessilons, 1000);
  EXPECT_EQ(user->remoteProgress()->gamesWonVelmoth, 2);
  EXPECT_EQ(user->level(), 4);

  // spending and playing on; the next sync sends only the changes
  user->removeTessilons(250);
  user->localProgress()->gamesWonVelmoth = 1;
  syncAndWait();
  EXPECT_EQ(trace->count(Notifications::SYNC_ACCOUNT_SUCCESS), 2);
  EXPECT_DOUBLE_EQ(user->tessilons(), 750);
  EXPECT_EQ(user->gamesWonVelmoth(), 3);
  EXPECT_EQ(user->level(), 4);
  EXPECT_DOUBLE_EQ(user->localProgress()->tessilons, 0);
}

TEST_F(StandInSyncTest, AnUnknownAccountIsAFailureThatKeepsTheLocalChanges) {
  startServer();
  logIn("id-nobody");
  user->addTessilons(500);
  const auto local = values(*user->localProgress());
  const auto remote = values(*user->remoteProgress());
  syncAndWait();
  expectUntouched(local, remote);
}

TEST_F(StandInSyncTest, ServerDownSlowAndGarbageRepliesLeaveTheRecordUntouched) {
  startServer();
  const std::string account = createAccount("kim@example.com");
  logIn(account);
  user->addTessilons(500);
  const auto local = values(*user->localProgress());
  const auto remote = values(*user->remoteProgress());

  // server down: nothing listens on the port any more
  stopServer();
  syncAndWait();
  expectUntouched(local, remote);

  // a reply held back past the client's time-out
  WebServiceEnvelope::setTimeoutMs(300);
  startServer([](Endpoint endpoint, int&, std::string&) {
    if (endpoint == Endpoint::SYNC) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  });
  const auto started = std::chrono::steady_clock::now();
  syncAndWait();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
  expectUntouched(local, remote);
  stopServer();
  WebServiceEnvelope::setTimeoutMs(WebServiceEnvelope::DEFAULT_TIMEOUT_MS);

  // garbage in place of the enciphered reply
  const std::vector<std::pair<int, std::string>> garbage = {
      {200, "this is not base64 at all!"},
      {200, "QUJDREVGR0g="},  // Base64 of bytes that are no cipher text
      {200, ""},
      {500, "<html>Internal Server Error</html>"},
  };
  for (const auto& [status, body] : garbage) {
    SCOPED_TRACE(body);
    startServer([status = status, body = body](Endpoint, int& outStatus, std::string& outBody) {
      outStatus = status;
      outBody = body;
    });
    syncAndWait();
    expectUntouched(local, remote);
    stopServer();
  }

  // the same record goes through once the server answers properly. (The server
  // merged each request whose reply was lost, so its total may count the 500 more
  // than once: the requests carry nothing that would let it tell a repeat.)
  startServer();
  syncAndWait();
  EXPECT_EQ(trace->count(Notifications::SYNC_ACCOUNT_SUCCESS), 1);
  EXPECT_EQ(values(*user->localProgress()), values(UserProgressVO()));
  EXPECT_GE(user->remoteProgress()->tessilons, 500);
  EXPECT_DOUBLE_EQ(user->tessilons(), user->remoteProgress()->tessilons);
}

}  // namespace
}  // namespace tessilon::test
