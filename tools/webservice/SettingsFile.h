#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessilon::tools::webservice {

/// The game's settings.ini as the server needs it: `key = value` lines, `#` and
/// `;` comments, `[section]` naming the keys after it "section.key"; a later
/// entry or file replaces an earlier one key by key.
class SettingsFile {
 public:
  /// Adds the entries of a file; false when it cannot be read.
  bool merge(const std::filesystem::path& file, std::vector<std::string>* problems = nullptr);
  /// Adds the entries of INI text; malformed lines go to `problems` as "<source>:<line>: ...".
  void mergeText(const std::string& text, const std::string& source, std::vector<std::string>* problems = nullptr);

  [[nodiscard]] std::optional<std::string> get(const std::string& key) const;

 private:
  std::map<std::string, std::string> _values;  // by full key
};

}  // namespace tessilon::tools::webservice
