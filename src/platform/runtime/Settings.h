#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon::platform::runtime {

/// Key/value settings read from INI files: shipped defaults plus the user's
/// overrides.
///
/// Format, one entry per line: `key = value` (both trimmed; the value is the rest
/// of the line, so it may hold '#', ';' or '='); lines starting with '#' or ';' are
/// comments; `[section]` prefixes the keys after it as "section.key". A malformed
/// line is reported as "<file>:<line>: <what>" and skipped. A missing file is
/// not an error.
class Settings {
 public:
  Settings() = default;

  // loading
  /// Reads defaults, then overrides replacing key by key.
  static Settings load(const std::filesystem::path& defaults, const std::filesystem::path& overrides,
                       std::vector<std::string>* problems = nullptr);
  /// Adds the entries of one file (later entries replace earlier ones).
  void merge(const std::filesystem::path& file, std::vector<std::string>* problems = nullptr);
  /// Adds the entries of INI text; sourceName is used in problem reports.
  void mergeText(const std::string& text, const std::string& sourceName,
                 std::vector<std::string>* problems = nullptr);

  /// The program's settings, loaded on first use from applicationFolder()/
  /// "assets/settings.ini" and userConfigFolder()/"settings.ini"; problems go to
  /// stderr. Held by the scope makeGlobal() returned.
  static const Settings& global();
  /// The program's settings for as long as the scope is kept (not yet loaded).
  [[nodiscard]] static ServiceScope makeGlobal();
  /// Replaces the program's settings (tests, or a reload).
  static void setGlobal(Settings settings);
  /// Forgets the program's settings: the next global() loads them again (tests).
  static void resetGlobal();

  // reading
  [[nodiscard]] std::optional<std::string> get(const std::string& key) const;
  [[nodiscard]] std::string get(const std::string& key, const std::string& fallback) const;
  /// The fallback when the key is missing or not a whole decimal int.
  [[nodiscard]] int getInt(const std::string& key, int fallback) const;
  /// true/yes/on/1 and false/no/off/0 (any case); otherwise the fallback.
  [[nodiscard]] bool getBool(const std::string& key, bool fallback) const;
  [[nodiscard]] bool has(const std::string& key) const { return _values.count(key) != 0; }
  [[nodiscard]] const std::map<std::string, std::string>& values() const { return _values; }
  /// Where a value was read from, for messages about it.
  struct Origin {
    std::string file;
    std::size_t line = 0;
  };
  /// The file and line of the key's value; none for a value set in code or a missing key.
  [[nodiscard]] std::optional<Origin> origin(const std::string& key) const;
  /// "<file>:<line>: <key>" for a value read from a file, otherwise "<key>".
  [[nodiscard]] std::string where(const std::string& key) const;

  // writing
  void set(const std::string& key, std::string value);

 private:
  std::map<std::string, std::string> _values;  ///< by full key ("section.key")
  std::map<std::string, Origin> _origins;      ///< of the values read from files
};

}  // namespace tessilon::platform::runtime
