/*
 * Holds the steps that online commands share: reading and building finishing requests, putting a
 * match on screen, and booking a result. Work that answers later runs through callbacks:
 * finishOwnedGame sets the modal state and the busy banner, and the callback made by finishingBody
 * clears both on either answer. Booking sorts the two players with ownAndOther, calculates the
 * rating change and passes it to storeResult, which reloads the own player, changes it and saves
 * it.
 */
#include "tessilon/controller/commands/online/OnlineGameCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/OnlineProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/util/GameBackend.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::mvc::Body;
using platform::mvc::BodyMap;

// The bare record is tried first. Its callback is then null, which the call method accepts.
OnlineGameCommand::FinishingRequest OnlineGameCommand::finishingRequest(const Body& body) {
  if (auto game = body.as<OnlineGameVO>()) return {game, nullptr};
  return {body["game"].as<OnlineGameVO>(), body["callback"].as<OnlineCallbackVO>()};
}

Body OnlineGameCommand::finishingBody(const OnlineGamePtr& game, std::function<void()> next) {
  auto self = keep<OnlineGameCommand>();
  auto callback = std::make_shared<OnlineCallbackVO>([self, next = std::move(next)](bool done) {
    // Cleared before next runs, so that next can set a modal state or banner of its own without
    // losing it here.
    self->setModal(false);
    self->hideBusyMessageEffect();
    if (done) {
      if (next) next();
    } else {
      self->showErrorMessageEffect(ENDED_IMPROPERLY);
    }
  });
  return Body(BodyMap{{"game", Body(game)}, {"callback", Body(callback)}});
}

std::string OnlineGameCommand::signedChange(int change) {
  // Only the plus is added, as to_string brings the minus itself: 12 gives "+12", 0 gives "+0" and
  // -8 gives "-8".
  return (change >= 0 ? "+" : "") + std::to_string(change);
}

void OnlineGameCommand::setModal(bool value) { TessilonFacade::tessilonProxy()->setModalState(value); }

void OnlineGameCommand::makeCurrentGame(const OnlineGamePtr& onlineGame, bool load) {
  auto gameProxy = TessilonFacade::gameProxy();
  auto playerProxy = TessilonFacade::playerProxy();
  auto online = TessilonFacade::onlineProxy();
  GamePtr game = onlineGame->toValueObject();
  // Which fields take a drop follows from the numbers on the board: flags stored by the
  // other client may be older than its last drop, and would refuse a legal drop here.
  (void)gameProxy->updateBoardCoinEnabledFlags(false, game->board, game->gameMode);
  // Both proxies are emptied before the new match is set; clearing afterwards would wipe what was
  // just put in.
  gameProxy->clear();
  playerProxy->clear();
  gameProxy->setVo(game);
  if (load) sendNotification(ActionNotifications::HIDE_POPUP);
  sendNotification(Notifications::CLEAR_UI);
  sendNotification(GameNotifications::BOARD_CREATED);
  sendNotification(GameNotifications::GAME_CREATED);
  // Players join in the reverse of their order in the record. Each is added before its
  // notification, so that listeners already find it in the proxy.
  for (auto it = game->players.rbegin(); it != game->players.rend(); ++it) {
    playerProxy->addPlayer(*it);
    sendNotification(GameNotifications::PLAYER_JOINED_GAME, Body(*it));
  }
  // An index outside the player list leaves this empty instead of reading past the end.
  std::string moving;
  if (onlineGame->playerIdx >= 0 && static_cast<std::size_t>(onlineGame->playerIdx) < game->players.size())
    moving = game->players[static_cast<std::size_t>(onlineGame->playerIdx)]->id;
  for (const auto& player : game->players) {
    if (online->isMyId(player->id)) playerProxy->setMyPlayer(player);
    if (player->id == moving) playerProxy->setCurrentPlayer(player);
  }
  // Sent once the loop has set both the own and the moving player, so listeners do not see one
  // without the other.
  sendNotification(GameNotifications::CURRENT_PLAYER_CHANGED);
  gameProxy->resume();
  playerProxy->setHasToken(false);
  // Both the online status and the match state must agree: a record still marked as running whose
  // match state has ended does not count as running.
  const bool running = onlineGame->status == OnlineGameVO::STATUS_RUNNING && game->state != GameVO::STATE_ENDED;
  // Without load the token is granted whatever the status; with load, a finished match stays open
  // for viewing without it.
  if (!load || running) playerProxy->setHasToken(true);
  if (load) sendNotification(OnlineNotifications::LOAD_GAME_SUCCESS);
}

