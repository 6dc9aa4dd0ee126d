/*
 * Drives the online lobby from outside, by taps, view events and notifications, and reads the
 * result from the active screen, the error texts, the busy message and a trace of sent
 * notifications. Most scenarios log an account in, open the lobby, take a nickname and go on from
 * there. Backend work is started by a tap or send and answered only when the test settles, so what
 * is checked between the two is the waiting state. Screen changes need animation time before the
 * next screen can be checked. The trace collects over a whole test, so loops clear it at the start
 * of each round.
 */
#include <gtest/gtest.h>

#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/lobby/OnlineGameRenderer.h"
#include "tessilon/view/lobby/OnlinePlayerRenderer.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;

// Carries the steps the scenarios share: entering with a nickname, setting an exact balance and
// letting a second player send a challenge.
class OnlineLobbyTest : public LobbyFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first because the game is created on what it sets up.
    LobbyFixture::SetUp();
    create(GameType::SINGLE_PLAYER, 0);
  }
  /// A logged-in account opens the lobby and takes `nickname`.
  void enterWithNickname(const std::string& nickname) {
    // The account login has to precede the opening, since without an account the lobby puts the
    // login screen into the frame instead of asking for a name.
    logInAccount();
    openLobby();
    ASSERT_EQ(lobby()->activeScreenId(), "name");
    lobby()->nameBox()->nameInput()->setText(nickname);
    tapOn(*lobby()->nameBox()->okButton());
    // The name is saved by the backend, so the lobby screen and the stored player name can be
    // checked only after settling. The asserts leave just this helper when they fail, not the
    // calling test.
    settleAll();
    ASSERT_EQ(lobby()->activeScreenId(), "lobby");
    ASSERT_EQ(online()->player()->name, nickname);
  }
  void setBalance(double balance) {
    // Taking away the whole current balance first makes the result exact whatever the player owned
    // before: with 120 in the account, a call with 49 removes 120, adds 49 and ends at 49.
    user->removeTessilons(user->tessilons());
    user->addTessilons(balance);
  }
  /// Stores a challenge of the rival to the player.
  OnlineChallengePtr rivalChallenges(const OnlinePlayerPtr& them, std::int32_t mode) {
    // The challenger is the rival and the challengee the logged-in player, so a nickname must have
    // been taken before this is called. The query text is built from the same mode and the same
    // two ids in the same order.
    auto challenge = std::make_shared<OnlineChallengeVO>();
    challenge->gameMode = mode;
    challenge->setChallenger(*them);
    challenge->setChallengee(*online()->player());
    challenge->queryHelper = OnlineChallengeVO::queryFor(mode, them->id, online()->player()->id);
    // Saving through the rival's connection leaves the open lobby unaware of the challenge, so a
    // test has to refresh before a row appears.
    rival->save(challenge, nullptr, nullptr);
    settle();
    return challenge;
  }
  [[nodiscard]] bool busy() const { return frame->busyShown(); }
};

TEST_F(OnlineLobbyTest, WithoutAnAccountTheLobbyAsksForALoginAndCallsNoBackend) {
  openLobby();
  // the login screen takes the lobby's place in the frame
  EXPECT_EQ(frame->content(), std::shared_ptr<IPopUpContent>(frame->loginContent()));
  // The lobby's own screen choice is untouched by the login: the frame shows other content while
  // the lobby still reports its start screen.
  EXPECT_EQ(lobby()->activeScreenId(), "lobby");
  // Comparing the whole list also proves that no second error was shown.
  EXPECT_EQ(errorTexts(), std::vector<std::string>{OnlineMediator::NOT_LOGGED_IN});
  const auto* entry = lastLobbyEntry("SHOW_ERROR_MESSAGE_EFFECT");
  EXPECT_DOUBLE_EQ(entry->body["duration"].asDouble(), 3);
  const auto* login = lastLobbyEntry("DISPLAY_LOGIN_DIALOG");
  ASSERT_TRUE(login);
  // The login request names the action that led to it, here the opening of the lobby.
  EXPECT_EQ(login->body["caller"].asString(), "ACTION_DISPLAY_ONLINE_LOBBY");
  EXPECT_FALSE(online()->isLoggedIn());
  EXPECT_FALSE(busy());
}

