/*
 * Reads a font description line by line: the first word picks the kind of line, and fields()
 * splits the rest into pairs from which load() takes numbers and names. Loading adds to what is
 * already held, so use a fresh object for each file.
 */
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace tessilon::tools::assetgen {

/// A small reader of AngelCode .fnt text files, for checking what the font tool wrote.
struct FntFile {
  struct Char {
    int x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
  };
  // declaredChars starts at -1, so a file without a "chars" line cannot match the size of the map,
  // not even when that is 0.
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, declaredChars = -1, kernings = 0;
  std::string pageFile;
  std::map<char32_t, Char> chars;

  // key=value pairs of one line; values may be quoted
  static std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      const std::size_t eq = line.find('=', i);
      if (eq == std::string::npos) break;
      const std::string key = line.substr(i, eq - i);
      std::size_t end;
      std::string value;
      // A quoted value runs to the next quote and may hold spaces: file="a b.png" gives a b.png.
      // Without a closing quote it takes the rest of the line.
      if (eq + 1 < line.size() && line[eq + 1] == '"') {
        end = line.find('"', eq + 2);
        value = line.substr(eq + 2, end - eq - 2);
        end = end == std::string::npos ? end : end + 1;
      } else {
        end = line.find(' ', eq + 1);
        value = line.substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
      }
      out[key] = value;
      i = end;
    }
    return out;
  }

  bool load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
      const std::string tag = line.substr(0, line.find(' '));
      auto f = fields(line);
      // Throws when the key is missing or its value is not a number, so a damaged line ends the
      // test with an exception instead of a false return.
      auto num = [&](const char* k) { return std::stoi(f.at(k)); };
      if (tag == "common") {
        lineHeight = num("lineHeight");
        base = num("base");
        scaleW = num("scaleW");
        scaleH = num("scaleH");
        pages = num("pages");
      } else if (tag == "page") {
        pageFile = f.at("file");
      } else if (tag == "chars") {
        declaredChars = num("count");
      } else if (tag == "char") {
        chars[static_cast<char32_t>(num("id"))] = {
            num("x"), num("y"), num("width"), num("height"), num("xoffset"), num("yoffset"), num("xadvance")};
      } else if (tag == "kerning") {
        ++kernings;
      }
    }
    return lineHeight > 0 && !pageFile.empty();
  }
};

}  // namespace tessilon::tools::assetgen
