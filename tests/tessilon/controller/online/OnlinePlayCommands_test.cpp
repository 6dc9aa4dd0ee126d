// Challenges, turns and endings of online matches, against a game backend in
// memory shared by this device and a second client (the other player).
#include <gtest/gtest.h>

#include <algorithm>

#include "tessilon/controller/online/CreateOnlineGameCommand.h"
#include "tessilon/controller/online/OnlineGameCommand.h"
#include "tessilon/controller/online/PassToNextOnlinePlayerCommand.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/support/OnlineFixture.h"
#include "tessilon/util/RewardsUtil.h"

namespace tessilon::test {
namespace {

using platform::backend::EntityPtr;
using platform::backend::MemoryBackend;
using platform::mvc::Body;
using platform::mvc::BodyMap;
using ON = OnlineNotifications;
using Json = platform::backend::IBackend::Json;

// Fixture with two clients on one in-memory server: backend is this device and me its player,
// rival is the other client and them its player. Commands run through the facade, while helpers
// put challenges and matches on the server directly, so a test can begin in the middle of a match.
class OnlinePlayTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    trace = NotificationTrace::listen({ON::MAXIMUM_REACHED,
                                       ON::CREATE_CHALLENGE_SUCCESS,
                                       ON::CREATE_CHALLENGE_FAILURE,
                                       ON::SEND_CHALLENGED_MESSAGE,
                                       ON::CANCEL_CHALLENGE_SUCCESS,
                                       ON::CANCEL_CHALLENGE_FAILURE,
                                       ON::SEND_CHALLENGE_CANCELED_MESSAGE,
                                       ON::CREATE_GAME_SUCCESS,
                                       ON::CREATE_GAME_FAILURE,
                                       ON::LOAD_GAME_SUCCESS,
                                       ON::LOAD_GAME_FAILURE,
                                       ON::DELETE_GAME_SUCCESS,
                                       ON::DELETE_GAME_FAILURE,
                                       ON::SYNC_GAME_FAILED,
                                       ON::SEND_TOKEN_RECEIVED_MESSAGE,
                                       ON::SEND_GAME_ABORTED_MESSAGE,
                                       ON::SEND_GAME_TIMED_OUT_MESSAGE,
                                       ON::SEND_GAME_ENDED_MESSAGE,
                                       ON::HANDLE_TIMED_OUT_GAME,
                                       ON::HANDLE_FINISHED_GAME,
                                       ActionNotifications::DISPLAY_ONLINE_LOBBY,
                                       ActionNotifications::HIDE_POPUP,
                                       EffectNotifications::SHOW_ERROR_MESSAGE,
                                       EffectNotifications::SHOW_INFO_MESSAGE,
                                       EffectNotifications::SHOW_PROMPT_DIALOG,
                                       Notifications::DISPLAY_GAME_END_DIALOG});
    user()->setTutorialStatus(TutorialStatus::ALL_FINISHED);
    logInBoth();
    // This is the proxy's own player object, not a copy, so a test that writes me->ranking changes
    // the player the commands work with.
    me = online()->player();
    me->name = "me";
    them = std::static_pointer_cast<OnlinePlayerVO>(rival->currentPlayer());
    them->name = "them";
    rival->queueSave(them);
    backend->queueSave(me);
    run();
  }

