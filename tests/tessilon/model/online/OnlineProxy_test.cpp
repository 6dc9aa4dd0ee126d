/*
 * Runs OnlineProxy against a server held in memory, with one backend for the player and one for a
 * rival. A test calls the proxy, lets settle work off what is under way, and then reads the
 * outcome from the traced notifications, the proxy's own state and the server's records. Switching
 * server->reachable off makes the requests fail. The rating tests call a static function and need
 * none of this.
 */
#include "tessilon/model/online/OnlineProxy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/support/OnlineFixture.h"

namespace tessilon::test {
namespace {

using platform::backend::MemoryBackend;

class OnlineProxyTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    // Only the names given here are recorded, so exact comparisons with trace->names() speak of
    // these alone. Any other notification goes unnoticed.
    trace = NotificationTrace::listen(
        {OnlineNotifications::LOGIN_SUCCESS, OnlineNotifications::LOGIN_FAILURE,
         OnlineNotifications::PLAYER_REFRESH_SUCCESS, OnlineNotifications::PLAYER_REFRESH_FAILURE,
         OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS, OnlineNotifications::ALL_GAMES_REFRESH_FAILURE,
         OnlineNotifications::SET_PLAYER_NAME_SUCCESS, OnlineNotifications::SET_PLAYER_NAME_FAILURE,
         OnlineNotifications::HANDLE_TIMED_OUT_GAME, OnlineNotifications::HANDLE_FINISHED_GAME,
         OnlineNotifications::LOAD_GAME, OnlineNotifications::CHECK_ONLINE_MESSAGE,
         ActionNotifications::DISPLAY_ONLINE_LOBBY, ActionNotifications::DISPLAY_MESSAGES});
  }

