/*
 * Checks where the root view puts its parts, how its layers are ordered, and how the board places,
 * draws and hit-tests its tiles. The cases drive the view through facade notifications, the app
 * state or the view's own methods, then read positions, parents and visibility back from the
 * display tree. Views keep their state between the steps of a test, so many steps depend on the
 * ones before them. Values that fade or pulse are read only after animate() has moved the time on.
 */
#include <gtest/gtest.h>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/mediators/StageSize.h"
#include "tessilon/view/views/Store.h"
#include "tessilon/view/views/StoreCoin.h"

// The root view's layers and the layout of the game screen for any logical size.
namespace tessilon::test {
namespace {

using platform::display::Rectangle;

class TessilonLayoutTest : public ScreenFixture {};

TEST_F(TessilonLayoutTest, EveryPartTakesItsRectangleForTheLogicalSize) {
  // Expected values for one logical size. The side parts keep their widths of 128 and 160 and the
  // middle takes the rest: 960 - 288 = 672 and 1136 - 288 = 848. Spare room is split evenly round
  // the tiles: 176 more in width moves containerX by 88, from 17 to 105, and 80 more in height
  // moves containerY by 40, from 18 to 58.
  struct Case {
    double w, h;
    Rectangle rack, scoreBar, column, board;
    double accountX;
    double containerX, containerY;
  };
  const Case cases[] = {
      {960, 640, {0, 98, 128, 542}, {128, 0, 672, 46}, {800, 46, 160, 594}, {128, 46, 672, 594}, 800, 17, 18},
      {1136,
       640,
       {0, 98, 128, 542},
       {128, 0, 848, 46},
       {976, 46, 160, 594},
       {128, 46, 848, 594},
       976,
       105,
       18},
      {960, 720, {0, 98, 128, 622}, {128, 0, 672, 46}, {800, 46, 160, 674}, {128, 46, 672, 674}, 800, 17, 58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The same root is laid out again for each size, so a value left over from the case before
    // would show up here.
    TessilonFacade::instance().sendNotification("STAGE_RESIZED", StageSize::toBody({0, 0, c.w, c.h}));
    const auto& store = *root->storeView();
    // Zero sizes on both sides make this a comparison of the position alone.
    EXPECT_EQ((Rectangle{store.x(), store.y(), 0, 0}), (Rectangle{c.rack.x, c.rack.y, 0, 0}));
    const auto& score = *root->scoreBarView();
    EXPECT_DOUBLE_EQ(score.x(), c.scoreBar.x);
    EXPECT_DOUBLE_EQ(score.y(), c.scoreBar.y);
    const auto& bar = *root->gameActionBarView();
    EXPECT_DOUBLE_EQ(bar.x(), c.column.x);
    EXPECT_DOUBLE_EQ(bar.y(), c.column.y);
    EXPECT_EQ(root->boardView()->layoutBounds(), c.board);
    EXPECT_DOUBLE_EQ(root->boardView()->container()->x(), c.containerX);
    EXPECT_DOUBLE_EQ(root->boardView()->container()->y(), c.containerY);
    EXPECT_DOUBLE_EQ(root->accountButton()->x(), c.accountX);
    // The skip button has fixed numbers instead of a table column because its place does not
    // depend on the stage size.
    EXPECT_DOUBLE_EQ(root->skipButton()->x(), 249);
    EXPECT_DOUBLE_EQ(root->skipButton()->y(), 60);
    // the action column: gap 10 at the design height, larger and centred on taller screens
    const double gap = std::max((c.column.height - 2 * 29 - 5 * 102) / 4, 10.0);
    // A column 594 high gives (594 - 58 - 510) / 4 = 6.5, which is raised to 10; 674 gives 26.5.
    // The five buttons of 102 and their four gaps are then centred, so the container's y is 22 in
    // the first case and 29 in the second.
    EXPECT_DOUBLE_EQ(bar.gap(), gap);
    EXPECT_DOUBLE_EQ(bar.buttonContainer()->y(), (c.column.height - 5 * 102 - 4 * gap) / 2);
    EXPECT_DOUBLE_EQ(root->generalActionBarView()->scroller()->height(), c.h);
  }
}

// The order of the children decides what covers what. A pop-up has to come in above the drawer but
// below the effects and the drag layer, so that a dragged tile is still drawn over it.
TEST_F(TessilonLayoutTest, LayersStackDrawerEffectsDragAndPopUpsJoinOnTop) {
  ASSERT_EQ(root->numChildren(), 3);
  EXPECT_EQ(root->getChildAt(0), root->drawer());
  EXPECT_EQ(root->getChildAt(2), root->dragLayerView());
  auto* effects = root->effectLayerObject();

  // The smallest content that can be shown. It counts the calls it gets, so the test can tell that
  // showing it prepares it exactly once.
  struct Content : TessilonSprite, IPopUpContent {
    Content() : TessilonSprite("Content") {}
    std::string title() const override { return ""; }
    void prepareBeforeShow() override { ++prepared; }
    void cleanUpOnClose() override { ++cleaned; }
    void updateLayout(const platform::display::Rectangle&) override {}
    int prepared = 0, cleaned = 0;
  };
  auto content = std::make_shared<Content>();
  std::vector<std::string> events;
  root->addEventListener("popupShow", [&](auto&) { events.emplace_back("show"); });
  root->addEventListener("popupHide", [&](auto&) { events.emplace_back("hide"); });
  root->showPopUp(content);
  EXPECT_EQ(content->prepared, 1);
  EXPECT_EQ(root->getChildAt(root->numChildren() - 1), root->dragLayerView());
  EXPECT_EQ(root->getChildAt(root->numChildren() - 2).get(), effects);
  // The layer joins the display list fully transparent and fades in. The drawer may leave the list
  // only once the fade is over, or the player would see a gap behind a half transparent pop-up.
  EXPECT_DOUBLE_EQ(root->popUpLayer()->alpha(), 0);
  animate(0.6);
  EXPECT_DOUBLE_EQ(root->popUpLayer()->alpha(), 1);
  EXPECT_EQ(root->drawer()->parent(), nullptr) << "fully covered, the game screen leaves the display list";
  root->hidePopUp();
  EXPECT_EQ(root->getChildAt(0), root->drawer()) << "back at the bottom at the start of the hide";
  // No time passes between the hide and this call, so the fade-out has not finished. The drawer
  // was put back for the hide and is still attached.
  root->showPopUp(content);  // within the fade-out: full opacity at once
  EXPECT_DOUBLE_EQ(root->popUpLayer()->alpha(), 1);
  EXPECT_EQ(root->drawer()->parent(), root.get());
  // All three events have arrived although the clock stood still after the hide, so listeners hear
  // of a hide without waiting for its fade.
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "show"}));

