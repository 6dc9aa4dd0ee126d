#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessilon {

/// The kind of match.
class GameType {
 public:
  static constexpr std::int32_t SINGLE_PLAYER = 0;
  static constexpr std::int32_t DUAL_PLAYER = 1;  ///< two players taking turns on one device
  static constexpr std::int32_t AI_EASY = 2;
  static constexpr std::int32_t AI_NORMAL = 3;
  static constexpr std::int32_t AI_HARD = 4;
  static constexpr std::int32_t AI_VELMOTH = 5;   ///< strongest computer, not offered
  static constexpr std::int32_t DUAL_P2P = 6;     ///< not supported
  static constexpr std::int32_t DUAL_BATTLE = 7;  ///< not supported
  static constexpr std::int32_t ONLINE = 8;
  static constexpr std::int32_t TIME_ATTACK = 9;

  [[nodiscard]] static constexpr bool isValid(std::int32_t type) {
    return type >= SINGLE_PLAYER && type <= TIME_ATTACK;
  }
  /// The text used in analytics events; none for an unknown value.
  [[nodiscard]] static std::optional<std::string> getDescription(std::int32_t type);
};

}  // namespace tessilon