  /// A match between the two players, made and stored by `maker` at server time `at`.
  OnlineGamePtr storeMatch(MemoryBackend& maker, std::int32_t status, std::int64_t at) {
    auto game = std::make_shared<OnlineGameVO>();
    // The rival is player 1 and the own player is player 2, whoever the maker is. Only the id
    // handed to storeAsServer depends on the maker.
    game->player1Id = rivalId();
    game->player2Id = myId();
    game->status = status;
    // Must come before the store, which takes its save time from this clock. The clock stays there
    // afterwards, so a test sets it again before it refreshes.
    server->nowMs = at;
    storeAsServer(*server, *game, maker.currentPlayer()->id);
    return game;
  }
  // The ids in the order in which the proxy holds its games. A test that does not care about the
  // order sorts them first.
  std::vector<std::string> listedIds() {
    std::vector<std::string> ids;
    for (const auto& game : online()->games()) ids.push_back(game->id);
    return ids;
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(OnlineProxyTest, LoginMakesThePlayerCurrentAndLogoutLeavesAFreshGuest) {
  EXPECT_FALSE(online()->isLoggedIn());
  EXPECT_TRUE(online()->player()->isGuest());
  online()->login("id-me");
  settle();
  // The whole list is compared: a login sends no other of the traced notifications.
  EXPECT_EQ(trace->names(), std::vector<std::string>{OnlineNotifications::LOGIN_SUCCESS});
  EXPECT_TRUE(online()->isLoggedIn());
  const auto me = online()->player();
  // The proxy hands out the backend's current player itself, not a copy.
  EXPECT_EQ(me, backend->currentPlayer());

  online()->addChallenge(std::make_shared<OnlineChallengeVO>());
  // Lowered by hand, so that the true expected below can only come from logout. The next player
  // must not be left with the lobby of the last one.
  online()->lobbyRefreshPending = false;
  online()->logout();
  EXPECT_FALSE(online()->isLoggedIn());
  // Logging out puts another player object in place; the old one lives on here only because the
  // test holds it.
  EXPECT_NE(online()->player(), me);
  EXPECT_TRUE(online()->challenges().empty());
  EXPECT_TRUE(online()->lobbyRefreshPending);

  server->reachable = false;
  online()->login("id-me");
  settle();
  EXPECT_EQ(trace->count(OnlineNotifications::LOGIN_FAILURE), 1);
  EXPECT_FALSE(online()->isLoggedIn());
}

TEST_F(OnlineProxyTest, ALobbyRefreshKeepsWhatWaitsAndHandsOnWhatIsOver) {
  logInBoth();
  const std::int64_t t0 = 1'800'000'000'000;
  const auto outOfTime = storeMatch(*rival, OnlineGameVO::STATUS_RUNNING, t0);
  const auto oneMsLeft = storeMatch(*rival, OnlineGameVO::STATUS_RUNNING, t0 + 1);
  const auto abortedTheirs = storeMatch(*rival, OnlineGameVO::STATUS_ABORTED, t0 + 10);
  const auto endedTheirs = storeMatch(*rival, OnlineGameVO::STATUS_ENDED, t0 + 10);
  const auto endedMine = storeMatch(*backend, OnlineGameVO::STATUS_ENDED, t0 + 10);
  const auto timedOutMine = storeMatch(*backend, OnlineGameVO::STATUS_TIMEOUT, t0 + 10);
  // Now the match saved at t0 has exactly 0 ms left and is out of time, while the one saved at t0
  // + 1 has 1 ms and still counts as running.
  server->nowMs = t0 + Constants::TIME_PER_ONLINE_MOVE;

  online()->refreshGames();
  // Lowered as soon as the refresh is asked for, before its answer is in.
  EXPECT_FALSE(online()->lobbyRefreshPending);
  settle();
  ASSERT_EQ(trace->count(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS), 1);
  auto listed = listedIds();
  std::sort(listed.begin(), listed.end());
  // Two of six stay: the running match with time left and the ended match the own player stored.
  // The rival's aborted and ended matches go without any notification, as the counts of one below
  // show.
  std::vector<std::string> expected{oneMsLeft->id, endedMine->id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  ASSERT_EQ(trace->count(OnlineNotifications::HANDLE_TIMED_OUT_GAME), 1);
  ASSERT_EQ(trace->count(OnlineNotifications::HANDLE_FINISHED_GAME), 1);
  // The body of each notification is the match itself. A running match out of time goes to the
  // time-out handling, while one already stored as timed out by the own player goes to the
  // handling of finished matches.
  for (const auto& entry : trace->entries) {
    auto game = entry.body.as<OnlineGameVO>();
    if (entry.name == OnlineNotifications::HANDLE_TIMED_OUT_GAME) {
      EXPECT_EQ(game->id, outOfTime->id);
    } else if (entry.name == OnlineNotifications::HANDLE_FINISHED_GAME) {
      EXPECT_EQ(game->id, timedOutMine->id);
    }
  }
  for (const auto& game : online()->games())
    if (game->id == oneMsLeft->id) {
      EXPECT_DOUBLE_EQ(game->remainingTime, 1.0);
    }
  (void)abortedTheirs;
  (void)endedTheirs;
}

TEST_F(OnlineProxyTest, ARunningMatchWithoutItsSaveTimeIsListedNotTimedOut) {
  logInBoth();
  const std::int64_t t0 = 1'800'000'000'000;
  const auto undated = storeMatch(*rival, OnlineGameVO::STATUS_RUNNING, t0);
  server->records[OnlineGameVO::KIND][undated->id].updatedAt = 0;  // a reply without "updatedAt"
  // Ten windows later a match with a save time would long be out of time, so only the missing time
  // keeps this one in the list.
  server->nowMs = t0 + 10 * Constants::TIME_PER_ONLINE_MOVE;

  online()->refreshGames();
  settle();
  EXPECT_EQ(trace->count(OnlineNotifications::HANDLE_TIMED_OUT_GAME), 0)
      << "the server, which knows the time, judges it at the next write";
  // Asserted rather than expected, because the next line reads the first game and needs one to be
  // there.
  ASSERT_EQ(listedIds(), std::vector<std::string>{undated->id});
  EXPECT_TRUE(std::isnan(online()->games()[0]->remainingTime)) << "unknown, shown as none left";
}

TEST_F(OnlineProxyTest, AFailedRefreshKeepsTheListsAndTellsSo) {
  logInBoth();
  // Put in by hand and unknown to the server, so a list emptied or replaced by the refresh would
  // show.
  online()->addGame(std::make_shared<OnlineGameVO>());
  server->reachable = false;
  online()->refreshGames();
  settle();
  EXPECT_EQ(trace->count(OnlineNotifications::ALL_GAMES_REFRESH_FAILURE), 1);
  EXPECT_EQ(online()->games().size(), 1u);
  // A failure does not raise the flag again, so the proxy does not mark the lobby as due for
  // another refresh.
  EXPECT_FALSE(online()->lobbyRefreshPending);
}

TEST_F(OnlineProxyTest, TheLobbyListPutsChallengesToThePlayerFirstAndOwnChallengesLast) {
  logInBoth();
  // Status and owner are all that these matches differ in, so the sorting can depend on nothing
  // else here.
  auto make = [&](std::int32_t status, const std::string& owner) {
    auto game = std::make_shared<OnlineGameVO>();
    game->status = status;
    game->ownerId = owner;
    online()->addGame(game);
    return game;
  };
  auto own = std::make_shared<OnlineChallengeVO>();
  own->challengerId = myId();
  auto ownRandom = std::make_shared<OnlineChallengeVO>();
  ownRandom->challengerId = myId();
  auto toMe = std::make_shared<OnlineChallengeVO>();
  toMe->challengerId = rivalId();
  toMe->challengeeId = myId();
  // The entries go in out of order, so a list in the order of adding would not match.
  online()->addChallenge(own);
  auto theirMove = make(OnlineGameVO::STATUS_RUNNING, rivalId());
  auto endedMine = make(OnlineGameVO::STATUS_ENDED, myId());
  auto myMove = make(OnlineGameVO::STATUS_RUNNING, myId());
  auto endedTheirs = make(OnlineGameVO::STATUS_ENDED, rivalId());
  online()->addChallenge(toMe);
  online()->addChallenge(ownRandom);

  const auto list = online()->getChallengesAndGames();
  // The groups are: challenges to the player, running matches he owns, ended ones he owns, running
  // ones of the rival, own challenges. endedMine was added before myMove and still comes after it,
  // whereas the two own challenges keep their order of adding.
  const std::vector<platform::backend::EntityPtr> expected{toMe,      myMove, endedMine,
                                                           theirMove, own,    ownRandom};
  EXPECT_EQ(list, expected) << "an ended match of the other player is not listed";
  // This count follows other rules than the list: the challenge to the player is left out, and the
  // rival's ended match, which is not listed, is counted.
  EXPECT_EQ(online()->numActiveGamesAndChallenges(), 2 + 4) << "own challenges and running or ended matches";
  (void)endedTheirs;
}

struct EloCase {
  int rating, enemyRating;
  double points, enemyPoints;
  int change;
};

TEST(OnlineProxyElo, RatingChangesFollowTheTable) {
  // The values fit the Elo formula. At 1600 against 1400 the expected score is about 0.76, so with
  // a factor of 32 a win brings 32 * 0.24 = 8 and a loss costs 24. The rows at 2200 and 2450 fit
  // smaller factors of 24 and 16. Points are compared after rounding: 10.4 against 10.6 is 10 to
  // 11 and a loss, but 10.5 against 10.6 is 11 to 11 and a draw.
  const EloCase cases[] = {
      {1450, 1450, 2, 1, 16},        {1450, 1450, 1, 2, -16},     {1450, 1450, 5, 5, 0},
      {1600, 1400, 1, 0, 8},         {1600, 1400, 0, 1, -24},     {1400, 1600, 1, 0, 24},
      {1400, 1600, 0, 1, -8},        {2200, 2300, 1, 0, 15},      {2450, 2500, 1, 0, 9},
      {1450, 1450, 10.4, 10.6, -16}, {1450, 1450, 10.5, 10.6, 0},
  };
  for (const auto& c : cases) {
    const OnlineGameVO::Packed player{{"r", c.rating}, {"p", c.points}};
    const OnlineGameVO::Packed enemy{{"r", c.enemyRating}, {"p", c.enemyPoints}};
    EXPECT_EQ(OnlineProxy::calculateELO(player, enemy), c.change)
        << c.rating << " v " << c.enemyRating << ", " << c.points << ":" << c.enemyPoints;
  }
}

TEST(OnlineProxyElo, AGivenOutcomeOverridesThePoints) {
  struct Case {
    int rating, enemyRating;
    double score;
    int change;
  };
  // the player is far ahead on points in every case
  const Case cases[] = {{1450, 1450, 0, -16}, {1450, 1450, 1, 16}, {1450, 1450, 0.5, 0},
                        {1600, 1400, 0, -24}, {1600, 1400, 1, 8},  {2450, 2500, 1, 9}};
  // By points, 90 to 30, the first row would be a win worth 16. The score of 0 makes it a loss of
  // 16; 1 stands for a win and 0.5 for a draw.
  for (const auto& c : cases) {
    const OnlineGameVO::Packed player{{"r", c.rating}, {"p", 90}};
    const OnlineGameVO::Packed enemy{{"r", c.enemyRating}, {"p", 30}};
    EXPECT_EQ(OnlineProxy::calculateELO(player, enemy, c.score), c.change)
        << c.rating << " v " << c.enemyRating << ", score " << c.score;
  }
}

TEST_F(OnlineProxyTest, ANicknameIsTakenOnlyWhenNobodyHasItAndStoredInLowerCase) {
  logInBoth();
  auto account = user()->account();
  account->setUser("Ann@Example.org", "secret");
  // The start of this id tells the kind of account: "id" leads to SOURCE_USER below, whereas the
  // "zz" of a later test is refused.
  account->accountID = "id42";
  auto theirs = std::static_pointer_cast<OnlinePlayerVO>(rival->currentPlayer());
  theirs->name = "taken";
  // The rival's name has to be on the server before the first attempt, or there would be nothing
  // to collide with.
  rival->queueSave(theirs);
  settle();

  // Differs from the stored "taken" only in case, so the check has to work on the lower-case form.
  online()->setPlayerName("TaKen");
  settle();
  ASSERT_EQ(trace->count(OnlineNotifications::SET_PLAYER_NAME_FAILURE), 1);
  EXPECT_EQ(trace->entries.back().body.asString(), OnlineProxy::NICKNAME_TAKEN);

  online()->setPlayerName("Tiger7");
  settle();
  EXPECT_EQ(trace->count(OnlineNotifications::SET_PLAYER_NAME_SUCCESS), 1);
  EXPECT_EQ(online()->player()->name, "tiger7");
  // The user name of the account is lower-cased too before it goes into the player record.
  EXPECT_EQ(online()->player()->searchName, "ann@example.org");
  EXPECT_EQ(online()->player()->source, OnlinePlayerVO::SOURCE_USER);
  // Read from the server and not from the player object, because a name that was only set locally
  // would look the same there.
  const auto& stored = server->records[platform::backend::PlayerEntity::KIND][myId()].fields;
  EXPECT_EQ(stored["name"], "tiger7") << "the player record is saved";

  // Without an answer nobody knows whether the name is free. That is told apart from a taken name,
  // and the name is not accepted on a guess.
  server->reachable = false;
  online()->setPlayerName("other");
  settle();
  EXPECT_EQ(trace->entries.back().body.asString(), OnlineProxy::NICKNAME_UNCHECKED);
}

TEST_F(OnlineProxyTest, ANicknameTakenBetweenTheCheckAndTheSaveIsRefusedByTheServer) {
  logInBoth();
  auto account = user()->account();
  account->setUser("ann@example.org", "secret");
  account->accountID = "id42";
  online()->setPlayerName("Tiger7");  // checked now: nobody has it
  auto theirs = std::static_pointer_cast<OnlinePlayerVO>(rival->currentPlayer());
  theirs->name = "tiger7";
  rival->save(theirs, nullptr, nullptr);  // the other player is faster
  // Both players' requests are under way before anything is settled, so the check alone cannot
  // guarantee a unique name. The server has to refuse the later save, and the proxy has to report
  // that refusal as NICKNAME_TAKEN, just as if the check had found it.
  settle();
  ASSERT_EQ(trace->count(OnlineNotifications::SET_PLAYER_NAME_FAILURE), 1);
  EXPECT_EQ(trace->entries.back().body.asString(), OnlineProxy::NICKNAME_TAKEN);
  EXPECT_EQ(trace->count(OnlineNotifications::SET_PLAYER_NAME_SUCCESS), 0);
  EXPECT_EQ(online()->player()->name, "") << "the name it did not get is not kept";
  EXPECT_EQ(server->records[platform::backend::PlayerEntity::KIND][rivalId()].fields["name"], "tiger7");
}

TEST_F(OnlineProxyTest, ANicknameForAnAccountOfNoKnownKindIsRefusedNotLeftUnanswered) {
  logInBoth();
  auto account = user()->account();
  account->setUser("ann@example.org", "secret");
  account->accountID = "zz42";
  online()->setPlayerName("Tiger7");
  settle();
  // The failure must be sent even though no save can be made for such an account; otherwise
  // whoever waits for one of the two notifications would wait forever.
  ASSERT_EQ(trace->count(OnlineNotifications::SET_PLAYER_NAME_FAILURE), 1);
  EXPECT_EQ(trace->entries.back().body.asString(), OnlineProxy::NICKNAME_UNCHECKED);
  EXPECT_EQ(online()->player()->name, "") << "the name is not kept unsaved";
  EXPECT_NE(server->records[platform::backend::PlayerEntity::KIND][myId()].fields["name"], "tiger7");
}

TEST_F(OnlineProxyTest, PushesOpenTheirScreenOnlyRightAfterARegistration) {
  logInBoth();
  online()->registerPushNotifications();
  online()->registerPushNotifications();
  EXPECT_EQ(push->handlerChanges(), 1) << "listening twice adds nothing";
  // Without the argument true the call only listens for pushes and asks for no registration.
  EXPECT_TRUE(push->registrations().empty());

  struct Case {
    std::int64_t after;
    const char* payload;
    const char* expected;  ///< the notification sent, or nullptr for none
  };
  // The window is 15000 ms long and its end is outside: kind 10 opens the lobby at 14999 but goes
  // on as CHECK_ONLINE_MESSAGE at 15000. The huge numbers guard the conversion: 4294967306 is 2^32
  // + 10 and would become kind 10 if it were cut to 32 bits. It must be dropped instead, even
  // after the window, where the unknown kind 22 is still passed on.
  const Case cases[] = {
      {14999, R"({"messagetype":10})", ActionNotifications::DISPLAY_ONLINE_LOBBY},
      {0, R"({"messagetype":16,"gameId":"g7"})", OnlineNotifications::LOAD_GAME},
      {0, R"({"messagetype":21})", ActionNotifications::DISPLAY_MESSAGES},
      {0, R"({"messagetype":20})", nullptr},
      {0, R"({"messagetype":13})", ActionNotifications::DISPLAY_ONLINE_LOBBY},
      {0, R"({"messagetype":19,"gameId":"g7"})", OnlineNotifications::LOAD_GAME},
      // kinds this game does not know open nothing in the window and go on as messages after it
      {0, R"({"messagetype":22})", nullptr},
      {0, R"({"messagetype":9})", nullptr},
      {15000, R"({"messagetype":22})", OnlineNotifications::CHECK_ONLINE_MESSAGE},
      // a number no int holds is read as no kind at all
      {0, R"({"messagetype":1e300})", nullptr},
      {15000, R"({"messagetype":-1e300})", nullptr},
      {15000, R"({"messagetype":4294967306})", nullptr},
      {15000, R"({"messagetype":10})", OnlineNotifications::CHECK_ONLINE_MESSAGE},
      {0, "not json", nullptr},
      {0, R"({"other":1})", nullptr},
  };
  for (const auto& c : cases) {
    // Each request opens a new window from the current time, so the cases do not disturb one
    // another although the clock only moves forward.
    online()->registerPushNotifications(true);
    clock->advance(c.after);
    // Cleared right before the delivery, so the comparison sees only what the push itself causes.
    trace->clear();
    ASSERT_TRUE(push->deliver(c.payload));
    if (c.expected) {
      ASSERT_EQ(trace->names(), std::vector<std::string>{c.expected}) << c.payload;
    } else {
      EXPECT_TRUE(trace->entries.empty()) << c.payload;
    }
  }
  // Each call with true registers again, even though the handler is already in place: one
  // registration for each case.
  EXPECT_EQ(push->registrations().size(), std::size(cases));
  // after a push the window is closed until the next request
  trace->clear();
  push->deliver(R"({"messagetype":10})");
  EXPECT_EQ(trace->names(), std::vector<std::string>{OnlineNotifications::CHECK_ONLINE_MESSAGE});
  auto message = trace->entries.back().body.as<MessageVO>();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->type, 10);
  // The message keeps the payload text as it came, next to the type read from it.
  EXPECT_EQ(message->data, std::optional<std::string>(R"({"messagetype":10})"));
}

TEST_F(OnlineProxyTest, WithoutPushNothingListensOrRegisters) {
  push->setSupported(false);
  online()->registerPushNotifications(true);
  // The argument true makes no difference here: without support there is neither a handler nor a
  // registration.
  EXPECT_EQ(push->handlerChanges(), 0);
  EXPECT_TRUE(push->registrations().empty());
}

TEST_F(OnlineProxyTest, FriendsAndBookedTimeOutsChangeThePlayerRecord) {
  logInBoth();
  auto friendRecord = std::static_pointer_cast<OnlinePlayerVO>(rival->currentPlayer());
  // A copy, so the later comparison shows that removing the friend restores the list as it was.
  const auto before = online()->player()->friends;
  online()->addFriend(friendRecord);
  EXPECT_TRUE(online()->isFriend(*friendRecord));
  EXPECT_EQ(online()->friends.size(), 1u);
  online()->removeFriend(friendRecord);
  EXPECT_EQ(online()->player()->friends, before);
  EXPECT_TRUE(online()->friends.empty());

  online()->setAppliedTimeOut("g1", true);
  // Booking the same match twice leaves one entry, so a single false further down is enough to
  // take it back.
  online()->setAppliedTimeOut("g1", true);
  EXPECT_EQ(online()->player()->appliedTimeOuts, std::vector<std::string>{"g1"});
  EXPECT_TRUE(online()->hasAppliedTimeOut("g1"));
  online()->setAppliedTimeOut("g1", false);
  EXPECT_FALSE(online()->hasAppliedTimeOut("g1"));

  OnlineGameVO game;
  game.player1Id = myId();
  game.player2Id = rivalId();
  EXPECT_EQ(online()->getEnemyId(game), rivalId());
  // The same answer from either seat: the enemy is found by comparing with the own id, not by
  // position.
  std::swap(game.player1Id, game.player2Id);
  EXPECT_EQ(online()->getEnemyId(game), rivalId());
}

TEST_F(OnlineProxyTest, ARefreshedPlayerIsTheStoredOne) {
  logInBoth();
  // Changed on the server only; the local player takes over the new ranking with the refresh.
  server->records[platform::backend::PlayerEntity::KIND][myId()].fields["ranking"] = 1600;
  online()->refreshPlayer();
  settle();
  EXPECT_EQ(trace->count(OnlineNotifications::PLAYER_REFRESH_SUCCESS), 1);
  EXPECT_EQ(online()->player()->ranking, 1600);
  server->reachable = false;
  online()->refreshPlayer();
  settle();
  EXPECT_EQ(trace->count(OnlineNotifications::PLAYER_REFRESH_FAILURE), 1);
  // A failed refresh leaves the last known values in place.
  EXPECT_EQ(online()->player()->ranking, 1600);
}

}  // namespace
}  // namespace tessilon::test
