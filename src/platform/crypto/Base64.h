#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tessilon::platform::crypto {

/// Standard Base64 (A-Z, a-z, 0-9, "+", "/"), with "=" padding and no line breaks.
class Base64 {
 public:
  [[nodiscard]] static std::string encode(std::span<const std::uint8_t> bytes);
  [[nodiscard]] static std::string encode(std::string_view text);
  /// Fails for a length that is not a multiple of 4, a character outside the
  /// alphabet (whitespace included), or padding anywhere but at the end.
  [[nodiscard]] static Result<std::vector<std::uint8_t>> decode(std::string_view text);
};

}  // namespace tessilon::platform::crypto
