/*
 * Plays an online match from two sides that share one in-memory server: `backend` and the screens
 * act for anna, `rival` writes for bert. A test puts a match or challenge on the server, clears
 * the trace and the pending flag where it counts them, lets one side write, and settles so that
 * the write can arrive. The outcome is read from the waiting text, from the number of
 * ONLINE_REFRESH_GAME notes, from `lobbyRefreshPending` or from the lobby's lists. `setLive`
 * decides whether pushes arrive at all, so tests that rely on them switch it on before logging in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/view/lobby/LobbyFixture.h"

// The game screen of an online match on the opponent's move. Pushed changes of the
// match and of challenges reach it without REFRESH while the live channel is up. Drawn
// offscreen and compared with tests/tessilon/reference/online/waiting_*.png: with the
// channel up it names whom the player waits for; with it down it also says how updates
// come. TESSILON_UPDATE_REFERENCES=1 writes the frames as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;
using platform::mvc::Body;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/online";

class OnlineLiveTest : public LobbyFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    // The window comes first because its factory supplies the textures, and `textures` must point
    // at them before the base fixture sets up. A failure here ends SetUp, and gtest then skips the
    // test body but still runs TearDown.
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    LobbyFixture::SetUp();
    push->setSupported(false);
    create(GameType::SINGLE_PLAYER, 0);
  }
  void TearDown() override {
    // Runs in the reverse order of SetUp: the fixture's views go first, then the stage and bitmap,
    // and the window they were drawn with is closed last.
    LobbyFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }

  /// Anna's match against bert, on bert's move, shown on anna's screen.
  void waitForBert() {
    bert = rivalWithName("bert");
    logInAccount();
    online()->login("id-me");
    settle();
    online()->player()->name = "anna";
    auto match = std::make_shared<GameVO>();
    match->gameMode = 1;
    match->gameType = GameType::ONLINE;
    match->state = GameVO::STATE_RUNNING;
    // Index 0 is bert because the loop below adds him first. Swapping the pairs would put the turn
    // on anna while the play token stayed with bert.
    match->currentPlayerIndex = 0;
    // The fourth argument runs from 1 to 9 and starts over: coin 100 gets 1, coin 108 gets 9, coin
    // 109 gets 1 again.
    for (int i = 0; i < 20; ++i) match->addCoin(std::make_shared<CoinVO>(100 + i, -1, -1, 1 + i % 9, 1));
    for (const auto& [id, name] :
         {std::pair{bert->id, std::string("bert")}, {online()->player()->id, std::string("anna")}}) {
      auto player = std::make_shared<PlayerVO>();
      player->id = id;
      player->name = name;
      player->ranking = 1450;
      player->hasPlayToken = id == bert->id;
      // Both players get coins with the same ids, 200 to 204, and the values 2 to 6.
      for (int i = 0; i < 5; ++i) player->addCoin(std::make_shared<CoinVO>(200 + i, -1, -1, 2 + i, 1));
      match->addPlayer(player);
    }
    record = std::make_shared<OnlineGameVO>();
    record->fromValueObject(*match);
    record->player1Id = bert->id;
    record->player2Id = online()->player()->id;
    // The last argument is the player whose move it is. The match has to be on the server before
    // ONLINE_LOAD_GAME asks for it by id.
    storeAsServer(*server, *record, bert->id);
    send("ONLINE_LOAD_GAME", Body(record->id));
    settleAll();
    animate(1);
  }
  // The assertion and the skip return from this helper alone, so the calling test goes on after
  // it. In the first test GAME_ENDED is therefore still checked when references are being written.
  void shoot(const char* name) {
    renderer->renderFrame(*stage);
    const auto frame = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(frame);
    const auto reference = REFERENCES / name;
    if (updateReferencePicture(*stage, *frame, reference)) GTEST_SKIP() << "wrote " << reference;
    EXPECT_TRUE(matchesReferencePicture(*stage, *frame, reference));
  }

  OnlinePlayerPtr bert;
  std::shared_ptr<OnlineGameVO> record;  ///< the match, as bert's client holds it
};

TEST_F(OnlineLiveTest, WaitingForTheOpponent) {
  backend->setLive(true);
  waitForBert();
  // Guards the text check: if it were anna's move, no opponent would be waited for and the
  // comparison below would mislead.
  ASSERT_FALSE(TessilonFacade::playerProxy()->isMePlaying());
  const auto text = root->gameActionBarView()->waitingText()->text();
  EXPECT_EQ(text, "Waiting for bert");
  shoot("waiting_live_960x640.png");
  send("GAME_ENDED");
  EXPECT_EQ(root->gameActionBarView()->waitingText()->text(), "") << "nobody is waited for after the end";
}

TEST_F(OnlineLiveTest, WaitingWhileTheChannelIsDown) {
  // No `setLive` call comes before this, so the test rests on the backend starting with the
  // channel down.
  waitForBert();
  EXPECT_EQ(root->gameActionBarView()->waitingText()->text(),
            "Waiting for bert\nUpdates come every two minutes or by REFRESH.");
  shoot("waiting_polling_960x640.png");
  // the channel comes back: the line goes, and what was missed is loaded
  lobbyTrace->entries.clear();
  backend->setLive(true);
  settle();
  animate(1);
  EXPECT_EQ(root->gameActionBarView()->waitingText()->text(), "Waiting for bert");
  EXPECT_EQ(lobbyTrace->count("ONLINE_REFRESH_GAME"), 1) << "the match on screen is loaded again";
}

TEST_F(OnlineLiveTest, TheOpponentsPassReachesTheScreenWithoutRefreshOnlyWhileLive) {
  // Both rounds run in one fixture, and each calls `waitForBert` again for a new match. The
  // channel is set first, so the match is loaded in the state under test.
  for (const bool live : {true, false}) {
    SCOPED_TRACE(live ? "live" : "polling only");
    backend->setLive(live);
    waitForBert();
    // Cleared after the match has loaded, so that what is counted below comes from bert's pass and
    // not from the setup.
    lobbyTrace->entries.clear();
    online()->lobbyRefreshPending = false;
    // The turn passes by changing the owner on bert's copy and saving it through `rival`; nothing
    // is sent on anna's side.
    record->ownerId = online()->player()->id;  // bert passes
    rival->save(record, nullptr, nullptr);
    settleAll();
    EXPECT_EQ(lobbyTrace->count("ONLINE_REFRESH_GAME"), live ? 1 : 0) << "the match on screen is loaded";
    EXPECT_EQ(online()->lobbyRefreshPending, live) << "and the lobby lists with it";
  }
}

TEST_F(OnlineLiveTest, OwnWritesAndOtherPlayersMatchesLeaveTheScreenAlone) {
  backend->setLive(true);
  waitForBert();
  // A third client on the same server. Its kinds are registered before the login so that
  // `currentPlayer` can be cast to OnlinePlayerVO; the assertion below stops the test if the cast
  // yields null.
  auto carl = std::make_shared<platform::backend::MemoryBackend>(server);
  GameBackend::registerKinds(*carl);
  carl->login("id-carl", nullptr, nullptr);
  // This client is created here and not by the fixture, so the test polls it itself, both now and
  // after the writes.
  carl->poll();
  const auto third = std::dynamic_pointer_cast<OnlinePlayerVO>(carl->currentPlayer());
  ASSERT_TRUE(third);
  lobbyTrace->entries.clear();
  online()->lobbyRefreshPending = false;

  // bert against carl: not anna's
  auto theirs = std::make_shared<OnlineGameVO>();
  theirs->player1Id = bert->id;
  theirs->player2Id = third->id;
  storeAsServer(*server, *theirs, bert->id);
  theirs->ownerId = third->id;  // bert passes to carl
  rival->save(theirs, nullptr, nullptr);
  // anna's own new challenge: nothing new for her
  auto own = std::make_shared<OnlineChallengeVO>();
  own->setChallenger(*online()->player());
  own->setChallengee(*bert);
  backend->save(own, nullptr, nullptr);
  settleAll();
  carl->poll();
  // One check covers both earlier writes: bert's pass to carl and anna's own challenge. The flag
  // must stay false through both, and the challenge below then shows that it can turn true in this
  // very setup.
  EXPECT_FALSE(online()->lobbyRefreshPending);
  EXPECT_EQ(lobbyTrace->count("ONLINE_REFRESH_GAME"), 0);

  // bert's challenge to anna is news
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->setChallenger(*bert);
  challenge->setChallengee(*online()->player());
  rival->save(challenge, nullptr, nullptr);
  settleAll();
  EXPECT_TRUE(online()->lobbyRefreshPending);
  EXPECT_EQ(lobbyTrace->count("ONLINE_REFRESH_GAME"), 0) << "a challenge does not touch the match on screen";
}

TEST_F(OnlineLiveTest, AChallengePushedWhileTheLobbyLoadsIsListedWithoutRefresh) {
  backend->setLive(true);
  bert = rivalWithName("bert");
  logInAccount();
  openLobby();
  lobby()->nameBox()->nameInput()->setText("anna");
  tapOn(*lobby()->nameBox()->okButton());
  settleAll();
  ASSERT_TRUE(lobby()->lobbyBox()->gameList()->items().empty());

  // Nothing settles between this tap and bert's save, so the challenge arrives while the lists are
  // still loading. Settling here would turn the case into an ordinary push to an idle lobby.
  tapOn(*lobby()->lobbyBox()->refreshButton());  // the lists are being loaded...
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = 1;
  challenge->setChallenger(*bert);
  challenge->setChallengee(*online()->player());
  rival->save(challenge, nullptr, nullptr);  // ...when bert challenges
  settleAll();
  // Exactly one entry: the challenge is neither missed by the load under way nor listed twice by
  // the second one.
  EXPECT_EQ(lobby()->lobbyBox()->gameList()->items().size(), 1u) << "loaded again for the news";
}

TEST_F(OnlineLiveTest, AnAcceptedChallengeReachesTheChallengersLobbyWithoutRefresh) {
  backend->setLive(true);
  bert = rivalWithName("bert");
  logInAccount();
  openLobby();
  lobby()->nameBox()->nameInput()->setText("anna");
  tapOn(*lobby()->nameBox()->okButton());
  settleAll();
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = 1;
  challenge->setChallenger(*online()->player());
  challenge->setChallengee(*bert);
  backend->save(challenge, nullptr, nullptr);
  settleAll();
  // Anna's own write brings her no news, so she refreshes by hand to get the challenge into her
  // lists before bert answers it.
  tapOn(*lobby()->lobbyBox()->refreshButton());
  settleAll();
  ASSERT_EQ(online()->challenges().size(), 1u);
  ASSERT_TRUE(online()->games().empty());

  // bert accepts: the server makes the match, on his move, and takes the challenge away
  auto start = std::make_shared<GameVO>();
  start->gameMode = 1;
  start->state = GameVO::STATE_RUNNING;
  // Anna is added first this time, so bert has index 1, in line with the play token he gets in the
  // loop.
  start->currentPlayerIndex = 1;
  for (const auto& id : {online()->player()->id, bert->id}) {
    auto player = std::make_shared<PlayerVO>();
    player->id = id;
    player->hasPlayToken = id == bert->id;
    start->addPlayer(player);
  }
  OnlineGameVO made;
  made.fromValueObject(*start);
  platform::backend::Json game = platform::backend::Json::object();
  made.writeFields(game);
  // The id is put in beside the written fields, and the last check finds the match in anna's games
  // by the same id.
  game["objectId"] = made.id;
  // The callback writes to this local by reference, so the call has to be settled before the test
  // returns.
  bool accepted = false;
  rival->call(
      "acceptChallenge", {{"challengeId", challenge->id}, {"game", game}},
      [&](const platform::backend::Json&) { accepted = true; }, nullptr);
  settleAll();
  ASSERT_TRUE(accepted);
  // No refresh is tapped after the acceptance, so the emptied challenge list and the new match can
  // only have come through the push.
  EXPECT_TRUE(online()->challenges().empty()) << "loaded again for the news";
  ASSERT_EQ(online()->games().size(), 1u);
  EXPECT_EQ(online()->games()[0]->id, made.id);
}

TEST_F(OnlineLiveTest, ATimeOutTheOtherPlayerClaimsReachesTheLatePlayersLobby) {
  backend->setLive(true);
  bert = rivalWithName("bert");
  logInAccount();
  openLobby();
  lobby()->nameBox()->nameInput()->setText("anna");
  tapOn(*lobby()->nameBox()->okButton());
  settleAll();
  auto late = std::make_shared<OnlineGameVO>();
  late->gameMode = 1;
  late->player1Id = bert->id;
  late->player2Id = online()->player()->id;
  storeAsServer(*server, *late, online()->player()->id);  // anna's move
  tapOn(*lobby()->lobbyBox()->refreshButton());
  settleAll();
  ASSERT_EQ(online()->games().size(), 1u);

  // anna lets the time run out; bert claims it
  server->nowMs += Constants::TIME_PER_ONLINE_MOVE + 1;
  bool claimed = false;
  rival->call(
      "claimTimeOut", {{"gameId", late->id}}, [&](const platform::backend::Json&) { claimed = true; },
      nullptr);
  settleAll();
  ASSERT_TRUE(claimed);
  // Anna neither refreshed nor made the call herself; the claim was bert's, and her list must drop
  // the match all the same.
  EXPECT_TRUE(online()->games().empty()) << "loaded again: the match is over and bert's";
}

}  // namespace
}  // namespace tessilon::test
