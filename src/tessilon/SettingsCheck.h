#pragma once

#include <string>
#include <vector>

namespace tessilon::platform::runtime {
class Settings;
}

namespace tessilon {

/// The settings the game reads, checked once at start: a value that cannot work is
/// refused by name ("<file>:<line>: <key>: <why>") instead of being taken without a
/// word (a cipher key of the wrong length would save nothing, a flag of "maybe" would
/// read as its fallback, a malformed address would fail every request).
class SettingsCheck {
 public:
  /// One line per refused setting, in key order; empty when every value can work.
  [[nodiscard]] static std::vector<std::string> problems(const platform::runtime::Settings& settings);

  /// "http://host[:port][/path]" or https, host without spaces or control characters.
  [[nodiscard]] static bool isWebAddress(const std::string& text);
  /// A bare host name with an optional port ("example.test", "127.0.0.1:8080").
  [[nodiscard]] static bool isHostName(const std::string& text);
};

}  // namespace tessilon
