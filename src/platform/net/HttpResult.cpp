/*
 * Answers two questions about a reply: whether it succeeded, and what its first header of a given
 * name holds.
 */
#include "platform/net/HttpResult.h"

#include <algorithm>
#include <cctype>

namespace tessilon::platform::net {

namespace {

// Casting to unsigned char keeps std::tolower defined for bytes above 0x7F, where a plain char may
// be negative.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool HttpResult::ok() const {
  return error.kind == TransportErrorKind::None && status >= 200 && status < 300;
}

std::optional<std::string> HttpResult::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace tessilon::platform::net
