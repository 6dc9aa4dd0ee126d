/*
 * Loads a match and decides what becomes of it. A record in the body is reloaded and an id string
 * is loaded from the backend; both paths meet in checkUpdatedGame. There a fresh date shows
 * whether the move time has run out, in which case the match goes to the time-out step instead of
 * the screen. Otherwise it becomes the current game, and its owner goes on to the finishing step.
 */
#include "tessilon/controller/online/LoadOnlineGameCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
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

void LoadOnlineGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto self = keep<LoadOnlineGameCommand>();
  const Body body = notification.body();
  if (auto record = body.as<OnlineGameVO>()) {
    GameBackend::backend().reload(
        record, [self, record](const EntityPtr&) { self->checkUpdatedGame(record); },
        [self, record](const BackendError& error) {
          // Only NOT_FOUND drops the record from the proxy. After any other error the match may
          // still exist, so it stays listed and can be tried again.
          if (error.status == BackendError::NOT_FOUND) TessilonFacade::onlineProxy()->removeGame(record);
          self->sendNotification(OnlineNotifications::LOAD_GAME_FAILURE);
          self->showErrorMessageEffect(error.status == BackendError::NOT_FOUND ? NOT_AVAILABLE : NOT_LOADED);
        });
    return;
  }
  // This exit comes before the modal state is set, so there is nothing to release here.
  if (!body.isString() || body.asString().empty()) return;
  setModal(true);
  showBusyMessageEffect("Loading your game...");
  GameBackend::backend().load(
      OnlineGameVO::KIND, body.asString(),
      [self](const EntityPtr& loaded) {
        // Both handlers undo the modal state and the busy message before anything else; an outcome
        // that skipped this would leave them on.
        self->setModal(false);
        self->hideBusyMessageEffect();
        if (auto record = std::dynamic_pointer_cast<OnlineGameVO>(loaded)) self->checkUpdatedGame(record);
      },
      [self](const BackendError& error) {
        self->setModal(false);
        self->hideBusyMessageEffect();
        self->showErrorMessageEffect(error.status == BackendError::NOT_FOUND ? NOT_AVAILABLE : NOT_LOADED);
        self->sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY);
      });
}

void LoadOnlineGameCommand::checkUpdatedGame(const OnlineGamePtr& onlineGame) {
  auto self = keep<LoadOnlineGameCommand>();
  SecureTimer::getTime(
      [self, onlineGame](const SecureTimer::DatePtr& date) {
        // Worked out anew from updatedAt, so the check below does not depend on an older value in
        // the record.
        onlineGame->remainingTime = OnlineMoveTime::remaining(onlineGame->updatedAt, date->time);
        // The status counts as well as the clock: an aborted or ended match whose time has also
        // passed is still shown and finished below.
        if (onlineGame->status == OnlineGameVO::STATUS_RUNNING &&
            OnlineMoveTime::ranOut(onlineGame->remainingTime)) {
          self->setModal(true);
          self->showBusyMessageEffect("This game has timed out. Please wait...");
          // The modal state set above is released by the callback in finishingBody.
          // LOAD_GAME_FAILURE follows even a booked time-out, because the match itself was not put
          // on screen.
          self->sendNotification(OnlineNotifications::HANDLE_TIMED_OUT_GAME,
                                 self->finishingBody(onlineGame, [self] {
                                   self->sendNotification(OnlineNotifications::LOAD_GAME_FAILURE);
                                 }));
          return;
        }
        self->makeCurrentGame(onlineGame, true);
        if (!TessilonFacade::onlineProxy()->isMyId(onlineGame->ownerId)) return;
        self->finishOwnedGame(onlineGame);
      },
      [self](const std::string&, int) {
        self->sendNotification(OnlineNotifications::LOAD_GAME_FAILURE);
        self->showErrorMessageEffect(NOT_LOADED);
      });
}

}  // namespace tessilon