  // "BRING_TO_FRONT": the view, then the effects layer above it, the drag layer below both
  TessilonFacade::instance().sendNotification(
      "BRING_TO_FRONT", std::static_pointer_cast<IDisplayObject>(root->dragLayerView()));
  // Before this the drag layer was last and the effects just under it; now the two have changed
  // places.
  EXPECT_EQ(root->getChildAt(root->numChildren() - 1).get(), effects);
  EXPECT_EQ(root->getChildAt(root->numChildren() - 2), root->dragLayerView());
}

// The app's modal flag and the look of the screen are separate states. CLEAR_UI resets only the
// look, and the two then differ until the flag really changes.
TEST_F(TessilonLayoutTest, ModalDimsTheGameScreenAndClearUiLeavesTheFlag) {
  app->setModalState(true);
  EXPECT_FALSE(root->drawer()->touchable());
  EXPECT_DOUBLE_EQ(root->drawer()->alpha(), 0.75);
  TessilonFacade::instance().sendNotification("CLEAR_UI");
  EXPECT_TRUE(root->drawer()->touchable());
  EXPECT_TRUE(app->modalState());
  app->setModalState(true);  // no change, no notification: the screen stays touchable
  EXPECT_TRUE(root->drawer()->touchable());
}

TEST_F(TessilonLayoutTest, TheUnreadBadgeComesGoesAndComesBackWithAPulse) {
  // The order matters: 3 makes the icon, 0 takes it off the display list while the object lives
  // on, and 2 has to attach it again. Starting with 0 would read the parent of an icon that may
  // not exist yet.
  for (int count : {3, 0, 2}) {
    SCOPED_TRACE(count);
    user->numberOfUnreadMessages = count;
    TessilonFacade::instance().sendNotification("MESSAGES_UNREAD_CHANGED");
    if (count == 0) {
      EXPECT_EQ(root->messagesIcon()->parent(), nullptr);
      continue;
    }
    ASSERT_TRUE(root->messagesIcon());
    EXPECT_NE(root->messagesIcon()->parent(), nullptr);
    EXPECT_EQ(root->messagesIcon()->numberOfMessages(), count);
    animate(0.5);
    // Half a second in, the pulse is near its peak, so the check allows a small margin. After 1.1
    // seconds the scale must be exactly 1 again, with no remainder left by the animation.
    EXPECT_NEAR(root->messagesIcon()->scaleX(), 1.2, 0.05);
    animate(0.6);
    EXPECT_DOUBLE_EQ(root->messagesIcon()->scaleX(), 1);
  }
}

