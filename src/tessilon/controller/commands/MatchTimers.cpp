#include "tessilon/controller/commands/MatchTimers.h"

#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/commands/PassDeviceOverlay.h"
#include "tessilon/model/GameProxy.h"

namespace tessilon {

void MatchTimers::stopAll() {
  auto game = TessilonFacade::gameProxy();
  PassDeviceOverlay::cancel();
  // Timers live on the game proxy's loop; without one none was ever armed.
  if (!game->eventLoop()) return;
  if (const GamePtr& match = game->vo()) {
    for (const auto& controller : match->aiControllers) {
      if (controller) controller->timer().stop();
    }
  }
  game->getTimer().stop();
}

}  // namespace tessilon
