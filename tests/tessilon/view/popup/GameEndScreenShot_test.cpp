#include <gtest/gtest.h>

#include <filesystem>

#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/components/popup/HistoryChart.h"
#include "tessilon/view/popup/PopUpFixture.h"

// The game end screen drawn offscreen after a lost computer match; the frame goes to
// the temporary folder as game_end_960x640.png for a look.
namespace tessilon::test {
namespace {

using namespace platform;

class GameEndScreenShotTest : public PopUpFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    HistoryChart::textureFactory = factory.get();
    PopUpFixture::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override {
    PopUpFixture::TearDown();
    HistoryChart::textureFactory = nullptr;
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
};

TEST_F(GameEndScreenShotTest, DrawsTheBoxesAndTheChart) {
  create(GameType::AI_EASY, 0);
  auto& list = game->vo()->players;
  list[0]->name = "Ann";
  list[0]->points = 1234;
  list[0]->pointHistory = {120, 260, 410, 640, 820, 1010, 1234};
  list[1]->name = "Computer";
  list[1]->points = 980;
  list[1]->pointHistory = {90, 300, 380, 520, 700, 980};
  send("DISPLAY_GAME_END_DIALOG", endBody(1234, 0, 1.5, 296, 16));
  animate(1);

  renderer->renderFrame(*stage);
  const auto shot = renderer->readPixels();
  renderer->present();
  ASSERT_TRUE(shot);
  const auto path = std::filesystem::temp_directory_path() / "game_end_960x640.png";
  std::string error;
  ASSERT_TRUE(shot->savePng(path.string(), &error)) << error;
  EXPECT_TRUE(everyShownTextDraws(*stage));

  // the winner's series is drawn in green inside the history box
  const auto chart = gameEnd()->chart();
  ASSERT_TRUE(chart->bitmap());
  int green = 0;
  const auto origin = chart->localToGlobal({0, 0});
  for (int y = 0; y < 234; ++y) {
    for (int x = 0; x < 430; ++x) {
      const auto p = shot->pixel(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y) >> 8;
      if (p == GameEndPopUpContent::WINNER_COLOR) ++green;
    }
  }
  EXPECT_GT(green, 200) << "frame in " << path;
}

}  // namespace
}  // namespace tessilon::test

namespace tessilon::test {
namespace {

// The new game screen, drawn for a look as new_game_960x640.png.
TEST_F(GameEndScreenShotTest, DrawsTheNewGameScreen) {
  create(GameType::AI_EASY, 0);
  send("DISPLAY_NEW_GAME_DIALOG");
  animate(1);
  renderer->renderFrame(*stage);
  const auto shot = renderer->readPixels();
  renderer->present();
  ASSERT_TRUE(shot);
  std::string error;
  EXPECT_TRUE(
      shot->savePng((std::filesystem::temp_directory_path() / "new_game_960x640.png").string(), &error))
      << error;
  EXPECT_TRUE(everyShownTextDraws(*stage));
}

}  // namespace
}  // namespace tessilon::test

namespace tessilon::test {
namespace {

// The power-ups screen on its features tab with an item the balance does not cover, and
// the high score screen with a filled slot: drawn for a look as power_ups_960x640.png and
// highscores_960x640.png.
TEST_F(GameEndScreenShotTest, DrawsThePowerUpsAndHighscoreScreens) {
  create(GameType::AI_NORMAL, 1);
  TessilonFacade::userProxy()->addTessilons(3150);
  auto slot = TessilonFacade::highscoreProxy()->getHighscore(GameType::AI_NORMAL, 1, 0);
  slot->worldRecord->name = "Maximiliane";
  slot->worldRecord->points = 1284503;
  slot->worldRecord->level = 14;
  slot->weeklyRecord->name = "Jürgen";
  slot->weeklyRecord->points = 48210;
  slot->weeklyRecord->level = 6;
  slot->weeklyRecord->uuid = TessilonFacade::userProxy()->uuid();
  slot->localRecord->name = "Jürgen";
  slot->localRecord->points = 48210;
  slot->localRecord->level = 6;
  slot->localRecord->uuid = TessilonFacade::userProxy()->uuid();
  struct Shot {
    const char* request;
    const char* file;
  };
  for (const Shot shot : {Shot{"DISPLAY_REWARDS", "power_ups_960x640.png"},
                          Shot{"ACTION_DISPLAY_HIGHSCORE", "highscores_960x640.png"}}) {
    send(shot.request);
    animate(1.5);
    frame->hideBusyMessage(false);  // the look once the download has answered
    animate(0.5);
    renderer->renderFrame(*stage);
    const auto pixels = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(pixels);
    std::string error;
    const auto path = std::filesystem::temp_directory_path() / shot.file;
    EXPECT_TRUE(pixels->savePng(path.string(), &error)) << error;
    EXPECT_TRUE(everyShownTextDraws(*stage)) << path;
  }
}

}  // namespace
}  // namespace tessilon::test
