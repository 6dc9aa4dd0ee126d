/*
 * Checks how text bundles are parsed, how texts are looked up and how the locale is chosen.
 * parseBundle adds the lines of a bundle to one locale and returns an error or nothing; getString
 * then finds a key in that locale and fills in its placeholders. The free getString goes through
 * the shared manager and the current locale, so its test clears both when it is done.
 */
#include "tessilon/util/ResourceManager.h"

#include <gtest/gtest.h>

#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/getString.h"

namespace tessilon {
namespace {

using platform::mvc::Body;

// One bundle, one key to look up afterwards and the outcome of both steps.
struct ParseCase {
  const char* content;
  const char* key;       ///< looked up after the parse
  const char* expected;  ///< its text ("" when absent)
  const char* error;     ///< the parse's error, "" for none
};

class BundleParse : public ::testing::TestWithParam<ParseCase> {};

// A missing key and an empty text both read as "", so the error has to be compared as well to tell
// a bad bundle from a good one.
TEST_P(BundleParse, ReadsLinesAsTheFormatSays) {
  ResourceManager manager;
  const auto error = manager.parseBundle("en_US", GetParam().content);
  EXPECT_EQ(error.value_or(""), GetParam().error);
  EXPECT_EQ(manager.getString(GetParam().key, "en_US"), GetParam().expected);
}

// A line is split at its first equals sign, so the value of key.a is "a = b", and both sides are
// trimmed. A written \n becomes a line break, while a written \t stays as two characters. Parsing
// stops at the first bad line: entries before it are kept, those after it are lost. A repeated key
// counts as bad and keeps its first value.
INSTANTIATE_TEST_SUITE_P(
    Lines, BundleParse,
    ::testing::Values(
        ParseCase{"key.a = a = b\n", "key.a", "a = b", ""},
        ParseCase{"  spaced.key\t=\t  text with spaces  \r\n", "spaced.key", "text with spaces", ""},
        ParseCase{"crlf = one\r\nnext = two\r\n", "next", "two", ""},
        ParseCase{"# section\n! also a comment\n\n   \nreal = yes", "real", "yes", ""},
        ParseCase{"#commented = no\n", "#commented", "", ""},
        ParseCase{"two.lines = first\\nsecond\n", "two.lines", "first\nsecond", ""},
        ParseCase{"keep = quote \" hash # bang ! tab\\t\n", "keep", "quote \" hash # bang ! tab\\t", ""},
        ParseCase{"empty.text =\n", "empty.text", "", ""},
        ParseCase{"before = kept\nwords without an equals sign\nafter = lost\n", "before", "kept",
                  "Error with line words without an equals sign: More than 2 tokens found"},
        ParseCase{"before = kept\nwords without an equals sign\nafter = lost\n", "after", "",
                  "Error with line words without an equals sign: More than 2 tokens found"},
        ParseCase{"dup = first\ndup = second\nafter = lost\n", "dup", "first",
                  "Duplicate insert found for key dup"},
        ParseCase{"dup = first\ndup = second\nafter = lost\n", "after", "",
                  "Duplicate insert found for key dup"}));

// The duplicate check covers the whole locale, not just one bundle, and the refused entry leaves
// the earlier value "1" in place. A false result means there was no error.
TEST(ResourceManager, AddsToALocaleAndRefusesAKeyAlreadyThereFromAnEarlierBundle) {
  ResourceManager manager;
  EXPECT_FALSE(manager.parseBundle("de_DE", "a = 1"));
  EXPECT_FALSE(manager.parseBundle("de_DE", "b = 2"));
  EXPECT_EQ(manager.parseBundle("de_DE", "a = 3").value_or(""), "Duplicate insert found for key a");
  EXPECT_EQ(manager.getString("a", "de_DE"), "1");
  EXPECT_EQ(manager.getString("b", "de_DE"), "2");
}

// A key known only in English gives an empty text in German, not the English one, and so does an
// unknown locale. A placeholder can be filled more than once, and one without a parameter stays
// visible: {0}{0}{2} with 7 gives 77{2}.
TEST(ResourceManager, LookupReplacesPlaceholdersAndNeverFallsBack) {
  ResourceManager manager;
  ASSERT_FALSE(manager.parseBundle(
      "en_US", "menu.details.owned = [{0} / {1}]\nonly.english = here\nrepeat = {0}{0}{2}"));
  ASSERT_FALSE(manager.parseBundle("de_DE", "menu.details.owned = [{0} von {1}]"));
  struct Case {
    const char* key;
    const char* locale;
    std::vector<Body> parameters;
    const char* expected;
  };
  const Case cases[] = {
      {"menu.details.owned", "en_US", {3, 10}, "[3 / 10]"},
      {"menu.details.owned", "en_US", {}, "[{0} / {1}]"},
      {"menu.details.owned", "de_DE", {"a", "b"}, "[a von b]"},
      {"repeat", "en_US", {7}, "77{2}"},
      {"only.english", "de_DE", {}, ""},
      {"missing", "en_US", {}, ""},
      {"only.english", "fr_FR", {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(manager.getString(c.key, c.locale, c.parameters), c.expected) << c.key;
}

TEST(ResourceManager, GetStringUsesTheChosenLocale) {
  auto& manager = ResourceManager::getInstance();
  // The manager is one shared instance, so entries left by other code would make parseBundle
  // report duplicates.
  manager.clear();
  ASSERT_FALSE(manager.parseBundle("en_US", "hello = Hello {0}"));
  ASSERT_FALSE(manager.parseBundle("de_DE", "hello = Hallo {0}"));
  // The same call gives another text as soon as the locale changes; the bundles are not parsed
  // again.
  TessilonLocale::setLocale("de_DE");
  EXPECT_EQ(getString("hello", {"Welt"}), "Hallo Welt");
  TessilonLocale::setLocale("en_US");
  EXPECT_EQ(getString("hello", {"world"}), "Hello world");
  manager.clear();
  TessilonLocale::setLocale("");
}

// The user's languages in order of preference, and the locale that must result.
struct LocaleCase {
  std::vector<std::string> languages;
  const char* expected;
};

class LocaleChoice : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleChoice, FirstTagNamingEnglishOrGermanDecides) {
  EXPECT_EQ(TessilonLocale::choose(GetParam().languages), GetParam().expected);
}

// Tags are checked in order, so fr-FR is passed over and de-AT decides. If no tag matches, or the
// list is empty, English is the default. Within one tag English is tested before German: "den"
// contains both "de" and "en", yet the result is en_US.
INSTANTIATE_TEST_SUITE_P(Tags, LocaleChoice,
                         ::testing::Values(LocaleCase{{"fr-FR", "de-AT"}, "de_DE"},
                                           LocaleCase{{"fr-FR", "it-IT"}, "en_US"},
                                           LocaleCase{{"de-CH"}, "de_DE"}, LocaleCase{{"en-GB"}, "en_US"},
                                           LocaleCase{{"de_DE", "en_US"}, "de_DE"},
                                           LocaleCase{{"fr_FR", "en_US", "de_DE"}, "en_US"},
                                           LocaleCase{{}, "en_US"}, LocaleCase{{"EN", "DE"}, "en_US"},
                                           // a plain substring test: "den" (Danish-ish tag) contains "en"
                                           LocaleCase{{"xx-den", "de"}, "en_US"}));

}  // namespace
}  // namespace tessilon
