#include "tessilon/model/online/NicknameUtil.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "platform/display/BitmapFont.h"
#include "platform/ui/TextEditBuffer.h"

namespace tessilon {

namespace {

// U+00C0 to U+00FF: the letters of Latin-1, capitals first; × and ÷ are not letters.
constexpr std::array<const char*, 64> LATIN_1 = {
    "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",
    "d", "n", "o", "o", "o",  "o", "oe", "",  "o", "u", "u", "u", "ue", "y", "th", "ss",
    "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",
    "d", "n", "o", "o", "o",  "o", "oe", "",  "o", "u", "u", "u", "ue", "y", "th", "y"};

// U+0100 to U+017F in runs: every letter of Latin Extended-A and its base letter.
struct Run {
  const char* letters;
  int count;
};
constexpr Run LATIN_EXTENDED_A[] = {{"a", 6},  {"c", 8},  {"d", 4}, {"e", 10}, {"g", 8},  {"h", 4},
                                    {"i", 10}, {"ij", 2}, {"j", 2}, {"k", 3},  {"l", 10}, {"n", 9},
                                    {"o", 6},  {"oe", 2}, {"r", 6}, {"s", 8},  {"t", 6},  {"u", 12},
                                    {"w", 2},  {"y", 3},  {"z", 6}, {"s", 1}};

constexpr int runTotal() {
  int total = 0;
  for (const auto& run : LATIN_EXTENDED_A) total += run.count;
  return total;
}
static_assert(runTotal() == 0x80, "one entry for each code point from U+0100 to U+017F");

const char* latinExtendedA(char32_t c) {
  int index = static_cast<int>(c - 0x100);
  for (const auto& run : LATIN_EXTENDED_A) {
    if (index < run.count) return run.letters;
    index -= run.count;
  }
  return "";
}

/// What a character becomes in a nickname: letters or digits, or none when it cannot be kept.
std::optional<std::string> keptAs(char32_t c) {
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c));
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
  if (c >= '0' && c <= '9') return std::string(1, static_cast<char>(c));
  if (c >= 0xC0 && c <= 0xFF) {
    const char* letters = LATIN_1[c - 0xC0];
    if (*letters == '\0') return std::nullopt;
    return letters;
  }
  if (c >= 0x100 && c <= 0x17F) return latinExtendedA(c);
  if (c == 0x1E9E) return "ss";  // capital sharp s
  // compatibility forms, as NFKC reads them
  if (c >= 0xFF10 && c <= 0xFF19) return std::string(1, static_cast<char>('0' + (c - 0xFF10)));
  if (c >= 0xFF21 && c <= 0xFF3A) return std::string(1, static_cast<char>('a' + (c - 0xFF21)));
  if (c >= 0xFF41 && c <= 0xFF5A) return std::string(1, static_cast<char>('a' + (c - 0xFF41)));
  if (c == 0xB9) return "1";
  if (c == 0xB2) return "2";
  if (c == 0xB3) return "3";
  if (c == 0x2070 || c == 0x2080) return "0";
  if (c >= 0x2074 && c <= 0x2079) return std::string(1, static_cast<char>('0' + (c - 0x2070)));
  if (c >= 0x2081 && c <= 0x2089) return std::string(1, static_cast<char>('0' + (c - 0x2080)));
  static constexpr std::array<const char*, 7> LIGATURES = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
  if (c >= 0xFB00 && c <= 0xFB06) return LIGATURES[c - 0xFB00];
  return std::nullopt;
}

bool isCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

}  // namespace

NicknameUtil::Nickname NicknameUtil::fromText(std::string_view utf8) {
  Nickname out;
  std::string kept;
  std::optional<char> lastKept;  ///< the letter a combining mark would sit on
  auto drop = [&](char32_t c) {
    const std::string character = platform::ui::encodeUtf8(std::u32string(1, c));
    if (std::find(out.dropped.begin(), out.dropped.end(), character) == out.dropped.end()) {
      out.dropped.push_back(character);
    }
  };
  for (const char32_t c : platform::display::BitmapFont::decodeUtf8(utf8)) {
    if (isCombiningMark(c) && lastKept) {
      // a decomposed letter: the umlaut of a, o and u is written out, other marks go
      if (c == 0x308 && (*lastKept == 'a' || *lastKept == 'o' || *lastKept == 'u')) kept += 'e';
      lastKept.reset();
      continue;
    }
    if (const auto letters = keptAs(c)) {
      kept += *letters;
      lastKept = letters->size() == 1 ? std::optional(letters->front()) : std::nullopt;
    } else {
      drop(c);
      lastKept.reset();
    }
  }
  if (kept.size() > MAX_CHARS) {
    kept.resize(MAX_CHARS);
    out.cut = true;
  }
  out.name = std::move(kept);
  return out;
}

std::string NicknameUtil::describe(const std::string& character) {
  if (character == " ") return "space";
  const auto chars = platform::display::BitmapFont::decodeUtf8(character);
  const char32_t c = chars.empty() ? U'\uFFFD' : chars.front();
  // printable Latin-1 reads as itself; anything else may be invisible or lack a glyph
  const bool printable = (c > 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF && c != 0xAD);
  if (printable) return "\"" + character + "\"";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

}  // namespace tessilon
