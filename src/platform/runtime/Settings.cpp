/*
 * Parses INI text into a flat map of full keys, with a parallel map of where each value was read.
 * Files are layered by merging them in turn, so the last one read wins key by key. Values stay
 * text, and the typed getters convert them on each call. The program-wide instance lives in a
 * service slot: the scope from makeGlobal() must be held before global(), setGlobal() or
 * resetGlobal() is called, or the program stops.
 */
#include "platform/runtime/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "platform/runtime/Paths.h"

namespace tessilon::platform::runtime {
namespace {

std::string trim(const std::string& s) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(s.begin(), s.end(), isSpace);
  // The backward search ends at begin, so a blank string gives two equal iterators and an empty
  // result.
  auto end = std::find_if_not(s.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
  return std::string(begin, end);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The optional separates two states: an open slot with an empty optional is owned but not yet
// loaded, while a closed slot stops the program on access.
constinit ServiceSlot<std::optional<Settings>> globalSettings("the program's settings");

std::optional<Settings>& globalSlot() { return globalSettings.get(); }

}  // namespace

Settings Settings::load(const std::filesystem::path& defaults, const std::filesystem::path& overrides,
                        std::vector<std::string>* problems) {
  Settings settings;
  settings.merge(defaults, problems);
  settings.merge(overrides, problems);
  return settings;
}

void Settings::merge(const std::filesystem::path& file, std::vector<std::string>* problems) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const auto cannotRead = [&] {
    if (problems) problems->push_back(file.string() + ": cannot be read");
  };
  if (!std::filesystem::is_regular_file(file, ec)) return cannotRead();
  std::ifstream in(file, std::ios::binary);
  if (!in) return cannotRead();
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return cannotRead();
  mergeText(text.str(), file.string(), problems);
}

void Settings::mergeText(const std::string& text, const std::string& sourceName,
                         std::vector<std::string>* problems) {
  const auto report = [&](std::size_t line, const std::string& what) {
    if (problems) problems->push_back(sourceName + ":" + std::to_string(line) + ": " + what);
  };
  std::istringstream in(text);
  std::string raw;
  std::string section;
  bool skipping = false;  // after a broken section header, until the next good one
  std::size_t lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // A UTF-8 byte order mark would otherwise stick to the first key or hide the '[' of a first
    // section header.
    if (lineNumber == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      // "[ audio ]" gives "audio". A lone "[", an empty "[]" and a header with text after the ']'
      // all give an empty name.
      const std::string name = line.back() == ']' ? trim(line.substr(1, line.size() - 2)) : std::string();
      if (name.empty()) {
        report(lineNumber, "malformed section header; its entries are skipped");
        // Without this, the entries below would land in the section before the broken header.
        skipping = true;
      } else {
        section = name;
        skipping = false;
      }
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      report(lineNumber, "expected 'key = value'");
      continue;
    }
    const std::string key = trim(line.substr(0, eq));
    if (key.empty()) {
      report(lineNumber, "missing key before '='");
      continue;
    }
    // Tested after the syntax checks, so malformed lines in a skipped section are still reported.
    if (skipping) continue;
    // "volume = 5" under "[audio]" is stored as "audio.volume"; before the first header the key
    // has no prefix.
    const std::string fullKey = section.empty() ? key : std::string(section).append(".").append(key);
    _values[fullKey] = trim(line.substr(eq + 1));
    // Replaced together with the value, so an override also takes over the origin.
    _origins[fullKey] = Origin{sourceName, lineNumber};
  }
}

const Settings& Settings::global() {
  auto& slot = globalSlot();
  if (!slot) {
    std::vector<std::string> problems;
    // Filling the slot makes later calls skip the load, so problems are printed once per load.
    slot =
        load(applicationFolder() / "assets" / "settings.ini", userConfigFolder() / "settings.ini", &problems);
    for (const auto& problem : problems) std::cerr << "settings: " << problem << '\n';
  }
  return *slot;
}

ServiceScope Settings::makeGlobal() { return globalSettings.open(); }

void Settings::setGlobal(Settings settings) { globalSlot() = std::move(settings); }

// Destroys the held Settings, so references obtained earlier from global() must not be used
// afterwards.
void Settings::resetGlobal() { globalSlot().reset(); }

std::optional<std::string> Settings::get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  return it == _values.end() ? fallback : it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const std::string& s = it->second;
  const char* begin = s.data();
  // from_chars accepts a leading '-' but not a '+', so the plus is stepped over here.
  if (!s.empty() && s[0] == '+') ++begin;
  int value = 0;
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
  // The whole text must be consumed: "12px" stops at 'p' and gives the fallback, as does a number
  // too large for int.
  if (ec != std::errc() || end != s.data() + s.size() || begin == s.data() + s.size()) return fallback;
  return value;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const std::string v = lower(it->second);
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  return fallback;
}

void Settings::set(const std::string& key, std::string value) {
  _values[key] = std::move(value);
  // A value set in code has no source line; keeping the old origin would make where() point at a
  // line that no longer supplies it.
  _origins.erase(key);
}

std::optional<Settings::Origin> Settings::origin(const std::string& key) const {
  auto it = _origins.find(key);
  if (it == _origins.end()) return std::nullopt;
  return it->second;
}

std::string Settings::where(const std::string& key) const {
  const auto from = origin(key);
  return from ? from->file + ":" + std::to_string(from->line) + ": " + key : key;
}

}  // namespace tessilon::platform::runtime
