/*
 * Drives login, logout and password reset through facade notifications and checks the outcome in
 * the HTTP requests, the recorded notifications and the account. A test sends a notification,
 * inspects the request, answers it with reply or failTransport and then typically compares the
 * full, ordered list of names in the trace. Because send clears that trace first, such a list
 * holds only what followed the latest send or clear. The logout fixtures build on the account
 * fixture: one starts with a filled account, the next adds a logged-in session on an in-memory
 * backend. Tables of replies feed the login and reset tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/MemoryBackend.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/gamecenter/IGameCenter.h"

namespace tessilon::test {
namespace {

using nlohmann::json;
using platform::mvc::Body;
using platform::mvc::BodyMap;

// Only names in this list reach the trace, and tests compare trace->names() as a whole, so adding
// a name here can break expected lists that are otherwise still right. DEREGISTER_DEVICE, for one,
// is left to a separate trace in OnlineLogoutTest.
const std::vector<std::string> WATCHED = {Notifications::LOGIN_SUCCESS,
                                          Notifications::LOGIN_FAILURE,
                                          Notifications::LOGOUT_SUCCESS,
                                          Notifications::LOGOUT_FAILURE,
                                          Notifications::SYNC_ACCOUNT_SUCCESS,
                                          Notifications::REQUEST_PASSWORD_SUCCESS,
                                          Notifications::REQUEST_PASSWORD_FAILURE,
                                          Notifications::CREATE_NEW_GAME,
                                          UserNotifications::TESSILONS_CHANGED,
                                          UserNotifications::LEVEL_CHANGED,
                                          EffectNotifications::SHOW_ERROR_MESSAGE,
                                          EffectNotifications::SHOW_INFO_MESSAGE,
                                          EffectNotifications::SHOW_BUSY_MESSAGE,
                                          EffectNotifications::HIDE_BUSY_MESSAGE,
                                          EffectNotifications::SHOW_PROMPT_DIALOG,
                                          EffectNotifications::HIDE_PROMPT_DIALOG};

class AccountCommandsTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    // The texts have to be loaded before any command runs, since the banner checks compare with
    // these exact strings. A fatal failure here makes googletest skip the test body, but a derived
    // SetUp that called this one would still run on.
    ASSERT_FALSE(ResourceManager::getInstance().parseBundle(TessilonLocale::EN_US, TEXTS));
    trace = NotificationTrace::listen(WATCHED);
  }
  void TearDown() override {
    // The game centre hangs on process-wide settings, so a fake left there would turn up in the
    // next test, and GameCentreLogin expects none at its start.
    Constants::system().gameCenter = nullptr;
    RewardsFixture::TearDown();
  }

  void send(const char* name, Body body = {}) {
    // Clearing before sending, not after, keeps what the command sends at once. A test with two
    // sends must therefore read the first one's entries before the second send.
    trace->clear();
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  void login(const std::string& email = "Kim@example.com", const std::string& password = "hunter2") {
    send(ActionNotifications::LOGIN, BodyMap{{"type", "user"}, {"email", email}, {"password", password}});
  }
  [[nodiscard]] json lastRequest() const { return json::parse(lastRequestText(), nullptr, false); }
  /// The text of the banner of that kind, "" when none was sent.
  [[nodiscard]] std::string banner(const char* name) const {
    for (const auto& entry : trace->entries) {
      if (entry.name == name) return entry.body["message"].asString();
    }
    return "";
  }
  /// The user record as stored, deciphered: what a copy of the program could read.
  [[nodiscard]] std::string storedRecord() const {
    // The bytes are handed over exactly as the store holds them, and the caller runs
    // CryptUtil::decryptBytes on them. A missing record gives an empty string, so callers check
    // for that before searching.
    auto bytes = userStore->read(Constants::STATISTICS_SO_NAME);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }

  static constexpr const char* TEXTS =
      "popup.login.error.passwordnotcorrect = Wrong password\n"
      "popup.login.error.loginfailure = Login failed\n"
      "popup.login.success.created = Account made for {0}\n"
      "popup.login.error.facebooklogin = Social login failed\n"
      "popup.login.error.facebookuserinfo = No profile\n"
      "popup.login.error.gamecenter = No game centre\n"
      "popup.logout.busy = Logging out\n"
      "popup.logout.error = Could not sync\n"
      "prompt.logout.error.message = Log out anyway?\n"
      "prompt.logout.error.accept = LOG OUT\n";

  std::shared_ptr<NotificationTrace> trace;
};

// ---- e-mail login ----

struct LoginCase {
  // Doubles as the suffix of the generated test name, so it has to be unique in the table and made
  // of letters, digits or underscores only.
  const char* name;
  const char* reply;  ///< enciphered; nullptr for a transport failure
  bool startLocal;    ///< the player had chosen to play without an account
  const char* type;   ///< the account's type afterwards
  const char* error;  ///< the error banner; nullptr on success
};

// The rows split failures in two. The numeric codes 3, 4 and 17 are plain refusals and leave a
// local account local, even when an account id stands beside the code. Code 2, a code that is
// missing or a string, an id that is missing, empty or a number, text that is not JSON and a
// transport failure all reset the account to initial. Code 2 alone has its own error text.
const LoginCase LOGIN_CASES[] = {
    {"existing", R"({"responseCode":0,"accountID":"id7","email":"kim@example.com","password":"x"})", false,
     "user", nullptr},
    {"wrongPasswordClears", R"({"responseCode":2})", true, "initial", "Wrong password"},
    {"refusedKeepsLocal", R"({"responseCode":3})", true, "local", "Login failed"},
    {"code4KeepsLocal", R"({"responseCode":4})", true, "local", "Login failed"},
    {"unknownCodeKeepsLocal", R"({"responseCode":17,"accountID":"id7"})", true, "local", "Login failed"},
    {"noCodeClears", R"({"accountID":"id7","email":"kim@example.com"})", true, "initial", "Login failed"},
    {"textCodeClears", R"({"responseCode":"0","accountID":"id7"})", true, "initial", "Login failed"},
    {"noAccountIdClears", R"({"responseCode":0,"email":"kim@example.com"})", true, "initial", "Login failed"},
    {"emptyAccountIdClears", R"({"responseCode":1,"accountID":""})", true, "initial", "Login failed"},
    {"numericAccountIdClears", R"({"responseCode":0,"accountID":7})", true, "initial", "Login failed"},
    {"notJsonClears", "not json", true, "initial", "Login failed"},
    {"transportClears", nullptr, true, "initial", "Login failed"},
};

class LoginCommandTest : public AccountCommandsTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCommandTest, EveryAnswerEndsInItsStateAndBanner) {
  const LoginCase& c = GetParam();
  if (c.startLocal) user->account()->setLocal();
  login();
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/login.php");
  // with the device's uuid, by which the server lets a device that logged in before past its throttle
  EXPECT_EQ(lastRequest(),
            json({{"email", "Kim@example.com"}, {"password", "hunter2"}, {"uuid", user->uuid()}}));
  if (c.reply) {
    reply(c.reply);
  } else {
    failTransport();
  }
  auto account = user->account();
  EXPECT_EQ(account->type, c.type);
  if (c.error) {
    EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGIN_FAILURE", "SHOW_ERROR_MESSAGE_EFFECT"}));
    EXPECT_EQ(banner(EffectNotifications::SHOW_ERROR_MESSAGE), c.error);
    EXPECT_FALSE(account->isUser() && !account->isInitial()) << "never logged in without an account";
  } else {
    EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGIN_SUCCESS"}));
    EXPECT_EQ(trace->entries[0].body.asString(), "kim");
    EXPECT_EQ(account->accountID, "id7");
    EXPECT_EQ(account->email, "kim@example.com");
    EXPECT_EQ(account->password, "hunter2") << "the typed password, not the reply's";
    EXPECT_TRUE(account->isLoggedIn());
  }
  // A finished login and a reset both have to leave a stored record. Rows that end as local are
  // exempt, since a refusal that changes nothing need not write.
  EXPECT_TRUE(userStore->exists(Constants::STATISTICS_SO_NAME) || std::string(c.type) == "local");
  const PropertyTracker::Event* event = tracker->find("login");
  ASSERT_NE(event, nullptr);
  // The event carries the account type from before the login, not the outcome: in
  // wrongPasswordClears it says local although the account ends as initial.
  EXPECT_EQ(event->properties.at("type").asString(), c.startLocal ? "local" : "initial");
}

INSTANTIATE_TEST_SUITE_P(Replies, LoginCommandTest, ::testing::ValuesIn(LOGIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountCommandsTest, ANewAccountIsAnnouncedBeforeTheLoginSucceeds) {
  // Code 1 stands for an account just made, as against code 0 for one that existed, and the info
  // banner is what sets the two apart.
  login("new@example.com");
  reply(R"({"responseCode":1,"accountID":"id9","email":"new@example.com"})");
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"SHOW_INFO_MESSAGE_EFFECT", "LOGIN_SUCCESS"}));
  EXPECT_EQ(banner(EffectNotifications::SHOW_INFO_MESSAGE), "Account made for new@example.com");
  EXPECT_EQ(trace->entries[1].body.asString(), "new");
}

TEST_F(AccountCommandsTest, ThePasswordNeverReachesTheStoreOrTheLog) {
  login("kim@example.com", "pw-visible-if-leaked");
  reply(R"({"responseCode":0,"accountID":"id7","email":"kim@example.com"})");
  ASSERT_TRUE(user->account()->isLoggedIn());
  const std::string stored = storedRecord();
  ASSERT_FALSE(stored.empty());
  CryptUtil::Bytes bytes(stored.begin(), stored.end());
  // Deciphering happens in place and has to succeed first: a search through enciphered bytes would
  // find no password whether or not one was in there. The id7 check guards the same point by
  // demanding a text that must be present.
  ASSERT_TRUE(CryptUtil::decryptBytes(bytes));
  const std::string readable(bytes.begin(), bytes.end());
  EXPECT_EQ(readable.find("pw-visible-if-leaked"), std::string::npos);
  EXPECT_NE(readable.find("id7"), std::string::npos) << "the record was read in the clear";
}

TEST_F(AccountCommandsTest, TwoLoginsOutAtOnceAreAnsweredEachOnItsOwn) {
  login("a@example.com");
  login("b@example.com");
  const auto out = http->pending();
  ASSERT_EQ(out.size(), 2u);
  trace->clear();
  http->respond(out[0], 200, *CryptUtil::encrypt(R"({"responseCode":3})"));
  http->respond(out[1], 200,
                *CryptUtil::encrypt(R"({"responseCode":0,"accountID":"id2","email":"b@example.com"})"));
  http->poll();
  EXPECT_EQ(trace->count(Notifications::LOGIN_FAILURE), 1);
  EXPECT_EQ(trace->count(Notifications::LOGIN_SUCCESS), 1);
  EXPECT_EQ(user->account()->accountID, "id2");
}

// ---- social network and game centre ----

class FakeGameCenter : public IGameCenter {
 public:
  [[nodiscard]] bool authenticated() const override { return signedIn; }
  [[nodiscard]] Player localPlayer() const override { return {"G:42", "Kim"}; }
  void authenticate() override { ++authenticateCalls; }
  std::uint64_t addEventListener(const std::string& type, Listener listener) override {
    listeners[++nextId] = {type, std::move(listener)};
    return nextId;
  }
  void removeEventListener(std::uint64_t id) override { listeners.erase(id); }
  void showLeaderboardView(const std::optional<std::string>&) override {}
  void dispatch(const std::string& type) {
    // The loop runs over a copy because a listener may call removeEventListener while it runs, and
    // erasing the current entry of the map being walked would invalidate the iterator. In return,
    // a listener removed during the dispatch is still called if its type matches.
    auto copy = listeners;
    for (auto& [id, entry] : copy) {
      if (entry.first == type) entry.second();
    }
  }

  bool signedIn = false;
  int authenticateCalls = 0;
  std::uint64_t nextId = 0;
  std::map<std::uint64_t, std::pair<std::string, Listener>> listeners;
};

TEST_F(AccountCommandsTest, GameCentreLogin) {
  send(ActionNotifications::LOGIN, BodyMap{{"type", "gamecenter"}});
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGIN_FAILURE", "SHOW_ERROR_MESSAGE_EFFECT"}))
      << "no service on this platform";
  EXPECT_TRUE(user->account()->isInitial());

  auto center = std::make_shared<FakeGameCenter>();
  Constants::system().gameCenter = center;
  send(ActionNotifications::LOGIN, BodyMap{{"type", "gamecenter"}});
  EXPECT_EQ(center->authenticateCalls, 1);
  // One listener for each possible answer. After either one arrives both must go, or a later
  // sign-in would be handled twice.
  EXPECT_EQ(center->listeners.size(), 2u);
  center->dispatch(IGameCenter::PLAYER_NOT_AUTHENTICATED);
  EXPECT_TRUE(center->listeners.empty()) << "the first answer removes both listeners";
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGIN_FAILURE", "SHOW_ERROR_MESSAGE_EFFECT"}));

  send(ActionNotifications::LOGIN, BodyMap{{"type", "gamecenter"}});
  // Set only after the send. If the player were signed in beforehand, the command would take the
  // immediate path tested at the end and not wait for the dispatch.
  center->signedIn = true;
  center->dispatch(IGameCenter::PLAYER_AUTHENTICATED);
  EXPECT_TRUE(center->listeners.empty());
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGIN_SUCCESS"}));
  EXPECT_EQ(user->account()->accountID, "gc_G:42");
  EXPECT_EQ(user->account()->name, "Kim");
  EXPECT_TRUE(user->account()->isGameCenter());

  // already signed in: at once
  user->account()->clear();
  send(ActionNotifications::LOGIN, BodyMap{{"type", "gamecenter"}});
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGIN_SUCCESS"}));
  // Still 2, one for each of the two attempts that had to wait; the last login found signedIn true
  // and did not authenticate again.
  EXPECT_EQ(center->authenticateCalls, 2);
}

TEST_F(AccountCommandsTest, AnUnknownLoginKindOnlyLogsTheEvent) {
  send(ActionNotifications::LOGIN, BodyMap{{"type", "carrier-pigeon"}});
  EXPECT_TRUE(trace->names().empty());
  EXPECT_TRUE(http->sent().empty());
  EXPECT_NE(tracker->find("login"), nullptr);
}

// ---- logout ----

class LogoutCommandTest : public AccountCommandsTest {
 protected:
  // 900 tessilons, level 4 and 3 games won all differ from the reset values 0, 1 and 0, so a reset
  // that misses one of them is noticed.
  void SetUp() override {
    AccountCommandsTest::SetUp();
    user->account()->setUser("kim@example.com", "pw");
    user->account()->accountID = "id42";
    user->account()->name = "kim";
    user->remoteProgress()->tessilons = 900;
    user->remoteProgress()->level = 4;
    user->localProgress()->gamesWon = 3;
  }
  void expectLoggedOut() {
    EXPECT_TRUE(user->account()->isInitial());
    EXPECT_EQ(user->account()->accountID, "");
    EXPECT_DOUBLE_EQ(user->remoteProgress()->tessilons, 0);
    EXPECT_EQ(user->remoteProgress()->level, 1);
    EXPECT_EQ(user->localProgress()->gamesWon, 0);
    EXPECT_DOUBLE_EQ(user->tessilons(), 0);
  }
  void expectStillLoggedIn() {
    EXPECT_EQ(user->account()->accountID, "id42");
    EXPECT_DOUBLE_EQ(user->remoteProgress()->tessilons, 900);
    EXPECT_EQ(user->localProgress()->gamesWon, 3);
  }
  // Looks only at the current trace, so it must be called before trace->clear. The returned
  // pointer keeps the dialog alive afterwards, which lets a test clear the trace and then press a
  // button.
  PromptDialogPtr prompt() const {
    for (const auto& entry : trace->entries) {
      if (entry.name == EffectNotifications::SHOW_PROMPT_DIALOG) return entry.body.as<PromptDialogVO>();
    }
    return nullptr;
  }
};

TEST_F(LogoutCommandTest, SyncsFirstThenClearsInOrder) {
  send(ActionNotifications::LOGOUT);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"SHOW_BUSY_MESSAGE_EFFECT"}));
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/sync.php");
  EXPECT_EQ(lastRequest()["accountID"], "id42");
  EXPECT_EQ(lastRequest()["progress"]["gamesWon"], 3) << "no unsynced progress is lost";
  trace->clear();
  // The answer brings 5000 and level 9, yet the totals announced afterwards are 0 and 1.
  // TESSILONS_CHANGED appears once in the list, so the synced total is not announced on the way
  // out.
  reply(R"({"responseCode":0,"progress":{"tessilons":5000,"level":9}})");
  EXPECT_EQ(trace->names(),
            (std::vector<std::string>{"HIDE_BUSY_MESSAGE_EFFECT", "SYNC_ACCOUNT_SUCCESS", "LOGOUT_SUCCESS",
                                      "TESSILONS_CHANGED", "LEVEL_CHANGED"}));
  EXPECT_DOUBLE_EQ(trace->entries[3].body.asDouble(), 0);
  EXPECT_EQ(trace->entries[4].body.asInt(), 1);
  expectLoggedOut();
  EXPECT_NE(tracker->find("logout"), nullptr);
}

TEST_F(LogoutCommandTest, AFailedSyncAsksAndCancelKeepsEverything) {
  send(ActionNotifications::LOGOUT);
  trace->clear();
  failTransport();
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"LOGOUT_FAILURE", "SHOW_PROMPT_DIALOG_EFFECT",
                                                      "SHOW_ERROR_MESSAGE_EFFECT"}));
  EXPECT_EQ(banner(EffectNotifications::SHOW_ERROR_MESSAGE), "Could not sync");
  auto question = prompt();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message, "Log out anyway?");
  EXPECT_EQ(question->acceptButtonLabel, "LOG OUT");
  trace->clear();
  question->cancelButtonHandler(*question);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"HIDE_PROMPT_DIALOG_EFFECT"}));
  expectStillLoggedIn();
}

TEST_F(LogoutCommandTest, AFailedSyncAndAcceptLogsOutWithoutIt) {
  send(ActionNotifications::LOGOUT);
  // An answer with an error code leads to the same question as a lost connection.
  reply(R"({"responseCode":5})");
  auto question = prompt();
  ASSERT_NE(question, nullptr);
  trace->clear();
  question->acceptButtonHandler(*question);
  EXPECT_EQ(trace->names().front(), "HIDE_PROMPT_DIALOG_EFFECT");
  EXPECT_EQ(trace->count(Notifications::LOGOUT_SUCCESS), 1);
  expectLoggedOut();
  EXPECT_EQ(http->sent().size(), 1u) << "no second sync";
}

TEST_F(LogoutCommandTest, ASyncStillOutWhenTheAccountGoesDoesNotBringItsTotalsBack) {
  send(Notifications::SYNC_ACCOUNT);
  send(ActionNotifications::LOGOUT);
  // out[0] is the plain sync and out[1] the one the logout started. Answering the second first
  // lets the logout finish while the first is still on its way. Its late 5000 and level 9 belong
  // to an account that is gone and must not be applied.
  const auto out = http->pending();
  ASSERT_EQ(out.size(), 2u);
  http->respond(out[1], 200, *CryptUtil::encrypt(R"({"responseCode":0,"progress":{}})"));
  http->poll();
  expectLoggedOut();
  http->respond(out[0], 200,
                *CryptUtil::encrypt(R"({"responseCode":0,"progress":{"tessilons":5000,"level":9}})"));
  http->poll();
  expectLoggedOut();
}

// The backend player logged in, as online play leaves it before a logout.
class OnlineLogoutTest : public LogoutCommandTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    LogoutCommandTest::SetUp();
    backend = std::make_shared<platform::backend::MemoryBackend>();
    // The backend has to be installed before the login goes out, and the poll delivers the login's
    // answer; only then is there a session for the logout to end.
    GameBackend::install(backend);
    TessilonFacade::onlineProxy()->login("id42");
    backend->poll();
    ASSERT_TRUE(TessilonFacade::onlineProxy()->isLoggedIn());
    Constants::system().onlineGameSupported = GetParam();
    // A second trace, because DEREGISTER_DEVICE is not in WATCHED. The send helper clears only the
    // first trace, so this one gathers everything from here on.
    order =
        NotificationTrace::listen({OnlineNotifications::DEREGISTER_DEVICE, Notifications::LOGOUT_SUCCESS});
  }
  void TearDown() override {
    // The flag and the backend are shared by the whole process, so both are put back before the
    // base fixture is taken down.
    Constants::system().onlineGameSupported = false;
    GameBackend::reset();
    LogoutCommandTest::TearDown();
  }
  std::shared_ptr<platform::backend::MemoryBackend> backend;
  std::shared_ptr<NotificationTrace> order;
};

TEST_P(OnlineLogoutTest, TheDeviceGoesWithTheAccountIdThenTheBackendSession) {
  const bool online = GetParam();
  send(ActionNotifications::LOGOUT);
  reply(R"({"responseCode":0,"progress":{}})");
  expectLoggedOut();
  if (!online) {
    EXPECT_EQ(order->names(), (std::vector<std::string>{"LOGOUT_SUCCESS"}));
    EXPECT_EQ(http->sent().size(), 1u) << "only the sync";
    EXPECT_TRUE(TessilonFacade::onlineProxy()->isLoggedIn()) << "online play is off: its session is not ours";
    return;
  }
  EXPECT_EQ(order->names(), (std::vector<std::string>{"ONLINE_DEREGISTER_DEVICE", "LOGOUT_SUCCESS"}));
  ASSERT_EQ(http->sent().size(), 2u);
  EXPECT_EQ(http->sent()[1].request.url, std::string(HOST) + "/services/register_device.php");
  const auto request = json::parse(*CryptUtil::decrypt(http->sent()[1].request.body), nullptr, false);
  EXPECT_EQ(request["action"], "deregister");
  // expectLoggedOut has just shown the account's id to be empty, so id42 can only come from a
  // request built before the clearing.
  EXPECT_EQ(request["account"], "id42") << "sent before the account is cleared";
  EXPECT_FALSE(TessilonFacade::onlineProxy()->isLoggedIn());
  EXPECT_TRUE(TessilonFacade::onlineProxy()->player()->isGuest());
}

INSTANTIATE_TEST_SUITE_P(OnlinePlay, OnlineLogoutTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "configured" : "off"; });

// ---- password reset ----

struct ResetCase {
  const char* name;
  const char* reply;  ///< nullptr: transport failure
  bool success;
  const char* text;
};

// Only code 0 succeeds and only code 4 has an error text of its own. Code 3, a missing code, an
// unreadable body and a lost connection share one text.
const ResetCase RESET_CASES[] = {
    {"sent", R"({"responseCode":0})", true,
     "A new password has been sent to your email address. Please check your emails!"},
    {"noAccount", R"({"responseCode":4})", false, "There is no account registered with this email address!"},
    {"other", R"({"responseCode":3})", false, "Your password cannot be reset right now. Please try again!"},
    {"noCode", R"({})", false, "Your password cannot be reset right now. Please try again!"},
    {"garbage", "<html>", false, "Your password cannot be reset right now. Please try again!"},
    {"transport", nullptr, false, "Your password cannot be reset right now. Please try again!"},
};

class RequestNewPasswordTest : public AccountCommandsTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(RequestNewPasswordTest, TheOutcomeDependsOnlyOnTheCode) {
  const ResetCase& c = GetParam();
  // Starting as a local account gives the isLocal check at the end its meaning: a reset request
  // must not change the account type, whatever the answer.
  user->account()->setLocal();
  send(ActionNotifications::REQUEST_NEW_PASSWORD, BodyMap{{"email", "kim@example.com"}});
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->sent()[0].request.url, std::string(HOST) + "/services/reset_password.php");
  EXPECT_EQ(lastRequest(), json::parse(R"({"email":"kim@example.com"})"));
  if (c.reply) {
    reply(c.reply);
  } else {
    failTransport();
  }
  if (c.success) {
    EXPECT_EQ(trace->names(),
              (std::vector<std::string>{"REQUEST_PASSWORD_SUCCESS", "SHOW_INFO_MESSAGE_EFFECT"}));
    EXPECT_EQ(banner(EffectNotifications::SHOW_INFO_MESSAGE), c.text);
  } else {
    EXPECT_EQ(trace->names(),
              (std::vector<std::string>{"REQUEST_PASSWORD_FAILURE", "SHOW_ERROR_MESSAGE_EFFECT"}));
    EXPECT_EQ(banner(EffectNotifications::SHOW_ERROR_MESSAGE), c.text);
  }
  EXPECT_TRUE(user->account()->isLocal());
  EXPECT_NE(tracker->find("reset_password"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Replies, RequestNewPasswordTest, ::testing::ValuesIn(RESET_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessilon::test
