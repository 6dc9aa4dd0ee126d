/*
 * Tests the account side of the web service by posting to its login, password reset and device
 * scripts, then checking the reply codes, the store, the outbox and the file modes. Time is the
 * fixture's _clock, which the tests push forward by hand, so delays and expiry are checked to the
 * millisecond without waiting. The order of logins within a test matters, because each one can
 * create an account, make an address or device known, or add to the failures counted against later
 * logins.
 */
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "tools/webservice/RawConnection.h"
#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using nlohmann::json;

class AccountServiceTest : public WebServiceFixture {
 protected:
  // Gives -1 when the reply has no code, which matches none of the codes expected here.
  int loginCode(const std::string& email, const std::string& password) {
    return postJson("/services/login.php", {{"email", email}, {"password", password}})
        .value("responseCode", -1);
  }

  /// The code of a login posted from another address of the loopback network,
  /// by the device `uuid` when one is given.
  int loginCodeFrom(const std::string& source, const std::string& email, const std::string& password,
                    const std::string& uuid = "") {
    RawConnection connection(_port, source);
    json request = {{"email", email}, {"password", password}};
    if (!uuid.empty()) request["uuid"] = uuid;
    // The raw connection is handed a finished body, so the encryption of the request and the
    // decryption of the reply are done here.
    const std::string body = _cipher->encrypt(request.dump());
    if (!connection.send(RawConnection::post("/services/login.php", body))) return -1;
    const auto plain =
        _cipher->decrypt(RawConnection::bodyOf(connection.readUntilClosed(std::chrono::seconds(10))));
    return plain ? json::parse(*plain, nullptr, false).value("responseCode", -1) : -1;
  }

  /// The mails in the outbox, oldest first.
  std::vector<std::string> outbox() const {
    std::vector<std::filesystem::path> files;
    // With the error code given, a missing outbox folder yields an empty list instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / "outbox", ignored))
      files.push_back(entry.path());
    // A directory is listed in no set order, so the age order rests on file names that sort by
    // time.
    std::sort(files.begin(), files.end());
    std::vector<std::string> mails;
    for (const auto& file : files) {
      std::ifstream in(file);
      mails.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return mails;
  }

  // Finds the password as a line of its own, indented by four spaces and made of lowercase letters
  // and digits; gives an empty string when there is none.
  static std::string passwordIn(const std::string& mail) {
    std::smatch found;
    return std::regex_search(mail, found, std::regex("\\r\\n    ([a-z0-9]+)\\r\\n")) ? found[1].str() : "";
  }
};

// Keeps only the permission bits. A file that cannot be examined gives 0, which fails a comparison
// with 0600 or 0700.
mode_t modeOf(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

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
  // The whole object is compared, so any further field in the reply, such as an account id, fails
  // the test.
  EXPECT_EQ(reply, json({{"responseCode", 2}}));
}

TEST_F(AccountServiceTest, AccountIdsDifferPerAccount) {
  EXPECT_NE(loginAccount("one@example.com"), loginAccount("two@example.com"));
}

TEST_F(AccountServiceTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  const std::string password = "PlainTextPassword-4711";
  loginAccount("carol@example.com", password);
  loginAccount("dave@example.com", password);
  // The server and the store let go of the database before its bytes are read, so that what was in
  // the write-ahead log can have reached the main file.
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
  // Both accounts have the same password, so only a salt of their own can make the hashes differ.
  EXPECT_NE(carol->password.salt, dave->password.salt);
  EXPECT_NE(carol->password.hash, dave->password.hash);
  EXPECT_TRUE(PasswordHasher::verify(password, carol->password));
}

TEST_F(AccountServiceTest, SqlMetacharactersInAnAddressAreStoredLiterally) {
  const std::string email = "o'brien\"; drop table accounts; --@example.com";
  const json created = postJson("/services/login.php", {{"email", email}, {"password", "x' OR '1'='1"}});
  EXPECT_EQ(created["responseCode"], 1);
  EXPECT_EQ(created["email"], email);
  // Lacks just the leading x of the real password. Spliced into a query as text, its OR clause
  // would be true; compared as a value, it is simply wrong.
  const json wrong = postJson("/services/login.php", {{"email", email}, {"password", "' OR '1'='1"}});
  EXPECT_EQ(wrong["responseCode"], 2);
  const json again = postJson("/services/login.php", {{"email", email}, {"password", "x' OR '1'='1"}});
  EXPECT_EQ(again["responseCode"], 0);
  EXPECT_EQ(again["accountID"], created["accountID"]);
  EXPECT_TRUE(_store->accountByEmail(email));
}

TEST_F(AccountServiceTest, APasswordResetMailsANewPasswordThatCountsOnceItIsUsed) {
  // With a umask of 0 nothing is masked off, so the modes 0700 and 0600 checked below must have
  // been asked for by the service itself. The umask belongs to the whole process, hence the
  // restore afterwards.
  const mode_t saved = ::umask(0);  // even so, the outbox is the owner's alone
  loginAccount("erin@example.com", "old-secret");
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "Erin@Example.com"}}),
            json({{"responseCode", 0}}));
  ::umask(saved);
  EXPECT_EQ(_store->passwordResetCount("erin@example.com"), 1);
  const auto mails = outbox();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(modeOf(_folder / "outbox"), 0700u);
  for (const auto& entry : std::filesystem::directory_iterator(_folder / "outbox"))
    EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
  EXPECT_NE(mails[0].find("To: erin@example.com\r\n"), std::string::npos) << mails[0];
  const std::string fresh = passwordIn(mails[0]);
  ASSERT_EQ(fresh.size(), 12u) << mails[0];

  // the old password works until the new one is used, and not after
  EXPECT_EQ(loginCode("erin@example.com", "old-secret"), 0);
  // This login is what makes the mailed password the account's own; the next line shows the old
  // one refused from then on.
  EXPECT_EQ(loginCode("erin@example.com", fresh), 0);
  EXPECT_EQ(loginCode("erin@example.com", "old-secret"), 2);
  EXPECT_EQ(loginCode("erin@example.com", fresh), 0);

  // no account, no mail; and one mail a minute at most
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "nobody@example.com"}}),
            json({{"responseCode", 4}}));
  // At 59 seconds after the first mail a reset is still refused with code 3; one more second makes
  // exactly 60000 ms, and it passes.
  _clock.now += 59000;
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "erin@example.com"}})["responseCode"], 3);
  EXPECT_EQ(outbox().size(), 1u);
  _clock.now += 1000;
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "erin@example.com"}})["responseCode"], 0);
  _clock.now += 60000;
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "erin@example.com"}})["responseCode"], 0);
  const auto later = outbox();
  ASSERT_EQ(later.size(), 3u);
  // only the latest new password counts, and only for a day
  EXPECT_EQ(loginCode("erin@example.com", passwordIn(later[1])), 2);
  // The clock has not moved since the third mail, so this lands exactly one day after it, and the
  // password has already expired at that point.
  _clock.now += 24LL * 60 * 60 * 1000;
  EXPECT_EQ(loginCodeFrom("127.0.0.7", "erin@example.com", passwordIn(later[2])), 2);
  // Neither of the later passwords was ever used, so the first mailed one is still in force.
  EXPECT_EQ(loginCode("erin@example.com", fresh), 0);
}

