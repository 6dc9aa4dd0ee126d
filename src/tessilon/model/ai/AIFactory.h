#pragma once

#include <cstdint>
#include <memory>

#include "tessilon/model/ai/AIController.h"

namespace tessilon {

/// Makes computer controllers for a game type: easy, normal and hard (and the
/// unoffered strongest) level; any other type gives a level-0 controller that never changes.
class AIFactory {
 public:
  [[nodiscard]] static std::shared_ptr<AIController> getAIController(std::int32_t difficulty);
  /// Gives an existing controller the level parameters of a game type.
  static void configure(AIController& controller, std::int32_t difficulty);
};

}  // namespace tessilon