class BoardViewTest : public ScreenFixture {};

TEST_F(BoardViewTest, TilesSitOnTheHexGridInIndexOrder) {
  const auto& board = *root->boardView();
  // Thirteen rows alternate between five and four tiles: 7 * 5 + 6 * 4 = 59.
  ASSERT_EQ(board.container()->numChildren(), 59);
  struct Case {
    int row, column;
    double x, y;
  };
  // Columns are 136.5 apart and rows 40, and odd rows are shifted by half a column. Row 11, column
  // 3 is therefore at 3 * 136.5 + 68.25 = 477.75 and 11 * 40 = 440.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 68.25, 40}, Case{0, 4, 546, 0}, Case{12, 4, 546, 480},
                        Case{11, 3, 477.75, 440}}) {
    const auto tile = board.getCoinAt(c.row, c.column)->displayObject();
    EXPECT_DOUBLE_EQ(tile->x(), c.x);
    EXPECT_DOUBLE_EQ(tile->y(), c.y);
  }
  // Odd rows end at column 3 and the last row is 12, so both lookups fall just outside the grid
  // and must give null.
  EXPECT_EQ(board.getCoinAt(1, 4), nullptr);
  EXPECT_EQ(board.getCoinAt(13, 0), nullptr);
}

TEST_F(BoardViewTest, HitTestFollowsTheHexagonsAndTheBounds) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto& board = *root->boardView();
  const auto tile = board.getCoinAt(4, 2);
  EXPECT_EQ(board.coinUnderStagePoint(centreOf(*tile->displayObject())), tile);
  // the corner of a box belongs to no hexagon
  EXPECT_EQ(board.coinUnderStagePoint(board.getCoinAt(0, 0)->displayObject()->localToGlobal({1, 1})),
            nullptr);
  // a faded but touchable tile is hit; an untouchable one never
  tile->setAlpha(0.1);
  EXPECT_EQ(board.coinUnderStagePoint(centreOf(*tile->displayObject())), tile);
  tile->setTouchable(false);
  EXPECT_EQ(board.coinUnderStagePoint(centreOf(*tile->displayObject())), nullptr);
  // the part of the restart button left of the board does not respond
  ASSERT_TRUE(board.restartGameButtonVisible());
  // The button is asserted to be visible first, so a null answer here comes from the board's
  // bounds and not from an absent button.
  EXPECT_EQ(board.hitTest({-1, 200}, true), nullptr);
}