// A new player: the backend login, the device registration, the nickname proposal
// made of the last high-score name, and the lobby with its header once it is taken.
TEST_F(OnlineLobbyTest, AFirstOpeningLogsInRegistersAndAsksForANickname) {
  logInAccount();
  // A name with an umlaut, a capital and a space runs through each conversion step: "ü" becomes
  // "ue", the space is dropped and the rest is lowered, so "Jürgen Lee" ends as "juergenlee".
  TessilonFacade::highscoreProxy()->setLastUsedName("Jürgen Lee");
  // Without push support the registration goes out during the opening itself, with an empty body,
  // and the test has no push answer to give.
  push->setSupported(false);
  openLobby();
  EXPECT_TRUE(online()->isLoggedIn());
  EXPECT_EQ(lobbyTrace->count("ONLINE_REGISTER_DEVICE"), 1);
  EXPECT_TRUE(lastLobbyEntry("ONLINE_REGISTER_DEVICE")->body.isNone()) << "no push here: no token";
  ASSERT_EQ(lobby()->activeScreenId(), "name");
  EXPECT_EQ(lobby()->nameBox()->playerName(), "Jürgen Lee") << "offered as written";
  EXPECT_EQ(lobby()->nameBox()->nameInput()->text(), "Jürgen Lee");
  EXPECT_EQ(lobby()->nameBox()->storedField()->text(), "Saved as: juergenlee") << "shown before it is saved";
  EXPECT_EQ(lobby()->nameBox()->notKeptField()->text(), "Cannot be kept: space");
  EXPECT_FALSE(busy());

  tapOn(*lobby()->nameBox()->okButton());
  settleAll();
  // The player's record gets the converted form, while the input field above kept the text as
  // written.
  EXPECT_EQ(online()->player()->name, "juergenlee");
  EXPECT_EQ(lobby()->activeScreenId(), "lobby");
  EXPECT_EQ(lobby()->lobbyBox()->nameItem()->text(), "juergenlee");
  EXPECT_EQ(lobby()->lobbyBox()->rankingItem()->text(), "Ranking: 1,450");
  EXPECT_TRUE(lobby()->lobbyBox()->emptyTextShown()) << "the games refresh found nothing";
  // The flag lives in the online proxy and not in the lobby, so it has to be down here or the next
  // opening would refresh again.
  EXPECT_FALSE(online()->lobbyRefreshPending);
  EXPECT_FALSE(busy());
}

TEST_F(OnlineLobbyTest, WithPushTheDeviceIsRegisteredBeforeTheNicknameWithOrWithoutAToken) {
  struct Case {
    bool answered;
    const char* token;  ///< what goes to the registration; null: no token
  };
  for (const auto& c : {Case{true, "token-123"}, Case{false, nullptr}}) {
    SCOPED_TRACE(c.answered);
    // Both rounds share one fixture, so each begins by closing the lobby and logging out. Only a
    // new login makes the opening register the device again.
    TessilonFacade::instance().sendNotification("ACTION_HIDE_POPUP");
    animate(0.6);
    online()->logout();
    // Cleared here so that the counts of 0 and 1 below belong to this round alone.
    lobbyTrace->entries.clear();
    logInAccount();
    openLobby();
    EXPECT_EQ(lobbyTrace->count("ONLINE_REGISTER_DEVICE"), 0) << "waits for the push service";
    ASSERT_TRUE(c.answered ? push->answerRegistration("token-123") : push->failRegistration("no service"));
    settleAll();
    // Whether push answers or fails, exactly one registration goes out; a failure must not block
    // the way to the nickname screen.
    ASSERT_EQ(lobbyTrace->count("ONLINE_REGISTER_DEVICE"), 1);
    const auto body = lastLobbyEntry("ONLINE_REGISTER_DEVICE")->body;
    // The null token is tested before the comparison because it means an empty body, which is not
    // the same as an empty string.
    if (c.token) {
      EXPECT_EQ(body.asString(), c.token);
    } else {
      EXPECT_TRUE(body.isNone());
    }
    EXPECT_EQ(lobby()->activeScreenId(), "name") << "the nickname test follows either way";
  }
}

