#include "tessilon/model/online/NicknameUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessilon {
namespace {

struct Case {
  const char* typed;
  const char* stored;
  std::vector<std::string> dropped;
  bool cut = false;
};

TEST(NicknameUtilTest, LettersAreLowerCasedOrWrittenOutAndTheRestIsReported) {
  const Case cases[] = {
      {"Bert Ö!", "bertoe", {" ", "!"}},
      {"Jürgen", "juergen", {}},
      {"anna99", "anna99", {}},
      {"Tiger7", "tiger7", {}},
      {"John Doe", "johndoe", {" "}},
      {"Straße", "strasse", {}},
      {"ÄÖÜẞ", "aeoeuess", {}},
      {"Émile-Zola!", "emilezola", {"-", "!"}},
      {"Łukasz Żółć", "lukaszzolc", {" "}},
      {"Ørjan Æbø", "orjanaebo", {" "}},
      {"Ju\xCC\x88rgen", "juergen", {}},                    // u + combining diaeresis, as NFD writes ü
      {"Jose\xCC\x81", "jose", {}},                         // e + combining acute
      {"\xEF\xBC\xA1\xEF\xBD\x82\xEF\xBC\x91", "ab1", {}},  // full-width Ａｂ１, as NFKC reads it
      {"x\xC2\xB2", "x2", {}},                              // superscript two
      {"\xEF\xAC\x81ona", "fiona", {}},                     // the fi ligature
      {"a.b_c d", "abcd", {".", "_", " "}},
      {"   ", "", {" "}},
      {"", "", {}},
      {"!!!", "", {"!"}},
      // look-alikes of other scripts and invisible characters are never kept
      {"\xD0\xB0nna", "nna", {"\xD0\xB0"}},            // Cyrillic а
      {"an\xE2\x80\x8Bna", "anna", {"\xE2\x80\x8B"}},  // zero-width space
      {"ann\xE2\x80\xAE"
       "a",
       "anna",
       {"\xE2\x80\xAE"}},  // right-to-left override
      {"an\tna\n", "anna", {"\t", "\n"}},
      {"a\xFF"
       "b",
       "ab",
       {"\xEF\xBF\xBD"}},  // malformed UTF-8
      {"Max Müller-Lüdenscheidt", "maxmuellerlued", {" ", "-"}, true},
      {"abcdefghijklmnopq", "abcdefghijklmn", {}, true},
  };
  for (const auto& c : cases) {
    const auto nickname = NicknameUtil::fromText(c.typed);
    EXPECT_EQ(nickname.name, c.stored) << c.typed;
    EXPECT_EQ(nickname.dropped, c.dropped) << c.typed;
    EXPECT_EQ(nickname.cut, c.cut) << c.typed;
  }
}

TEST(NicknameUtilTest, EveryStoredNameIsOneToFourteenOfLowerLettersAndDigitsAndStaysAsItIs) {
  // what the server takes: a-z and 0-9 only, at most 14; and applying the rule again changes nothing
  for (const char* typed :
       {"Bert Ö!", "Jürgen", "ÀÁÂÃÅàáâãåĀāĂăĄą", "Ǆemal", "Ŀlorenç", "ŉ", "Þór", "ĳssel"}) {
    const auto nickname = NicknameUtil::fromText(typed);
    EXPECT_LE(nickname.name.size(), NicknameUtil::MAX_CHARS) << typed;
    for (const char c : nickname.name) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << typed;
    EXPECT_EQ(NicknameUtil::fromText(nickname.name).name, nickname.name) << typed;
    EXPECT_TRUE(NicknameUtil::fromText(nickname.name).dropped.empty()) << typed;
  }
}

TEST(NicknameUtilTest, ADroppedCharacterIsNamedSoThePlayerCanReadIt) {
  const std::pair<const char*, const char*> cases[] = {
      {" ", "space"},
      {"!", "\"!\""},
      {"\xC2\xA7", "\"\xC2\xA7\""},  // §, a glyph of the fonts
      {"\xE2\x80\x8B", "U+200B"},    // invisible
      {"\t", "U+0009"},
      {"\xD0\xB0", "U+0430"},  // no glyph in the fonts
  };
  for (const auto& [character, shown] : cases) EXPECT_EQ(NicknameUtil::describe(character), shown) << shown;
}

}  // namespace
}  // namespace tessilon
