/*
 * Searches the current hand with a separate hard-level controller and shows the best result
 * without playing it. The counter goes up before the search, and the price is taken after the
 * effect is sent. Subclasses change the counting and the price through the three hooks, while the
 * search stays the same.
 */
#include "tessilon/controller/commands/RequestHintCommand.h"

#include <algorithm>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/ExtraPoints.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"

namespace tessilon {

void RequestHintCommand::increaseHintCounter(PlayerProxy& player) {
  player.setHintsUsedInRound(player.hintsUsedInRound() + 1);
}

void RequestHintCommand::costValidHint(PlayerProxy& player) {
  // No floor is applied here: with a fee of 20, a player on 15 points is set to -5. The
  // notification carries the fee as a negative number, ready to show as a loss.
  player.setPoints(player.points() - ExtraPoints::RECEIVE_VALID_HINT_FEE);
  sendNotification(EffectNotifications::LOSE_POINTS_BY_HINT, -ExtraPoints::RECEIVE_VALID_HINT_FEE);
}

void RequestHintCommand::costInvalidHint(PlayerProxy& player) { costValidHint(player); }

void RequestHintCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  if (!game->vo() || !game->board() || !player->currentPlayer()) return;

  // The right always reads as granted; the stored flag is written for the screen.
  player->setIsAllowedToRequestHint(false);
  increaseHintCounter(*player);

  // This controller serves the one search only and is not tied to the match, so the hint ranks
  // moves at the hard level whatever opponents are playing.
  auto search = AIFactory::getAIController(GameType::AI_HARD);
  search->setPlayer(player->currentPlayer());
  auto moves =
      search->calculatePossibleMoves(*game->board(), player->currentPlayer()->coins, game->gameMode());
  if (!moves.empty()) {
    // Stable: among equal results the shuffled order of the search decides.
    std::stable_sort(
        moves.begin(), moves.end(),
        [](const IAIController::Move& a, const IAIController::Move& b) { return a.result > b.result; });
    // After the descending sort the front move has the highest result. Reading its first hit
    // relies on each move holding at least one.
    sendNotification(EffectNotifications::HINT_EFFECT, moves.front().dropHits.front());
    costValidHint(*player);
  } else {
    sendNotification(EffectNotifications::NO_MORE_MOVES_EFFECT);
    costInvalidHint(*player);
  }
}

}  // namespace tessilon