TEST_F(OnlineLobbyTest, ATakenOrEmptyNicknameKeepsTheNicknameScreen) {
  // The rival takes "anna" in the backend first, so the player's later attempt at the same name
  // collides.
  rivalWithName("anna");
  logInAccount();
  push->setSupported(false);
  openLobby();
  ASSERT_EQ(lobby()->activeScreenId(), "name");
  // The event is dispatched on the box itself, which brings the empty name to the mediator without
  // going through the input field and its button.
  dispatch(*lobby()->nameBox(), PopUpEvent::NAME_SELECTED, Body(""));
  EXPECT_EQ(errorTexts().back(), OnlineMediator::INVALID_NICKNAME);
  EXPECT_FALSE(busy()) << "nothing was sent";
  lobby()->nameBox()->nameInput()->setText("anna");
  tapOn(*lobby()->nameBox()->okButton());
  // Checked before settling: the request is on its way, so the busy message has to be up. Settling
  // brings the refusal and takes it down again.
  EXPECT_TRUE(busy());
  settleAll();
  EXPECT_EQ(errorTexts().back(), OnlineProxy::NICKNAME_TAKEN);
  EXPECT_EQ(lobby()->activeScreenId(), "name");
  // A refused name must not stay behind in the local player record.
  EXPECT_EQ(online()->player()->name, "");
  EXPECT_FALSE(busy());
}

TEST_F(OnlineLobbyTest, ABackendLoginFailureClosesTheLobby) {
  logInAccount();
  // The server goes away only after the account login, so the login that fails is the one made by
  // opening the lobby.
  server->reachable = false;
  openLobby();
  EXPECT_EQ(errorTexts(), std::vector<std::string>{OnlineMediator::LOGIN_FAILED});
  EXPECT_EQ(popUpMediator->activeMediator(), nullptr);
  // Closing has to unregister the mediator as well as take the pop-up away, or it would go on
  // hearing notifications.
  EXPECT_FALSE(registered(OnlineMediator::NAME));
}

TEST_F(OnlineLobbyTest, AReceivedChallengeIsListedAndATapAcceptsIt) {
  const auto them = rivalWithName("rival");
  push->setSupported(false);
  enterWithNickname("anna");
  // Stored after the lobby was opened and filled, which is why the refresh button has to be tapped
  // before the list shows it.
  const auto challenge = rivalChallenges(them, 1);
  tapOn(*lobby()->lobbyBox()->refreshButton());
  settleAll();
  const auto& list = lobby()->lobbyBox()->gameList();
  ASSERT_EQ(list->items().size(), 1u);
  const auto row = std::dynamic_pointer_cast<OnlineGameRenderer>(list->rendererAt(0));
  ASSERT_TRUE(row);
  // Game mode 1, given to the challenge above, is what the row spells out as EXTENDED.
  EXPECT_EQ(row->label()->text(), "rival challenges you in EXTENDED!\nClick here to accept the challenge!");
  tapOn(*row);
  ASSERT_EQ(lobbyTrace->count("ONLINE_CREATE_GAME"), 1);
  const auto request = lastLobbyEntry("ONLINE_CREATE_GAME")->body;
  EXPECT_EQ(request["type"].asString(), "game");
  EXPECT_EQ(request["challenge"].as<OnlineChallengeVO>()->id, challenge->id);
  // The fallback handed to asBool is true, so a request that lacked the flag would fail here just
  // like one that set it.
  EXPECT_FALSE(request["boughtGameSlot"].asBool(true));
  EXPECT_EQ(frame->busyText()->text(), OnlineMediator::ACCEPTING);
  // the busy message takes the touches until the answer
  tapOn(*row->accessory());
  EXPECT_EQ(lobbyTrace->count("ONLINE_CANCEL_CHALLENGE"), 0);
  // The failure answer is sent by hand. It must free the lobby again and leave the challenge in
  // its row, because the same row is used for the decline below.
  send("ONLINE_CREATE_GAME_FAILURE");
  animate(0.6);
  EXPECT_FALSE(busy());
  // the decline goes by the row's button
  tapOn(*row->accessory());
  ASSERT_EQ(lobbyTrace->count("ONLINE_CANCEL_CHALLENGE"), 1);
  EXPECT_EQ(lastLobbyEntry("ONLINE_CANCEL_CHALLENGE")->body.as<OnlineChallengeVO>()->id, challenge->id);
  EXPECT_EQ(frame->busyText()->text(), OnlineMediator::CANCELING);
}

