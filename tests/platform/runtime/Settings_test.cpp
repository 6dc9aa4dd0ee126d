/*
 * Checks settings from INI text to typed value: parsing into "section.key" entries, laying an
 * override file over a defaults file, and reading the result back with fallbacks. Malformed input
 * does not stop a load; it adds a message to the caller's problem list, and good lines around it
 * still count. Values from files remember their file and line, while values set by code do not.
 * The last test covers the settings shared through global().
 */
#include "platform/runtime/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/TempFolder.h"

namespace tessilon::platform::runtime {
namespace {

using Values = std::map<std::string, std::string>;

TEST(SettingsTest, ParsesIniText) {
  struct Case {
    std::string name;
    std::string text;
    Values expect;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases{
      {"plain", "a = 1\nb=two words \n", {{"a", "1"}, {"b", "two words"}}, {}},
      {"comments and blanks", "# c\n; c\n\n   \n  # indented\nk = v\n", {{"k", "v"}}, {}},
      {"sections",
       "top = 0\n[net]\nhost = example.test\n[ crypto ]\nkey=abc\n",
       {{"top", "0"}, {"net.host", "example.test"}, {"crypto.key", "abc"}},
       {}},
      {"value keeps the rest of the line",
       "url = http://h/?a=b#frag ; x\n",
       {{"url", "http://h/?a=b#frag ; x"}},
       {}},
      {"empty value", "k =\n", {{"k", ""}}, {}},
      {"later entry wins", "k = 1\nk = 2\n", {{"k", "2"}}, {}},
      {"crlf and bom", "\xEF\xBB\xBFk = v\r\n[s]\r\nx = y\r\n", {{"k", "v"}, {"s.x", "y"}}, {}},
      {"malformed lines are skipped with their line number",
       "good = 1\nno equals sign\n = nokey\nalso = fine\n",
       {{"good", "1"}, {"also", "fine"}},
       {"f.ini:2: expected 'key = value'", "f.ini:3: missing key before '='"}},
      {"broken section header skips its entries",
       "[open\nlost = 1\n[]\nlost2 = 2\n[ok]\nkept = 3\n",
       {{"ok.kept", "3"}},
       {"f.ini:1: malformed section header; its entries are skipped",
        "f.ini:3: malformed section header; its entries are skipped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    std::vector<std::string> problems;
    settings.mergeText(c.text, "f.ini", &problems);
    EXPECT_EQ(settings.values(), c.expect);
    EXPECT_EQ(problems, c.problems);
  }
}

TEST(SettingsTest, OverridesReplaceKeyByKeyAndReportTheirOwnFile) {
  test_support::TempFolder folder;
  const auto defaults = folder.write("assets/settings.ini", "[net]\nhost = a.test\nport = 80\nbroken\n");
  const auto overrides = folder.write("config/settings.ini", "[net]\nport = 8080\nextra = 1\n\n[x\n");
  std::vector<std::string> problems;
  const Settings settings = Settings::load(defaults, overrides, &problems);
  EXPECT_EQ(settings.values(), (Values{{"net.host", "a.test"}, {"net.port", "8080"}, {"net.extra", "1"}}));
  EXPECT_EQ(problems, (std::vector<std::string>{
                          defaults.string() + ":4: expected 'key = value'",
                          overrides.string() + ":5: malformed section header; its entries are skipped"}));
}

// A message about a value names the file and line it came from: the override's when
// the override replaced it, none once code set it.
TEST(SettingsTest, EachValueKnowsTheFileAndLineItCameFrom) {
  test_support::TempFolder folder;
  const auto defaults = folder.write("assets/settings.ini", "# shipped\n[net]\nhost = a.test\nport = 80\n");
  const auto overrides = folder.write("config/settings.ini", "\n[net]\n\nport = 8080\n");
  Settings settings = Settings::load(defaults, overrides);
  EXPECT_EQ(settings.where("net.host"), defaults.string() + ":3: net.host");
  EXPECT_EQ(settings.where("net.port"), overrides.string() + ":4: net.port");
  // Setting a value from code drops its origin, so where() gives just the key, the same answer as
  // for a key that does not exist.
  settings.set("net.port", "1");
  EXPECT_EQ(settings.origin("net.port"), std::nullopt);
  EXPECT_EQ(settings.where("net.port"), "net.port");
  EXPECT_EQ(settings.where("net.none"), "net.none");
}

TEST(SettingsTest, MissingFilesAreFineUnreadableOnesAreReported) {
  test_support::TempFolder folder;
  std::vector<std::string> problems;
  const auto none = Settings::load(folder.path() / "nope.ini", folder.path() / "nope2.ini", &problems);
  EXPECT_TRUE(none.values().empty());
  EXPECT_TRUE(problems.empty());
  std::filesystem::create_directories(folder.path() / "dir.ini");
  // A folder stands at this path, so it exists but cannot be read as a file. The list was still
  // empty before this call, and the empty second path adds no message.
  Settings::load(folder.path() / "dir.ini", {}, &problems);
  EXPECT_EQ(problems, (std::vector<std::string>{(folder.path() / "dir.ini").string() + ": cannot be read"}));
}

TEST(SettingsTest, TypedGettersFallBackOnBadValues) {
  Settings settings;
  settings.mergeText(
      "i = 42\nneg = -7\nplus = +3\nbig = 99999999999\nhalf = 4.5\nword = x\nempty =\n"
      "t1 = true\nt2 = YES\nt3 = on\nt4 = 1\nf1 = False\nf2 = no\nf3 = off\nf4 = 0\nmaybe = perhaps\n",
      "t.ini");
  // A number must fit an int and use up the whole value: 99999999999 is too large, and 4.5 gives
  // the fallback rather than 4. No valid row expects -1, so -1 always means the fallback was used.
  const std::vector<std::pair<std::string, int>> ints{{"i", 42},     {"neg", -7},    {"plus", 3},
                                                      {"big", -1},   {"half", -1},   {"word", -1},
                                                      {"empty", -1}, {"missing", -1}};
  for (const auto& [key, expect] : ints) EXPECT_EQ(settings.getInt(key, -1), expect) << key;
  // The fallback is the opposite of the expected result, so a word that is not recognised fails
  // the check.
  for (const char* key : {"t1", "t2", "t3", "t4"}) EXPECT_TRUE(settings.getBool(key, false)) << key;
  for (const char* key : {"f1", "f2", "f3", "f4"}) EXPECT_FALSE(settings.getBool(key, true)) << key;
  EXPECT_TRUE(settings.getBool("maybe", true));
  EXPECT_FALSE(settings.getBool("maybe", false));
  EXPECT_EQ(settings.get("word", "fb"), "x");
  EXPECT_EQ(settings.get("missing", "fb"), "fb");
  EXPECT_EQ(settings.get("missing"), std::nullopt);
  // A key with an empty value is present, unlike a missing key, which gives nullopt.
  EXPECT_EQ(settings.get("empty"), std::optional<std::string>(""));
}

TEST(SettingsTest, SetAndGlobalReplacement) {
  // Held until the test ends, so the global settings are used only while this object lives.
  const auto held = Settings::makeGlobal();
  Settings settings;
  settings.set("a.b", "c");
  Settings::setGlobal(settings);
  // Taken once, before the second setGlobal, so the later check passes only if replacement keeps
  // this reference valid.
  const Settings& global = Settings::global();
  EXPECT_EQ(global.get("a.b"), std::optional<std::string>("c"));
  Settings other;
  other.set("a.b", "d");
  Settings::setGlobal(other);
  EXPECT_EQ(global.get("a.b"), std::optional<std::string>("d"))
      << "references to global() see the new settings";
}

}  // namespace
}  // namespace tessilon::platform::runtime
