#pragma once

#include <cstdint>

namespace tessilon {

/// A player's last action, shown by the score bar.
class PlayerStatus {
 public:
  static constexpr std::int32_t NONE = 0;
  static constexpr std::int32_t PASSED = 1;
  static constexpr std::int32_t CHANGED = 2;
  static constexpr std::int32_t FOLDED = 3;
  static constexpr std::int32_t PLAYING = 4;

  [[nodiscard]] static constexpr bool isValid(std::int32_t status) {
    return status >= NONE && status <= PLAYING;
  }
};

}  // namespace tessilon