  /// The server's clock and this device's move on together.
  void passTime(std::int64_t ms) {
    // Both clocks move, because records are stamped with server time while this device has a clock
    // of its own. Tests that only want a newer stamp raise server->nowMs alone and leave this
    // device's clock where it was.
    server->nowMs += ms;
    clock->advance(ms);
  }
  static void send(const char* name, Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
  /// Delivers every answer of both clients, however long the chains.
  void run() {
    // An answer may trigger a further request that needs a later round for its own answer. The
    // fixed twelve rounds set the longest chain a test can count on.
    for (int i = 0; i < 12; ++i) {
      backend->poll();
      rival->poll();
    }
  }

  // A null enemy becomes an empty body, which makes this a request for a random opponent. With
  // boughtGameSlot false the request is subject to the limit on matches and challenges.
  static Body challengeRequest(const OnlinePlayerPtr& enemy, int mode, bool bought = false) {
    return Body(BodyMap{{"type", "challenge"},
                        {"enemy", enemy ? Body(enemy) : Body()},
                        {"gameMode", mode},
                        {"boughtGameSlot", bought}});
  }
  static Body gameRequest(const OnlineChallengePtr& challenge, bool bought = false) {
    return Body(BodyMap{{"type", "game"}, {"challenge", Body(challenge)}, {"boughtGameSlot", bought}});
  }

  /// A challenge stored by `maker` (this device or the rival).
  OnlineChallengePtr storeChallenge(MemoryBackend& maker, const OnlinePlayerVO& from,
                                    const OnlinePlayerVO* to, int mode) {
    // Saving through the backend bypasses CREATE_CHALLENGE and its checks on limits and
    // duplicates, so the queryHelper has to be set by hand. It takes the form the command writes
    // too: mode and both ids for a chosen player, as in 1-, the challenger and the challengee, or
    // random-2 when there is no challengee.
    auto challenge = std::make_shared<OnlineChallengeVO>();
    challenge->gameMode = mode;
    challenge->setChallenger(from);
    if (to) {
      challenge->setChallengee(*to);
      challenge->queryHelper = OnlineChallengeVO::queryFor(mode, from.id, to->id);
    } else {
      challenge->queryHelper = OnlineChallengeVO::randomQueryFor(mode);
    }
    bool saved = false;
    maker.save(
        challenge, [&](const EntityPtr&) { saved = true; }, nullptr);
    run();
    EXPECT_TRUE(saved);
    return challenge;
  }

  /// A running match of the rival's challenge to this player, stored at server time
  /// `at` with the given owner and points.
  OnlineGamePtr storeMatch(bool mine, std::int32_t status = OnlineGameVO::STATUS_RUNNING, double myPoints = 0,
                           double theirPoints = 0) {
    // The rival is the challenger and so player 0; this player is player 1. Points are assigned in
    // that order, and a test that reads players[1] reads its own side.
    OnlineChallengeVO challenge;
    challenge.setChallenger(*them);
    challenge.setChallengee(*me);
    auto game = CreateOnlineGameCommand::prepareGame(challenge);
    game->players[0]->points = theirPoints;
    game->players[1]->points = myPoints;
    auto record = std::make_shared<OnlineGameVO>();
    record->fromValueObject(*game);
    record->status = status;
    // as the server makes it when a challenge is accepted (clients cannot)
    Json fields = Json::object();
    // The record is written straight into the server's table, so the id, the owner and the access
    // are added to the fields by hand. The owner is the one who may act on the match: mine gives
    // it to this player, otherwise it is the rival's.
    record->writeFields(fields);
    record->ownerId = mine ? myId() : rivalId();
    fields["objectId"] = record->id;
    fields["ownerId"] = record->ownerId;
    fields["publicAccess"] = "r";
    auto& made = server->records[OnlineGameVO::KIND][record->id];
    made.fields = fields;
    // The time for the move counts from this stamp, so a passTime of TIME_PER_ONLINE_MOVE after
    // this call brings the match exactly to its limit. The local object gets the same stamp and
    // the stored mark, so it stands for a record the server already holds.
    made.updatedAt = static_cast<double>(server->nowMs);
    record->updatedAt = made.updatedAt;
    record->markStored(true);
    return record;
  }
  // Reads the server's table directly, without a request, so it also works while the server is
  // unreachable. A missing record gives null, which the tests take as deleted.
  Json stored(const char* kind, const std::string& id) {
    auto& records = server->records[kind];
    auto found = records.find(id);
    return found == records.end() ? Json() : found->second.fields;
  }
  std::int32_t storedRanking() {
    // A player record without a ranking counts as DEFAULT_RANKING. The record itself must exist,
    // since value throws on a null Json.
    return stored(platform::backend::PlayerEntity::KIND, myId())
        .value("ranking", OnlinePlayerVO::DEFAULT_RANKING);
  }
  const NotificationTrace::Entry* last(const std::string& name) const {
    const auto& entries = trace->entries;
    // Searches from the end, so it returns the newest entry of that name, or null. The pointer
    // goes into trace->entries and must not be kept across trace->clear or another send.
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(), [&](const auto& e) { return e.name == name; });
    return found == entries.rend() ? nullptr : &*found;
  }
  std::string lastText(const std::string& name) const {
    const auto* entry = last(name);
    return entry ? entry->body["message"].asString() : std::string();
  }
  /// Loads the record onto the screen, as the lobby does.
  void loadOnScreen(const OnlineGamePtr& record) {
    send(ON::LOAD_GAME, Body(record));
    run();
    // Demands exactly one success in the trace, so the helper works once per test unless the trace
    // is cleared in between. A failure here ends only this helper, not the calling test.
    ASSERT_EQ(trace->count(ON::LOAD_GAME_SUCCESS), 1);
  }

  OnlinePlayerPtr me;
  OnlinePlayerPtr them;
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(OnlinePlayTest, AChallengeToAChosenPlayerIsStoredOncePerModeWhoeverIssuedIt) {
  send(ON::CREATE_CHALLENGE, challengeRequest(them, 1));
  run();
  ASSERT_EQ(trace->count(ON::CREATE_CHALLENGE_SUCCESS), 1);
  auto challenge = last(ON::CREATE_CHALLENGE_SUCCESS)->body.as<OnlineChallengeVO>();
  EXPECT_EQ(challenge->queryHelper, "1-" + myId() + "-" + rivalId());
  EXPECT_EQ(stored(OnlineChallengeVO::KIND, challenge->id)["challengeeId"], rivalId());
  EXPECT_EQ(last(ON::SEND_CHALLENGED_MESSAGE)->body.as<OnlineChallengeVO>(), challenge);
  EXPECT_EQ(online()->challenges(), std::vector<OnlineChallengePtr>{challenge});

  // the other player's challenge to me in mode 2, then mine to them in mode 2 too
  storeChallenge(*rival, *them, me.get(), 2);
  // Mode 1 is taken by my own challenge and mode 2 by theirs, whose queryHelper has the two ids
  // the other way round, so the check has to cover both directions. Mode 0 is free and passes.
  struct Case {
    int mode;
    bool created;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{0, true}}) {
    SCOPED_TRACE(c.mode);
    trace->clear();
    online()->challenges().clear();  // the limit is not what this checks
    send(ON::CREATE_CHALLENGE, challengeRequest(them, c.mode));
    run();
    EXPECT_EQ(trace->count(ON::CREATE_CHALLENGE_SUCCESS), c.created ? 1 : 0);
    if (!c.created) {
      EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE),
                "You already have an active challenge against this player in this game mode!");
      EXPECT_EQ(trace->count(ON::SEND_CHALLENGED_MESSAGE), 0);
    }
  }
}

