/*
 * Tests TextEditBuffer, which edits UTF-8 text by whole characters and keeps a caret and an anchor
 * as character indexes. One table lists edits with the text and selection they should leave,
 * another lists restriction patterns with the characters they let through. Single tests cover
 * selected text, the typing limit and malformed input.
 */
#include "platform/ui/TextEditBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tessilon::platform::ui {
namespace {

// "ä" is two bytes, "€" three, "😀" four: an edit by bytes would split them.
constexpr const char* MIXED = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";

struct EditCase {
  const char* name;
  std::function<void(TextEditBuffer&)> edit;
  std::string text;
  // Caret is the end that moves and anchor the end that stays; they are equal when nothing is
  // selected. Both count characters, not bytes.
  std::size_t caret;
  std::size_t anchor;
};

class EditTest : public ::testing::TestWithParam<EditCase> {};

// Each edit starts with MIXED in the buffer and the caret at its end, index 5, unless the edit
// sets up something else.
const EditCase EDITS[] = {
    {"backspace at the end removes the whole four-byte character before z",
     [](TextEditBuffer& b) {
       b.moveLeft(false);
       b.backspace();
     },
     "a\xC3\xA4\xE2\x82\xAC"
     "z",
     3, 3},
    {"delete removes one whole two-byte character",
     [](TextEditBuffer& b) {
       b.home(false);
       b.moveRight(false);
       b.deleteForward();
     },
     "a\xE2\x82\xAC\xF0\x9F\x98\x80z", 1, 1},
    {"shift+left twice selects two characters, typing replaces them",
     [](TextEditBuffer& b) {
       // The caret goes from 5 to 3 while the anchor stays at 5; the x then replaces characters 3
       // and 4 and leaves the caret at 4.
       b.moveLeft(true);
       b.moveLeft(true);
       b.insert("x");
     },
     "a\xC3\xA4\xE2\x82\xACx", 4, 4},
    {"left without shift collapses a selection to its start",
     [](TextEditBuffer& b) {
       b.select(1, 4);
       b.moveLeft(false);
     },
     MIXED, 1, 1},
    {"right without shift collapses a selection to its end",
     [](TextEditBuffer& b) {
       // Selected backwards, with the anchor at 4 and the caret at 1, so the result must be the
       // larger index and not a step from the caret.
       b.select(4, 1);
       b.moveRight(false);
     },
     MIXED, 4, 4},
    {"shift+home selects back to the start",
     [](TextEditBuffer& b) {
       b.moveLeft(false);
       b.home(true);
     },
     MIXED, 0, 4},
    {"backspace with a selection removes only the selection",
     [](TextEditBuffer& b) {
       b.select(1, 3);
       b.backspace();
     },
     "a\xF0\x9F\x98\x80z", 1, 1},
    {"backspace at the start changes nothing",
     [](TextEditBuffer& b) {
       b.home(false);
       b.backspace();
     },
     MIXED, 0, 0},
    {"delete at the end changes nothing", [](TextEditBuffer& b) { b.deleteForward(); }, MIXED, 5, 5},
    {"line breaks and control characters never enter",
     [](TextEditBuffer& b) {
       b.setText("");
       // The literal is split after \x7f because a hex escape runs on as long as hex digits follow
       // and would swallow the d.
       b.insert(
           "a\nb\tc\x7f"
           "d\r");
     },
     "abcd", 4, 4},
    {"select is clamped to the text", [](TextEditBuffer& b) { b.select(99, 2); }, MIXED, 2, 5},
};

TEST_P(EditTest, EditsWholeCharacters) {
  TextEditBuffer buffer;
  buffer.setText(MIXED);
  // 11 bytes, but five characters; the indexes in the table rest on this.
  ASSERT_EQ(buffer.length(), 5u);
  GetParam().edit(buffer);
  EXPECT_EQ(buffer.text(), GetParam().text);
  EXPECT_EQ(buffer.caret(), GetParam().caret);
  EXPECT_EQ(buffer.anchor(), GetParam().anchor);
}

// Test names may not contain spaces, so the index stands in for the descriptive name.
INSTANTIATE_TEST_SUITE_P(Edits, EditTest, ::testing::ValuesIn(EDITS),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TextEditBufferTest, SelectedTextIsWholeCharacters) {
  TextEditBuffer buffer;
  buffer.setText(MIXED);
  buffer.select(2, 4);
  EXPECT_EQ(buffer.selectedText(), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(TextEditBufferTest, TypingLimitCountsCharactersAndNeverCutsOne) {
  TextEditBuffer buffer;
  buffer.setMaxChars(4);
  EXPECT_TRUE(buffer.insert("\xC3\xA4\xC3\xB6"));  // 4 bytes, 2 characters
  EXPECT_EQ(buffer.length(), 2u);
  // Pasting more than fits keeps the whole characters that fit.
  EXPECT_TRUE(buffer.insert("\xE2\x82\xAC\xF0\x9F\x98\x80xyz"));
  // Two places were left, taken by the three-byte and the four-byte character; xyz is dropped.
  EXPECT_EQ(buffer.text(), "\xC3\xA4\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_FALSE(buffer.insert("q"));
  // Replacing a selection frees its room first.
  buffer.select(0, 2);
  EXPECT_TRUE(buffer.insert("abc"));
  // Removing two characters leaves two of four, so only a and b fit.
  EXPECT_EQ(buffer.text(), "ab\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A program's text may be longer; typing then adds nothing.
  buffer.setText("abcdef");
  EXPECT_FALSE(buffer.insert("g"));
  EXPECT_EQ(buffer.text(), "abcdef");
}

TEST(TextEditBufferTest, MalformedUtf8BecomesReplacementCharacters) {
  TextEditBuffer buffer;
  // The last byte opens a two-byte sequence that never ends; it turns into U+FFFD, three bytes in
  // UTF-8.
  EXPECT_TRUE(buffer.insert("a\xC3"));
  EXPECT_EQ(buffer.text(), "a\xEF\xBF\xBD");
}

struct RestrictCase {
  const char* pattern;
  const char* typed;
  const char* kept;
};

class RestrictionTest : public ::testing::TestWithParam<RestrictCase> {};

// An empty pattern allows everything, and so does the start of a pattern that opens with ^, which
// then takes characters away. A backslash makes the next character literal, and a dash with
// nothing after it stands for itself. The last case needs ranges to compare whole characters, not
// bytes.
const RestrictCase RESTRICTIONS[] = {
    {"", "aZ9 -\xC3\xA4", "aZ9 -\xC3\xA4"},
    {"a-z", "abcXYZ19", "abc"},
    {"a-zA-Z0-9", "Ab9_ -", "Ab9"},
    {"^0-9", "a1b2 c", "ab c"},
    {"a-z^q", "quiz", "uiz"},
    {"0-9\\-", "12-34x", "12-34"},
    {"\\^a", "a^b", "a^"},
    {"\\\\", "a\\b", "\\"},
    {"a-", "a-b", "a-"},
    {"\xC3\xA4-\xC3\xBC",
     "\xC3\xA4\xC3\xB6\xC3\xBC"
     "a",
     "\xC3\xA4\xC3\xB6\xC3\xBC"},
};

TEST_P(RestrictionTest, KeepsWhatThePatternAllows) {
  TextEditBuffer buffer;
  buffer.setRestriction(TextRestriction(GetParam().pattern));
  // Characters that are not allowed are filtered out one by one; the rest of the typed text still
  // enters.
  buffer.insert(GetParam().typed);
  EXPECT_EQ(buffer.text(), GetParam().kept) << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, RestrictionTest, ::testing::ValuesIn(RESTRICTIONS));

}  // namespace
}  // namespace tessilon::platform::ui