void OnlineGameCommand::finishOwnedGame(const OnlineGamePtr& onlineGame) {
  // A match with a status other than the three tested here is left as it is.
  if (onlineGame->status == OnlineGameVO::STATUS_ABORTED || onlineGame->status == OnlineGameVO::STATUS_TIMEOUT) {
    setModal(true);
    showBusyMessageEffect("This game has ended early. Please wait...");
    auto self = keep<OnlineGameCommand>();
    sendNotification(OnlineNotifications::HANDLE_FINISHED_GAME, finishingBody(onlineGame, [self] {
                       self->sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY);
                     }));
  } else if (onlineGame->status == OnlineGameVO::STATUS_ENDED) {
    sendNotification(Notifications::END_GAME,
                     Body(BodyMap{{"showEndDialog", true}, {"onlineGame", Body(onlineGame)}}));
  }
}

std::pair<OnlineGameVO::Packed, OnlineGameVO::Packed> OnlineGameCommand::ownAndOther(const OnlineGameVO& game) {
  OnlineGameVO::Packed first = game.players.size() > 0 ? game.players[0] : OnlineGameVO::Packed{};
  OnlineGameVO::Packed second = game.players.size() > 1 ? game.players[1] : OnlineGameVO::Packed{};
  auto id = first.find("id");
  // Only the first id is tested: if it is not this player's, the second entry is taken as the own
  // one. A missing player is an empty map. Both results are copies, so callers may change them
  // without touching the record.
  const bool firstIsMine =
      id != first.end() && TessilonFacade::onlineProxy()->isMyId(id->second.asString());
  return firstIsMine ? std::make_pair(first, second) : std::make_pair(second, first);
}

namespace {

/// Reloads the own player record, adds the result and stores it with a save that answers.
void storeResult(int change, bool won, bool markBooked, const std::string& gameId,
                 std::function<void(bool booked)> done) {
  // Shared by the reload and the save, so a failure of either answers false.
  auto fail = [done](const BackendError&) { done(false); };
  GameBackend::backend().reloadPlayer(
      [done, fail, change, won, markBooked, gameId](const platform::backend::PlayerEntityPtr&) {
        auto online = TessilonFacade::onlineProxy();
        // Fetched inside the reload's answer, so that the additions below start from the reloaded
        // numbers and not from older ones.
        auto player = online->player();
        player->ranking += change;
        player->gamesPlayed += 1;
        if (won) player->gamesWon += 1;
        // Marked before the save, so that the mark and the result are stored together.
        if (markBooked) online->setAppliedTimeOut(gameId, true);
        GameBackend::backend().save(player, [done](const platform::backend::EntityPtr&) { done(true); }, fail);
      },
      fail);
}

double pointsOf(const OnlineGameVO::Packed& packed) {
  auto found = packed.find("p");
  // A player without "p" counts as having 0 points.
  return found == packed.end() ? 0.0 : found->second.asDouble();
}

}  // namespace

void OnlineGameCommand::bookResult(const OnlineGamePtr& game, bool won, bool markBooked,
                                   std::function<void(bool booked, int change)> done) {
  auto [own, other] = ownAndOther(*game);
  // Overwrites the points in the copies, so that the rating follows the given outcome and not the
  // score: a win at 40 to 90 is calculated as 1 to 0.
  own["p"] = won ? 1 : 0;
  other["p"] = won ? 0 : 1;
  const int change = OnlineProxy::calculateELO(own, other);
  // The change is calculated before the reload and carried through the save; the caller gets 0 if
  // storing fails.
  storeResult(change, won, markBooked, game->id, [done, change](bool booked) { done(booked, booked ? change : 0); });
}

void OnlineGameCommand::bookByPoints(const OnlineGamePtr& game, bool markBooked,
                                     std::function<void(bool booked, int change, bool won)> done) {
  auto [own, other] = ownAndOther(*game);
  const int change = OnlineProxy::calculateELO(own, other);
  // A tie is not a win: at 120 to 120 the match counts as played, gamesWon stays, and the rating
  // change is still applied.
  const bool won = pointsOf(own) > pointsOf(other);
  storeResult(change, won, markBooked, game->id,
              [done, change, won](bool booked) { done(booked, booked ? change : 0, won); });
}

void OnlineGameCommand::call(const OnlineCallbackPtr& callback, bool done) {
  if (callback) (*callback)(done);
}

void OnlineGameCommand::send(const std::pair<std::string, Body>& effect) {
  // Uses the facade because a static method has no command object to send from.
  TessilonFacade::instance().sendNotification(effect.first, effect.second);
}

void OnlineGameCommand::forgetBooked(const std::string& gameId) {
  auto online = TessilonFacade::onlineProxy();
  // Leaves early when the id is not marked, which spares a save that would change nothing.
  if (!online->hasAppliedTimeOut(gameId)) return;
  online->setAppliedTimeOut(gameId, false);
  online->savePlayer();
}

}  // namespace tessilon