TEST_F(OnlinePlayTest, TheLimitCountsOwnChallengesAndMatchesAndABoughtSlotIsPaidOnceAfterTheSave) {
  user()->addTessilons(10000);
  storeChallenge(*rival, *them, me.get(), 0);  // addressed to me: does not count
  // The refresh lets this device learn of the rival's challenge, so the limit has to skip it by
  // who issued it and not because it is unknown here.
  online()->refreshGames();
  run();
  send(ON::CREATE_CHALLENGE, challengeRequest(nullptr, 0));
  run();
  ASSERT_EQ(trace->count(ON::CREATE_CHALLENGE_SUCCESS), 1) << "one own open challenge";
  online()->addGame(storeMatch(false));
  ASSERT_EQ(online()->numActiveGamesAndChallenges(), 2);

  auto request = challengeRequest(them, 1);
  send(ON::CREATE_CHALLENGE, request);
  run();
  ASSERT_EQ(trace->count(ON::MAXIMUM_REACHED), 1);
  EXPECT_EQ(last(ON::MAXIMUM_REACHED)->body.map(), request.map()) << "the same request comes back";

  // a failed save costs nothing and keeps the bought flag for the next try
  (*request.map())["boughtGameSlot"] = true;
  // The save fails while the slot is already marked as bought. The price is taken only after a
  // successful save, so the balance stays at 10000 here and drops to 7500 after the second try
  // with the same request.
  server->reachable = false;
  send(ON::CREATE_CHALLENGE, request);
  run();
  EXPECT_EQ(trace->count(ON::CREATE_CHALLENGE_FAILURE), 1);
  EXPECT_DOUBLE_EQ(user()->tessilons(), 10000);
  server->reachable = true;
  send(ON::CREATE_CHALLENGE, request);
  run();
  EXPECT_EQ(trace->count(ON::CREATE_CHALLENGE_SUCCESS), 2);
  EXPECT_DOUBLE_EQ(user()->tessilons(), 10000 - RewardsUtil::onlineGameSlot()->costs);
  EXPECT_EQ(RewardsUtil::onlineGameSlot()->costs, 2500);
}

TEST_F(OnlinePlayTest, ARandomRequestTakesUpOnlyAChallengeStrictlyWithin200Points) {
  struct Case {
    const char* name;
    int theirRating;
    bool takenUp;
  };
  // This player is rated 1450. A difference of 200, at 1650 or 1250, is already too much, while
  // 199, at 1649 or 1251, is taken up, so the bound is exclusive on both sides.
  const Case cases[] = {{"200 above", 1650, false},
                        {"200 below", 1250, false},
                        {"199 above", 1649, true},
                        {"199 below", 1251, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->records[OnlineChallengeVO::KIND].clear();
    online()->challenges().clear();
    trace->clear();
    OnlinePlayerVO rated = *them;
    rated.ranking = c.theirRating;
    auto open = storeChallenge(*rival, rated, nullptr, 2);
    send(ON::CREATE_CHALLENGE, challengeRequest(nullptr, 2));
    run();
    ASSERT_EQ(trace->count(ON::CREATE_CHALLENGE_SUCCESS), 1);
    auto answer = last(ON::CREATE_CHALLENGE_SUCCESS)->body.as<OnlineChallengeVO>();
    if (c.takenUp) {
      EXPECT_EQ(answer->id, open->id);
      // Taking up fills in the challengee on this device's copy only. The stored challenge still
      // has none, so this copy has to be the one passed on to CREATE_GAME.
      EXPECT_TRUE(answer->isRandomMatch);
      EXPECT_EQ(answer->challengeeId, myId());
      EXPECT_TRUE(stored(OnlineChallengeVO::KIND, open->id).value("challengeeId", Json()).is_null())
          << "not saved";
    } else {
      EXPECT_NE(answer->id, open->id) << "an own open challenge instead";
      EXPECT_EQ(answer->challengerId, myId());
      EXPECT_EQ(answer->queryHelper, "random-2");
    }
  }
  // the own open challenge is found by the next request of the mode
  trace->clear();
  server->records[OnlineChallengeVO::KIND].clear();
  online()->challenges().clear();
  // Saved by this device for this player, so the search for a random opponent meets the player's
  // own challenge. It must refuse, and not match the player with itself.
  storeChallenge(*backend, *me, nullptr, 0);
  send(ON::CREATE_CHALLENGE, challengeRequest(nullptr, 0));
  run();
  EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE),
            "You already have a challenge with this game mode opened!");
}

