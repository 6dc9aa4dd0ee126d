/*
 * Reads INI text line by line into one flat map, so "port" under [web] is stored as "web.port".
 * merge() loads a file whole and hands its text to mergeText(), which reports and skips bad lines
 * and keeps the rest. Each call starts outside any section, so a section does not carry over into
 * the next file.
 */
#include "webservice/SettingsFile.h"

#include <fstream>
#include <sstream>

namespace tessilon::tools::webservice {

namespace {

// Strips "\r" as well, since files are opened in binary mode and CRLF endings leave one on each
// line.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool SettingsFile::merge(const std::filesystem::path& file, std::vector<std::string>* problems) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  mergeText(text.str(), file.string(), problems);
  return true;
}

void SettingsFile::mergeText(const std::string& text, const std::string& source, std::vector<std::string>* problems) {
  std::istringstream lines(text);
  std::string line;
  std::string section;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string content = trim(line);
    if (content.empty() || content[0] == '#' || content[0] == ';') continue;
    if (content.front() == '[') {
      // A bad section line leaves the previous section in force for the keys after it.
      if (content.back() != ']' || trim(content.substr(1, content.size() - 2)).empty()) {
        if (problems) problems->push_back(source + ":" + std::to_string(number) + ": bad section line");
        continue;
      }
      section = trim(content.substr(1, content.size() - 2));
      continue;
    }
    // The first "=" splits the line, so "a = b=c" gives key "a" and value "b=c"; an empty value is
    // stored as "".
    const auto equals = content.find('=');
    const std::string key = equals == std::string::npos ? "" : trim(content.substr(0, equals));
    if (key.empty()) {
      if (problems) problems->push_back(source + ":" + std::to_string(number) + ": expected key = value");
      continue;
    }
    _values[section.empty() ? key : section + "." + key] = trim(content.substr(equals + 1));
  }
}

std::optional<std::string> SettingsFile::get(const std::string& key) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

}  // namespace tessilon::tools::webservice
