/*
 * Drives the game screen with simulated pointer input and checks three things against each other:
 * the model, the views and the trace of notifications. Tests create a match and animate until the
 * screen has settled, then press, drag or scroll. Timers move with advance in milliseconds and
 * animations with animate in seconds, so a test has to run both where a result depends on both.
 * The trace keeps growing until it is cleared, which is why most counts are preceded by a clear
 * that limits them to the action under test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

// A player plays with the mouse on the real game screen: drags from the rack onto the
// board, presses the action buttons, and the model and the notifications follow.
namespace tessilon::test {
namespace {

using platform::display::Point;

// Adds two lookups to the fixture: a legal move for the current hand, and the rack tile that shows
// a given coin. Together they turn a model move into something the mouse can drag.
class GameScreenPlayTest : public ScreenFixture {
 protected:
  /// A move the hand can make now, or none.
  std::optional<IAIController::Move> someMove() {
    const auto player = players->currentPlayer();
    if (!player || !game->board()) return std::nullopt;
    // The first move found is taken without any ranking here; the tests need a legal drop, not a
    // good one.
    auto moves = AIFactory::getAIController(4)->calculatePossibleMoves(*game->board(), player->coins,
                                                                       game->gameMode());
    if (moves.empty()) return std::nullopt;
    return moves.front();
  }
  // Null when the rack has no tile for the coin or the tile is not a StoreCoin.
  std::shared_ptr<StoreCoin> rackTileOf(const CoinPtr& coin) {
    return std::dynamic_pointer_cast<StoreCoin>(root->storeView()->getCoin(coin));
  }
};

TEST_F(GameScreenPlayTest, TheRackShowsTheHandSortedAndTheBoardItsFields) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  const auto& shown = root->storeView()->currentCoins();
  ASSERT_EQ(shown.size(), 5u);
  // Neighbours are compared, so equal numbers may follow each other, as in 2, 2, 5, while each
  // tile must still lie strictly below the one before.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_LE(shown[i - 1]->data()->number, shown[i]->data()->number);
    EXPECT_GT(shown[i]->y(), shown[i - 1]->y());
  }
  EXPECT_DOUBLE_EQ(shown[0]->x(), 18.5);
  // Compares pointers, not values: the view must show the model's own coin, or later changes to
  // the model would miss the screen.
  for (const auto& field : game->board()->coins) {
    EXPECT_EQ(root->boardView()->getCoinAt(field->row, field->column)->data(), field);
  }
  EXPECT_TRUE(root->boardView()->restartGameButtonVisible());
}

TEST_F(GameScreenPlayTest, ADragOntoAValidFieldDropsAndEveryListenerGoes) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  const auto move = someMove();
  ASSERT_TRUE(move);
  const auto hit = move->dropHits.front();
  const auto tile = rackTileOf(hit->sourceCoin);
  ASSERT_TRUE(tile);
  // Drops what creating the match has sent, so the positions checked below count from the press.
  screenTrace->clear();
  const auto start = centreOf(*tile);
  mouse->pointerDown(start);
  EXPECT_TRUE(root->dragLayerView()->isDragging());
  EXPECT_EQ(root->dragLayerView()->draggedCoin()->parent(), root->dragLayerView().get());
  mouse->pointerMove(fieldPoint(hit->targetCoin->row, hit->targetCoin->column));
  mouse->pointerMove(fieldPoint(hit->targetCoin->row, hit->targetCoin->column));  // same field: nothing new
  mouse->pointerUp(fieldPoint(hit->targetCoin->row, hit->targetCoin->column));

  auto names = screenTrace->names();
  // The start notification is taken out, so the indexes below hold wherever it falls in the
  // sequence.
  std::erase(names, "COIN_DRAG_START");
  // Guards the indexing below. Six is the shortest run the checks allow: glow out, board over,
  // glow out, COIN_UPDATED_ON_BOARD, COIN_BOARD_DROP, COIN_DRAG_END.
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(names[0], "COIN_GLOW_FADE_OUT_EFFECT");
  EXPECT_EQ(names[1], "COIN_DRAG_BOARD_OVER");
  EXPECT_EQ(names[2], "COIN_GLOW_FADE_OUT_EFFECT");
  // the drop command runs inside the send: its own notifications reach the trace first
  const auto dropAt = std::find(names.begin(), names.end(), "COIN_BOARD_DROP");
  ASSERT_NE(dropAt, names.end());
  EXPECT_EQ(names.back(), "COIN_DRAG_END");
  EXPECT_EQ(dropAt + 1, names.end() - 1) << "the drag ends right after the drop";
  EXPECT_EQ(std::count(names.begin(), names.end(), "COIN_DRAG_BOARD_OVER"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "COIN_DRAG_END"), 1);
  // A missing board update fails here too, since find then gives end(), which is not before the
  // drag end.
  EXPECT_LT(std::find(names.begin(), names.end(), "COIN_UPDATED_ON_BOARD"),
            std::find(names.begin(), names.end(), "COIN_DRAG_END"));

  // The move was calculated before the drag, but its target is the board's own coin and so shows
  // the result of the drop.
  EXPECT_EQ(hit->targetCoin->type, CoinType::TYPE_BOARD_NUMBER);
  EXPECT_EQ(hit->targetCoin->number, hit->sourceCoin->number);
  EXPECT_EQ(players->currentPlayer()->coins.size(), 4u);
  EXPECT_EQ(root->storeView()->currentCoins().size(), 4u);
  EXPECT_FALSE(stageHasTouchListeners());
  EXPECT_FALSE(root->dragLayerView()->isDragging());
  // The drag layer keeps its coin object after the drag and merely takes it off the display list.
  EXPECT_EQ(root->dragLayerView()->draggedCoin()->parent(), nullptr);
  const auto field = root->boardView()->getCoinAt(hit->targetCoin->row, hit->targetCoin->column);
  EXPECT_TRUE(field->marked());
  EXPECT_FALSE(root->boardView()->restartGameButtonVisible()) << "the first drag hides restart";
}

TEST_F(GameScreenPlayTest, DropsThatMissDoNothingHarmful) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  // A copy of the hand, so that it can't change along with the model. Comparing it later checks
  // both the coins and their order.
  const auto before = players->currentPlayer()->coins;
  const auto tile = root->storeView()->currentCoins().front();
  struct Case {
    const char* where;
    Point point;
  };
  const auto& board = *root->boardView();
  // a gap between hexagons: the corner of a tile box that no hexagon covers
  const Point gap = board.getCoinAt(0, 0)->displayObject()->localToGlobal({1, 1});
  for (const Case& c :
       {Case{"over the rack", Point{60, 300}}, Case{"over a gap", gap},
        Case{"left of the board", Point{127, 300}}, Case{"over the action bar", Point{880, 300}}}) {
    SCOPED_TRACE(c.where);
    screenTrace->clear();
    dragTo(*tile, c.point);
    EXPECT_EQ(screenTrace->count("COIN_BOARD_DROP"), 0);
    // A drag that misses must still end exactly once, or the screen would stay in its dragging
    // state.
    EXPECT_EQ(screenTrace->count("COIN_DRAG_END"), 1);
    EXPECT_EQ(players->currentPlayer()->coins, before);
    EXPECT_FALSE(stageHasTouchListeners());
  }

  // a field that takes no drop now: the hand stays as it was
  CoinPtr closed;
  // Finds a field that is closed to drops and carries no number yet; with several, the last one
  // wins.
  for (const auto& field : game->board()->coins) {
    if (!field->dropEnabled && field->type != CoinType::TYPE_BOARD_NUMBER) closed = field;
  }
  ASSERT_TRUE(closed);
  dragTo(*tile, closed->row, closed->column);
  EXPECT_EQ(players->currentPlayer()->coins, before);
  EXPECT_EQ(root->storeView()->currentCoins().size(), 5u);
  EXPECT_FALSE(stageHasTouchListeners());
}

TEST_F(GameScreenPlayTest, WithoutTheTokenOrUnderAPopUpOrModalTheRackStartsNothing) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  const auto tile = root->storeView()->currentCoins().front();

  // The smallest content a pop-up accepts: a title and empty hooks.
  struct Content : TessilonSprite, IPopUpContent {
    Content() : TessilonSprite("Content") {}
    std::string title() const override { return "t"; }
    void prepareBeforeShow() override {}
    void cleanUpOnClose() override {}
    void updateLayout(const platform::display::Rectangle&) override {}
  };
  const auto content = std::make_shared<Content>();

  // Cleared once for the whole test: the counts at the end cover the four drags made under the
  // pop-up's fade, the full pop-up, the modal state and the missing token.
  screenTrace->clear();
  root->showPopUp(content);
  animate(0.2);  // fading in
  dragTo(*tile, 4, 2);
  animate(1);  // shown: the game screen is off the display list
  EXPECT_EQ(root->drawer()->parent(), nullptr);
  dragTo(*tile, 4, 2);
  root->hidePopUp();
  EXPECT_TRUE(root->isPopUpVisible()) << "still fading out";
  // The fade has to finish before the modal check, otherwise the pop-up could be what blocks the
  // next drag. For the same reason the modal state is switched off again before the token is
  // taken.
  animate(1);
  EXPECT_FALSE(root->isPopUpVisible());

  app->setModalState(true);
  dragTo(*tile, 4, 2);
  app->setModalState(false);

  players->currentPlayer()->hasPlayToken = false;
  dragTo(*tile, 4, 2);
  EXPECT_EQ(screenTrace->count("COIN_BOARD_DROP"), 0);
  EXPECT_EQ(screenTrace->count("COIN_DRAG_END"), 0);
  EXPECT_FALSE(stageHasTouchListeners());
}

TEST_F(GameScreenPlayTest, AWholeMatchPlayedByTouches) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  int drops = 0, passes = 0;
  // The limit of 400 turns makes a match that never ends fail at the state check below instead of
  // looping forever.
  for (int turn = 0; turn < 400 && game->vo()->state != GameVO::STATE_ENDED; ++turn) {
    advance(2000);
    animate(0.6);
    if (const auto move = someMove()) {
      const auto hit = move->dropHits.front();
      const auto tile = rackTileOf(hit->sourceCoin);
      ASSERT_TRUE(tile) << "the rack shows the hand";
      const auto pointsBefore = players->currentPlayer()->points;
      dragTo(*tile, hit->targetCoin->row, hit->targetCoin->column);
      ASSERT_EQ(hit->targetCoin->number, hit->sourceCoin->number);
      // The drop may end the match and leave no current player. The fallback then passes by
      // construction: with 40 points before, it compares 41 with 40.
      EXPECT_GT(players->currentPlayer() ? players->currentPlayer()->points : pointsBefore + 1, pointsBefore);
      ++drops;
    } else {
      const auto& bar = *root->gameActionBarView();
      // FOLD stands in the place of PASS once the player is ready to fold
      const auto pass = bar.foldButtonVisible() ? bar.foldButton() : bar.passButton();
      ASSERT_TRUE(bar.foldButtonVisible() ? bar.foldEnabled() : bar.passEnabled());
      // Cleared before the tap, not after it, so a GAME_ENDED caused by this tap is still in the
      // trace for the count after the loop.
      screenTrace->clear();
      tap(pass->globalCenter());
      // Exactly one of the two may be sent, depending on which button stood there.
      ASSERT_EQ(screenTrace->count("ACTION_ROUND_DISMISS") + screenTrace->count("ACTION_FOLD"), 1)
          << "turn " << turn << " fold shown " << root->gameActionBarView()->foldButtonVisible();
      ++passes;
    }
    ASSERT_FALSE(stageHasTouchListeners());
    // the rack always shows my player's hand
    if (game->vo()->state != GameVO::STATE_ENDED) {
      EXPECT_EQ(root->storeView()->currentCoins().size(), players->myPlayer()->coins.size());
    }
  }
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
  // Shows that the match was really played by dragging and did not just run out through passes.
  EXPECT_GT(drops, 5);
  EXPECT_EQ(screenTrace->count("GAME_ENDED"), 1);
  EXPECT_NE(root->boardView()->newGameButton(), nullptr);
  EXPECT_EQ(root->scoreBarView()->getDisplay(0)->displayObject()->parent(), root->scoreBarView().get());
  // The score display gets three seconds of animation before its number has to equal the model's
  // points.
  animate(3);
  EXPECT_EQ(std::dynamic_pointer_cast<ScoreDisplay>(root->scoreBarView()->getDisplay(0))->shownPoints(),
            static_cast<std::int32_t>(players->myPlayer()->points));
  (void)passes;
}

TEST_F(GameScreenPlayTest, ActionButtonsFollowTheRightsAndBalance) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  auto& bar = *root->gameActionBarView();
  EXPECT_TRUE(bar.passEnabled());
  EXPECT_TRUE(bar.hintEnabled());
  EXPECT_TRUE(bar.changeEnabled());
  EXPECT_FALSE(bar.undoEnabled()) << "nothing to take back yet";

  screenTrace->clear();
  tap(bar.changeButton()->globalCenter());
  EXPECT_EQ(screenTrace->count("ACTION_CHANGE_COINS"), 1);
  animate(1);
  EXPECT_EQ(root->storeView()->currentCoins().size(), 5u);

  // a drop makes undo possible
  const auto move = someMove();
  ASSERT_TRUE(move);
  // The undo check below reads the same move again: its target coin must lose the number this drop
  // gives it.
  dragTo(*rackTileOf(move->dropHits.front()->sourceCoin), move->dropHits.front()->targetCoin->row,
         move->dropHits.front()->targetCoin->column);
  animate(0.5);
  ASSERT_TRUE(bar.undoEnabled());
  screenTrace->clear();
  tap(bar.undoButton()->globalCenter());
  EXPECT_EQ(screenTrace->count("ACTION_UNDO"), 1);
  EXPECT_EQ(move->dropHits.front()->targetCoin->type != CoinType::TYPE_BOARD_NUMBER, true);

  // the hint callout: points sends the hint
  screenTrace->clear();
  tap(bar.hintButton()->globalCenter());
  ASSERT_TRUE(bar.callout());
  EXPECT_TRUE(bar.callout()->isOpen());
  // Choosing points both closes the callout and sends the request, which leaves the action bar
  // free for the PASS tap that follows.
  tap(bar.calloutPointsButton()->globalCenter());
  EXPECT_FALSE(bar.callout()->isOpen());
  EXPECT_EQ(screenTrace->count("ACTION_REQUEST_HINT"), 1);

  screenTrace->clear();
  tap(bar.passButton()->globalCenter());
  EXPECT_EQ(screenTrace->count("ACTION_ROUND_DISMISS"), 1);
}

TEST_F(GameScreenPlayTest, APressThatSlidesFortyBeyondAButtonAndIsReleasedThereTriggers) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  // press in the middle, slide to `offset` beyond an edge, release there
  auto slide = [this](const platform::display::DisplayObject& button, Point release) {
    // Bounds taken against no parent are used directly as mouse positions.
    const auto b = button.getBounds(nullptr);
    mouse->pointerDown({b.x + b.width / 2, b.y + b.height / 2});
    // One stop halfway makes it a slide, not a jump. For a button from x 800 to 860 and a release
    // 40 beyond its left edge, the pointer goes from 830 over 795 to 760.
    mouse->pointerMove({(b.x + b.width / 2 + release.x) / 2, (b.y + b.height / 2 + release.y) / 2});
    mouse->pointerMove(release);
    mouse->pointerUp(release);
  };
  struct Case {
    const char* name;
    double beyond;
    int triggers;
  };
  // The pair encloses the limit: 40 beyond the edge still triggers, 60 no longer does.
  const Case cases[] = {{"40 beyond", 40, 1}, {"60 beyond", 60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& pass = *root->gameActionBarView()->passButton()->displayObject();
    const auto b = pass.getBounds(nullptr);
    screenTrace->clear();
    slide(pass, {b.x - c.beyond, b.y + b.height / 2});
    EXPECT_EQ(screenTrace->count("ACTION_ROUND_DISMISS"), c.triggers) << "the action column's PASS";
    animate(2);

    // Opens the drawer. The bounds of its button are read only after the animation, when it has
    // reached its place.
    tap(root->menuButton()->localToGlobal({60, 45}));
    animate(1);
    const auto& scores = *root->generalActionBarView()->highscoreButton();
    const auto e = scores.getBounds(nullptr);
    screenTrace->clear();
    slide(scores, {e.right() + c.beyond, e.y + e.height / 2});
    EXPECT_EQ(screenTrace->count("ACTION_DISPLAY_HIGHSCORE"), c.triggers) << "the drawer's SCORES";
    // Puts the drawer away so the second case starts from the same screen as the first.
    root->hideMenu();
    animate(1);
  }
}

TEST_F(GameScreenPlayTest, ActionButtonsAreOffWhileTheComputerMovesAndAfterTheMatchEnded) {
  create(GameType::AI_EASY, GameMode::CLASSIC);
  animate(1);
  auto& bar = *root->gameActionBarView();
  struct Expected {
    const char* when;
    bool on;
  };
  // Undo is left out, since it also depends on there being a drop to take back.
  auto check = [&bar](const Expected& e) {
    SCOPED_TRACE(e.when);
    EXPECT_EQ(bar.passEnabled(), e.on);
    EXPECT_EQ(bar.hintEnabled(), e.on);
    EXPECT_EQ(bar.changeEnabled(), e.on);
    EXPECT_EQ(bar.powerUpsEnabled(), e.on);
  };
  ASSERT_TRUE(players->isMePlaying());
  check({"my turn", true});

  tap(bar.passButton()->globalCenter());
  ASSERT_FALSE(players->isMePlaying()) << "the computer is to move";
  check({"the computer's turn", false});
  screenTrace->clear();
  tap(bar.hintButton()->globalCenter());
  // Accepts both a callout that was never made and one that is closed.
  EXPECT_EQ(bar.callout() && bar.callout()->isOpen(), false) << "no hint callout on the computer's turn";

  // Gives the computer up to 40 rounds of 500 ms, 20 seconds of game time, and stops as soon as
  // the turn comes back.
  for (int i = 0; i < 40 && !players->isMePlaying(); ++i) {
    advance(500);
    animate(0.5);
  }
  ASSERT_TRUE(players->isMePlaying());
  check({"my turn again", true});

  TessilonFacade::instance().sendNotification("END_GAME");
  animate(1);
  check({"the match has ended", false});
}

TEST_F(GameScreenPlayTest, TheWheelScrollsTheOpenDrawerMenu) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(1);
  tap(root->menuButton()->localToGlobal({60, 45}));
  animate(1);
  const auto& list = *root->generalActionBarView()->scroller();
  // Without entries beyond the visible height the wheel would have nothing to move, and the checks
  // below would say nothing.
  ASSERT_GT(list.maxVerticalScrollPosition(), 0) << "the entries are taller than a 640-high stage";
  mouse->scroll({160, 300}, 0, -3);  // three steps towards the user: down the menu
  EXPECT_GT(list.verticalScrollPosition(), 0);
  // Far more steps than the menu is long: the position must stop at 0 and not run past the top.
  mouse->scroll({160, 300}, 0, 100);
  EXPECT_EQ(list.verticalScrollPosition(), 0);
  screenTrace->clear();
  tap(root->generalActionBarView()->highscoreButton()->globalCenter());
  EXPECT_EQ(screenTrace->count("ACTION_DISPLAY_HIGHSCORE"), 1)
      << "a wheel leaves no scroll behind that eats taps";
}

}  // namespace
}  // namespace tessilon::test