TEST_F(OnlinePlayTest, AcceptingMakesTheStartingMatchWithTheChallengedPlayerToMove) {
  auto challenge = storeChallenge(*rival, *them, me.get(), 1);
  // the challenged player's rating now, as the server keeps it, not at the challenge
  server->records[platform::backend::PlayerEntity::KIND][myId()].fields["ranking"] = 1500;
  // Only the server's record says 1500; this device's player object was not changed. The 1500
  // checked below therefore shows that creating the match uses the server's value.
  send(ON::CREATE_GAME, gameRequest(challenge));
  run();
  ASSERT_EQ(trace->count(ON::CREATE_GAME_SUCCESS), 1);
  auto record = last(ON::CREATE_GAME_SUCCESS)->body.as<OnlineGameVO>();
  // The challengee owns the new record and is the current player with the play token, so the one
  // who accepts also moves first.
  EXPECT_EQ(record->ownerId, myId());
  EXPECT_EQ(record->player1Id, rivalId());
  EXPECT_EQ(record->player2Id, myId());
  EXPECT_DOUBLE_EQ(record->remainingTime, Constants::TIME_PER_ONLINE_MOVE);
  EXPECT_EQ(online()->games(), std::vector<OnlineGamePtr>{record});
  EXPECT_TRUE(stored(OnlineChallengeVO::KIND, challenge->id).is_null()) << "the challenge is deleted";

  auto game = record->toValueObject();
  EXPECT_EQ(game->currentPlayerIndex, 1);
  EXPECT_EQ(game->state, GameVO::STATE_INITIAL);
  EXPECT_EQ(game->gameMode, 1);
  EXPECT_EQ(game->coins.size(), 66u);
  ASSERT_EQ(game->players.size(), 2u);
  EXPECT_TRUE(game->players[1]->hasPlayToken);
  EXPECT_FALSE(game->players[0]->hasPlayToken);
  EXPECT_EQ(game->players[1]->ranking, 1500);
  EXPECT_EQ(game->players[0]->name, "them");
  for (const auto& player : game->players) {
    EXPECT_EQ(player->availableChanges, 3);
    ASSERT_EQ(player->coins.size(), 5u);
    for (const auto& coin : player->coins) {
      EXPECT_LT(coin->number, 16);
      EXPECT_EQ(coin->type, 1);
    }
  }

  // accepting it again: it is gone
  trace->clear();
  // Puts the deleted challenge back into the local list, as an out-of-date list would have it. The
  // command must report it as gone and also take it out again.
  online()->addChallenge(challenge);
  send(ON::CREATE_GAME, gameRequest(challenge));
  run();
  EXPECT_EQ(trace->count(ON::CREATE_GAME_FAILURE), 1);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE),
            "The challenge is not available anymore. Please refresh the list!");
  EXPECT_TRUE(online()->challenges().empty());
}

TEST_F(OnlinePlayTest, ATakenUpRandomChallengeIsAcceptedWhateverTheLimit) {
  online()->addGame(storeMatch(false));
  online()->addGame(storeMatch(false));
  // Two matches fill the limit. The new request is turned back and gets through once the slot is
  // marked as bought. The accept is then sent without that mark: a challenge already taken up must
  // not be blocked by the same limit.
  ASSERT_GE(online()->numActiveGamesAndChallenges(), user()->allowedActiveGamesAndChallenges());
  storeChallenge(*rival, *them, nullptr, 0);
  send(ON::CREATE_CHALLENGE, challengeRequest(nullptr, 0, false));
  run();
  EXPECT_EQ(trace->count(ON::MAXIMUM_REACHED), 1) << "a new request is limited";

  (*last(ON::MAXIMUM_REACHED)->body.map())["boughtGameSlot"] = true;
  send(ON::CREATE_CHALLENGE, last(ON::MAXIMUM_REACHED)->body);
  run();
  auto taken = last(ON::CREATE_CHALLENGE_SUCCESS)->body.as<OnlineChallengeVO>();
  ASSERT_TRUE(taken && taken->isRandomMatch);
  send(ON::CREATE_GAME, gameRequest(taken, false));
  run();
  ASSERT_EQ(trace->count(ON::CREATE_GAME_SUCCESS), 1);
  auto record = last(ON::CREATE_GAME_SUCCESS)->body.as<OnlineGameVO>();
  EXPECT_EQ(record->player2Id, myId()) << "the challengee of the taken-up copy survives the reload";
}

TEST_F(OnlinePlayTest, CancellingAChallengeAlreadyGoneCountsAsDoneWithoutMessage) {
  auto mine = storeChallenge(*backend, *me, them.get(), 0);
  auto open = storeChallenge(*backend, *me, nullptr, 1);
  online()->addChallenge(mine);
  online()->addChallenge(open);
  send(ON::CANCEL_CHALLENGE, Body(mine));
  send(ON::CANCEL_CHALLENGE, Body(open));
  run();
  EXPECT_EQ(trace->count(ON::CANCEL_CHALLENGE_SUCCESS), 2);
  // The cancel of mine notifies its challengee, while open has nobody to notify, so two successes
  // go with one message.
  EXPECT_EQ(trace->count(ON::SEND_CHALLENGE_CANCELED_MESSAGE), 1) << "only a challenge with a challengee";
  EXPECT_TRUE(online()->challenges().empty());

  trace->clear();
  // The record is already deleted. That counts as success, as the wanted state is reached, but no
  // second message goes out. An unreachable server, tested next, is a failure, because the
  // deletion cannot be confirmed then.
  send(ON::CANCEL_CHALLENGE, Body(mine));
  run();
  EXPECT_EQ(trace->count(ON::CANCEL_CHALLENGE_SUCCESS), 1);
  EXPECT_EQ(trace->count(ON::SEND_CHALLENGE_CANCELED_MESSAGE), 0);

  auto theirs = storeChallenge(*rival, *them, me.get(), 2);
  server->reachable = false;
  send(ON::CANCEL_CHALLENGE, Body(theirs));
  run();
  EXPECT_EQ(trace->count(ON::CANCEL_CHALLENGE_FAILURE), 1);
}

