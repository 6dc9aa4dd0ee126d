/*
 * Hands an online match over in three chained asynchronous steps: load the stored record, fetch
 * the current time, save the record under the other player's id. Each step starts in the success
 * callback of the one before, so a save happens only after both the stale check and the time-out
 * check have passed. The screen stays modal under a busy banner from the first step on, and the
 * endings handled here must clear both. A time-out instead passes that duty to the callback made
 * by `finishingBody`.
 */
#include "tessilon/controller/online/PassToNextOnlinePlayerCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineMoveTime.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/util/SecureTimer.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::mvc::Body;

void PassToNextOnlinePlayerCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  GamePtr game = TessilonFacade::gameProxy()->vo();
  // These checks come before the modal state and the banner are set, so leaving here has nothing
  // to undo.
  if (!game || game->gameType != GameType::ONLINE || !game->id || game->id->empty()) return;
  setModal(true);
  TessilonFacade::onlineProxy()->lobbyRefreshPending = true;
  showBusyMessageEffect("Passing game to next player...");
  // The facade lets go of the command after `execute`, so every callback captures `self` to keep
  // the object alive until the answer arrives.
  auto self = keep<PassToNextOnlinePlayerCommand>();
  GameBackend::backend().load(
      OnlineGameVO::KIND, *game->id,
      [self, game](const EntityPtr& loaded) {
        auto record = std::dynamic_pointer_cast<OnlineGameVO>(loaded);
        // An empty answer or an entity of another kind fails the cast and ends like a failed load.
        if (!record) return self->service_errorHandler();
        self->loadGame_successHandler(game, record);
      },
      [self](const BackendError&) { self->service_errorHandler(); });
}

void PassToNextOnlinePlayerCommand::loadGame_successHandler(const GamePtr& game,
                                                            const OnlineGamePtr& record) {
  // Saved since this device loaded it (another device of the player): this copy is stale.
  if (record->updatedAt != game->lastUpdated) {
    // The stamps are compared for equality, not for age: with 1000 remembered in the game and 1500
    // in the record, the pass stops here and nothing is written.
    setModal(false);
    hideBusyMessageEffect();
    showErrorMessageEffect(STALE, 5);
    return;
  }
  auto self = keep<PassToNextOnlinePlayerCommand>();
  SecureTimer::getTime(
      [self, game, record](const SecureTimer::DatePtr& date) {
        // The remaining time counts from the record's last save to the time just fetched, and must
        // be set before the check on the next line reads it.
        record->remainingTime = OnlineMoveTime::remaining(record->updatedAt, date->time);
        if (!OnlineMoveTime::ranOut(record->remainingTime)) return self->saveCurrentGame(game, record);
        // out of time: the move just played is not stored
        self->setModal(true);
        self->showBusyMessageEffect("This game has timed out. Please wait...");
        self->sendNotification(OnlineNotifications::HANDLE_TIMED_OUT_GAME,
                               self->finishingBody(record, [self] {
                                 self->sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY);
                               }));
      },
      [self](const std::string&, int) { self->service_errorHandler(); });
}

void PassToNextOnlinePlayerCommand::saveCurrentGame(const GamePtr& game, const OnlineGamePtr& record) {
  // The game is copied into the record first and the owner set after it, so the id that gets saved
  // is the other player's, whatever the copy wrote.
  record->fromValueObject(*game);
  record->ownerId = TessilonFacade::onlineProxy()->getEnemyId(*record);
  auto self = keep<PassToNextOnlinePlayerCommand>();
  GameBackend::backend().save(
      record,
      [self, game, record](const EntityPtr&) {
        record->remainingTime = OnlineMoveTime::FULL;
        // The game takes over the saved record's stamp, because the next pass compares against it
        // and would otherwise be refused as stale.
        game->lastUpdated = record->updatedAt;
        // the list knows whose move it is now, so the push of this pass is no news
        for (const auto& listed : TessilonFacade::onlineProxy()->games())
          if (listed->id == record->id) listed->ownerId = record->ownerId;
        // The message to the other player goes out only once the save has succeeded, so it never
        // announces a move that was not stored.
        self->sendNotification(OnlineNotifications::SEND_TOKEN_RECEIVED_MESSAGE, Body(record));
        self->setModal(false);
        self->hideBusyMessageEffect();
      },
      [self](const BackendError&) { self->service_errorHandler(); });
}

// Common end of a failed load, time request or save. The stale case does not come through here and
// so sends no SYNC_GAME_FAILED.
void PassToNextOnlinePlayerCommand::service_errorHandler() {
  setModal(false);
  hideBusyMessageEffect();
  sendNotification(OnlineNotifications::SYNC_GAME_FAILED);
  showErrorMessageEffect(NOT_SAVED);
}

}  // namespace tessilon
