/*
 * Turns a number into display text without the C library locales: std::to_chars yields plain
 * digits, which are grouped in threes and joined with the locale's separators. The two-argument
 * form looks up the current locale and hands over to the other, which works on the absolute value
 * and adds the sign last.
 */
#include "tessilon/util/formatNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tessilon/util/TessilonLocale.h"

namespace tessilon {

std::string formatNumber(double value, int decimals) {
  return formatNumber(value, decimals, TessilonLocale::locale());
}

std::string formatNumber(double value, int decimals, const std::string& locale) {
  const bool german = locale == TessilonLocale::DE_DE;
  const char group = german ? '.' : ',';
  const char point = german ? ',' : '.';
  decimals = std::clamp(decimals, 0, 20);
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-\u221E" : "\u221E");

  // The largest double has 309 whole digits, so 400 bytes also hold the point and 20 decimals.
  char buffer[400];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "";
  std::string digits(buffer, end);
  std::string fraction;
  if (auto dot = digits.find('.'); dot != std::string::npos) {
    fraction = digits.substr(dot + 1);
    digits.resize(dot);
  }
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits is still to come: "12345" has three
    // left at i = 2, giving "12,345".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
    out += digits[i];
  }
  if (!fraction.empty()) out += point + fraction;
  // No "-0": a value that rounds to zero shows without a sign.
  const bool allZero =
      std::all_of(out.begin(), out.end(), [&](char c) { return c == '0' || c == group || c == point; });
  if (value < 0 && !allZero) out.insert(out.begin(), '-');
  return out;
}

}  // namespace tessilon