TEST_F(OnlinePlayTest, APassStoresTheMoveAndHandsTheRecordOver) {
  auto record = storeMatch(true);
  loadOnScreen(record);
  auto game = TessilonFacade::gameProxy()->vo();
  ASSERT_TRUE(TessilonFacade::playerProxy()->isMePlaying());
  EXPECT_EQ(trace->count(ActionNotifications::HIDE_POPUP), 1);
  game->players[1]->points = 42;
  game->currentPlayerIndex = 0;  // the turn pass of the rules made the other player current
  // A separate object with the same id. If the record on screen were added itself, the check on
  // listed->ownerId would not show that the pass also updates the list's entry.
  auto listed = std::make_shared<OnlineGameVO>(*record);  // the lobby's copy
  online()->addGame(listed);
  // Only the server's clock moves, so the save gets a stamp one second later than the one loaded.
  // The match on screen must take over that stamp, since a refresh judges by it whether a record
  // is newer.
  server->nowMs += 1000;
  send(ON::PASS_TO_NEXT_PLAYER);
  run();
  ASSERT_EQ(trace->count(ON::SEND_TOKEN_RECEIVED_MESSAGE), 1);
  EXPECT_EQ(listed->ownerId, rivalId()) << "the list knows the pass, so its push is no news";
  const auto json = stored(OnlineGameVO::KIND, record->id);
  EXPECT_EQ(json["ownerId"], rivalId());
  EXPECT_EQ(json["playerIdx"], 0);
  EXPECT_EQ(json["players"][1]["p"], 42);
  EXPECT_DOUBLE_EQ(game->lastUpdated, static_cast<double>(server->nowMs));
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->modalState());
  EXPECT_TRUE(online()->lobbyRefreshPending);
}

TEST_F(OnlinePlayTest, APassFromAStaleCopyIsRefusedAndLeavesTheNewerRecord) {
  auto record = storeMatch(true);
  loadOnScreen(record);
  // another device of the same player stores a move meanwhile
  MemoryBackend secondDevice(server);
  GameBackend::registerKinds(secondDevice);
  secondDevice.login("id-me", nullptr, nullptr);
  secondDevice.poll();
  auto copy = std::make_shared<OnlineGameVO>(*record);
  copy->players[1]["p"] = 7;
  // Five seconds later on the server, so the second device's save with 7 points is newer than the
  // copy on screen. The pass with 99 points must then be refused, and the stored record is
  // compared as a whole to show that nothing was written.
  server->nowMs += 5000;
  secondDevice.save(copy, nullptr, nullptr);
  secondDevice.poll();
  const auto newer = stored(OnlineGameVO::KIND, record->id);

  TessilonFacade::gameProxy()->vo()->players[1]->points = 99;
  send(ON::PASS_TO_NEXT_PLAYER);
  run();
  EXPECT_EQ(trace->count(ON::SEND_TOKEN_RECEIVED_MESSAGE), 0);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE), PassToNextOnlinePlayerCommand::STALE);
  EXPECT_DOUBLE_EQ(last(EffectNotifications::SHOW_ERROR_MESSAGE)->body["duration"].asDouble(), 5);
  EXPECT_EQ(stored(OnlineGameVO::KIND, record->id), newer);
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->modalState());
}

TEST_F(OnlinePlayTest, AFailedPassOffersTheResyncWhichRepeatsIt) {
  auto record = storeMatch(true);
  loadOnScreen(record);
  // The failed save must leave the match on screen as it was, with the modal state lifted, so that
  // the same notification sent again can repeat the pass.
  server->reachable = false;
  send(ON::PASS_TO_NEXT_PLAYER);
  run();
  EXPECT_EQ(trace->count(ON::SYNC_GAME_FAILED), 1);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE), PassToNextOnlinePlayerCommand::NOT_SAVED);
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->modalState());
  server->reachable = true;
  send(ON::PASS_TO_NEXT_PLAYER);  // the board's resync button
  run();
  EXPECT_EQ(trace->count(ON::SEND_TOKEN_RECEIVED_MESSAGE), 1);
  EXPECT_EQ(stored(OnlineGameVO::KIND, record->id)["ownerId"], rivalId());
}

TEST_F(OnlinePlayTest, APassAfter48HoursLosesTheMatchAndTellsTheOtherPlayerTheirGain) {
  auto record = storeMatch(true);
  loadOnScreen(record);
  // Exactly the full time and not a millisecond more: reaching the limit already counts as run
  // out.
  passTime(Constants::TIME_PER_ONLINE_MOVE);
  send(ON::PASS_TO_NEXT_PLAYER);
  run();
  const auto json = stored(OnlineGameVO::KIND, record->id);
  EXPECT_EQ(json["status"], OnlineGameVO::STATUS_TIMEOUT);
  // The record goes to the rival with the status TIMEOUT, so that their client can book its half
  // of the result. The loss takes the stored ranking from 1450 to 1434, and the message carries
  // +16 for them.
  EXPECT_EQ(json["ownerId"], rivalId());
  EXPECT_EQ(json["state"], GameVO::STATE_ENDED);
  EXPECT_EQ(json["players"][0]["hpt"], false);
  EXPECT_EQ(json["players"][1]["hpt"], false);
  EXPECT_EQ(storedRanking(), 1434);
  EXPECT_EQ(stored(platform::backend::PlayerEntity::KIND, myId())["gamesPlayed"], 1);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_INFO_MESSAGE),
            "Your game has run out of thime. You lose! Ranking: -16");
  const auto* message = last(ON::SEND_GAME_TIMED_OUT_MESSAGE);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->body["isMyGame"].asBool());
  EXPECT_EQ(message->body["rating"].asString(), "+16") << "the receiver's own change";
  EXPECT_EQ(trace->count(ActionNotifications::DISPLAY_ONLINE_LOBBY), 1);
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->modalState());
}