TEST_F(BoardViewTest, NumbersShowOneOrTwoDigitsAndFieldsTheirIcons) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  auto tile = std::dynamic_pointer_cast<BoardCoin>(root->boardView()->getCoinAt(3, 1));
  struct Case {
    std::int32_t type, number;
    bool first, second;
  };
  // One tile takes all the cases in turn, so each must also undo the one before: the empty field
  // after 90 has to hide both digits. 9 and 10 stand on either side of the change to two digits,
  // and a plain 0 still shows its digit.
  for (const Case& c :
       {Case{CoinType::TYPE_BOARD_NUMBER, 0, true, false}, Case{CoinType::TYPE_BOARD_NUMBER, 9, true, false},
        Case{CoinType::TYPE_BOARD_NUMBER, 10, true, true}, Case{CoinType::TYPE_BOARD_NUMBER, 90, true, true},
        Case{CoinType::TYPE_EMPTY, 0, false, false}, Case{CoinType::TYPE_2X, 0, true, false},
        Case{CoinType::TYPE_DIVIDE, 0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.number));
    auto coin = std::make_shared<CoinVO>();
    coin->row = 3;
    coin->column = 1;
    coin->type = c.type;
    coin->number = c.number;
    coin->dropEnabled = c.type != CoinType::TYPE_EMPTY;
    tile->setData(coin);
    EXPECT_EQ(tile->firstDigit()->visible(), c.first);
    EXPECT_EQ(tile->secondDigit()->visible(), c.second);
    EXPECT_DOUBLE_EQ(tile->alpha(), coin->dropEnabled ? 1.0 : 0.1);
  }
  // Read after the loop, while the tile still shows the last case, an operator.
  EXPECT_DOUBLE_EQ(tile->firstDigit()->x(), 25);  // operator icons at (25, 29)
}

TEST_F(BoardViewTest, OverlayButtonsAreMadeOnceAndCentred) {
  auto& board = *root->boardView();
  board.setNewGameButtonVisible(true);
  const auto first = board.newGameButton();
  board.setNewGameButtonVisible(true);
  EXPECT_EQ(board.newGameButton(), first);
  // Half of the 672 x 594 board, so the button's x and y mark its centre.
  EXPECT_DOUBLE_EQ(first->x(), 336);
  EXPECT_DOUBLE_EQ(first->y(), 297);
  board.setNewGameButtonVisible(false);
  // Hiding twice must do no harm. The new game button is given up when hidden, unlike the restart
  // button below.
  board.setNewGameButtonVisible(false);
  EXPECT_EQ(board.newGameButton(), nullptr);
  board.setRestartGameButtonVisible(true);
  const auto restart = board.restartButton();
  board.setRestartGameButtonVisible(false);
  EXPECT_FALSE(board.restartGameButtonVisible());
  board.setRestartGameButtonVisible(true);
  EXPECT_EQ(board.restartButton(), restart) << "the restart button survives being hidden";
  EXPECT_DOUBLE_EQ(restart->y(), 189);
  // It stands out of the board's left edge but clear of the rack's tiles, at every width.
  for (double width : {960.0, 1136.0}) {
    SCOPED_TRACE(width);
    root->updateLayout({0, 0, width, 640});
    const auto button = restart->getBounds(root.get());
    // The tiles are centred in the rack, so their right edge is (WIDTH - tile) / 2 + tile, which
    // is (WIDTH + tile) / 2 from the rack's left.
    const double tilesEnd = root->storeView()->x() + (Store::WIDTH + StoreCoin::STORE_COIN_WIDTH) / 2;
    EXPECT_GE(button.x, tilesEnd);
    EXPECT_LT(button.x, root->boardView()->x());
  }
}

}  // namespace
}  // namespace tessilon::test
