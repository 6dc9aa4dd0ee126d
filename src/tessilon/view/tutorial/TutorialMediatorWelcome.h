#pragma once

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// Explains the rack and the drops over the locked screen; done by the end of any touch.
class TutorialMediatorWelcome : public BaseTutorialMediator {
 public:
  explicit TutorialMediatorWelcome(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  void activate() override;
  void deactivate() override;
};

}  // namespace tessilon