/// The other player's match reaches this device in every way it can end; the win
/// is booked exactly once and no finished record stays behind.
TEST_F(OnlinePlayTest, AWinIsBookedOnceHoweverTheOtherPlayerEndsAfterTheirTimeOut) {
  struct Case {
    const char* name;
    std::int32_t laterStatus;
  };
  const Case cases[] = {{"then aborted", OnlineGameVO::STATUS_ABORTED},
                        {"then timed out", OnlineGameVO::STATUS_TIMEOUT},
                        {"then ended by the rules", OnlineGameVO::STATUS_ENDED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    trace->clear();
    me->ranking = 1450;  // each case starts from the same ratings
    backend->queueSave(me);
    run();
    const int before = storedRanking();
    // Behind by 10 points to 30, yet the win must be booked: a time-out decides against the player
    // who let the time run out, whatever the points.
    auto record = storeMatch(false, OnlineGameVO::STATUS_RUNNING, 10, 30);
    passTime(Constants::TIME_PER_ONLINE_MOVE);
    online()->refreshGames();
    run();
    ASSERT_EQ(trace->count(ON::HANDLE_TIMED_OUT_GAME), 1);
    EXPECT_EQ(storedRanking(), before + 16) << "their time ran out: my win";
    // The match is still the rival's and running on the server, so it is this mark that keeps the
    // next refresh from booking the win again.
    EXPECT_TRUE(online()->hasAppliedTimeOut(record->id));
    EXPECT_EQ(last(ON::SEND_GAME_TIMED_OUT_MESSAGE)->body["rating"].asString(), "-16");

    online()->refreshGames();  // still theirs and running: nothing more
    run();
    EXPECT_EQ(storedRanking(), before + 16);

    // their client then finishes the record and hands it to me
    record->status = c.laterStatus;
    // From here the stored record is to be mine and finished. The refresh handles the aborted and
    // timed-out kinds, while one ended by the rules goes through END_GAME; neither may add another
    // 16 points.
    record->ownerId = myId();
    rival->save(record, nullptr, nullptr);
    run();
    if (c.laterStatus == OnlineGameVO::STATUS_ENDED) {
      send(Notifications::END_GAME, Body(BodyMap{{"showEndDialog", true}, {"onlineGame", Body(record)}}));
    } else {
      online()->refreshGames();
    }
    run();
    EXPECT_EQ(storedRanking(), before + 16) << "booked once";
    EXPECT_TRUE(stored(OnlineGameVO::KIND, record->id).is_null()) << "no finished record stays";
    // The mark is dropped once the record is deleted, both here and in the stored player, so the
    // list of marks does not keep growing.
    EXPECT_FALSE(online()->hasAppliedTimeOut(record->id));
    EXPECT_EQ(stored(platform::backend::PlayerEntity::KIND, myId())["appliedTimeOuts"], Json::array());
    passTime(1);
  }
}

TEST_F(OnlinePlayTest, AnAbortedMatchOfTheOtherPlayerIsAWinWhateverItsAge) {
  auto record = storeMatch(false, OnlineGameVO::STATUS_ABORTED);
  record->ownerId = myId();
  rival->save(record, nullptr, nullptr);
  run();
  // Ten times the allowed time has passed with the record in my hands. The aborted status must
  // weigh more than the age, or this would count as my time-out and a loss.
  passTime(10 * Constants::TIME_PER_ONLINE_MOVE);
  send(ON::LOAD_GAME, Body(record));
  run();
  EXPECT_EQ(storedRanking(), 1466);
  EXPECT_EQ(stored(platform::backend::PlayerEntity::KIND, myId())["gamesWon"], 1);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_INFO_MESSAGE),
            "them has aborted his game. You win! Ranking: +16");
  EXPECT_TRUE(stored(OnlineGameVO::KIND, record->id).is_null());
  EXPECT_EQ(trace->count(ActionNotifications::DISPLAY_ONLINE_LOBBY), 1);
}

TEST_F(OnlinePlayTest, ABookingThatFailsIsReportedAndBooksNothing) {
  auto record = storeMatch(false, OnlineGameVO::STATUS_ABORTED);
  record->ownerId = myId();
  rival->save(record, nullptr, nullptr);
  run();
  std::optional<bool> answer;
  auto callback = std::make_shared<OnlineCallbackVO>([&](bool done) { answer = done; });
  // Cut off after the hand-over was stored, so it is the booking that fails. The ranking stays at
  // 1450, the record is kept and no mark is set, which leaves a later try able to book the win in
  // full.
  server->reachable = false;
  send(ON::HANDLE_FINISHED_GAME, Body(BodyMap{{"game", Body(record)}, {"callback", Body(callback)}}));
  run();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(*answer);
  server->reachable = true;
  EXPECT_EQ(storedRanking(), 1450);
  EXPECT_FALSE(stored(OnlineGameVO::KIND, record->id).is_null()) << "kept for the next try";
  EXPECT_FALSE(online()->hasAppliedTimeOut(record->id));
}

