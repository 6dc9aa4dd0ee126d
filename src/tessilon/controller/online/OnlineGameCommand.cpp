/*
 * Holds the steps shared by the commands for online matches: putting a record on screen, finishing
 * an owned match, booking results and closing matches on the server. finishingBody and
 * finishingRequest are two ends of one exchange: the first packs a match with a callback, the
 * second unpacks it in the receiving command. The receiver reports through call, which releases
 * the modal state its sender has set. Server replies update the local player before any handler
 * hears of them.
 */
#include "tessilon/controller/online/OnlineGameCommand.h"

#include <optional>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::mvc::Body;
using platform::mvc::BodyMap;

// Accepts a bare record, which has no callback, or the map built by finishingBody. The caller has
// to test the game before using it; a missing callback is handled by call.
OnlineGameCommand::FinishingRequest OnlineGameCommand::finishingRequest(const Body& body) {
  if (auto game = body.as<OnlineGameVO>()) return {game, nullptr};
  return {body["game"].as<OnlineGameVO>(), body["callback"].as<OnlineCallbackVO>()};
}

Body OnlineGameCommand::finishingBody(const OnlineGamePtr& game, std::function<void()> next) {
  auto self = keep<OnlineGameCommand>();
  auto callback = std::make_shared<OnlineCallbackVO>([self, next = std::move(next)](bool done) {
    // Released on success and failure alike, and before next runs, so that next may set a modal
    // state or busy message of its own.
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

// to_string writes a minus sign but no plus: 12 gives "+12", 0 gives "+0" and -7 gives "-7".
std::string OnlineGameCommand::signedChange(int change) {
  return (change >= 0 ? "+" : "") + std::to_string(change);
}

void OnlineGameCommand::setModal(bool value) { TessilonFacade::tessilonProxy()->setModalState(value); }

// Replaces the current game and its players with those of the record. The value object is built
// and its flags refreshed before the proxies are cleared, and the players follow only after
// BOARD_CREATED and GAME_CREATED. With load set, it also closes the popup and reports
// LOAD_GAME_SUCCESS at the end.
void OnlineGameCommand::makeCurrentGame(const OnlineGamePtr& onlineGame, bool load) {
  auto gameProxy = TessilonFacade::gameProxy();
  auto playerProxy = TessilonFacade::playerProxy();
  auto online = TessilonFacade::onlineProxy();
  GamePtr game = onlineGame->toValueObject();
  // Which fields take a drop follows from the numbers on the board: flags stored by the
  // other client may be older than its last drop, and would refuse a legal drop here.
  (void)gameProxy->updateBoardCoinEnabledFlags(false, game->board, game->gameMode);
  gameProxy->clear();
  playerProxy->clear();
  gameProxy->setVo(game);
  if (load) sendNotification(ActionNotifications::HIDE_POPUP);
  sendNotification(Notifications::CLEAR_UI);
  sendNotification(GameNotifications::BOARD_CREATED);
  sendNotification(GameNotifications::GAME_CREATED);
  // clang 14 cannot compile std::views::reverse over this standard library
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (auto it = game->players.rbegin(); it != game->players.rend(); ++it) {
    // Players join from last to first: of two, index 1 comes before index 0. playerIdx below still
    // counts in the list's own order.
    playerProxy->addPlayer(*it);
    sendNotification(GameNotifications::PLAYER_JOINED_GAME, Body(*it));
  }
  std::string moving;
  // The index comes from the stored record, so it is checked against the list before use; one
  // outside it looks up no player.
  if (onlineGame->playerIdx >= 0 && static_cast<std::size_t>(onlineGame->playerIdx) < game->players.size())
    moving = game->players[static_cast<std::size_t>(onlineGame->playerIdx)]->id;
  for (const auto& player : game->players) {
    if (online->isMyId(player->id)) playerProxy->setMyPlayer(player);
    if (player->id == moving) playerProxy->setCurrentPlayer(player);
  }
  sendNotification(GameNotifications::CURRENT_PLAYER_CHANGED);
  gameProxy->resume();
  playerProxy->setHasToken(false);
  // Both the record and the game have to be unfinished. A loaded match that is over is therefore
  // shown without the token, while a call without load hands it out regardless.
  const bool running =
      onlineGame->status == OnlineGameVO::STATUS_RUNNING && game->state != GameVO::STATE_ENDED;
  if (!load || running) playerProxy->setHasToken(true);
  if (load) sendNotification(OnlineNotifications::LOAD_GAME_SUCCESS);
}

// Expects a match this player owns; the caller checks that. A running match matches neither
// branch, so nothing happens to it.
void OnlineGameCommand::finishOwnedGame(const OnlineGamePtr& onlineGame) {
  if (onlineGame->status == OnlineGameVO::STATUS_ABORTED ||
      onlineGame->status == OnlineGameVO::STATUS_TIMEOUT) {
    // Set before the notification goes out, because the callback in finishingBody is what releases
    // it. The lobby opens only if the result was booked; otherwise the callback shows an error.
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

// Returns the own player first. The id in the first slot alone decides: if it is not this
// player's, the second slot counts as the own one. Missing players come out as empty maps, so
// callers have to look up their fields with find.
std::pair<OnlineGameVO::Packed, OnlineGameVO::Packed> OnlineGameCommand::ownAndOther(
    const OnlineGameVO& game) {
  OnlineGameVO::Packed first = game.players.size() > 0 ? game.players[0] : OnlineGameVO::Packed{};
  OnlineGameVO::Packed second = game.players.size() > 1 ? game.players[1] : OnlineGameVO::Packed{};
  auto id = first.find("id");
  const bool firstIsMine = id != first.end() && TessilonFacade::onlineProxy()->isMyId(id->second.asString());
  return firstIsMine ? std::make_pair(first, second) : std::make_pair(second, first);
}

// Asks the server for the result and copies the new standing into the local player. done is called
// once for each reply or error, with false when nothing usable came back.
void OnlineGameCommand::readResult(const OnlineGamePtr& game, bool claimTimeOut, const BookedHandler& done) {
  using Json = platform::backend::IBackend::Json;
  GameBackend::backend().call(
      claimTimeOut ? "claimTimeOut" : "bookResult", Json{{"gameId", game->id}},
      [done](const Json& reply) {
        auto number = [&reply](const char* key) {
          auto found = reply.find(key);
          if (found == reply.end() || !found->is_number()) return std::optional<double>();
          const double value = found->get<double>();
          // Written as a positive range test so that NaN fails it too. The limits keep the casts
          // to int below defined: 1e12 counts as missing instead of overflowing.
          if (!(value >= -1e9 && value <= 1e9)) return std::optional<double>();
          return std::optional<double>(value);
        };
        const auto change = number("change");
        const auto ranking = number("ranking");
        // change and ranking are required, and this test comes before the first write, so a
        // rejected reply leaves the local player untouched.
        if (!reply.is_object() || !change || !ranking) return done(false, {});
        BookedResult result;
        result.change = static_cast<int>(*change);
        result.won = reply.value("won", false);
        result.reward = static_cast<int>(number("reward").value_or(0));
        result.otherChange = static_cast<int>(number("otherChange").value_or(0));
        auto player = TessilonFacade::onlineProxy()->player();
        player->ranking = static_cast<std::int32_t>(*ranking);
        // A count missing from the reply keeps its present value, whereas a missing reward or
        // otherChange above counts as 0.
        player->gamesPlayed = static_cast<std::int32_t>(number("gamesPlayed").value_or(player->gamesPlayed));
        player->gamesWon = static_cast<std::int32_t>(number("gamesWon").value_or(player->gamesWon));
        if (auto booked = reply.find("appliedTimeOuts"); booked != reply.end() && booked->is_array()) {
          // The server's list replaces the local one as a whole, so marks it no longer names
          // disappear. A reply without the list leaves the marks alone.
          player->appliedTimeOuts.clear();
          for (const auto& id : *booked)
            if (id.is_string()) player->appliedTimeOuts.push_back(id.get<std::string>());
        }
        done(true, result);
      },
      [done](const BackendError&) { done(false, {}); });
}

void OnlineGameCommand::closeMatch(const OnlineGamePtr& game, const std::function<void()>& onDone,
                                   const std::function<void(const BackendError&)>& onError) {
  GameBackend::backend().call(
      "closeMatch", platform::backend::IBackend::Json{{"gameId", game->id}},
      [game, onDone](const platform::backend::IBackend::Json&) {
        // The record changes only once the server has confirmed, and before onDone, which can thus
        // rely on it. After an error it stays as it was.
        game->markStored(false);
        if (onDone) onDone();
      },
      [onError](const BackendError& error) {
        if (onError) onError(error);
      });
}

// The callback is optional, so commands can report their outcome without testing for one first.
void OnlineGameCommand::call(const OnlineCallbackPtr& callback, bool done) {
  if (callback) (*callback)(done);
}

void OnlineGameCommand::send(const std::pair<std::string, Body>& effect) {
  TessilonFacade::instance().sendNotification(effect.first, effect.second);
}

// The time-out command consults this mark before booking a win. Once it is removed, a match that
// still has its record would be claimed again, so it should go only with the record.
void OnlineGameCommand::forgetBooked(const std::string& gameId) {
  TessilonFacade::onlineProxy()->setAppliedTimeOut(gameId, false);
}

}  // namespace tessilon
