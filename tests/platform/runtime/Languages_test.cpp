/*
 * Checks over a fake environment that the language list takes LANGUAGE, LC_ALL, LC_MESSAGES and
 * LANG in that order, splits LANGUAGE at colons, and leaves out encodings, modifiers, "C", "POSIX"
 * and repeats.
 */
#include "platform/runtime/Languages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/FakeEnvironment.h"

namespace tessilon::platform::runtime {
namespace {

TEST(LanguagesTest, ListFromTheEnvironment) {
  using Env = std::map<std::string, std::string>;
  using List = std::vector<std::string>;
  struct Case {
    std::string name;
    Env env;
    List expect;
  };
  // Names are compared after stripping: "de_DE.UTF-8" becomes "de_DE" and is dropped as a repeat,
  // and "C.UTF-8" is skipped as "C". The first occurrence keeps its place, and "de" is a different
  // entry from "de_DE".
  const std::vector<Case> cases{
      {"nothing set", {}, {}},
      {"LANG only", {{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
      {"preference order",
       {{"LANGUAGE", "fr_FR:en"}, {"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "pt_BR"}},
       {"fr_FR", "en", "it_IT", "es_ES", "pt_BR"}},
      {"encoding and modifier stripped",
       {{"LANG", "de_DE.ISO-8859-15@euro"}, {"LC_ALL", "sr_RS@latin"}},
       {"sr_RS", "de_DE"}},
      {"C, POSIX and empty skipped",
       {{"LANGUAGE", "::C:"}, {"LC_ALL", ""}, {"LC_MESSAGES", "POSIX"}, {"LANG", "C.UTF-8"}},
       {}},
      {"duplicates dropped", {{"LANGUAGE", "de_DE:de:de_DE"}, {"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(deviceLanguages(test_support::fakeEnvironment(c.env)), c.expect) << c.name;
  }
}

}  // namespace
}  // namespace tessilon::platform::runtime
