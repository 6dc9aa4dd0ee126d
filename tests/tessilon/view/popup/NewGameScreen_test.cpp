/*
 * Checks that the new-game pop-up opens on the type and mode of the running match, and that its
 * start button follows the chosen type: an unlocked one sends CREATE_NEW_GAME with type and mode,
 * a locked one sends DISPLAY_REWARDS with the item that unlocks it. Either way the screen closes.
 * Each test creates a match before opening, which gives the screen its starting selection, and the
 * type is then changed by an icon tap, a setter or a drag on the ring.
 */
#include <gtest/gtest.h>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/view/components/popup/CreateNewGamePopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

class NewGameScreenTest : public PopUpFixture {
 protected:
  [[nodiscard]] std::shared_ptr<CreateNewGamePopUpContent> screen() const {
    return frame->createNewGameContent();
  }
  void open() {
    send("DISPLAY_NEW_GAME_DIALOG");
    animate(0.6);
  }
};

TEST_F(NewGameScreenTest, OpensOnTheRunningMatchsKindAndStartsTheChosenOne) {
  create(GameType::SINGLE_PLAYER, 1);
  open();
  ASSERT_EQ(frame->content(), screen());
  EXPECT_TRUE(registered("CreateNewGameMediator"));
  EXPECT_EQ(frame->titleField()->text(), "CREATE A NEW GAME");
  EXPECT_EQ(screen()->gameTypes().size(), 6u) << "no online play here";
  EXPECT_EQ(screen()->selectedGameType(), GameType::SINGLE_PLAYER);
  EXPECT_EQ(screen()->selectedGameMode(), 1);
  EXPECT_EQ(screen()->texts()[0], "SOLO");
  EXPECT_EQ(screen()->startButton()->text(), "START GAME");

  // a tap on the two-players icon turns it to the top
  const auto& icons = screen()->typeRing()->icons();
  ASSERT_EQ(icons.size(), 6u);
  // The point is local to the icon, so the tap follows it to wherever the ring has turned it.
  tap(icons[5]->localToGlobal({40, 40}));
  animate(0.6);
  EXPECT_EQ(screen()->selectedGameType(), GameType::DUAL_PLAYER);
  EXPECT_NEAR(screen()->typeRing()->angle(), 60, 1e-6) << "item 6 of 6 rests at -300 = 60 degrees";

  // Compared with a count taken beforehand, so that any earlier notification of the same name does
  // not matter.
  const int created = popUpTrace->count("CREATE_NEW_GAME");
  tapOn(*screen()->startButton());
  ASSERT_EQ(popUpTrace->count("CREATE_NEW_GAME"), created + 1);
  // back() is the latest entry of all the traced names, so this also requires that nothing else in
  // the trace followed the start request.
  const auto meta = popUpTrace->entries.back().body.as<GameMetaVO>();
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->gameType(), GameType::DUAL_PLAYER);
  EXPECT_EQ(meta->gameMode, 1);
  EXPECT_FALSE(registered("CreateNewGameMediator")) << "the screen closes";
}

TEST_F(NewGameScreenTest, ALockedTypeOffersItsUnlockInstead) {
  create(GameType::SINGLE_PLAYER, 0);
  ASSERT_FALSE(user->hasActivatedGameType(GameType::AI_HARD)) << "a new player has not unlocked it";
  open();
  screen()->setSelectedGameType(GameType::AI_HARD);
  animate(0.6);
  EXPECT_EQ(screen()->startButton()->text(), "ACTIVATE\nHARD COMPUTER");
  EXPECT_TRUE(screen()->typeRing()->icons()[4]->hasBadge());
  // The button stays enabled for a locked type, as it is the way to the unlock.
  EXPECT_TRUE(screen()->startButton()->enabled());
  const int created = popUpTrace->count("CREATE_NEW_GAME");
  tapOn(*screen()->startButton());
  EXPECT_FALSE(registered("CreateNewGameMediator")) << "the screen closes";
  EXPECT_EQ(popUpTrace->count("CREATE_NEW_GAME"), created) << "no match for a locked type";
  ASSERT_EQ(popUpTrace->count("DISPLAY_REWARDS"), 1);
  EXPECT_TRUE(popUpTrace->entries.back().body.isRecord()) << "the unlock item";
}

TEST_F(NewGameScreenTest, DraggingTheOuterRingTurnsItByTheSpeedFactor) {
  create(GameType::SINGLE_PLAYER, 0);
  open();
  const auto ring = screen()->typeRing();
  const double start = ring->angle();
  // along the top edge, left to right: 100 points at 0.3 degrees a point
  const auto from = ring->localToGlobal({190, 20});
  mouse->pointerDown(from);
  // Two moves of 50 points at 0.3 degrees give 15 degrees each, so the turn has to add up across
  // moves.
  mouse->pointerMove({from.x + 50, from.y});
  mouse->pointerMove({from.x + 100, from.y});
  // Adding 360 before the modulo keeps the difference positive across the wrap: from 350 to 20 it
  // is 20 - 350 + 360 = 30. The angle is read before the release, so nothing the ring does
  // afterwards can affect it.
  EXPECT_NEAR(std::fmod(ring->angle() - start + 360, 360), 30, 1e-6);
  mouse->pointerUp({from.x + 100, from.y});
}

}  // namespace
}  // namespace tessilon::test
