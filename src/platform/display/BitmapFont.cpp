/*
 * Turns a .fnt description into glyph, page and kerning tables, then lays out text with them. Both
 * input formats are first reduced to the same list of tagged records, so one validating loop
 * builds the font whichever reader ran. Lookup tables are built last, from the finished maps, and
 * layout reads glyphs and kernings through them. Layout works in unscaled font pixels: the box is
 * divided by the scale, the lines are filled, and positions are multiplied back at the end. A
 * layout holds pointers to the font's glyphs, so the font must outlive it.
 */
#include "platform/display/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>

#include "platform/display/SubTexture.h"

namespace tessilon::platform::display {
namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// One record of either format: a tag and its key=value fields.
struct Record {
  std::string tag;
  Fields fields;
};

// The whole text must be one finite number: "12" passes, while "12px", an empty string, "inf" and
// "nan" give none. std::from_chars ignores the locale, so the decimal separator is a point
// everywhere.
std::optional<double> toNumber(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole number within [low, high], or none: ids and pages index tables.
std::optional<std::int64_t> wholeIn(std::optional<double> value, double low, double high) {
  // The range is tested before the cast, because converting an out-of-range double to an integer
  // is undefined. 65.0 gives 65, 65.5 gives none.
  if (!value || std::trunc(*value) != *value || *value < low || *value > high) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

constexpr double MAX_CODE_POINT = 0x10FFFF;
constexpr double MAX_PAGE = 0xFFFF;

// "char id=65 x=1   face="Deja Vu" ..." -> tag and fields; quoted values may hold spaces.
Record parseTextLine(std::string_view line) {
  // Each pass of the field loop consumes at least one character, either of a key or the '='
  // itself, so malformed input cannot stall it. A carriage return counts as space before a tag or
  // key and after an unquoted value, which lets CRLF files parse.
  Record record;
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') record.tag += line[i++];
  while (true) {
    skipSpace();
    if (i >= line.size()) break;
    std::string key;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
    std::string value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        // Inside quotes only the closing quote ends the value. If it is absent, the value runs to
        // the end of the line.
        ++i;
        while (i < line.size() && line[i] != '"') value += line[i++];
        if (i < line.size()) ++i;
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
      }
    }
    // A key without '=' is stored with an empty value, a value without a key is dropped, and a
    // repeated key keeps its last value.
    if (!key.empty()) record.fields[key] = value;
  }
  return record;
}

std::vector<Record> readText(std::string_view fnt) {
  std::vector<Record> records;
  while (!fnt.empty()) {
    // The last line may lack a newline: substr(0, npos) then takes the remainder and the loop
    // ends. Blank lines yield an empty tag and add no record.
    const std::size_t end = fnt.find('\n');
    const std::string_view line = fnt.substr(0, end);
    Record record = parseTextLine(line);
    if (!record.tag.empty()) records.push_back(std::move(record));
    if (end == std::string_view::npos) break;
    fnt.remove_prefix(end + 1);
  }
  return records;
}

void addXmlRecord(const pugi::xml_node& node, std::vector<Record>& records) {
  Record record{node.name(), {}};
  for (const pugi::xml_attribute attribute : node.attributes())
    record.fields[attribute.name()] = attribute.value();
  records.push_back(std::move(record));
}

// Gives the same records as the text reader, in a fixed order: info, common, pages, chars,
// kernings. The records copy names and values into their own strings, so they stay valid after the
// document is destroyed.
std::optional<std::vector<Record>> readXml(std::string_view fnt, std::string* error) {
  pugi::xml_document document;
  const auto parsed =
      document.load_buffer(fnt.data(), fnt.size(), pugi::parse_default & ~pugi::parse_doctype);
  if (!parsed) {
    if (error) *error = std::string("font is not XML: ") + parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node font = document.child("font");
  if (!font) {
    if (error) *error = "font has no font element";
    return std::nullopt;
  }
  std::vector<Record> records;
  // Absent sections need no checks: in pugixml a missing child is a null node, and iterating its
  // children yields nothing.
  for (const char* single : {"info", "common"}) {
    if (const auto node = font.child(single)) addXmlRecord(node, records);
  }
  for (const auto node : font.child("pages").children("page")) addXmlRecord(node, records);
  for (const auto node : font.child("chars").children("char")) addXmlRecord(node, records);
  for (const auto node : font.child("kernings").children("kerning")) addXmlRecord(node, records);
  return records;
}

// A missing key and a non-numeric value both give none, so a caller that supplies a default
// applies it in either case.
std::optional<double> field(const Record& record, std::string_view key) {
  const auto found = record.fields.find(key);
  if (found == record.fields.end()) return std::nullopt;
  return toNumber(found->second);
}

// These are the places where word wrap may break a line. A newline is handled separately, as a
// forced break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

// Builds the font record by record and returns it only once every check has passed; a failure
// discards the partial font. Records with other tags, such as the count lines of the text format,
// are ignored. A repeated character, page or pair replaces the earlier one.
BitmapFontPtr BitmapFont::parse(std::string_view fnt, std::string* error) {
  auto fail = [&](std::string message) -> BitmapFontPtr {
    if (error) *error = std::move(message);
    return nullptr;
  };
  std::size_t start = 0;
  while (start < fnt.size() && std::isspace(static_cast<unsigned char>(fnt[start]))) ++start;
  if (start < fnt.size() && fnt.substr(start, 3) == "\xEF\xBB\xBF") start += 3;
  std::vector<Record> records;
  if (start < fnt.size() && fnt[start] == '<') {
    auto xml = readXml(fnt, error);
    if (!xml) return nullptr;
    records = std::move(*xml);
  } else if (fnt.substr(start, 4) == "info" || fnt.substr(start, 6) == "common") {
    records = readText(fnt);
  } else {
    return fail("font is neither a text nor an XML .fnt file");
  }

  auto font = std::make_shared<BitmapFont>();
  bool haveCommon = false;
  for (const Record& r : records) {
    if (r.tag == "info") {
      if (auto face = r.fields.find("face"); face != r.fields.end()) font->_face = face->second;
      // The sign is dropped, so a size of -32 is kept as 32. A missing size becomes 0 here and is
      // replaced after the loop.
      font->_size = std::abs(field(r, "size").value_or(0));
    } else if (r.tag == "common") {
      const auto lineHeight = field(r, "lineHeight");
      if (!lineHeight || *lineHeight <= 0) return fail("common needs a positive lineHeight");
      font->_lineHeight = *lineHeight;
      font->_baseline = field(r, "base").value_or(*lineHeight);
      haveCommon = true;
    } else if (r.tag == "page") {
      const auto rawId = field(r, "id");
      const auto file = r.fields.find("file");
      if (!rawId || file == r.fields.end() || file->second.empty())
        return fail("page needs an id and a file");
      const auto id = wholeIn(rawId, 0, MAX_PAGE);
      if (!id) return fail("page id must be a whole number from 0 to " + std::to_string(int(MAX_PAGE)));
      font->_pageFiles[static_cast<int>(*id)] = file->second;
    } else if (r.tag == "char") {
      Glyph g;
      const char* keys[] = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
      double values[8];
      for (int k = 0; k < 8; ++k) {
        const auto value = field(r, keys[k]);
        if (!value) return fail(std::string("char needs a numeric ") + keys[k]);
        values[k] = *value;
      }
      // The id must pass this test before the cast to char32_t below, which would otherwise
      // truncate a fraction or receive a value out of range.
      if (!wholeIn(values[0], 0, MAX_CODE_POINT)) return fail("char id must be a whole code point");
      if (values[3] < 0 || values[4] < 0) return fail("char size must not be negative");
      g.id = static_cast<char32_t>(values[0]);
      g.region = {values[1], values[2], values[3], values[4]};
      g.xOffset = values[5];
      g.yOffset = values[6];
      g.xAdvance = values[7];
      // A missing or non-numeric page means page 0, but a numeric one that is fractional or out of
      // range is an error.
      const auto page = wholeIn(field(r, "page").value_or(0), 0, MAX_PAGE);
      if (!page) return fail("char page must be a whole number from 0 to " + std::to_string(int(MAX_PAGE)));
      g.page = static_cast<int>(*page);
      font->_glyphs[g.id] = g;
    } else if (r.tag == "kerning") {
      const auto first = field(r, "first"), second = field(r, "second"), amount = field(r, "amount");
      if (!first || !second || !amount) return fail("kerning needs first, second and amount");
      const auto firstId = wholeIn(first, 0, MAX_CODE_POINT), secondId = wholeIn(second, 0, MAX_CODE_POINT);
      if (!firstId || !secondId) return fail("kerning first and second must be character ids");
      // Both ids are packed into one 64-bit key, the first in the upper half. The pair (65, 86) is
      // therefore distinct from (86, 65).
      font->_kernings[(static_cast<std::uint64_t>(*firstId) << 32) | static_cast<std::uint64_t>(*secondId)] =
          *amount;
    }
  }
  if (!haveCommon) return fail("font has no common line");
  // Pages are checked after all records are read, so a character line may come before the line
  // that declares its page.
  for (const auto& [id, g] : font->_glyphs) {
    if (!font->_pageFiles.contains(g.page))
      return fail("char " + std::to_string(id) + " is on an undeclared page");
  }
  // The line height is known to be positive at this point, so the size becomes positive too.
  // Layout divides by it.
  if (font->_size <= 0) font->_size = font->_lineHeight;
  // This must follow the last change to the glyph and kerning maps: a glyph added later with a low
  // code point would be missing from the fast table.
  font->index();
  return font;
}

// Derives the lookup tables from the two maps, resetting each table first.
void BitmapFont::index() {
  _fastGlyphs.fill(nullptr);
  for (const auto& [id, g] : _glyphs) {
    if (id < FAST_GLYPHS) _fastGlyphs[id] = &g;
  }
  _kernedFirst.fill(false);
  _kernedBeyond = false;
  // Pairs without a kerning stay 0, which is also what the map lookup would report for them.
  _asciiKernings.assign(std::size_t{128} * 128, 0);
  for (const auto& [pair, amount] : _kernings) {
    const auto first = static_cast<char32_t>(pair >> 32), second = static_cast<char32_t>(pair & 0xffffffff);
    if (first < FAST_GLYPHS)
      _kernedFirst[first] = true;
    else
      _kernedBeyond = true;
    if (first < 128 && second < 128) {
      if (amount != std::trunc(amount) || amount < -128 || amount > 127) {
        // One ASCII amount such as 2.5 or 200 does not fit a signed byte, so the whole table is
        // given up. Empty marks it unusable: later pairs skip it and lookups go to the map with
        // exact amounts.
        _asciiKernings.clear();
      } else if (!_asciiKernings.empty()) {
        _asciiKernings[first * 128 + second] = static_cast<std::int8_t>(amount);
      }
    }
  }
}

// Changes the glyphs in place, so the fast table and existing layouts, which point to them, see
// the new textures. A null texture clears those of the page.
void BitmapFont::setPageTexture(int page, const TexturePtr& texture) {
  for (auto& [id, g] : _glyphs) {
    if (g.page == page) g.texture = texture ? SubTexture::make(texture, g.region) : nullptr;
  }
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t id) const {
  if (id < FAST_GLYPHS) return _fastGlyphs[id];
  const auto found = _glyphs.find(id);
  return found == _glyphs.end() ? nullptr : &found->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
  // Most lookups can end here: no kerning starts with this character, or, for characters past the
  // fast range, none starts with any of those.
  if (first < FAST_GLYPHS ? !_kernedFirst[first] : !_kernedBeyond) return 0;
  if (first < 128 && second < 128 && !_asciiKernings.empty()) return _asciiKernings[first * 128 + second];
  const auto found = _kernings.find((static_cast<std::uint64_t>(first) << 32) | second);
  return found == _kernings.end() ? 0 : found->second;
}

// Fills lines greedily from left to right. Whenever it gives up, the lines finished so far remain
// in `lines`, and a caller that does not shrink can still show them.
bool BitmapFont::arrangeLines(std::u32string_view text, double boxWidth, double boxHeight,
                              const Format& format, Lines& lines, bool& cut) const {
  // All lines' characters lie in one vector, each line a run of it: a long text costs
  // no allocation per line.
  std::vector<CharLocation>& chars = lines.chars;
  chars.clear();
  chars.reserve(text.size());
  lines.ends.clear();
  cut = false;
  // A first line taller than the box still shows (its overflow is clipped by the box's
  // owner, if at all); only a field that shrinks to fit tries a smaller size.
  if (_lineHeight > boxHeight && format.autoScale) return false;
  std::size_t lineStart = 0;
  double penX = 0, penY = 0;
  char32_t previous = 0;
  constexpr std::size_t NONE = std::u32string_view::npos;
  std::size_t lastSpace = NONE;                           // index in chars of the line's last space
  std::vector<std::size_t>& sourceIndex = lines.sources;  // text index of each char in chars
  sourceIndex.clear();
  sourceIndex.reserve(text.size());
  auto newLine = [&]() -> bool {
    // The finished line is recorded before the height test, so it is kept even when no further
    // line fits.
    lines.ends.push_back(chars.size());
    lineStart = chars.size();
    penX = 0;
    previous = 0;
    lastSpace = NONE;
    // The next line would span from penY + lineHeight to penY + 2 * lineHeight. With a line height
    // of 20 and a box of 50, the second line ends at 40 and fits; a third would end at 60 and is
    // refused.
    if (penY + 2 * _lineHeight > boxHeight) {
      cut = true;
      return false;
    }
    penY += _lineHeight;
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      // A newline that ends the text still counts as a fit when there is no room below, since no
      // characters follow it.
      if (!newLine()) return i + 1 >= text.size();
      continue;
    }
    const Glyph* g = glyph(c);
    if (!g) continue;  // characters the font lacks are left out
    // Zero in `previous` marks the start of a line, where nothing can be kerned. A character the
    // font lacks does not reset it, so its neighbours are kerned with each other.
    if (format.kerning && previous) penX += kerning(previous, c);
    const bool space = isSpace(c);
    if (space) lastSpace = chars.size();
    const double x = penX + g->xOffset;
    chars.push_back({g, x, penY + g->yOffset, 1});
    sourceIndex.push_back(i);
    penX += g->xAdvance;
    previous = c;
    // The test uses the picture's right edge, not the pen position after it. Spaces are exempt, so
    // they may hang over the edge without causing a break.
    const bool overflows = !space && x + g->region.width > boxWidth;
    if (!overflows) continue;
    if (format.wordWrap) {
      if (format.autoScale && lastSpace == NONE) return false;  // never split a word to fit
      // Move the last word (or, without a space, the last character) to the next line.
      const std::size_t keep = lastSpace == NONE ? chars.size() - 1 : lastSpace;
      if (keep == lineStart && lastSpace == NONE) {
        cut = true;  // not even one character fits
        return false;
      }
      // The loop's ++i follows. In "ab cd" overflowing at 'd', the space has index 2, so i becomes
      // 2 and the next line starts with 'c'. Without a space, stepping back one more makes the
      // overflowing character itself start the next line.
      i = sourceIndex[keep] - (lastSpace == NONE ? 1 : 0);
      chars.resize(keep);
      sourceIndex.resize(keep);
      // the space at the break is dropped: resume after it
      if (!newLine()) return false;
    } else {
      if (format.autoScale) return false;
      chars.pop_back();
      sourceIndex.pop_back();
      while (i + 1 < text.size() && text[i + 1] != U'\n') ++i;  // the rest of the line is cut
    }
  }
  // The last line is recorded even when empty, so an empty text counts as one line.
  lines.ends.push_back(chars.size());
  return true;
}

// Tries sizes until the text fits, then aligns the lines and scales the positions into the box.
BitmapFont::Layout BitmapFont::arrange(std::u32string_view text, const Format& format) const {
  Layout layout;
  double fontSize = format.fontSize > 0 ? format.fontSize : _size;
  // The line ends and text indices are scratch kept between calls; the characters move
  // into the result.
  thread_local Lines lines;
  double scale = 1;
  bool cut = false;
  // One point at a time below 40 points; about 5% at a time above, so a huge size
  // needs a few hundred tries, not millions.
  while (true) {
    // With a font drawn at 32 and a requested 16, the scale is 0.5, and a box 100 wide offers 200
    // font pixels.
    scale = fontSize / _size;
    const bool fits = arrangeLines(text, format.width / scale, format.height / scale, format, lines, cut);
    if (fits || !format.autoScale) break;
    if (!(fontSize > 1)) {
      // Nothing fits even at the smallest size: show what fits the width rather than nothing.
      Format clipped = format;
      clipped.autoScale = false;
      (void)arrangeLines(text, format.width / scale, format.height / scale, clipped, lines, cut);
      break;
    }
    // From 100 the next size is 95, from 30 it is 29. The outer maximum makes 1 the last size
    // tried, so the loop ends.
    fontSize = std::max(1.0, fontSize - std::max(1.0, std::floor(fontSize / 20)));
  }
  layout.fontSize = fontSize;
  layout.lineCount = static_cast<int>(lines.ends.size());
  layout.cut = cut;
  const double boxWidth = format.width / scale, boxHeight = format.height / scale;
  const double textHeight = static_cast<double>(lines.ends.size()) * _lineHeight;
  double yShift = 0;
  // Shifts are in font pixels: a box of 50 with 40 of text moves down by 5. Text taller than the
  // box gives a negative shift and sticks out at the top as well.
  if (format.vAlign == VAlign::Center) yShift = std::floor((boxHeight - textHeight) / 2);
  if (format.vAlign == VAlign::Bottom) yShift = boxHeight - textHeight;
  // The laid-out characters move into the result in place, the blanks left out.
  std::vector<CharLocation>& chars = lines.chars;
  std::size_t out = 0, begin = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const std::size_t lineEnd : lines.ends) {
    std::size_t end = lineEnd;
    const std::size_t from = begin;
    begin = lineEnd;
    while (end > from && chars[end - 1].glyph->id == U' ') --end;
    if (end == from) continue;
    // The width must be read before the compaction below, which can overwrite entries of this
    // vector.
    const CharLocation& last = chars[end - 1];
    const double lineWidth = last.x + last.glyph->region.width;
    double xShift = 0;
    if (format.hAlign == HAlign::Center) xShift = std::floor((boxWidth - lineWidth) / 2);
    if (format.hAlign == HAlign::Right) xShift = boxWidth - lineWidth;
    for (std::size_t k = from; k < end; ++k) {
      // A copy is needed because the write goes to the same vector. `out` never passes k, so
      // unread entries are not overwritten.
      const CharLocation c = chars[k];
      const double w = c.glyph->region.width * scale, h = c.glyph->region.height * scale;
      if (!(w > 0) || !(h > 0)) continue;  // spaces: nothing to draw
      const double x = (c.x + xShift) * scale, y = (c.y + yShift) * scale;
      if (!any) {
        left = x, top = y, right = x + w, bottom = y + h;
        any = true;
      } else {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x + w), bottom = std::max(bottom, y + h);
      }
      chars[out++] = {c.glyph, x, y, scale};
    }
  }
  // Drops what lies past the kept glyphs, including a character that was placed but belongs to no
  // recorded line.
  chars.resize(out);
  if (any) layout.textBounds = {left, top, right - left, bottom - top};
  layout.chars = std::move(chars);
  return layout;
}

std::u32string BitmapFont::decodeUtf8(std::string_view text) {
  std::u32string out;
  decodeUtf8(text, out);
  return out;
}

void BitmapFont::decodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  // One code point comes from at least one byte, so the byte count is always enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte give the sequence length. Zero marks a continuation byte
    // or an impossible lead byte.
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask removes the length bits. For C3 A9 the length is 2 and the mask 0x1F, leaving 3;
    // adding the six bits 0x29 gives 0xE9.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each length. C0 80 decodes to 0, below 0x80, so it is
    // rejected as overlong. Only one byte is skipped after an error, so those two bytes give two
    // replacement characters.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
}

}  // namespace tessilon::platform::display
