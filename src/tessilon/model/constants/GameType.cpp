/*
 * Maps match kinds to fixed texts by a switch, including the kinds marked as not offered or not
 * supported.
 */
#include "tessilon/model/constants/GameType.h"

namespace tessilon {

std::optional<std::string> GameType::getDescription(std::int32_t type) {
  switch (type) {
    case SINGLE_PLAYER:
      return "Single Player";
    case DUAL_PLAYER:
      return "Dual Player";
    case AI_EASY:
      return "AI - Easy";
    case AI_NORMAL:
      return "AI - Normal";
    case AI_HARD:
      return "AI - Hard";
    case AI_VELMOTH:
      return "AI - Velmoth";
    case DUAL_P2P:
      return "P2P - Versus";
    case DUAL_BATTLE:
      return "P2P - Battle";
    case ONLINE:
      return "Online";
    case TIME_ATTACK:
      return "Time Attack";
    // Reached by values below 0 or above 9, and by a new kind until it gets its own case.
    default:
      return std::nullopt;
  }
}

}  // namespace tessilon
