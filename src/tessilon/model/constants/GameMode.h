#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessilon {

/// Which neighbour pairs count for a drop.
class GameMode {
 public:
  static constexpr std::int32_t CLASSIC = 0;
  static constexpr std::int32_t EXTENDED = 1;
  static constexpr std::int32_t MINIMAL = 2;

  [[nodiscard]] static constexpr bool isValid(std::int32_t mode) {
    return mode >= CLASSIC && mode <= MINIMAL;
  }
  /// The English text used in analytics events; none for an unknown value.
  [[nodiscard]] static std::optional<std::string> getDescription(std::int32_t mode);
};

}  // namespace tessilon
