#pragma once

#include <cstdint>

namespace tessilon {

/// The tile deck of a match; only STANDARD is offered.
class CoinDeckType {
 public:
  static constexpr std::int32_t STANDARD = 0;
  static constexpr std::int32_t CUSTOM = 1;

  [[nodiscard]] static constexpr bool isValid(std::int32_t deck) {
    return deck == STANDARD || deck == CUSTOM;
  }
};

}  // namespace tessilon
