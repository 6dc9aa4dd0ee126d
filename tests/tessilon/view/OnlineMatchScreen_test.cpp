#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tessilon/controller/online/CreateOnlineGameCommand.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/support/FakeGameServer.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/views/ScoreBar.h"
#include "tessilon/view/views/ScoreDisplay.h"

// An online match on the game screen of each of its two players, over a game backend in
// memory: this device's player ("kim") against Bert, who plays from another client.
namespace tessilon::test {
namespace {

using platform::backend::EntityPtr;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/screen";

class OnlineMatchScreenTest : public LobbyFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    LobbyFixture::SetUp();
    if (HasFatalFailure()) return;
    logInAccount();
    online()->login("id-me");
    settle();
    ASSERT_TRUE(online()->isLoggedIn());
    online()->player()->name = "kim";
    bert = rivalWithName("bert");
  }
  void TearDown() override {
    LobbyFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }

  /// A match of a challenge, stored by the player to move (the challenged one first).
  OnlineGamePtr storeMatch(bool iChallenged, double myPoints, double bertsPoints) {
    OnlineChallengeVO challenge;
    if (iChallenged) {
      challenge.setChallenger(*online()->player());
      challenge.setChallengee(*bert);
    } else {
      challenge.setChallenger(*bert);
      challenge.setChallengee(*online()->player());
    }
    auto match = CreateOnlineGameCommand::prepareGame(challenge);
    match->players[iChallenged ? 0 : 1]->points = myPoints;
    match->players[iChallenged ? 1 : 0]->points = bertsPoints;
    auto record = std::make_shared<OnlineGameVO>();
    record->fromValueObject(*match);
    record->status = OnlineGameVO::STATUS_RUNNING;
    // matches are made by the server, never saved new by a client
    storeAsServer(*server, *record, iChallenged ? bert->id : online()->player()->id);
    settle();
    return record;
  }
  void save(platform::backend::MemoryBackend& client, const OnlineGamePtr& record) {
    bool saved = false;
    client.save(
        record, [&](const EntityPtr&) { saved = true; }, nullptr);
    settle();
    ASSERT_TRUE(saved);
  }
  void load(const OnlineGamePtr& record) {
    send("ONLINE_LOAD_GAME", std::string(record->id));
    settleAll();
    ASSERT_EQ(lastLobbyEntry("ONLINE_LOAD_GAME") != nullptr, true);
    ASSERT_TRUE(game->vo() && game->vo()->id.value_or("") == record->id);
  }
  [[nodiscard]] std::shared_ptr<ScoreDisplay> panel(int place) const {
    return std::dynamic_pointer_cast<ScoreDisplay>(root->scoreBar()->getDisplay(place));
  }
  void expectLikeReference(const std::string& name) {
    renderer->renderFrame(*stage);
    const auto frame = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(frame);
    const auto reference = REFERENCES / (name + ".png");
    if (updateReferencePicture(*stage, *frame, reference)) return;
    EXPECT_TRUE(
        matchesReferencePicture(*stage, *frame, reference, {.clearlyOffPixels = 200, .meanDifference = 0.1}));
  }

  /// Bert plays a 7 and hands over; kim's 11 goes beside it and the 4.
  void playHandOver(bool flagsUpToDate);

  OnlinePlayerPtr bert;
};

// The panel beside the rack is this device's player's in every seat, with its own score
// and the person picture; the other panel is Bert's, with the online picture and his name.
TEST_F(OnlineMatchScreenTest, ThisDevicesPlayerKeepsThePanelBesideTheRackAndTheOpponentsIsNamed) {
  for (const bool iChallenged : {true, false}) {
    SCOPED_TRACE(iChallenged ? "the challenger's screen" : "the challenged player's screen");
    load(storeMatch(iChallenged, 120, 340));
    animate(3);  // the counts have run
    ASSERT_TRUE(panel(0) && panel(1));
    EXPECT_EQ(panel(0)->playerType(), 0);
    EXPECT_EQ(panel(0)->shownPoints(), 120);
    EXPECT_EQ(panel(0)->playerName(), "");
    EXPECT_EQ(panel(1)->playerType(), 2);
    EXPECT_EQ(panel(1)->shownPoints(), 340);
    EXPECT_EQ(panel(1)->playerName(), "bert");
    if (iChallenged) expectLikeReference("online_challenger_960x640");
  }
  // a match on one device names nobody
  create(GameType::DUAL_PLAYER, 0);
  animate(1);
  EXPECT_EQ(panel(1)->playerName(), "");
  EXPECT_FALSE(panel(1)->nameField()->parent());
}

// Bert drops a 7 beside the 4 and hands the match over while it is open here; the 11 of
// the hand then fits the field beside both at once, as the rules say, whatever drop flags
// his client stored with the board: they follow from the numbers on it.
TEST_F(OnlineMatchScreenTest, ALegalDropRightAfterTheHandOverIsTaken) {
  for (const bool upToDate : {true, false}) {
    SCOPED_TRACE(upToDate ? "flags up to date" : "flags of the board before the drop");
    playHandOver(upToDate);
    if (HasFatalFailure()) return;
  }
}

void OnlineMatchScreenTest::playHandOver(bool flagsUpToDate) {
  const auto record = storeMatch(true, 0, 0);
  load(record);
  ASSERT_FALSE(players->isMePlaying()) << "Bert moves first";
  animate(1);

  // Bert's client: his drop, the turn to kim with an 11 in hand
  auto played = record->toValueObject();
  ASSERT_FALSE(played->board->getCoinAt(10, 2)->dropEnabled) << "only the 4 beside it so far";
  played->board->getCoinAt(9, 1)->number = 7;  // 3 + 4
  played->board->getCoinAt(9, 1)->type = CoinType::TYPE_BOARD_NUMBER;
  if (flagsUpToDate) (void)game->updateBoardCoinEnabledFlags(false, played->board, played->gameMode);
  played->players[0]->coins[0]->number = 11;
  played->currentPlayerIndex = 0;
  played->players[0]->hasPlayToken = true;
  played->players[1]->hasPlayToken = false;
  record->fromValueObject(*played);
  record->ownerId = online()->player()->id;
  save(*rival, record);

  send("ONLINE_REFRESH_CURRENT_GAME");
  settleAll();
  ASSERT_TRUE(players->isMePlaying()) << "the refresh brought the turn";
  EXPECT_EQ(game->board()->getCoinAt(9, 1)->number, 7);
  animate(1);
  const auto tile = rackTile(11);
  ASSERT_TRUE(tile);
  dragTo(*tile, 10, 2);
  animate(1);
  EXPECT_EQ(game->board()->getCoinAt(10, 2)->number, 11) << "4 + 7 beside the field";
  EXPECT_EQ(screenTrace->count("COIN_BOARD_DROP"), 1);
  screenTrace->clear();
}

}  // namespace
}  // namespace tessilon::test