TEST_F(OnlineLobbyTest, AFoundPlayerIsChallengedInTheChosenMode) {
  // The address is stored with capitals so that the search and the row can show how each treats
  // upper and lower case.
  const auto them = rivalWithName("rival", "Rival@Example.org");
  push->setSupported(false);
  enterWithNickname("anna");
  tapOn(*lobby()->lobbyBox()->newGameButton());
  // Each step from lobby to opponents to search to modes is followed by animation time before the
  // next screen id is read.
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "opponents");
  tapOn(*lobby()->opponentsBox()->searchButton);
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "search");
  auto& search = *lobby()->searchBox();
  dispatch(search, PopUpEvent::ONLINE_SEARCH_PLAYER, Body(""));
  EXPECT_EQ(errorTexts().back(), OnlineMediator::EMPTY_SEARCH);
  // found by the whole address in any case
  search.searchField()->setText("rival@example.ORG");
  tapOn(*search.searchButton());
  // Read before settling, while the message is still up; it repeats the query exactly as typed.
  EXPECT_EQ(frame->busyText()->text(), "Looking for a player based on \"rival@example.ORG\"...");
  settleAll();
  ASSERT_EQ(search.playerList()->items().size(), 1u);
  const auto row = std::dynamic_pointer_cast<OnlinePlayerRenderer>(search.playerList()->rendererAt(0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->label()->text(), "rival (1,450) [Rival@*****]");
  // A search without a match has to replace the earlier result by the empty text, so it runs
  // between two searches that do find the rival.
  search.searchField()->setText("nobody");
  tapOn(*search.searchButton());
  settleAll();
  EXPECT_TRUE(search.emptyTextShown());
  search.searchField()->setText("rival");
  tapOn(*search.searchButton());
  settleAll();
  // Tapping the row itself, not its accessory button, picks the opponent and leads to the mode
  // choice.
  tapOn(*search.playerList()->rendererAt(0));
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "modes");
  EXPECT_EQ(lobbyMediator()->selectedEnemy()->id, them->id);
  // Mode buttons are indexed from zero and the index equals the mode sent, so the third button
  // gives gameMode 2.
  tapOn(*lobby()->gameModeBox()->modeButtons()[2]);
  ASSERT_EQ(lobbyTrace->count("ONLINE_CREATE_CHALLENGE"), 1);
  const auto request = lastLobbyEntry("ONLINE_CREATE_CHALLENGE")->body;
  EXPECT_EQ(request["type"].asString(), "challenge");
  EXPECT_EQ(request["enemy"].as<OnlinePlayerVO>()->id, them->id);
  EXPECT_EQ(request["gameMode"].asInt(), 2);
  EXPECT_FALSE(request["boughtGameSlot"].asBool(true));
  EXPECT_EQ(frame->busyText()->text(), "Challenging rival...");
}

