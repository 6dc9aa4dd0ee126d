/*
 * Draws the lobby's screens in an offscreen window and checks the result in two ways: one fixture
 * compares whole frames with stored pictures, the other checks that every shown text fits at two
 * window sizes. Both open the window before the lobby fixture sets itself up, because the textures
 * come from the window's factory, and let go of stage and bitmaps before closing it. Tests reach a
 * screen through its controls, direct calls or a notification, let the animation run out, and take
 * the picture last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/lobby/LobbyFixture.h"

// The online lobby drawn offscreen, compared with tests/tessilon/reference/online/*.png:
// the lobby with a received challenge, a match on the player's move, one on the
// opponent's move and an own challenge; a search result; the choice of opponent.
// TESSILON_UPDATE_REFERENCES=1 writes the frames as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;
using platform::mvc::Body;
using platform::mvc::BodyMap;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/online";

class LobbyShotTest : public LobbyFixture, protected OffscreenWindow {
 protected:
  // The factory has to be in place before the base set-up runs, which then works with real
  // textures. The window size matches the "960x640" in the picture names.
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    LobbyFixture::SetUp();
    push->setSupported(false);
    create(GameType::SINGLE_PLAYER, 0);
  }
  // Stage and bitmaps are released while the window is still open, so that no texture outlives the
  // renderer it belongs to.
  void TearDown() override {
    LobbyFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }

  /// The player "anna" in the lobby, with an opponent "bert" who has played with her.
  OnlinePlayerPtr enter() {
    // Bert is on the server before anna logs in. Anna's rating is set before she confirms her
    // nickname, so the lobby that opens next already has it.
    auto bert = rivalWithName("bert", "bert.brown@example.org");
    logInAccount();
    openLobby();
    rateAsServer(online()->player(), 1532, 5, 8);
    lobby()->nameBox()->nameInput()->setText("anna");
    tapOn(*lobby()->nameBox()->okButton());
    settleAll();
    return bert;
  }
  /// A match between anna and bert stored by bert, then handed to `owner` when given.
  void storeMatch(const OnlinePlayerPtr& bert, std::int32_t toMove, double annaPoints, double bertPoints,
                  bool handToAnna) {
    // Bert is always index 0 and anna index 1, so toMove 1 is anna's move. The flag decides
    // separately who owns the stored match; the callers keep the two in step, with 1 and true or 0
    // and false.
    auto game = std::make_shared<OnlineGameVO>();
    game->player1Id = bert->id;
    game->player2Id = online()->player()->id;
    game->playerQuery = game->player1Id + "-" + game->player2Id;
    game->players = {
        BodyMap{{"id", Body(bert->id)}, {"n", Body("bert")}, {"p", Body(bertPoints)}},
        BodyMap{{"id", Body(online()->player()->id)}, {"n", Body("anna")}, {"p", Body(annaPoints)}}};
    game->playerIdx = toMove;
    storeAsServer(*server, *game, handToAnna ? online()->player()->id : bert->id);
    settle();
  }
  // The pixels are read before the frame is presented, since the content of the back buffer is not
  // reliable afterwards. The skip and the assertion leave only this method, not the test that
  // called it, so a call to it belongs at the end of a test.
  void shoot(const char* name) {
    renderer->renderFrame(*stage);
    const auto frame = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(frame);
    const auto reference = REFERENCES / name;
    if (updateReferencePicture(*stage, *frame, reference)) GTEST_SKIP() << "wrote " << reference;
    EXPECT_TRUE(matchesReferencePicture(*stage, *frame, reference));
  }
};

TEST_F(LobbyShotTest, TheLobbyWithChallengesAndRunningMatches) {
  const auto bert = enter();
  auto challenge = std::make_shared<OnlineChallengeVO>();
  challenge->gameMode = 1;
  challenge->setChallenger(*bert);
  challenge->setChallengee(*online()->player());
  challenge->queryHelper = OnlineChallengeVO::queryFor(1, bert->id, online()->player()->id);
  // Saved through bert's connection, so the lobby learns of it only with the refresh below. Anna's
  // own challenge goes through her backend.
  rival->save(challenge, nullptr, nullptr);
  storeMatch(bert, 1, 120, 95, true);
  storeMatch(bert, 0, 40, 210, false);
  auto own = std::make_shared<OnlineChallengeVO>();
  // No challengee is set and the random query is used, so this one waits for whoever takes it.
  own->gameMode = 2;
  own->setChallenger(*online()->player());
  own->queryHelper = OnlineChallengeVO::randomQueryFor(2);
  backend->save(own, nullptr, nullptr);
  tapOn(*lobby()->lobbyBox()->refreshButton());
  settleAll();
  ASSERT_EQ(lobby()->lobbyBox()->gameList()->items().size(), 4u) << "two challenges and two running matches";
  shoot("lobby_960x640.png");
}

TEST_F(LobbyShotTest, ASearchResult) {
  enter();
  lobby()->showOpponents();
  // Lets the change of screen finish, so the button is at its final place when it is tapped.
  animate(0.6);
  tapOn(*lobby()->opponentsBox()->searchButton);
  animate(0.6);
  lobby()->searchBox()->searchField()->setText("bert");
  tapOn(*lobby()->searchBox()->searchButton());
  settleAll();
  ASSERT_EQ(lobby()->searchBox()->playerList()->items().size(), 1u);
  shoot("search_960x640.png");
}

TEST_F(LobbyShotTest, TheNicknameScreenWithItsProposal) {
  rivalWithName("bert");
  logInAccount();
  // Set before the lobby opens, so the nickname screen can pick it up as its proposal. The test
  // does without enter(), which would confirm a name and leave this screen.
  TessilonFacade::highscoreProxy()->setLastUsedName("Jürgen");
  openLobby();
  ASSERT_EQ(lobby()->activeScreenId(), "name");
  shoot("nickname_960x640.png");
}

TEST_F(LobbyShotTest, TheNicknameScreenSaysWhatOfATypedNameCannotBeKept) {
  logInAccount();
  openLobby();
  ASSERT_EQ(lobby()->activeScreenId(), "name");
  const auto& input = lobby()->nameBox()->nameInput();
  tapOn(*input);
  // Passed on as typed input to the focused field. The text mixes a capital, a space, an umlaut
  // and an exclamation mark, to bring out the screen's remark on names.
  input->handleText("Bert Ö!");
  input->clearFocus();
  animate(0.1);
  shoot("nickname_typed_960x640.png");
}

TEST_F(LobbyShotTest, TheLimitWarningWithTheSlotOnOffer) {
  enter();
  user->addTessilons(3000);
  // The notification is sent by hand, which spares the test from filling up all of anna's
  // challenges first. The tessilons are credited before it, so the warning opens with them in the
  // account.
  send("ONLINE_MAXIMUM_REACHED", Body(BodyMap{{"type", Body("challenge")}, {"gameMode", Body(0)}}));
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "maximumWarning");
  shoot("maximum_warning_960x640.png");
}

TEST_F(LobbyShotTest, TheChoiceOfRuleMode) {
  enter();
  tapOn(*lobby()->lobbyBox()->newGameButton());
  animate(0.6);
  // A random opponent needs no search, so this button leads straight to the modes.
  tapOn(*lobby()->opponentsBox()->randomButton);
  animate(0.6);
  ASSERT_EQ(lobby()->activeScreenId(), "modes");
  shoot("modes_960x640.png");
}

// The best rated first, the player's own row tinted, equal ratings sharing a place; a
// player who has not played an online match is not ranked.
TEST_F(LobbyShotTest, TheRankingsWithTheOwnPlace) {
  enter();
  rankedPlayer("carla", 1710, 40, 52);
  rankedPlayer("dimitrios", 1604, 21, 30);
  rankedPlayer("eve", 1604, 18, 33);
  rankedPlayer("wilhelmina1998", 1498, 7, 19);
  rankedPlayer("gus", 1390, 2, 11);
  tapOn(*lobby()->lobbyBox()->rankingsButton());
  settleAll();
  ASSERT_EQ(lobby()->activeScreenId(), "rankings");
  ASSERT_EQ(lobby()->rankingsBox()->rowCount(), 6u) << "five players and anna; bert has not played yet";
  // Carla is first with 1710, dimitrios and eve share second with 1604, and anna follows with
  // 1532. The shared place uses up the third, so she is fourth.
  EXPECT_EQ(lobby()->rankingsBox()->placeField()->text(), "Your place: 4");
  shoot("rankings_960x640.png");
}

// A longer list scrolled down a little shows its floating scroll bar over the right edge
// of the rows.
TEST_F(LobbyShotTest, TheRankingsScrolledShowTheScrollBar) {
  enter();
  for (int i = 0; i < 14; ++i)
    rankedPlayer("player" + std::to_string(10 + i), 1800 - 20 * i, 10 + i, 20 + 2 * i);
  tapOn(*lobby()->lobbyBox()->rankingsButton());
  settleAll();
  const auto& list = lobby()->rankingsBox()->list();
  // Scrolling is what brings up the floating bar. The check after the short wait makes sure it is
  // still there when the picture is taken.
  list->setVerticalScrollPosition(150);
  animate(0.2);
  ASSERT_TRUE(list->scrollBar()->isShown());
  shoot("rankings_scrolled_960x640.png");
}

TEST_F(LobbyShotTest, TheChoiceOfOpponent) {
  enter();
  tapOn(*lobby()->lobbyBox()->newGameButton());
  animate(0.6);
  shoot("opponents_960x640.png");
}

// Every screen of the lobby, at the smallest window and at a full-HD one, with the
// longest nickname and a search field still empty: each shown text fits its box.
struct WindowSize {
  int width, height;
};

// LobbyFixture already brings in the googletest base class, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class LobbyTextsFitTest : public LobbyFixture,
                          protected OffscreenWindow,
                          public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(GetParam().width, GetParam().height), "");
    textures = factory.get();
    // The size is set before the lobby is built, so the screens are laid out for the window under
    // test.
    stage->setStageSize(GetParam().width, GetParam().height);
    LobbyFixture::SetUp();
    push->setSupported(false);
    create(GameType::SINGLE_PLAYER, 0);
  }
  void TearDown() override {
    LobbyFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
  void expectTextsFit(const char* screen) {
    // One test checks many screens, so a failure has to name the one it happened on.
    SCOPED_TRACE(screen);
    EXPECT_TRUE(everyShownTextDraws(*stage));
  }
};

// Walks through the screens in a single session, so each step relies on the one before. Carla is
// stored first, which gives the rankings another player to show.
TEST_P(LobbyTextsFitTest, EveryScreenShowsItsTextsWhole) {
  rankedPlayer("carla", 1710, 40, 52);
  logInAccount();
  openLobby();
  lobby()->nameBox()->nameInput()->setText("");
  expectTextsFit("nickname, empty");
  lobby()->nameBox()->nameInput()->setText("abcdefghijklmn");
  tapOn(*lobby()->nameBox()->okButton());
  settleAll();
  ASSERT_EQ(lobby()->activeScreenId(), "lobby");
  expectTextsFit("lobby, a 14-letter nickname and no game played");
  online()->player()->ranking = 12345;
  online()->player()->gamesPlayed = 3;
  online()->player()->gamesWon = 1;
  // The record was changed directly, so the lobby is handed the player again to show the new
  // numbers.
  lobby()->setPlayer(online()->player());
  animate(0.1);
  expectTextsFit("lobby, a five-digit rating");
  tapOn(*lobby()->lobbyBox()->newGameButton());
  animate(0.6);
  expectTextsFit("opponents");
  tapOn(*lobby()->opponentsBox()->searchButton);
  animate(0.6);
  expectTextsFit("search, nothing typed");
  // A null list stands for a search that found nobody, which brings up a different text from the
  // untouched search screen.
  lobby()->searchBox()->setPlayerList(nullptr);
  expectTextsFit("search, nobody found");
  lobby()->showRankings();
  settleAll();
  expectTextsFit("rankings");
  lobby()->showGameModes();
  animate(0.6);
  expectTextsFit("game modes");
}

INSTANTIATE_TEST_SUITE_P(Windows, LobbyTextsFitTest,
                         ::testing::Values(WindowSize{960, 640}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                           // Names the runs "960x640" and "1920x1080". Googletest accepts only
                           // letters, digits and underscores here, and the names must differ.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tessilon::test
