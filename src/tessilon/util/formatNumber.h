#pragma once

#include <string>

namespace tessilon {

/// `value` with exactly `decimals` fraction digits and the chosen locale's
/// separators: 12,345.5 in English, 12.345,5 in German. Independent of the C
/// library locales installed on the machine.
[[nodiscard]] std::string formatNumber(double value, int decimals = 0);
/// The same for a given locale name ("de_DE" German, anything else English).
[[nodiscard]] std::string formatNumber(double value, int decimals, const std::string& locale);

}  // namespace tessilon
