/*
 * Checks which settings are refused and how each refusal is worded. Settings text is merged under
 * a source name, and SettingsCheck::problems turns the merged result into a list of messages that
 * stays empty when nothing is wrong. The first test lays one override over working values; the
 * second leaves those values out, so several problems appear together.
 */
#include "tessilon/SettingsCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Settings.h"

namespace tessilon {
namespace {

using platform::runtime::Settings;

// The shipped values pass; each value that cannot work is refused with its file, line and key.
TEST(SettingsCheckTest, EachSettingThatCannotWorkIsRefusedByFileLineAndKey) {
  const std::string shipped =
      "[cipher]\nkey = xo8EiKYP\n[backend]\nurl = http://127.0.0.1:1337/parse\n[webservice]\n"
      "host = http://127.0.0.1:8080\n[online]\nenabled = false\n[store]\npro =\nzephrand =\n";
  struct Case {
    const char* name;
    const char* overrides;  ///< the user's file
    const char* problem;    ///< "" for none
  };
  // Key length counts bytes: four letters of two UTF-8 bytes each make 8 and pass. The blank line
  // before the long key moves its reported line from 2 to 3. A web service host may lack a scheme;
  // a store link may not.
  const Case cases[] = {
      {"shipped", "", ""},
      {"short key", "[cipher]\nkey = short", "user.ini:2: cipher.key: must be 8 characters (bytes), not 5"},
      {"long key", "\n[cipher]\nkey = 123456789",
       "user.ini:3: cipher.key: must be 8 characters (bytes), not 9"},
      {"eight bytes, four letters", "[cipher]\nkey = \xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", ""},
      {"flag of maybe", "[online]\nenabled = maybe", "user.ini:2: online.enabled: \"maybe\" is no flag"},
      {"flag yes", "[online]\nenabled = YES", ""},
      {"malformed backend address", "[backend]\nurl = http//127.0.0.1:1337",
       "user.ini:2: backend.url: \"http//127.0.0.1:1337\" is no web address"},
      {"address with a space", "[backend]\nurl = http://127.0.0.1 :1337", "backend.url"},
      {"port out of range", "[backend]\nurl = http://127.0.0.1:99999/parse", "backend.url"},
      {"address with credentials", "[backend]\nurl = http://user:pw@host/parse", "backend.url"},
      {"https address", "[backend]\nurl = https://games.example.test/parse", ""},
      {"bare web service host", "[webservice]\nhost = services.example.test", ""},
      {"bare host and port", "[webservice]\nhost = 127.0.0.1:8080/", ""},
      {"web service of another scheme", "[webservice]\nhost = ftp://services.example.test",
       "webservice.host: \"ftp://services.example.test\" is neither"},
      {"store link", "[store]\npro = https://store.example.test/pro", ""},
      {"malformed store link", "[store]\nzephrand = store.example.test", "user.ini:2: store.zephrand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    settings.mergeText(shipped, "shipped.ini");
    // Merged second, so its values replace the shipped ones and messages name user.ini.
    settings.mergeText(c.overrides, "user.ini");
    const auto problems = SettingsCheck::problems(settings);
    if (*c.problem == '\0') {
      // The streamed text is evaluated only on failure, when front() has an entry to return.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}

TEST(SettingsCheckTest, AMissingCipherKeyIsRefusedAndEveryProblemIsListed) {
  Settings settings;
  settings.mergeText("[online]\nenabled = perhaps\n[backend]\nurl = nowhere\n", "user.ini");
  EXPECT_EQ(
      SettingsCheck::problems(settings),
      (std::vector<std::string>{
          "user.ini:4: backend.url: \"nowhere\" is no web address (http:// or https://, a host, an optional "
          "port and path)",
          "cipher.key: missing", "user.ini:2: online.enabled: \"perhaps\" is no flag: use true or false"}));
}

}  // namespace
}  // namespace tessilon
