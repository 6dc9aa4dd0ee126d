#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "platform/render/SdlInput.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInputHost.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/support/DesktopInput.h"
#include "tessilon/support/StandInServer.h"
#include "tessilon/util/BoardUtil.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/view/components/popup/HighscorePopUpContent.h"
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/views/GameActionBar.h"
#include "tessilon/view/views/GeneralActionBar.h"

// A new player's way from the end of a match through the screens between matches, with
// the mouse and keyboard as SDL reports them and the web-service stand-in on 127.0.0.1:
// the match ends, a name is typed and saved, the high score screen shows that score as
// the server has it, and a power-up is bought on its screen, charged once.
namespace tessilon::test {
namespace {

using platform::display::Point;
namespace render = platform::render;

class ScreensFlowTest : public PopUpFixture {
 protected:
  static constexpr long WAIT_MS = 10000;

  void SetUp() override {
    PopUpFixture::SetUp();
    if (HasFatalFailure()) return;
    standIn.emplace(TEST_KEY, 1798027200000);
    ASSERT_TRUE(standIn->start());
    platform::ui::FocusManager::shared().setHost(&textHost);
  }
  void TearDown() override {
    platform::ui::FocusManager::shared().clearFocus();
    platform::ui::FocusManager::shared().setHost(nullptr);
    standIn.reset();
    PopUpFixture::TearDown();
  }

  // SDL's events, as the window would deliver them, through the program's input edge
  DesktopInput& input() {
    if (!_input) _input = std::make_unique<DesktopInput>(*stage, *mouse);
    return *_input;
  }
  void mouseButton(Uint32 type, Point p) { input().mouseButton(type, p); }
  void mouseMove(Point p, bool pressed) { input().mouseMove(p, pressed); }
  void click(Point p) { input().click(p); }
  void clickOn(const platform::display::DisplayObject& object) { input().clickOn(object); }
  void typeText(const char* text) { input().typeText(text); }
  void pressKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) { input().pressKey(key, mod); }
  /// Lets animations, the match clock and the HTTP client run until `done` or WAIT_MS.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      standIn->client().poll();
      animate(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  [[nodiscard]] bool ended() const { return game->vo() && game->vo()->state == GameVO::STATE_ENDED; }
  /// A legal drop of the human, or none.
  std::optional<std::pair<CoinPtr, CoinPtr>> firstDrop() const {
    const auto& board = *game->board();
    for (const auto& field : board.coins) {
      if (!field->dropEnabled) continue;
      for (const auto& tile : players->currentPlayer()->coins) {
        if (!BoardUtil::getDropHits(board, tile, field, game->gameMode()).empty())
          return std::make_pair(tile, field);
      }
    }
    return std::nullopt;
  }
  /// Drags the rack tile of the drop onto its field with the mouse.
  void dragDrop(const CoinPtr& tile, const CoinPtr& field) {
    const auto view = rackTile(tile->number);
    ASSERT_TRUE(view);
    const Point from = centreOf(*view);
    const Point to = fieldPoint(field->row, field->column);
    mouseMove(from, false);
    mouseButton(SDL_MOUSEBUTTONDOWN, from);
    mouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2}, true);
    mouseMove(to, true);
    mouseButton(SDL_MOUSEBUTTONUP, to);
  }

  std::unique_ptr<DesktopInput> _input;
  NoWindowHost textHost;
  std::optional<StandInServer> standIn;  ///< from SetUp to TearDown
};