TEST_F(OnlinePlayTest, AnAbortAsksFirstBooksTheLossAndHandsTheRecordOver) {
  auto record = storeMatch(true);
  online()->addGame(record);
  send(ON::DELETE_GAME, Body(record));
  auto prompt = last(EffectNotifications::SHOW_PROMPT_DIALOG)->body.as<PromptDialogVO>();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->message, "Aborting a game will let you loose the game and rating points! Continue?");
  // Cancelling still gives an answer, DELETE_GAME_FAILURE, and leaves the stored match running.
  prompt->cancelButtonHandler(*prompt);
  run();
  EXPECT_EQ(trace->count(ON::DELETE_GAME_FAILURE), 1);
  EXPECT_EQ(stored(OnlineGameVO::KIND, record->id)["status"], OnlineGameVO::STATUS_RUNNING);

  send(ON::DELETE_GAME, Body(record));
  prompt = last(EffectNotifications::SHOW_PROMPT_DIALOG)->body.as<PromptDialogVO>();
  prompt->acceptButtonHandler(*prompt);
  run();
  EXPECT_EQ(trace->count(ON::DELETE_GAME_SUCCESS), 1);
  EXPECT_EQ(stored(OnlineGameVO::KIND, record->id)["status"], OnlineGameVO::STATUS_ABORTED);
  EXPECT_EQ(stored(OnlineGameVO::KIND, record->id)["ownerId"], rivalId());
  EXPECT_EQ(storedRanking(), 1434);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_INFO_MESSAGE), "You've ended the game early. Ranking: -16");
  EXPECT_EQ(trace->count(ON::SEND_GAME_ABORTED_MESSAGE), 1);
  EXPECT_TRUE(online()->games().empty());

  // aborting a record the other player has deleted counts as done
  trace->clear();
  // Empties the server's matches, as if the rival had already removed the record. The abort
  // succeeds without booking a second loss, so the ranking stays at 1434.
  server->records[OnlineGameVO::KIND].clear();
  send(ON::DELETE_GAME, Body(record));
  prompt = last(EffectNotifications::SHOW_PROMPT_DIALOG)->body.as<PromptDialogVO>();
  prompt->acceptButtonHandler(*prompt);
  run();
  EXPECT_EQ(trace->count(ON::DELETE_GAME_SUCCESS), 1);
  EXPECT_EQ(storedRanking(), 1434);
}

TEST_F(OnlinePlayTest, AnAbortWritesNoOutcomeIntoTheSharedRecord) {
  // ahead on points, yet the abort is the aborter's loss: that is worked out aside
  auto record = storeMatch(true, OnlineGameVO::STATUS_RUNNING, 90, 30);
  online()->addGame(record);
  send(ON::DELETE_GAME, Body(record));
  auto prompt = last(EffectNotifications::SHOW_PROMPT_DIALOG)->body.as<PromptDialogVO>();
  ASSERT_TRUE(prompt);
  prompt->acceptButtonHandler(*prompt);
  run();
  ASSERT_EQ(trace->count(ON::SEND_GAME_ABORTED_MESSAGE), 1);
  EXPECT_EQ(storedRanking(), 1434);

  // If the loss were worked out on the record itself, the changes could reach the rival with the
  // save or stay in the held object. Points of 30 and 90 in both rule that out.
  const Json sent = stored(OnlineGameVO::KIND, record->id)["players"];
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["p"], 30);
  EXPECT_EQ(sent[1]["p"], 90);
  Json held = Json::object();
  record->writeFields(held);
  EXPECT_EQ(held["players"], sent) << "the record the game holds is still the one it sent";
}

TEST_F(OnlinePlayTest, AnEndByTheRulesIsStoredForTheOtherPlayerWhoBooksAndDeletesIt) {
  // my side: the match ends on my move
  auto record = storeMatch(true, OnlineGameVO::STATUS_RUNNING);
  loadOnScreen(record);
  auto game = TessilonFacade::gameProxy()->vo();
  game->players[1]->points = 300;
  game->players[0]->points = 100;
  send(Notifications::END_GAME);
  run();
  auto json = stored(OnlineGameVO::KIND, record->id);
  EXPECT_EQ(json["status"], OnlineGameVO::STATUS_ENDED);
  EXPECT_EQ(json["ownerId"], rivalId());
  EXPECT_EQ(storedRanking(), 1466);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_INFO_MESSAGE), "You won your game against them! Rating: +16");
  const auto* message = last(ON::SEND_GAME_ENDED_MESSAGE);
  ASSERT_NE(message, nullptr);
  // The message is worded for its receiver: playerId is the rival to reach, enemyName is this
  // player, and the rating is the rival's loss of 16.
  EXPECT_EQ(message->body["playerId"].asString(), rivalId());
  EXPECT_EQ(message->body["enemyName"].asString(), "me");
  EXPECT_EQ(message->body["rating"].asString(), "-16");
  EXPECT_FALSE(message->body["won"].asBool());
  EXPECT_EQ(trace->count(Notifications::DISPLAY_GAME_END_DIALOG), 1);

  // the other side, played here: an ended match handed to me with equal points
  trace->clear();
  // Taken after the first match has ended, so the difference checked below comes from the second
  // match alone.
  const double balance = user()->tessilons();
  auto ended = storeMatch(false, OnlineGameVO::STATUS_ENDED, 200, 200);
  ended->ownerId = myId();
  rival->save(ended, nullptr, nullptr);
  run();
  online()->addGame(ended);
  // With onlineGame in the body, the listed record is ended and not the match on screen. The tie
  // counts differently in two places: the rating goes from 1466 to 1465 and no win is added, while
  // the reward treats player 2 as the winner and pays 200 x 0.16 = 32, times 1.5 = 48.
  send(Notifications::END_GAME, Body(BodyMap{{"showEndDialog", false}, {"onlineGame", Body(ended)}}));
  run();
  EXPECT_EQ(storedRanking(), 1465) << "equal points against a lower rating at the match's creation";
  EXPECT_EQ(stored(platform::backend::PlayerEntity::KIND, myId())["gamesPlayed"], 2);
  EXPECT_EQ(stored(platform::backend::PlayerEntity::KIND, myId())["gamesWon"], 1);
  EXPECT_EQ(lastText(EffectNotifications::SHOW_INFO_MESSAGE), "You lost your game against them! Rating: -1");
  EXPECT_TRUE(stored(OnlineGameVO::KIND, ended->id).is_null());
  EXPECT_TRUE(online()->games().empty());
  EXPECT_EQ(trace->count(ON::DELETE_GAME_SUCCESS), 1);
  EXPECT_EQ(trace->count(Notifications::DISPLAY_GAME_END_DIALOG), 0)
      << "removed from the list: no end screen";
  EXPECT_DOUBLE_EQ(user()->tessilons(), balance + 48)
      << "a tie makes the second player the winner: 200 x 0.16 x 1.5";
}