// The answers of a challenge request: the own challenge goes to the lobby list; another
// player's random challenge is taken up at once, without a bought slot.
TEST_F(OnlineLobbyTest, ChallengeAnswersLeadToTheLobbyOrTakeUpTheFoundChallenge) {
  push->setSupported(false);
  enterWithNickname("anna");
  tapOn(*lobby()->lobbyBox()->newGameButton());
  animate(0.6);
  tapOn(*lobby()->opponentsBox()->randomButton);
  animate(0.6);
  // No selected enemy means a random opponent; the request further down then carries an empty
  // enemy instead of a player.
  EXPECT_EQ(lobbyMediator()->selectedEnemy(), nullptr);
  dispatch(*lobby()->gameModeBox(), PopUpEvent::ONLINE_GAME_MODE_SELECTED, Body(0));
  EXPECT_EQ(frame->busyText()->text(), OnlineMediator::CHALLENGING_RANDOM);
  EXPECT_TRUE(lastLobbyEntry("ONLINE_CREATE_CHALLENGE")->body["enemy"].isNone());

  auto own = std::make_shared<OnlineChallengeVO>();
  // With the player as challenger the success answer counts as the own challenge, which leads back
  // to the lobby list.
  own->setChallenger(*online()->player());
  own->queryHelper = OnlineChallengeVO::randomQueryFor(0);
  // Added to the proxy before the answer is sent, so that the challenge is already there when the
  // lobby fills its list.
  online()->addChallenge(own);
  send("ONLINE_CREATE_CHALLENGE_SUCCESS", Body(own));
  animate(0.6);
  EXPECT_EQ(lobby()->activeScreenId(), "lobby");
  EXPECT_EQ(lobby()->lobbyBox()->gameList()->items().size(), 1u);
  EXPECT_FALSE(busy());

  auto theirs = std::make_shared<OnlineChallengeVO>();
  // A challenger id other than the player's turns the same answer into a found opponent, and a
  // game is requested instead of a return to the list.
  theirs->challengerId = "someone-else";
  theirs->isRandomMatch = true;
  send("ONLINE_CREATE_CHALLENGE_SUCCESS", Body(theirs));
  const auto request = lastLobbyEntry("ONLINE_CREATE_GAME")->body;
  // Compares pointers: the very object from the answer has to travel on in the request.
  EXPECT_EQ(request["challenge"].as<OnlineChallengeVO>(), theirs);
  EXPECT_FALSE(request["boughtGameSlot"].asBool(true));
}

// At the limit the warning offers a slot; bought, the same request goes out again
// with the slot, and it is charged by the command that stores it, not here.
TEST_F(OnlineLobbyTest, AtTheLimitABoughtSlotRepeatsTheRequest) {
  push->setSupported(false);
  enterWithNickname("anna");
  // The price is read from the reward itself, so the two balances below stay right at its boundary
  // when the price changes.
  const auto slot = RewardsUtil::onlineGameSlot();
  // Has the fields of a challenge request to a random opponent in mode 1. The mode is what shows
  // later that this request was repeated and not a new one built.
  auto request = std::make_shared<BodyMap>(BodyMap{{"type", Body("challenge")},
                                                   {"enemy", Body()},
                                                   {"gameMode", Body(1)},
                                                   {"boughtGameSlot", Body(false)}});
  // One below the price is the highest whole balance that must still be turned down.
  setBalance(slot->costs - 1);
  send("ONLINE_MAXIMUM_REACHED", Body(*request));
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "maximumWarning");
  const auto warning = lobby()->maximumWarningBox();
  EXPECT_FALSE(warning->createButton()->isEnabled());
  // The disabled button is passed by, so the handler behind it has to check the balance again on
  // its own.
  dispatch(*warning, PopUpEvent::ONLINE_ACTIVATE_GAME_SLOT, warning->data());
  EXPECT_EQ(lobbyTrace->count("REWARD_ACTIVATE_ONLINE_GAME"), 0) << "the balance does not cover it";
  tapOn(*warning->backButton());
  animate(0.6);
  EXPECT_EQ(lobby()->activeScreenId(), "modes");

  // Exactly the price has to be enough, so the comparison includes equality.
  setBalance(slot->costs);
  send("ONLINE_MAXIMUM_REACHED", Body(*request));
  animate(0.6);
  // The box fetched at the first warning is used again: the second showing must enable its button
  // for the new balance.
  ASSERT_TRUE(warning->createButton()->isEnabled());
  tapOn(*warning->createButton());
  ASSERT_EQ(lobbyTrace->count("REWARD_ACTIVATE_ONLINE_GAME"), 1);
  ASSERT_EQ(lobbyTrace->count("ONLINE_GAME_SLOT_ACTIVATED"), 1);
  const auto again = lastLobbyEntry("ONLINE_CREATE_CHALLENGE")->body;
  EXPECT_EQ(again["gameMode"].asInt(), 1);
  // Only the slot flag differs from the request that hit the limit; the mode is still 1.
  EXPECT_TRUE(again["boughtGameSlot"].asBool());
  EXPECT_DOUBLE_EQ(user->tessilons(), slot->costs) << "nothing charged before the backend stored it";
}

