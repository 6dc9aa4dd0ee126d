#pragma once

#include <cstdint>

namespace tessilon {

/// The stored tutorial state (`UserProxy::tutorialStatus`); the tutorial runs until ALL_FINISHED.
struct TutorialStatus {
  static constexpr std::int32_t NOT_STARTED = 0;
  static constexpr std::int32_t BASICS_FINISHED = 1;
  static constexpr std::int32_t ALL_FINISHED = 2;
};

}  // namespace tessilon
