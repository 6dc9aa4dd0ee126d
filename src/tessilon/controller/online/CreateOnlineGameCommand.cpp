/*
 * Turns an accepted challenge into a stored online match. execute reloads the challenge,
 * checkGameSlot applies the limit on active games, and createGame builds the starting position
 * with prepareGame and hands it to the server call that accepts the challenge. Local lists, the
 * stored marks and the price of a bought slot change only after the server has answered with a
 * usable record. The challenger is player 0 and the accepting side player 1, and that order
 * decides who starts.
 */
#include "tessilon/controller/online/CreateOnlineGameCommand.h"

#include <cmath>

#include "platform/backend/RestBackend.h"
#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineMoveTime.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/util/RewardsUtil.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::mvc::Body;

void CreateOnlineGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const Body request = notification.body();
  auto challenge = request["challenge"].as<OnlineChallengeVO>();
  if (!challenge) return;
  // a random challenge taken up keeps its challengee only on this copy
  const bool random = challenge->isRandomMatch;
  auto self = keep<CreateOnlineGameCommand>();
  GameBackend::backend().reload(
      challenge,
      [self, challenge, request, random](const EntityPtr&) {
        // Restores what the reload may have overwritten: the flag was read beforehand and the own
        // player is entered again as challengee. checkGameSlot and createGame both depend on these
        // values.
        if (random) {
          challenge->isRandomMatch = true;
          challenge->setChallengee(*TessilonFacade::onlineProxy()->player());
        }
        // When the limit stops the request, checkGameSlot has already sent its notification, so
        // there is nothing more to report here.
        if (!self->checkGameSlot(challenge, request)) return;
        self->createGame(challenge, request["boughtGameSlot"].asBool());
      },
      [self, challenge](const BackendError& error) {
        self->sendNotification(OnlineNotifications::CREATE_GAME_FAILURE);
        if (error.status == BackendError::NOT_FOUND) {
          TessilonFacade::onlineProxy()->removeChallenge(challenge);
          self->showErrorMessageEffect("The challenge is not available anymore. Please refresh the list!");
        } else {
          self->showErrorMessageEffect("The game could not be created. Please try again!");
        }
      });
}

// The limit concerns challenges addressed to the own player; random matches and requests with a
// bought slot pass. With 5 allowed, 4 active ones let the request through and 5 stop it.
bool CreateOnlineGameCommand::checkGameSlot(const OnlineChallengePtr& challenge, const Body& request) {
  auto online = TessilonFacade::onlineProxy();
  if (!challenge->challengeeId || !online->isMyId(*challenge->challengeeId)) return true;
  if (challenge->isRandomMatch || request["boughtGameSlot"].asBool()) return true;
  if (online->numActiveGamesAndChallenges() < TessilonFacade::userProxy()->allowedActiveGamesAndChallenges())
    return true;
  // The whole request goes along, so the receiver still has the challenge at hand.
  sendNotification(OnlineNotifications::MAXIMUM_REACHED, request);
  return false;
}

void CreateOnlineGameCommand::createGame(const OnlineChallengePtr& challenge, bool hasBoughtGame) {
  auto online = TessilonFacade::onlineProxy();
  // Needs a known online player, since the pointer is followed at once.
  const auto& me = *online->player();
  // Has to come before the next line, which reads challengeeId as present. An open challenge gets
  // the own player here.
  if (!challenge->challengeeId || challenge->challengeeId->empty()) challenge->setChallengee(me);
  // The challenge may hold an older ranking; prepareGame copies this value into the player of the
  // new match.
  if (online->isMyId(*challenge->challengeeId)) challenge->challengeeRanking = me.ranking;

  auto record = std::make_shared<OnlineGameVO>();
  record->fromValueObject(*prepareGame(*challenge));
  // the server makes the match of the accepted challenge and removes the challenge
  using Json = platform::backend::IBackend::Json;
  Json game = Json::object();
  record->writeFields(game);
  game["objectId"] = record->id;
  auto self = keep<CreateOnlineGameCommand>();
  GameBackend::backend().call(
      "acceptChallenge", Json{{"challengeId", challenge->id}, {"game", std::move(game)}},
      [self, record, challenge, hasBoughtGame](const Json& stored) {
        // Without a text objectId the answer is no match record: the match is not added, the
        // challenge stays in the list and no slot is charged.
        if (!stored.is_object() || !stored.contains("objectId") || !stored["objectId"].is_string()) {
          self->sendNotification(OnlineNotifications::CREATE_GAME_FAILURE);
          self->showErrorMessageEffect("We're sorry, but your game could not be created. Please try again!",
                                       3);
          return;
        }
        record->readFields(stored);
        record->id = stored["objectId"].get<std::string>();
        record->ownerId = stored.value("ownerId", std::string());
        const auto time = stored.find("updatedAt");
        // A missing, non-text or unreadable time becomes 0 and does not fail the creation.
        record->updatedAt =
            time != stored.end() && time->is_string()
                ? platform::backend::RestBackend::parseTime(time->get<std::string>()).value_or(0)
                : 0;
        // From here on the match counts as stored and the challenge as no longer stored, in line
        // with what the server has just done.
        record->markStored(true);
        challenge->markStored(false);
        auto online = TessilonFacade::onlineProxy();
        // The new match starts with the full move time, set before addGame so the list receives a
        // complete record.
        record->remainingTime = OnlineMoveTime::FULL;
        online->addGame(record);
        online->removeChallenge(challenge);
        // The slot is paid for only now, so a failed creation costs nothing.
        if (hasBoughtGame) TessilonFacade::userProxy()->removeTessilons(RewardsUtil::onlineGameSlot()->costs);
        self->sendNotification(OnlineNotifications::CREATE_GAME_SUCCESS, Body(record));
      },
      [self, challenge](const BackendError& error) {
        self->sendNotification(OnlineNotifications::CREATE_GAME_FAILURE);
        // A challenge that is gone from the server can't be accepted by trying again, so it leaves
        // the list. Other errors keep it there.
        if (error.status == BackendError::NOT_FOUND) {
          TessilonFacade::onlineProxy()->removeChallenge(challenge);
          self->showErrorMessageEffect("The challenge is not available anymore. Please refresh the list!");
          return;
        }
        self->showErrorMessageEffect("We're sorry, but your game could not be created. Please try again!", 3);
      });
}

