#include "tessilon/controller/commands/FoldCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

void FoldCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  if (!game->vo() || !player->currentPlayer()) return;
  const bool ownHumanFolds = player->isMePlaying();

  player->setHasToken(false);
  player->setHasFolded(true);
  player->setStatus(PlayerStatus::FOLDED);
  player->updatePointHistory();
  // As the pass does: no move of the folding player can be taken back in the next turn.
  game->resetLastMoves();
  if (game->didAllPlayersFold()) {
    tracker().logEvent("end_game_fold");
    sendNotification(Notifications::END_GAME);
  } else {
    // The match goes on until the computer folds too: the player is told so at once,
    // and how to hurry it.
    if (ownHumanFolds && computerPlaysOn(*game) && !TessilonFacade::userProxy()->tutorialActive()) {
      showInfoMessageEffect(getString("info.fold.computerplayson"), FOLD_MESSAGE_SECONDS);
    }
    sendNotification(Notifications::PASS_TO_NEXT_PLAYER);
  }
}

bool FoldCommand::computerPlaysOn(const GameProxy& game) {
  for (const auto& other : game.players()) {
    if (other && other->isControlledByAI && other->isControlledLocally && !other->hasFolded) return true;
  }
  return false;
}

}  // namespace tessilon
