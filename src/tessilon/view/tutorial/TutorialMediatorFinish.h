#pragma once

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Leaves the player on the new-game screen with the easy opponent chosen; the end of any
/// touch (which also reaches the screen) ends the tutorial.
class TutorialMediatorFinish : public BaseTutorialMediator {
 public:
  explicit TutorialMediatorFinish(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  void activate() override;
  void deactivate() override;
};

}  // namespace tessilon
