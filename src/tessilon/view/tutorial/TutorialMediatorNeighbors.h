#pragma once

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Shows which fields are neighbours over the locked screen; done by the end of any touch.
class TutorialMediatorNeighbors : public BaseTutorialMediator {
 public:
  explicit TutorialMediatorNeighbors(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  void activate() override;
  void deactivate() override;
};

}  // namespace tessilon
