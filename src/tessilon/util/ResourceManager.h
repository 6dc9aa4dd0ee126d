#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The localised texts: per locale name, a map from dotted key to text.
///
/// Bundle format, one entry per line (lines split at line feeds, trimmed of
/// space, tab, CR, LF and form feed): empty lines and lines starting with "#" or
/// "!" are comments; any other line is `key = text`, split at the first "=" (both
/// sides trimmed; further "=" belong to the text). In the text, backslash + n
/// becomes a line feed; there is no other escape.
class ResourceManager {
 public:
  static ResourceManager& getInstance();
  /// The texts of one game lifetime (no bundles yet), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();

  /// Adds one bundle's entries to the locale's map. A duplicate key or a line
  /// without "=" stops the parse and is returned as the error message; the lines
  /// before it stay added.
  [[nodiscard]] std::optional<std::string> parseBundle(const std::string& locale, const std::string& content);

  /// The key's text in the locale with "{i}" replaced by parameters[i]; "" when
  /// the locale or the key is missing (no fallback to another locale or the key).
  [[nodiscard]] std::string getString(const std::string& key, const std::string& locale,
                                      const std::vector<platform::mvc::Body>& parameters = {}) const;

  [[nodiscard]] bool hasKey(const std::string& key, const std::string& locale) const;
  /// Forgets every bundle (tests).
  void clear() { _bundles.clear(); }

 private:
  std::map<std::string, std::map<std::string, std::string>> _bundles;  ///< locale to key to text
};

}  // namespace tessilon