TEST_F(OnlineLobbyTest, RowButtonsOfFinishedMatchesEndOrExplainThemselves) {
  push->setSupported(false);
  enterWithNickname("anna");
  struct Case {
    std::int32_t status;
    const char* error;  ///< null: no error
    const char* sent;   ///< null: nothing sent
  };
  // One event leads to four outcomes, chosen by the game's status alone: a running match is
  // deleted, an ended one is closed by END_GAME, and aborted or timed-out ones only explain
  // themselves.
  const Case cases[] = {
      {OnlineGameVO::STATUS_RUNNING, nullptr, "ONLINE_DELETE_GAME"},
      {OnlineGameVO::STATUS_ABORTED, OnlineMediator::ABORTED_NOT_SUPPORTED, nullptr},
      {OnlineGameVO::STATUS_TIMEOUT, OnlineMediator::TIMED_OUT_NOT_SUPPORTED, nullptr},
      {OnlineGameVO::STATUS_ENDED, nullptr, "END_GAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Two neighbouring cases show an error, so without this the second would find both texts in
    // its list.
    lobbyTrace->entries.clear();
    auto game = std::make_shared<OnlineGameVO>();
    game->status = c.status;
    dispatch(*lobby()->lobbyBox(), PopUpEvent::ONLINE_ABORT_GAME, Body(game));
    if (c.error) {
      ASSERT_EQ(errorTexts(), std::vector<std::string>{c.error});
      EXPECT_DOUBLE_EQ(lastLobbyEntry("SHOW_ERROR_MESSAGE_EFFECT")->body["duration"].asDouble(), 2.5);
    }
    for (const char* name : {"ONLINE_DELETE_GAME", "END_GAME"}) {
      // The null test has to come first, since building a std::string from a null pointer is
      // undefined. Both names are counted in each round, which also catches a notification sent in
      // the wrong case.
      const bool expected = c.sent && std::string(c.sent) == name;
      EXPECT_EQ(lobbyTrace->count(name), expected ? 1 : 0) << name;
    }
    if (c.sent && std::string(c.sent) == "END_GAME") {
      const auto body = lastLobbyEntry("END_GAME")->body;
      // The game ends without the closing dialog, and the body holds the same game object that
      // came with the event.
      EXPECT_FALSE(body["showEndDialog"].asBool(true));
      EXPECT_EQ(body["onlineGame"].as<OnlineGameVO>(), game);
    }
  }
}

TEST_F(OnlineLobbyTest, AFriendAddedIsSavedAndItsRowTurnsIntoARemoveButton) {
  const auto them = rivalWithName("rival");
  push->setSupported(false);
  enterWithNickname("anna");
  lobby()->showOpponents();
  animate(0.6);
  tapOn(*lobby()->opponentsBox()->friendsButton);
  // With an empty friend list the button answers with an error, so there is no friends view to
  // wait for.
  EXPECT_EQ(errorTexts().back(), OnlineMediator::NO_FRIENDS);
  lobby()->showSearch(true);
  animate(0.6);
  auto& search = *lobby()->searchBox();
  search.searchField()->setText("rival");
  tapOn(*search.searchButton());
  settleAll();
  auto row = std::dynamic_pointer_cast<OnlinePlayerRenderer>(search.playerList()->rendererAt(0));
  ASSERT_TRUE(row);
  tapOn(*row->accessory());
  settleAll();
  const auto* note = lastLobbyEntry("EFFECT_SHOW_NOTIFICATION");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->body["type"].asInt(), 13);
  EXPECT_EQ(note->body["text"].asString(), "You have added rival as a new friend!");
  EXPECT_EQ(lobbyTrace->count("ONLINE_SEND_ADDED_AS_FRIEND_MESSAGE"), 1);
  // The icon is read from the row fetched before the tap, so the change must reach the row already
  // on screen.
  EXPECT_EQ(row->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineRemoveFriend());
  // stored: a fresh look at the backend's record of the player holds the friend
  bool reloaded = false;
  // The answer comes through the callback during settle, while the captured flag is still in
  // scope; asserting the flag keeps the next check from passing on the local record alone.
  backend->reloadPlayer([&](const auto&) { reloaded = true; }, nullptr);
  settle();
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(online()->player()->friends, std::vector<std::string>{them->id});

  // the friend list comes from the cache, a copy: removing keeps the row, with the add button
  lobby()->showOpponents();
  animate(0.6);
  tapOn(*lobby()->opponentsBox()->friendsButton);
  settleAll();
  ASSERT_EQ(lobby()->activeScreenId(), "search");
  // The friends view is the search screen with its search field hidden.
  EXPECT_FALSE(search.searchField()->visible());
  ASSERT_EQ(search.playerList()->items().size(), 1u);
  row = std::dynamic_pointer_cast<OnlinePlayerRenderer>(search.playerList()->rendererAt(0));
  tapOn(*row->accessory());
  // Read without settling: the removal is reported and shown at once.
  EXPECT_EQ(lastLobbyEntry("EFFECT_SHOW_NOTIFICATION")->body["text"].asString(),
            "You have removed rival as a friend!");
  EXPECT_EQ(search.playerList()->items().size(), 1u);
  EXPECT_EQ(row->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineAddFriend());
  EXPECT_TRUE(online()->friends.empty());
  // the own record is never a friend
  lobbyTrace->entries.clear();
  dispatch(search, PopUpEvent::ONLINE_ADD_OR_REMOVE_FRIEND, Body(online()->player()));
  EXPECT_EQ(lobbyTrace->count("EFFECT_SHOW_NOTIFICATION"), 0);
}

