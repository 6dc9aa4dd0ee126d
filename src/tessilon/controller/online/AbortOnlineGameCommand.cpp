/*
 * Gives up a running match in steps that follow one another through callbacks. execute asks the
 * player first, and the accept handler starts abortGame, which reloads the record, checks that it
 * may still be aborted, and saves it as aborted with the opponent as owner. After a successful
 * save the loss is read and shown, the match leaves the local list and the opponent is messaged.
 * Each way out after the prompt is shown, cancelling included, ends in DELETE_GAME_SUCCESS or
 * DELETE_GAME_FAILURE.
 */
#include "tessilon/controller/online/AbortOnlineGameCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/interfaces/IBitmapProvider.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/PromptDialogVO.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::mvc::Body;

void AbortOnlineGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto record = notification.body().as<OnlineGameVO>();
  if (!record) return;
  // The handlers run after execute has returned, so they hold on to self instead of a bare this.
  auto self = keep<AbortOnlineGameCommand>();
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = "Aborting a game will let you loose the game and rating points! Continue?";
  prompt->icon = TessilonFacade::bitmapProxy()->infoIcon();
  prompt->acceptButtonLabel = "Yes, abort game!";
  prompt->data = Body(record);
  prompt->cancelButtonHandler = [self](PromptDialogVO&) {
    self->sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
    // Cancelling is reported as a failure too, so that whoever asked for the deletion gets an
    // answer; no error text is shown.
    self->sendNotification(OnlineNotifications::DELETE_GAME_FAILURE);
  };
  prompt->acceptButtonHandler = [self](PromptDialogVO& shown) {
    self->sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
    if (auto game = shown.data.as<OnlineGameVO>()) self->abortGame(game);
  };
  sendNotification(EffectNotifications::SHOW_PROMPT_DIALOG, Body(prompt));
}

void AbortOnlineGameCommand::abortGame(const OnlineGamePtr& record) {
  auto self = keep<AbortOnlineGameCommand>();
  // The prompt may have stood open for a while, so the record is reloaded before its state is
  // trusted.
  GameBackend::backend().reload(
      record,
      [self, record](const EntityPtr&) {
        auto online = TessilonFacade::onlineProxy();
        // The match may have ended or passed to the opponent in the meantime. Nothing is saved
        // then; success closes the request and the error text tells the player why nothing was
        // aborted.
        if (record->status != OnlineGameVO::STATUS_RUNNING || !online->isMyId(record->ownerId)) {
          self->sendNotification(OnlineNotifications::DELETE_GAME_SUCCESS);
          self->showErrorMessageEffect("The game can not be aborted as it is not your active game anymore!");
          return;
        }
        record->status = OnlineGameVO::STATUS_ABORTED;
        // The opponent becomes the owner because HandleFinishedOnlineGameCommand takes up an
        // aborted match only for the player who owns it.
        record->ownerId = online->getEnemyId(*record);
        GameBackend::backend().save(
            record,
            [self, record](const EntityPtr&) {
              // These steps wait for the save, so a failed save neither shows a loss, nor drops
              // the match locally, nor tells the opponent.
              applyEloPenalty(record);
              TessilonFacade::onlineProxy()->removeGame(record);
              self->sendNotification(OnlineNotifications::SEND_GAME_ABORTED_MESSAGE, Body(record));
              self->sendNotification(OnlineNotifications::DELETE_GAME_SUCCESS);
            },
            [self](const BackendError&) {
              self->sendNotification(OnlineNotifications::DELETE_GAME_FAILURE);
              self->showErrorMessageEffect(NOT_ABORTED);
            });
      },
      [self, record](const BackendError& error) {
        // A match the server no longer knows needs no abort, so the local copy is dropped and the
        // request counts as done. Any other error leaves the match in the list for another try.
        if (error.status == BackendError::NOT_FOUND) {
          TessilonFacade::onlineProxy()->removeGame(record);
          self->sendNotification(OnlineNotifications::DELETE_GAME_SUCCESS);
          return;
        }
        self->sendNotification(OnlineNotifications::DELETE_GAME_FAILURE);
        self->showErrorMessageEffect(NOT_ABORTED);
      });
}

// Works without the command object: readResult delivers the booked change and the callback goes
// through the facade. A loss of 12 reads "Ranking: -12".
void AbortOnlineGameCommand::applyEloPenalty(const OnlineGamePtr& record) {
  readResult(record, false, [](bool booked, const BookedResult& result) {
    auto& facade = TessilonFacade::instance();
    // Both branches give a notification name with its body, so one send serves success and error.
    auto [name, body] = booked
                            ? MessageEffects::info(
                                  "You've ended the game early. Ranking: " + std::to_string(result.change), 4)
                            : MessageEffects::error(NOT_BOOKED, DEFAULT_MESSAGE_DURATION);
    facade.sendNotification(name, body);
  });
}

}  // namespace tessilon
