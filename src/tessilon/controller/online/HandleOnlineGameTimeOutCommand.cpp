#include "tessilon/controller/online/HandleOnlineGameTimeOutCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::mvc::Body;
using platform::mvc::BodyMap;

void HandleOnlineGameTimeOutCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const auto request = finishingRequest(notification.body());
  // named copies, not bindings: lambdas below capture them
  const OnlineGamePtr record = request.game;
  const OnlineCallbackPtr callback = request.callback;
  if (!record) return call(callback, false);
  auto online = TessilonFacade::onlineProxy();
  if (!online->isMyId(record->ownerId)) {
    // the other player ran out of time
    if (online->hasAppliedTimeOut(record->id)) return call(callback, true);
    return applyEloPenalty(record, false, callback);
  }
  // this player ran out of time: the match ends without a move and goes to the other player
  GamePtr game = record->toValueObject();
  for (const auto& player : game->players) player->hasPlayToken = false;
  game->state = GameVO::STATE_ENDED;
  record->fromValueObject(*game);
  record->status = OnlineGameVO::STATUS_TIMEOUT;
  record->ownerId = online->getEnemyId(*record);
  GameBackend::backend().save(
      record,
      [record, callback](const EntityPtr&) {
        TessilonFacade::onlineProxy()->removeGame(record);
        applyEloPenalty(record, true, callback);
      },
      [callback](const BackendError&) { call(callback, false); });
}

void HandleOnlineGameTimeOutCommand::applyEloPenalty(const OnlineGamePtr& onlineGame, bool isMyGame,
                                                     const OnlineCallbackPtr& callback) {
  auto [own, other] = ownAndOther(*onlineGame);
  auto otherName = other.find("n");
  const std::string name = otherName == other.end() ? std::string() : otherName->second.asString();
  // the server books both players once: on my own time-out when my save ended the
  // match, on theirs when it ends the match by its clock at my claim
  readResult(onlineGame, !isMyGame,
             [onlineGame, isMyGame, callback, name](bool booked, const BookedResult& result) {
               const int change = result.change;
               if (!booked) {
                 send(MessageEffects::error(NOT_BOOKED, DEFAULT_MESSAGE_DURATION));
                 return call(callback, false);
               }
               send(MessageEffects::info(
                   isMyGame ? "Your game has run out of thime. You lose! Ranking: " + signedChange(change)
                            : name + "s game has run out of thime. You win! Ranking: " + signedChange(change),
                   6));
               TessilonFacade::instance().sendNotification(
                   OnlineNotifications::SEND_GAME_TIMED_OUT_MESSAGE,
                   Body(BodyMap{{"game", Body(onlineGame)},
                                {"isMyGame", isMyGame},
                                {"playerId", TessilonFacade::onlineProxy()->getEnemyId(*onlineGame)},
                                // the message goes to the other player, with that player's own booked change
                                {"rating", signedChange(result.otherChange)}}));
               call(callback, true);
             });
}

}  // namespace tessilon
