/*
 * Turns a challenge request into either a stored challenge or a taken-up one. The limit is checked
 * first, then the request goes down one of two paths, each of which queries the backend for an
 * existing record before creating anything. Both paths meet in saveChallenge when a new record is
 * needed, and failures go through fail, which sends the request back with the failure
 * notification. The steps are chained by backend callbacks, each holding the command through keep,
 * so execute may return before the outcome is known.
 */
#include "tessilon/controller/lobby/CreateChallengeCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/util/RewardsUtil.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::mvc::Body;

namespace {
constexpr const char* NOT_CREATED = "Your challenge could not be created. Please try again!";
constexpr const char* NOT_SAVED = "We're sorry, but your challenge could not be created. Please try again!";
}  // namespace

void CreateChallengeCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const Body request = notification.body();
  auto online = TessilonFacade::onlineProxy();
  // Matches and challenges count together, and reaching the limit is enough to refuse: with 5
  // allowed, a player who has 5 gets MAXIMUM_REACHED, one who has 4 goes on. A bought slot skips
  // the comparison altogether.
  if (!request["boughtGameSlot"].asBool() &&
      online->numActiveGamesAndChallenges() >=
          TessilonFacade::userProxy()->allowedActiveGamesAndChallenges()) {
    sendNotification(OnlineNotifications::MAXIMUM_REACHED, request);
    return;
  }
  const std::int32_t gameMode = request["gameMode"].asInt();
  // A missing enemy, or one that is not an OnlinePlayerVO, leads to the random path.
  if (auto enemy = request["enemy"].as<OnlinePlayerVO>()) {
    createTargetedChallenge(gameMode, online->player(), enemy, request);
  } else {
    createRandomChallenge(gameMode, online->player(), request);
  }
}

void CreateChallengeCommand::fail(const Body& request, const char* message, double duration) {
  sendNotification(OnlineNotifications::CREATE_CHALLENGE_FAILURE, request);
  showErrorMessageEffect(message, duration);
}

// Looks for a challenge between the two players in either direction, since the query key is built
// from the ids in challenger, challengee order. One hit is enough to refuse, hence the limit of 1.
// The key is per game mode, so the same pair can have challenges in different modes.
void CreateChallengeCommand::createTargetedChallenge(std::int32_t gameMode, const OnlinePlayerPtr& me,
                                                     const OnlinePlayerPtr& enemy, const Body& request) {
  auto self = keep<CreateChallengeCommand>();
  GameBackend::backend().query(
      OnlineChallengeVO::KIND, "queryHelper == ? OR queryHelper == ?",
      {OnlineChallengeVO::queryFor(gameMode, me->id, enemy->id),
       OnlineChallengeVO::queryFor(gameMode, enemy->id, me->id)},
      1,
      [self, gameMode, me, enemy, request](const std::vector<EntityPtr>& found) {
        if (!found.empty())
          return self->fail(request,
                            "You already have an active challenge against this player in this game mode!", 4);
        auto challenge = std::make_shared<OnlineChallengeVO>();
        challenge->gameMode = gameMode;
        challenge->setChallenger(*me);
        challenge->setChallengee(*enemy);
        // Must come from the same function as the keys in the lookup above; otherwise a later
        // request would not find this record and a duplicate could be stored.
        challenge->queryHelper =
            OnlineChallengeVO::queryFor(gameMode, challenge->challengerId, *challenge->challengeeId);
        self->saveChallenge(challenge, request, true);
      },
      [self, request](const BackendError&) { self->fail(request, NOT_CREATED, 3); });
}

// Searches the open random challenges of this mode inside the rating window. Both bounds are
// exclusive: a rating of 1500 asks for more than 1300 and less than 1700, so 1301 to 1699 match.
void CreateChallengeCommand::createRandomChallenge(std::int32_t gameMode, const OnlinePlayerPtr& me,
                                                   const Body& request) {
  auto self = keep<CreateChallengeCommand>();
  const std::int32_t rating = me->ranking;
  GameBackend::backend().query(
      OnlineChallengeVO::KIND, "queryHelper == ? AND challengerRanking > ? AND challengerRanking < ?",
      {OnlineChallengeVO::randomQueryFor(gameMode), rating - RANDOM_RATING_RANGE,
       rating + RANDOM_RATING_RANGE},
      1,
      [self, gameMode, me, request](const std::vector<EntityPtr>& found) {
        // No record, or one of another type, gives null and ends in a new challenge below.
        auto open = found.empty() ? nullptr : std::dynamic_pointer_cast<OnlineChallengeVO>(found.front());
        // The search does not exclude the player's own open challenge, so it has to be recognised
        // here before the record is taken up.
        if (open && TessilonFacade::onlineProxy()->isMyId(open->challengerId))
          return self->fail(request, "You already have a challenge with this game mode opened!", 4);
        if (open) {
          // taken up on this copy only; the lobby accepts it at once
          open->setChallengee(*me);
          open->isRandomMatch = true;
          self->sendNotification(OnlineNotifications::CREATE_CHALLENGE_SUCCESS, Body(open));
          return;
        }
        auto challenge = std::make_shared<OnlineChallengeVO>();
        challenge->gameMode = gameMode;
        challenge->setChallenger(*me);
        // This key is what other players' random searches compare with; the challengee stays unset
        // until somebody takes the challenge up.
        challenge->queryHelper = OnlineChallengeVO::randomQueryFor(gameMode);
        self->saveChallenge(challenge, request, false);
      },
      [self, request](const BackendError&) { self->fail(request, NOT_CREATED, 3); });
}

// Stores a new challenge and does the follow-up work only after the backend has confirmed it: the
// local list first, so that receivers of the notifications find the challenge there, then the
// message to the opponent, the slot's price and the success. A failed save therefore costs nothing
// and leaves no local entry.
void CreateChallengeCommand::saveChallenge(const OnlineChallengePtr& challenge, const Body& request,
                                           bool announce) {
  auto self = keep<CreateChallengeCommand>();
  GameBackend::backend().save(
      challenge,
      [self, challenge, request, announce](const EntityPtr&) {
        TessilonFacade::onlineProxy()->addChallenge(challenge);
        // True for targeted challenges only; a random one has no opponent yet.
        if (announce) self->sendNotification(OnlineNotifications::SEND_CHALLENGED_MESSAGE, Body(challenge));
        if (request["boughtGameSlot"].asBool())
          TessilonFacade::userProxy()->removeTessilons(RewardsUtil::onlineGameSlot()->costs);
        self->sendNotification(OnlineNotifications::CREATE_CHALLENGE_SUCCESS, Body(challenge));
      },
      [self, request](const BackendError&) { self->fail(request, NOT_SAVED, 3); });
}

}  // namespace tessilon