// Both hands are drawn from the one pool in game->coins, so the pool must be filled before the
// first addPlayer call, and the challenger draws first.
GamePtr CreateOnlineGameCommand::prepareGame(const OnlineChallengeVO& challenge) {
  auto gameProxy = TessilonFacade::gameProxy();
  GameMetaVO meta(GameType::ONLINE, challenge.gameMode);
  auto game = std::make_shared<GameVO>();
  game->gameType = meta.gameType();
  game->gameMode = meta.gameMode;
  game->coinDeck = meta.coinDeckType;
  gameProxy->createBoardLayout(meta.boardLayout, game->board, false, challenge.gameMode);
  gameProxy->createGameCoinStore(meta.coinStore, &game->coins);
  auto addPlayer = [&game](const std::string& id, std::int32_t ranking, const std::string& name) {
    auto player = std::make_shared<PlayerVO>();
    player->id = id;
    player->ranking = ranking;
    player->name = name;
    player->isControlledLocally = true;
    player->availableChanges = 3;
    // The hand is dealt before the player joins the game; dealing needs just the pool and the
    // player.
    provideCoins(*game, *player);
    game->addPlayer(player);
  };
  addPlayer(challenge.challengerId, challenge.challengerRanking, challenge.challengerName);
  addPlayer(challenge.challengeeId.value_or(""), challenge.challengeeRanking, challenge.challengeeName);
  // Index 1 is the player added second. The index and the play token must name the same player.
  game->currentPlayerIndex = 1;
  game->players[1]->hasPlayToken = true;
  return game;
}

// Deals up to HAND_SIZE tiles. If the pool runs out of tiles below HAND_BOUND, the hand stays
// shorter and no error is raised. A drawn tile leaves the pool, so it cannot be dealt twice.
void CreateOnlineGameCommand::provideCoins(GameVO& game, PlayerVO& player) {
  for (int i = 0; i < HAND_SIZE; ++i) {
    auto coin = getRandomCoin(game, HAND_BOUND);
    if (!coin) return;
    coin->type = CoinType::TYPE_PLAYER_NUMBER;
    player.addCoin(coin);
  }
}

CoinPtr CreateOnlineGameCommand::getRandomCoin(GameVO& game, std::int32_t maxValue) {
  // a uniform pick among the tiles below the bound: the same as drawing again until one is
  std::vector<std::size_t> candidates;
  // Collects positions in the pool rather than tiles, because removeCoinAt needs the position. For
  // the numbers 3, 20, 7 and a bound of 16 the candidates are 0 and 2.
  for (std::size_t i = 0; i < game.coins.size(); ++i)
    if (game.coins[i]->number < maxValue) candidates.push_back(i);
  if (candidates.empty()) return nullptr;
  double u = TessilonFacade::gameProxy()->randomDraw();
  // Written as a negation so that NaN is caught as well. A draw of exactly 1.0 would put the pick
  // one past the last candidate.
  if (!(u >= 0.0) || u >= 1.0) u = 0.0;
  // With two candidates, a draw of 0.6 gives floor(1.2) = 1, the second one; with candidates 0 and
  // 2 that is the tile at position 2.
  const auto pick = static_cast<std::size_t>(std::floor(u * static_cast<double>(candidates.size())));
  return game.removeCoinAt(candidates[pick]);
}

}  // namespace tessilon