TEST_F(AccountServiceTest, AResetThatCannotBeMailedLeavesNothingPending) {
  loginAccount("ivy@example.com", "old-secret");
  // A plain file takes the folder's name, so no mail can be written into it.
  std::ofstream(_folder / "outbox") << "a file where the folder should be";
  EXPECT_EQ(postJson("/services/reset_password.php", {{"email", "ivy@example.com"}})["responseCode"], 5);
  // The failed reset is not counted either.
  EXPECT_EQ(_store->passwordResetCount("ivy@example.com"), 0);
  EXPECT_EQ(loginCode("ivy@example.com", "old-secret"), 0);
}

TEST_F(AccountServiceTest, TheDataFileIsTheOwnersAloneWhateverTheUmask) {
  const mode_t saved = ::umask(0);
  // The database and its side files are deleted during the restart, so the service has to create
  // them anew under the open umask.
  restart([&] {
    std::filesystem::remove(_dataFile);
    std::filesystem::remove(_dataFile.string() + "-wal");
    std::filesystem::remove(_dataFile.string() + "-shm");
  });
  // The new account makes the store write, so that the -wal and -shm files exist for the check
  // below.
  loginAccount("umask@example.com");
  ::umask(saved);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path file = _dataFile.string() + suffix;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(modeOf(file), 0600u) << file;
  }
  // a file made readable to others before is narrowed
  restart([&] { std::filesystem::permissions(_dataFile, std::filesystem::perms(0644)); });
  EXPECT_EQ(modeOf(_dataFile), 0600u);
}

