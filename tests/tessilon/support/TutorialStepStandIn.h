#pragma once

#include <cstdint>
#include <memory>

#include "platform/mvc/Mediator.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon::test {

/// A tutorial step running, as far as the rest of the game can tell: the stored status
/// pending, the step counter on a step and a mediator under the tutorial's one name.
inline void runTutorialStep(std::int32_t status = TutorialStatus::NOT_STARTED) {
  auto user = TessilonFacade::userProxy();
  user->setTutorialStatus(status);
  user->setTutorialStep(1);
  auto& facade = TessilonFacade::instance();
  if (!facade.hasMediator(BaseTutorialMediator::NAME)) {
    facade.registerMediator(std::make_shared<platform::mvc::Mediator>(BaseTutorialMediator::NAME));
  }
}

}  // namespace tessilon::test