// One games refresh at a time; one that the closed lobby never heard the answer of
// leaves the next opening to refresh again.
TEST_F(OnlineLobbyTest, RefreshesDoNotOverlapAndAClosedLobbyRefreshesOnItsNextOpening) {
  push->setSupported(false);
  enterWithNickname("anna");
  tapOn(*lobby()->lobbyBox()->refreshButton());
  // The tap is not settled, so the refresh is still waiting for its answer when the second request
  // and the closing arrive.
  EXPECT_TRUE(lobbyMediator()->isRefreshing());
  dispatch(*lobby()->lobbyBox(), PopUpEvent::REFRESH_GAMES);
  send("ACTION_HIDE_POPUP");
  animate(0.6);
  // Two marks behave differently on closing: the mediator's is reset with the lobby, while the
  // proxy's stays up and carries the unfinished refresh over to the next opening.
  EXPECT_FALSE(lobbyMediator()->isRefreshing());
  EXPECT_TRUE(online()->lobbyRefreshPending);
  // Lets the late answer arrive while no lobby is open; it must do no harm there, and the opening
  // after it has to refresh by itself.
  settleAll();
  openLobby();
  EXPECT_FALSE(online()->lobbyRefreshPending) << "the opening refreshed the player and the games";
  EXPECT_FALSE(lobbyMediator()->isRefreshing());
  EXPECT_FALSE(busy());
  EXPECT_EQ(lobby()->activeScreenId(), "lobby");
}

}  // namespace
}  // namespace tessilon::test
