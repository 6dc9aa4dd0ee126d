/*
 * Builds a controller at its defaults, then sets its level through the same configure call that
 * can reset an existing one.
 */
#include "tessilon/model/ai/AIFactory.h"

#include "tessilon/model/constants/GameType.h"

namespace tessilon {

std::shared_ptr<AIController> AIFactory::getAIController(std::int32_t difficulty) {
  auto controller = std::make_shared<AIController>();
  configure(*controller, difficulty);
  return controller;
}

void AIFactory::configure(AIController& controller, std::int32_t difficulty) {
  switch (difficulty) {
    case GameType::AI_EASY:
      controller.configure(difficulty, true, 0.32, 0.75);
      break;
    case GameType::AI_NORMAL:
      controller.configure(difficulty, true, 0.12, 0.35);
      break;
    case GameType::AI_HARD:
    case GameType::AI_VELMOTH:
      // Both levels skip no drop for weakness and share these numbers; the copying in
      // playSingleMove depends on the game type instead.
      controller.configure(difficulty, true, 0, 0);
      break;
    default:
      controller.configure(0, false, 0, 0);
      break;
  }
}

}  // namespace tessilon
