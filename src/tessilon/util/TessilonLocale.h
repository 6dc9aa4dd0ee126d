#pragma once

#include <string>
#include <vector>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The locale of this run, "en_US" or "de_DE", chosen once from the device's
/// languages: the first tag that contains "en" gives English, else the first
/// that contains "de" gives German (plain, case-sensitive substring tests);
/// English when none does.
class TessilonLocale {
 public:
  static constexpr const char* EN_US = "en_US";
  static constexpr const char* DE_DE = "de_DE";

  /// The chosen locale; the first call chooses from the environment
  /// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  [[nodiscard]] static const std::string& locale();
  /// The choice for a list of language tags in preference order.
  [[nodiscard]] static std::string choose(const std::vector<std::string>& languages);
  /// Sets the locale (tests; "" chooses from the environment again on next use).
  static void setLocale(std::string locale);
  /// The choice of one game lifetime (not made yet), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
