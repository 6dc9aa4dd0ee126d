#include <fstream>
#include <iterator>

#include "tools/webservice/RawConnection.h"
#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using nlohmann::json;

class AccountServiceTest : public WebServiceFixture {
 protected:
  int loginCode(const std::string& email, const std::string& password) {
    return postJson("/services/login.php", {{"email", email}, {"password", password}})
        .value("responseCode", -1);
  }

  /// The code of a login posted from another address of the loopback network.
  int loginCodeFrom(const std::string& source, const std::string& email, const std::string& password) {
    RawConnection connection(_port, source);
    const std::string body = _cipher->encrypt(json({{"email", email}, {"password", password}}).dump());
    if (!connection.send(RawConnection::post("/services/login.php", body))) return -1;
    const auto plain =
        _cipher->decrypt(RawConnection::bodyOf(connection.readUntilClosed(std::chrono::seconds(10))));
    return plain ? json::parse(*plain, nullptr, false).value("responseCode", -1) : -1;
  }
};

TEST_F(AccountServiceTest, LoginCreatesAnAccountForANewAddressThenLogsIntoIt) {
  const json created = postJson("/services/login.php", {{"email", "ann@example.com"}, {"password", "pa ss"}});
  ASSERT_TRUE(created.is_object());
  EXPECT_EQ(created["responseCode"], 1);
  EXPECT_EQ(created["email"], "ann@example.com");
  EXPECT_EQ(created["password"], "pa ss");
  const std::string id = created["accountID"];
  EXPECT_EQ(id.rfind("id", 0), 0u) << id;

  const json again = postJson("/services/login.php", {{"email", "ann@example.com"}, {"password", "pa ss"}});
  EXPECT_EQ(again["responseCode"], 0);
  EXPECT_EQ(again["accountID"], id);

  // the address is one account whatever its case
  const json upper = postJson("/services/login.php", {{"email", "Ann@Example.COM"}, {"password", "pa ss"}});
  EXPECT_EQ(upper["responseCode"], 0);
  EXPECT_EQ(upper["accountID"], id);
  EXPECT_EQ(upper["email"], "ann@example.com");
}

TEST_F(AccountServiceTest, AWrongPasswordIsCodeTwoAndTellsNothingElse) {
  loginAccount("bob@example.com", "right");
  const json reply = postJson("/services/login.php", {{"email", "bob@example.com"}, {"password", "wrong"}});
  EXPECT_EQ(reply, json({{"responseCode", 2}}));
}

TEST_F(AccountServiceTest, AccountIdsDifferPerAccount) {
  EXPECT_NE(loginAccount("one@example.com"), loginAccount("two@example.com"));
}

TEST_F(AccountServiceTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  const std::string password = "PlainTextPassword-4711";
  loginAccount("carol@example.com", password);
  loginAccount("dave@example.com", password);
  _server->stop();
  _store.reset();
  std::ifstream file(_dataFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find(password), std::string::npos);

  WebServiceStore reopened(_dataFile);
  const auto carol = reopened.accountByEmail("carol@example.com");
  const auto dave = reopened.accountByEmail("dave@example.com");
  ASSERT_TRUE(carol && dave);
  EXPECT_NE(carol->password.salt, dave->password.salt);
  EXPECT_NE(carol->password.hash, dave->password.hash);
  EXPECT_TRUE(PasswordHasher::verify(password, carol->password));
}

TEST_F(AccountServiceTest, SqlMetacharactersInAnAddressAreStoredLiterally) {
  const std::string email = "o'brien\"; drop table accounts; --@example.com";
  const json created = postJson("/services/login.php", {{"email", email}, {"password", "x' OR '1'='1"}});
  EXPECT_EQ(created["responseCode"], 1);
  EXPECT_EQ(created["email"], email);
  const json wrong = postJson("/services/login.php", {{"email", email}, {"password", "' OR '1'='1"}});
  EXPECT_EQ(wrong["responseCode"], 2);
  const json again = postJson("/services/login.php", {{"email", email}, {"password", "x' OR '1'='1"}});
  EXPECT_EQ(again["responseCode"], 0);
  EXPECT_EQ(again["accountID"], created["accountID"]);
  EXPECT_TRUE(_store->accountByEmail(email));
}

