#pragma once

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Glows on the tiles the pass brought; done by the end of any touch.
class TutorialMediatorPassedSuccessfully : public BaseTutorialMediator {
 public:
  explicit TutorialMediatorPassedSuccessfully(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  void activate() override;
  void deactivate() override;
};

}  // namespace tessilon