TEST_F(OnlinePlayTest, EndingAMatchThatIsNotMineToEndChangesNothing) {
  // The record belongs to the rival, so this device may show the match but not end it. The stored
  // status, the balance and the modal state are all checked, because a refused end must leave
  // nothing half done.
  auto record = storeMatch(false);
  loadOnScreen(record);
  const double balance = user()->tessilons();
  send(Notifications::END_GAME);
  run();
  EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE),
            "It is not your turn to end this game! Please refresh the game.");
  EXPECT_EQ(stored(OnlineGameVO::KIND, record->id)["status"], OnlineGameVO::STATUS_RUNNING);
  EXPECT_EQ(trace->count(Notifications::DISPLAY_GAME_END_DIALOG), 0);
  EXPECT_DOUBLE_EQ(user()->tessilons(), balance);
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->modalState());
}

TEST_F(OnlinePlayTest, ARefreshActsOnlyOnANewerRecordThatIsMine) {
  auto record = storeMatch(false);
  loadOnScreen(record);
  auto shown = TessilonFacade::gameProxy()->vo();
  // the other player's move is stored: mine now
  auto fresh = std::make_shared<OnlineGameVO>(*record);
  fresh->ownerId = myId();
  fresh->playerIdx = 1;
  server->nowMs += 10;
  rival->save(fresh, nullptr, nullptr);
  run();

  auto stale = std::make_shared<OnlineGameVO>(*fresh);
  // An equal stamp is not newer. The first two sends each lack one condition, stale the age and
  // record the ownership; only fresh has both and replaces the object on screen.
  stale->updatedAt = shown->lastUpdated;
  send(ON::REFRESH_GAME, Body(stale));
  EXPECT_EQ(TessilonFacade::gameProxy()->vo(), shown) << "not newer";
  send(ON::REFRESH_GAME, Body(record));
  EXPECT_EQ(TessilonFacade::gameProxy()->vo(), shown) << "not mine";
  send(ON::REFRESH_GAME, Body(fresh));
  ASSERT_NE(TessilonFacade::gameProxy()->vo(), shown);
  EXPECT_TRUE(TessilonFacade::playerProxy()->isMePlaying());
  EXPECT_TRUE(TessilonFacade::playerProxy()->hasToken());
  EXPECT_EQ(trace->count(ActionNotifications::HIDE_POPUP), 1) << "only the load closes the pop-up";
}

TEST_F(OnlinePlayTest, LoadingFindsTimeOutsAndMissingMatches) {
  // my move, exactly out of time: timed out, the loss booked, the lobby lists again
  auto record = storeMatch(true);
  // The time is used up to the millisecond, so the load must not show the match. It books the
  // loss, 1450 - 16 = 1434, and answers with LOAD_GAME_FAILURE.
  passTime(Constants::TIME_PER_ONLINE_MOVE);
  send(ON::LOAD_GAME, Body(record));
  run();
  EXPECT_EQ(trace->count(ON::HANDLE_TIMED_OUT_GAME), 1);
  EXPECT_EQ(trace->count(ON::LOAD_GAME_FAILURE), 1);
  EXPECT_EQ(storedRanking(), 1434);
  EXPECT_EQ(trace->count(ON::LOAD_GAME_SUCCESS), 0);

  // by id from a push: gone
  trace->clear();
  // LOAD_GAME also takes a bare id in place of a record. Here nothing is found, and the player is
  // sent back to the lobby with the modal state lifted.
  send(ON::LOAD_GAME, Body(std::string("nosuchgame")));
  run();
  EXPECT_EQ(lastText(EffectNotifications::SHOW_ERROR_MESSAGE),
            "The game is not available anymore. Please refresh the list!");
  EXPECT_EQ(trace->count(ActionNotifications::DISPLAY_ONLINE_LOBBY), 1);
  EXPECT_FALSE(TessilonFacade::tessilonProxy()->modalState());
}

}  // namespace
}  // namespace tessilon::test