TEST_F(ScreensFlowTest, AMatchEndsItsScoreIsSavedAndShownAndAPowerUpIsBoughtOnce) {
  ASSERT_DOUBLE_EQ(user->tessilons(), 0) << "a fresh profile";
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  advance(2000);
  animate(3);

  // 1. play two drops with the mouse, then pass and fold until the match ends
  for (int drops = 0; drops < 2; ++drops) {
    const auto move = firstDrop();
    if (!move) break;
    dragDrop(move->first, move->second);
    advance(1500);
    animate(2);
  }
  const double points = players->myPlayer()->points;
  ASSERT_GT(points, 0) << "the drops scored";
  const auto bar = std::dynamic_pointer_cast<GameActionBar>(root->gameActionBar());
  ASSERT_TRUE(bar);
  for (int guard = 0; guard < 40 && !ended(); ++guard) {
    const auto button = bar->foldButtonVisible() ? bar->foldButton() : bar->passButton();
    clickOn(*button->displayObject());
    advance(1500);
    animate(1.5);
  }
  ASSERT_TRUE(ended());
  ASSERT_TRUE(runUntil([&] { return frame->content() == frame->gameEndContent(); })) << "the game end screen";
  animate(1);

  // 2. type a name into the name box and save it with Enter
  const auto gameEnd = std::dynamic_pointer_cast<GameEndPopUpContent>(frame->gameEndContent());
  ASSERT_TRUE(gameEnd);
  clickOn(*gameEnd->nameInput());
  ASSERT_TRUE(gameEnd->nameInput()->hasFocus());
  EXPECT_TRUE(textHost.on) << "the window takes text while the box has the focus";
  pressKey(SDLK_a, KMOD_LCTRL);  // the preset name goes with the first letters typed
  pressKey(SDLK_a);              // a letter comes as text, not as a key
  typeText("J\xC3\xBC");
  typeText("rgen <&>");
  EXPECT_EQ(gameEnd->inputText(), "J\xC3\xBCrgen <&>");
  pressKey(SDLK_RETURN);
  ASSERT_TRUE(runUntil([&] { return popUpTrace->count("SAVE_HIGHSCORE") == 1 && gameEnd->closable(); }))
      << "saved and answered";
  EXPECT_FALSE(textHost.on);
  animate(1);  // the saving message slides away

  // 3. the high score screen shows the score as the stand-in server has it
  const auto scores = gameEnd->actionButtons()[1];
  ASSERT_TRUE(scores->stage()) << "the next actions replace the name box";
  clickOn(*scores);
  const auto highscore = frame->highscoreContent();
  ASSERT_TRUE(runUntil([&] { return frame->content() == highscore; }));
  // the world record comes from the server (the save's reply and the screen's download)
  ASSERT_TRUE(runUntil([&] { return highscore->rowTexts(0)[1] == "J\xC3\xBCrgen <&>"; }))
      << highscore->rowTexts(0)[0] << " " << highscore->rowTexts(0)[1] << " / " << highscore->rowTexts(2)[0]
      << " " << highscore->rowTexts(2)[1] << " type " << highscore->selectedGameType() << " mode "
      << highscore->selectedGameMode() << " deck " << highscore->selectedCoinDeck() << " loading "
      << TessilonFacade::highscoreProxy()->isLoadingOnlineScores() << " busy " << frame->busyShown();
  animate(1);
  const auto world = highscore->rowTexts(0);
  EXPECT_EQ(world[0], formatNumber(points));
  EXPECT_EQ(world[1], "J\xC3\xBCrgen <&>");
  EXPECT_TRUE(highscore->medalShown(0)) << "the player's own world record";
  EXPECT_EQ(highscore->rowTexts(2)[1], "J\xC3\xBCrgen <&>");

  // 4. close, open the power-ups from the drawer menu, buy the first feature with a double click
  clickOn(*frame->closeButton());
  ASSERT_TRUE(runUntil([&] { return !frame->stage(); }));
  const auto offered = RewardsUtil::getFeatureRewards();
  ASSERT_FALSE(offered.empty());
  const auto& item = offered.front();
  user->addTessilons(2 * item->costs);  // enough for two, so a second charge would show
  const double before = user->tessilons();
  clickOn(*root->menuButton());
  animate(1);
  const auto rewards = root->generalActionBarView()->rewardsButton();
  ASSERT_TRUE(rewards->stage());
  // the menu's last entries lie below its fold: scrolled into view as a wheel would
  const auto scroller = root->generalActionBarView()->scroller();
  scroller->setVerticalScrollPosition(scroller->maxVerticalScrollPosition());
  animate(0.5);
  clickOn(*rewards);
  const auto powerUps = frame->powerUpsContent();
  ASSERT_TRUE(runUntil([&] { return frame->content() == powerUps; })) << "REWARDS opens the power-ups screen";
  animate(1);
  ASSERT_FALSE(powerUps->list()->items().empty());
  clickOn(*powerUps->list()->rendererAt(0));
  ASSERT_EQ(powerUps->selectedPowerUp(), item);
  ASSERT_TRUE(powerUps->activateButton()->enabled());
  clickOn(*powerUps->activateButton());
  clickOn(*powerUps->activateButton());
  animate(1);
  EXPECT_DOUBLE_EQ(user->tessilons(), before - item->costs) << "charged exactly once";
  EXPECT_EQ(powerUps->powerBar()->points(), static_cast<int>(before - item->costs));
}

}  // namespace
}  // namespace tessilon::test
