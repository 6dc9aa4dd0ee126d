/*
 * Checks a signed identity token from both ends: sign and verify must agree on player, name and
 * expiry, and verify must give nothing once the token, its secret or its lifetime is off. The
 * first tests pass a fixed time into verify, so expiry edges are exact to the millisecond. The
 * last one has node run the backend's script with the same secret and feeds the printed token to
 * verify.
 */
#include "webservice/IdentityToken.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessilon::tools::webservice {
namespace {

constexpr const char* SECRET = "a-secret-the-backend-shares";
constexpr std::int64_t NOW = 1'798'027'200'000;

TEST(IdentityTokenTest, ATokenProvesThePlayerAndNameItWasMadeFor) {
  const std::string token = IdentityToken::sign(SECRET, {"p-kim", "Kim Ö", NOW + 1000});
  const auto identity = IdentityToken::verify(SECRET, token, NOW);
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->player, "p-kim");
  EXPECT_EQ(identity->name, "Kim Ö");
  EXPECT_EQ(identity->expiresMs, NOW + 1000);
}

TEST(IdentityTokenTest, ForgedDamagedOrStaleTokensProveNothing) {
  const std::string good = IdentityToken::sign(SECRET, {"p-kim", "Kim", NOW + 1000});
  std::string flipped = good;
  // The new digit must differ from the old one, or the token would stay valid: a final '0' becomes
  // '1', anything else becomes '0'.
  flipped[flipped.size() - 1] = flipped.back() == '0' ? '1' : '0';
  // the claim of another player under the good signature
  const std::string other = IdentityToken::sign(SECRET, {"p-bob", "Bob", NOW + 1000});
  const std::string swapped = other.substr(0, other.find('.')) + good.substr(good.find('.'));
  struct Case {
    const char* what;
    std::string secret;
    std::string token;
  };
  // Limits are tested at their edge: the expired row ends exactly at NOW, so a token is already
  // refused in its expiry millisecond, and the long-lived one exceeds the limit by one
  // millisecond.
  const Case cases[] = {
      {"signed with another secret", SECRET, IdentityToken::sign("guessed", {"p-kim", "Kim", NOW + 1000})},
      {"a flipped signature digit", SECRET, flipped},
      {"another claim under the signature", SECRET, swapped},
      {"no signature", SECRET, good.substr(0, good.find('.'))},
      {"nothing", SECRET, ""},
      {"expired", SECRET, IdentityToken::sign(SECRET, {"p-kim", "Kim", NOW})},
      {"living too long", SECRET,
       IdentityToken::sign(SECRET, {"p-kim", "Kim", NOW + IdentityToken::MAX_LIFETIME_MS + 1})},
      {"no player", SECRET, IdentityToken::sign(SECRET, {"", "Kim", NOW + 1000})},
      {"no secret configured", "", IdentityToken::sign("", {"p-kim", "Kim", NOW + 1000})},
      {"too long", SECRET, IdentityToken::sign(SECRET, {std::string(600, 'p'), "Kim", NOW + 1000})},
  };
  for (const Case& c : cases) EXPECT_FALSE(IdentityToken::verify(c.secret, c.token, NOW)) << c.what;
  // The untouched token still passes, so the refusals above come from what each row changed.
  EXPECT_TRUE(IdentityToken::verify(SECRET, good, NOW));
}

// The backend's own cloud function (tools/backend/cloud/identity.js), run by
// node under a stub of the cloud API, makes tokens this server takes.
TEST(IdentityTokenTest, TheBackendsCloudFunctionMakesTokensTheStandInTakes) {
  if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no node on this machine";
  // mkdtemp overwrites the six X in place, so it needs a writable string that ends in them.
  std::string pattern = (std::filesystem::temp_directory_path() / "identity-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::filesystem::path key = folder / "identity.key";
  // The unnamed stream closes with the statement, so the key is on disk before node starts. The
  // newline is no part of the secret: verify gets SECRET without it.
  std::ofstream(key) << SECRET << "\n";
  std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::filesystem::path script = folder / "run.js";
  // The stub sets the global Parse before the require, because the loaded script registers its
  // function through Parse.Cloud.define. Two lines are printed: the token for a user, then the
  // error code for a request without one.
  std::ofstream(script) << R"js(
    const functions = {};
    class ParseError extends Error { constructor(code, message) { super(message); this.code = code; } }
    ParseError.INVALID_SESSION_TOKEN = 209;
    ParseError.INTERNAL_SERVER_ERROR = 1;
    global.Parse = { Cloud: { define: (name, fn) => { functions[name] = fn; } }, Error: ParseError };
    require(process.argv[2]);
    const user = { id: 'p-kim', get: (field) => (field === 'name' ? 'Kim Ö' : undefined) };
    console.log(functions.identityToken({ user }).token);
    try { functions.identityToken({}); } catch (e) { console.log('refused ' + e.code); }
  )js";
  const std::string command =
      "TESSILON_IDENTITY_KEY_FILE='" + key.string() + "' node '" + script.string() + "' '" +
      (std::filesystem::path(TESSILON_SOURCE_DIR) / "tools/backend/cloud/identity.js").string() + "'";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
      output.append(buffer.data(), count);
    pclose(pipe);
  }
  // Cleaning up comes before the assertions below, since a failing ASSERT returns at once and
  // would leave the key file behind.
  std::filesystem::remove_all(folder);
  const auto lineEnd = output.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << output;
  // The script runs outside the test's fixed time, so its token is judged by the real clock.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const auto identity = IdentityToken::verify(SECRET, output.substr(0, lineEnd), now);
  ASSERT_TRUE(identity) << output;
  EXPECT_EQ(identity->player, "p-kim");
  EXPECT_EQ(identity->name, "Kim Ö");
  EXPECT_GT(identity->expiresMs, now + 23LL * 60 * 60 * 1000);
  EXPECT_EQ(output.substr(lineEnd + 1), "refused 209\n") << "no token without a logged-in player";
  EXPECT_FALSE(IdentityToken::verify("another-secret-entirely", output.substr(0, lineEnd), now));
}

}  // namespace
}  // namespace tessilon::tools::webservice