TEST_F(AccountServiceTest, PasswordResetIsRecordedForAKnownAddressOnly) {
  loginAccount("erin@example.com");
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "erin@example.com"}}),
            json({{"responseCode", 0}}));
  EXPECT_EQ(_store->passwordResetCount("erin@example.com"), 1);
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "nobody@example.com"}}),
            json({{"responseCode", 4}}));
  EXPECT_EQ(_store->passwordResetCount("nobody@example.com"), 0);
  // the password still works: nothing was mailed, nothing changed
  EXPECT_EQ(postJson("/services/login.php",
                     {{"email", "erin@example.com"}, {"password", "secret"}})["responseCode"],
            0);
}

TEST_F(AccountServiceTest, DevicesAreRegisteredAndDeregisteredByTheirAccount) {
  const std::string account = loginAccount("fay@example.com");
  const std::string other = loginAccount("gus@example.com");
  const json registration = {{"action", "register"}, {"os", "Linux"},      {"version", "1.6.0"},
                             {"account", account},   {"player", "p-fay"},  {"device", "dev-1"},
                             {"locale", "de_DE"},    {"token", "abc 123"}, {"ispro", 0}};
  EXPECT_EQ(postJson("/services/register_device.php", registration), json({{"responseCode", 0}}));
  auto stored = _store->device("dev-1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->accountId, account);
  EXPECT_EQ(stored->token, "abc 123");
  EXPECT_EQ(stored->locale, "de_DE");
  EXPECT_EQ(_store->accountOfPlayer("p-fay"), account);

  json foreign = registration;
  foreign["action"] = "deregister";
  foreign["account"] = other;
  foreign["token"] = nullptr;
  EXPECT_EQ(postJson("/services/register_device.php", foreign)["responseCode"], 0);
  EXPECT_TRUE(_store->device("dev-1")) << "another account cannot take the device off";

  json own = foreign;
  own["account"] = account;
  EXPECT_EQ(postJson("/services/register_device.php", own)["responseCode"], 0);
  EXPECT_FALSE(_store->device("dev-1"));
}

TEST_F(AccountServiceTest, FailedLoginsAreThrottledPerAccount) {
  _loginLimits = {.perAddress = 100, .perAccount = 3, .windowMs = 60000};
  restart();
  loginAccount("kim@example.com", "right");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loginCode("kim@example.com", "guess" + std::to_string(i)), 2);
  // refused without a look at the password, the right one too; 3 reads to the client as a failed login
  EXPECT_EQ(loginCode("kim@example.com", "guess3"), 3);
  EXPECT_EQ(loginCode("Kim@Example.com", "right"), 3);
  EXPECT_EQ(loginCodeFrom("127.0.0.2", "kim@example.com", "right"), 3);
  // other accounts are not held up
  EXPECT_EQ(loginCode("lee@example.com", "new"), 1);

  _clock.now += 60000;
  EXPECT_EQ(loginCode("kim@example.com", "right"), 0);
  // a right password clears the account's count
  EXPECT_EQ(loginCode("kim@example.com", "guess4"), 2);
  EXPECT_EQ(loginCode("kim@example.com", "guess5"), 2);
  EXPECT_EQ(loginCode("kim@example.com", "right"), 0);
  EXPECT_EQ(loginCode("kim@example.com", "guess6"), 2);
  EXPECT_EQ(loginCode("kim@example.com", "guess7"), 2);
  EXPECT_EQ(loginCode("kim@example.com", "right"), 0);
}

TEST_F(AccountServiceTest, FailedLoginsAreThrottledPerAddress) {
  _loginLimits = {.perAddress = 3, .perAccount = 100, .windowMs = 60000};
  restart();
  const std::string emails[] = {"a@example.com", "b@example.com", "c@example.com", "d@example.com"};
  for (const std::string& email : emails) loginAccount(email, "right");
  // one guess on each of many accounts
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loginCode(emails[i], "guess"), 2);
  EXPECT_EQ(loginCode(emails[3], "guess"), 3);
  EXPECT_EQ(loginCode(emails[3], "right"), 3);
  EXPECT_EQ(loginCodeFrom("127.0.0.2", emails[3], "right"), 0);
  _clock.now += 60000;
  EXPECT_EQ(loginCode(emails[3], "right"), 0);
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
