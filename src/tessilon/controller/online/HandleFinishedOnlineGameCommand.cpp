/*
 * Closes a match that the opponent aborted or let time out and that now belongs to the own player.
 * execute filters out other records, then either goes straight to deleteBooked or first lets
 * grantEloBonus read and show the ranking change. The mark kept under the match id separates the
 * two paths, so a repeated run does not show the win again. The callback is told true once the
 * match is gone and false when it has to stay.
 */
#include "tessilon/controller/online/HandleFinishedOnlineGameCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"

namespace tessilon {

using platform::backend::BackendError;

void HandleFinishedOnlineGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const auto [record, callback] = finishingRequest(notification.body());
  auto online = TessilonFacade::onlineProxy();
  const bool finished = record && (record->status == OnlineGameVO::STATUS_ABORTED ||
                                   record->status == OnlineGameVO::STATUS_TIMEOUT);
  // A missing record, another status or a match owned by someone else ends here with false. The
  // null test in finished comes first, so ownerId is read only from an existing record.
  if (!finished || !online->isMyId(record->ownerId)) return call(callback, false);
  // The result was handled in an earlier run and only the deletion is still open.
  if (online->hasAppliedTimeOut(record->id)) return deleteBooked(record, callback);
  grantEloBonus(record, callback);
}

// Success and NOT_FOUND lead to the same cleanup, since the match is gone from the server either
// way. With any other error the mark and the local match stay, so the next run comes straight back
// here.
void HandleFinishedOnlineGameCommand::deleteBooked(const OnlineGamePtr& onlineGame,
                                                   const OnlineCallbackPtr& callback) {
  closeMatch(
      onlineGame,
      [onlineGame, callback] {
        // The mark is dropped only once the match is known to be gone; dropped sooner, a failed
        // deletion would lead the next run through grantEloBonus again.
        forgetBooked(onlineGame->id);
        TessilonFacade::onlineProxy()->removeGame(onlineGame);
        call(callback, true);
      },
      [onlineGame, callback](const BackendError& error) {
        if (error.status != BackendError::NOT_FOUND) return call(callback, false);
        forgetBooked(onlineGame->id);
        TessilonFacade::onlineProxy()->removeGame(onlineGame);
        call(callback, true);
      });
}

void HandleFinishedOnlineGameCommand::grantEloBonus(const OnlineGamePtr& onlineGame,
                                                    const OnlineCallbackPtr& callback) {
  auto [own, other] = ownAndOther(*onlineGame);
  auto otherName = other.find("n");
  // A player record without a name gives an empty text, and the message is still shown.
  const std::string name = otherName == other.end() ? std::string() : otherName->second.asString();
  const bool aborted = onlineGame->status == OnlineGameVO::STATUS_ABORTED;
  // Name and reason are worked out beforehand and captured by value, as the callback may run after
  // this method has returned.
  readResult(onlineGame, false,
             [onlineGame, callback, name, aborted](bool booked, const BookedResult& result) {
               const int change = result.change;
               // Without a booked result the match is not deleted, so a later run can try again.
               if (!booked) {
                 send(MessageEffects::error(NOT_BOOKED, DEFAULT_MESSAGE_DURATION));
                 return call(callback, false);
               }
               send(MessageEffects::info(
                   aborted ? name + " has aborted his game. You win! Ranking: " + signedChange(change)
                           : name + "s game has timed out. You win! Ranking: " + signedChange(change),
                   4));
               // booked and marked: a failed delete is repeated at the next refresh without a second booking
               deleteBooked(onlineGame, callback);
             });
}

}  // namespace tessilon
