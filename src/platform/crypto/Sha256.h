#pragma once

#include <string>
#include <string_view>

namespace tessilon::platform::crypto {

/// SHA-256 digests.
class Sha256 {
 public:
  /// The digest of the bytes as 64 lower-case hexadecimal digits.
  [[nodiscard]] static std::string hex(std::string_view bytes);
};

}  // namespace tessilon::platform::crypto
