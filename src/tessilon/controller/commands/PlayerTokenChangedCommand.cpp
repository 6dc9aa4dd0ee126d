/*
 * Turns a token change into a delayed computer move. It filters out human and remote players and
 * matches that are not running, then restarts the controller's own timer, whose completion leads
 * to the move.
 */
#include "tessilon/controller/commands/PlayerTokenChangedCommand.h"

#include <cmath>

#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/Constants.h"

namespace tessilon {

void PlayerTokenChangedCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  const PlayerPtr& current = player->currentPlayer();
  if (!current || !player->hasToken() || !current->isControlledByAI || !current->isControlledLocally) return;
  // No thinking for a match that is over or not running yet: nothing may act on it.
  if (!game->vo() || game->vo()->state == GameVO::STATE_ENDED) return;
  auto controller = game->getAIController(current->id);
  // Without a controller for this seat, or a loop for its timer to run on, nothing can be armed.
  if (!controller || !game->eventLoop()) return;

  platform::runtime::Timer& timer = controller->timer();
  // Clears what an earlier turn left in the timer before the new delay is set.
  timer.reset();
  std::int64_t delay = SKIPPED_THINK_TIME;
  if (!controller->thinkingTimeSkipped()) {
    const double spread = Constants::AI_MAX_THINK_TIME - Constants::AI_MIN_THINK_TIME;
    // The draw scales the range between the two limits: with 700 and 1400 ms, a draw of 0.5 gives
    // 700 + 700 * 0.5 = 1050 ms. The cast drops any fraction.
    delay = static_cast<std::int64_t>(Constants::AI_MIN_THINK_TIME + spread * game->randomDraw());
  }
  timer.setDelay(delay);
  timer.start();
}

}  // namespace tessilon
