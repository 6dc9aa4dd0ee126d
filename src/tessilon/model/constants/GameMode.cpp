/*
 * Turns a mode number into fixed text; an unknown number gives nullopt, not an empty string.
 */
#include "tessilon/model/constants/GameMode.h"

namespace tessilon {

std::optional<std::string> GameMode::getDescription(std::int32_t mode) {
  switch (mode) {
    case CLASSIC:
      return "Classic";
    case EXTENDED:
      return "Extended";
    case MINIMAL:
      return "Minimal";
    default:
      return std::nullopt;
  }
}

}  // namespace tessilon