TEST_F(AccountServiceTest, DevicesAreRegisteredAndDeregisteredByTheirAccount) {
  const std::string account = loginAccount("fay@example.com");
  const std::string other = loginAccount("gus@example.com");
  const json registration = {{"action", "register"}, {"os", "Linux"},
                             {"version", "1.6.0"},   {"account", account},
                             {"player", "p-fay"},    {"device", "dev-1"},
                             {"locale", "de_DE"},    {"token", "abc 123"},
                             {"ispro", 0},           {"playerToken", tokenFor("p-fay", "Fay")}};
  EXPECT_EQ(postJson("/services/register_device.php", registration), json({{"responseCode", 0}}));
  auto stored = _store->device("dev-1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->accountId, account);
  EXPECT_EQ(stored->token, "abc 123");
  EXPECT_EQ(stored->locale, "de_DE");
  // Registering a device also ties the player to the account.
  EXPECT_EQ(_store->accountOfPlayer("p-fay"), account);

  json foreign = registration;
  foreign["action"] = "deregister";
  foreign["account"] = other;
  foreign["token"] = nullptr;
  // The reply is 0 although nothing is removed, so only the look into the store tells the two
  // cases apart.
  EXPECT_EQ(postJson("/services/register_device.php", foreign)["responseCode"], 0);
  EXPECT_TRUE(_store->device("dev-1")) << "another account cannot take the device off";

  // Differs from the refused request in the account alone, which shows that the account decides.
  json own = foreign;
  own["account"] = account;
  EXPECT_EQ(postJson("/services/register_device.php", own)["responseCode"], 0);
  EXPECT_FALSE(_store->device("dev-1"));
}

TEST_F(AccountServiceTest, WrongPasswordsAreSlowedByGrowingDelays) {
  // The limits are set before the restart so that the restarted server works with them.
  _loginLimits = {.freePerPair = 3, .firstDelayMs = 1000, .maxDelayMs = 8000};
  restart();
  loginAccount("kim@example.com", "right");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loginCode("kim@example.com", "guess"), 2);
  // a login that must still wait is refused without a look at the password
  EXPECT_EQ(loginCode("kim@example.com", "right"), 3);
  // The wait doubles with each further failure, 1000, 2000, 4000, 8000, and then stays at
  // maxDelayMs instead of reaching 16000.
  const std::int64_t delays[] = {1000, 2000, 4000, 8000, 8000};
  for (const std::int64_t delay : delays) {
    // One millisecond early the guess is refused unchecked with code 3; on time it is checked,
    // fails with code 2 and starts the next wait. The early try does not lengthen the wait, or the
    // second one would be refused too.
    _clock.now += delay - 1;
    EXPECT_EQ(loginCode("kim@example.com", "guess"), 3) << delay;
    _clock.now += 1;
    EXPECT_EQ(loginCode("kim@example.com", "guess"), 2) << delay;
  }
  // never a lock: the owner waits out the longest delay at most
  _clock.now += 8000;
  EXPECT_EQ(loginCode("kim@example.com", "right"), 0);
  // Code 2 rather than 3 means that the guess was checked at once, so the success has cleared the
  // earlier failures.
  EXPECT_EQ(loginCode("kim@example.com", "guess"), 2) << "and the right password starts afresh";
}

TEST_F(AccountServiceTest, GuessesFromElsewhereLockNoOwnerOut) {
  _loginLimits = {.freePerPair = 3, .freePerAccount = 10, .freePerAddress = 30, .maxDelayMs = 60000};
  restart();
  loginAccount("lee@example.com", "right");  // from 127.0.0.1
  // This login makes the uuid known for the account, which the check from a new address relies on
  // further down.
  EXPECT_EQ(loginCodeFrom("127.0.0.6", "lee@example.com", "right", "lees-laptop"), 0);
  // others guess from many addresses, far beyond every free count
  for (int i = 0; i < 40; ++i)
    loginCodeFrom("127.0.1." + std::to_string(2 + i % 8), "lee@example.com", "guess");
  // This address has made no guess before, so its refusal comes from the failures counted for the
  // account, not from its own.
  EXPECT_EQ(loginCodeFrom("127.0.2.1", "lee@example.com", "guess"), 3) << "the guessers are slowed";
  // the owner's devices that logged in before pass at once: the address, and the uuid from a new address
  EXPECT_EQ(loginCode("lee@example.com", "right"), 0);
  EXPECT_EQ(loginCodeFrom("127.0.0.8", "lee@example.com", "right", "lees-laptop"), 0);
  // a new device of the owner waits the longest delay at most
  EXPECT_EQ(loginCodeFrom("127.0.0.9", "lee@example.com", "right"), 3);
  // Moving on by exactly maxDelayMs is enough, however many guesses came before.
  _clock.now += 60000;
  EXPECT_EQ(loginCodeFrom("127.0.0.9", "lee@example.com", "right"), 0);
}

TEST_F(AccountServiceTest, OneAddressGuessingManyAccountsHoldsUpNoKnownUserBehindIt) {
  // The address limit of 5 lies below the eight guesses to come, while one guess per account stays
  // under the pair limit of 3 and the account limit of 10. Only the address count can therefore
  // cause the refusals.
  _loginLimits = {.freePerPair = 3, .freePerAccount = 10, .freePerAddress = 5, .maxDelayMs = 60000};
  restart();
  // The accounts are created from a different address than the one loginCode uses, so that none of
  // them is known at the address that will do the guessing.
  for (int i = 0; i < 8; ++i)
    ASSERT_EQ(loginCodeFrom("127.0.0.3", "user" + std::to_string(i) + "@example.com", "right"), 1);
  loginAccount("kai@example.com", "right");
  // a shared address: one guess on each of many accounts
  for (int i = 0; i < 8; ++i) loginCode("user" + std::to_string(i) + "@example.com", "guess");
  EXPECT_EQ(loginCode("user0@example.com", "right"), 3) << "the address is slowed";
  EXPECT_EQ(loginCode("new@example.com", "right"), 3) << "so is a new account behind it";
  EXPECT_EQ(loginCode("kai@example.com", "right"), 0) << "a user who logged in from it before passes";
  // The same account and password pass from elsewhere, so the refusal above belonged to the
  // address and not to the account.
  EXPECT_EQ(loginCodeFrom("127.0.0.2", "user0@example.com", "right"), 0) << "other addresses pass";
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
