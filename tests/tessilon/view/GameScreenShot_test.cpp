#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/mediators/EffectLayerMediator.h"
#include "tessilon/view/mediators/StageSize.h"

// The game screen drawn offscreen in the states a player meets (a classic match at its
// start and in its middle, a time-attack match with its clock, a match against the
// computer with a chain multiplier, the open drawer menu, a prompt, the level star),
// compared with tests/tessilon/reference/screen/*.png.
// TESSILON_UPDATE_REFERENCES=1 writes the frames as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/screen";

/// What lies on the screen besides the match.
enum class Extra {
  None,
  DrawerOpen,      ///< the drawer menu pulled out by its MENU button
  DrawerScrolled,  ///< the open drawer menu turned to its end by the wheel
  Multiplier,      ///< the current player's chain multiplier above 1
  Prompt,          ///< the power-up prompt of an UNDO paid with currency
  LevelUp,         ///< the level star in the middle of its show
};

struct Shot {
  const char* name;
  int width, height;
  int drops;  ///< moves played before the picture
  std::int32_t gameType = GameType::SINGLE_PLAYER;
  Extra extra = Extra::None;
};

class GameScreenShotTest : public ScreenFixture,
                           protected OffscreenWindow,
                           public ::testing::WithParamInterface<Shot> {
 protected:
  void SetUp() override {
    const auto shot = GetParam();
    ASSERT_EQ(openWindow(shot.width, shot.height), "");
    textures = factory.get();
    stage->setStageSize(shot.width, shot.height);
    ScreenFixture::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }

  void play(int drops) {
    for (int i = 0; i < drops; ++i) {
      const auto player = players->currentPlayer();
      auto moves = AIFactory::getAIController(4)->calculatePossibleMoves(*game->board(), player->coins,
                                                                         game->gameMode());
      if (moves.empty()) {
        tap(root->gameActionBarView()->passButton()->globalCenter());  // a new round, a new hand
        advance(2000);
        animate(1);
        continue;
      }
      const auto hit = moves.front().dropHits.front();
      const auto tile = root->storeView()->getCoin(hit->sourceCoin);
      ASSERT_TRUE(tile);
      dragTo(*tile->displayObject(), hit->targetCoin->row, hit->targetCoin->column);
      advance(2000);
      animate(1);
    }
  }
};

TEST_P(GameScreenShotTest, LooksLikeTheReference) {
  const auto shot = GetParam();
  TessilonFacade::instance().sendNotification(
      "STAGE_RESIZED", StageSize::toBody({0, 0, double(shot.width), double(shot.height)}));
  random.script({0.11, 0.52, 0.33, 0.74, 0.95, 0.26, 0.67, 0.08, 0.49, 0.3,  0.71, 0.12, 0.53, 0.94, 0.35,
                 0.76, 0.17, 0.58, 0.39, 0.8,  0.21, 0.62, 0.43, 0.84, 0.05, 0.46, 0.87, 0.28, 0.69, 0.1});
  create(shot.gameType, GameMode::CLASSIC);
  advance(2000);
  animate(3);
  play(shot.drops);
  animate(3);
  switch (shot.extra) {
    case Extra::None:
      break;
    case Extra::DrawerOpen:
      tap(root->menuButton()->localToGlobal({60, 45}));
      animate(1);
      break;
    case Extra::DrawerScrolled:
      tap(root->menuButton()->localToGlobal({60, 45}));
      animate(1);
      mouse->scroll({160, 320}, 0, -100);
      animate(1);
      break;
    case Extra::Multiplier:
      players->setPointsMultiplier(3);
      animate(1);
      break;
    case Extra::Prompt:
      // the effects layer shows the prompt the root view's mediator asks for
      TessilonFacade::instance().registerMediator(
          BaseMediator::make<EffectLayerMediator>(root->effectLayer(), root));
      TessilonFacade::instance().sendNotification("ASK_FOR_POWERUP_USAGE", RewardsUtil::undoReward());
      animate(1);
      break;
    case Extra::LevelUp:
      root->effectLayer()->gainLevel(7);
      animate(4.4);  // the star stands alone: the particles (their own randomness) are gone
      break;
  }

  renderer->renderFrame(*stage);
  const auto frame = renderer->readPixels();
  renderer->present();
  ASSERT_TRUE(frame);
  const auto reference = REFERENCES / (std::string(shot.name) + ".png");
  if (updateReferencePicture(*stage, *frame, reference)) GTEST_SKIP() << "wrote " << reference;
  // a tile digit of another number is some 400 pixels off
  EXPECT_TRUE(
      matchesReferencePicture(*stage, *frame, reference, {.clearlyOffPixels = 200, .meanDifference = 0.1}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameScreenShotTest,
    ::testing::Values(Shot{"classic_start_960x640", 960, 640, 0},
                      Shot{"classic_start_1136x640", 1136, 640, 0}, Shot{"classic_mid_960x640", 960, 640, 6},
                      Shot{"classic_mid_1136x640", 1136, 640, 6},
                      Shot{"time_attack_960x640", 960, 640, 2, GameType::TIME_ATTACK},
                      Shot{"computer_multiplier_960x640", 960, 640, 4, GameType::AI_EASY, Extra::Multiplier},
                      Shot{"drawer_scrolled_960x640", 960, 640, 0, GameType::SINGLE_PLAYER,
                           Extra::DrawerScrolled},
                      Shot{"drawer_open_960x640", 960, 640, 0, GameType::SINGLE_PLAYER, Extra::DrawerOpen},
                      Shot{"prompt_960x640", 960, 640, 2, GameType::SINGLE_PLAYER, Extra::Prompt},
                      Shot{"level_up_960x640", 960, 640, 0, GameType::SINGLE_PLAYER, Extra::LevelUp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessilon::test
