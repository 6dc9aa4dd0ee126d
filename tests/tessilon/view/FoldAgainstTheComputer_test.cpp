#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/mediators/EffectLayerMediator.h"
#include "tessilon/view/views/EffectLayer.h"

// A fold against the computer ends the match only when the computer folds too: the
// player is told so at once, FAST FORWARD hurries the computer, and it leaves the board
// when the match is over. Drawn offscreen and compared with
// tests/tessilon/reference/screen/fold_*.png (TESSILON_UPDATE_REFERENCES=1 writes them).
namespace tessilon::test {
namespace {

using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/screen";

class FoldAgainstTheComputerTest : public ScreenFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    ScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    TessilonFacade::instance().registerMediator(
        BaseMediator::make<EffectLayerMediator>(root->effectLayer(), root));
  }
  void TearDown() override {
    if (TessilonFacade::instance().hasMediator(EffectLayerMediator::NAME))
      TessilonFacade::instance().removeMediator(EffectLayerMediator::NAME);
    ScreenFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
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
  [[nodiscard]] std::string banner() const {
    const auto layer = std::dynamic_pointer_cast<EffectLayer>(root->effectLayer());
    const auto& message = layer->messageEffect();
    return message && message->parent() ? message->message() : "";
  }
  [[nodiscard]] bool fastForwardShown() const {
    const auto& button = root->skipButton();
    return button && button->stage() && button->visible();
  }
  /// Runs the computer's timers and the screen's animations for `ms`.
  void play(int ms) {
    for (int t = 0; t < ms; t += 50) {
      advance(50);
      animate(0.05);
    }
  }
};

TEST_F(FoldAgainstTheComputerTest, TheFoldSaysTheComputerPlaysOnAndFastForwardLeavesAtTheEnd) {
  create(GameType::AI_EASY, GameMode::CLASSIC);
  drainPool(0);  // an empty pool: the computer folds once it has no move left
  animate(3);
  ASSERT_TRUE(players->isMePlaying());
  players->setIsReadyToFold(true);  // as after a pass without a drop
  animate(0.5);
  ASSERT_TRUE(root->gameActionBar()->foldButtonVisible());
  tap(root->gameActionBar()->foldButton()->globalCenter());
  animate(0.5);

  EXPECT_EQ(banner(), getString("info.fold.computerplayson")) << "the player is told at once";
  ASSERT_FALSE(screenTrace->count("GAME_ENDED"));
  EXPECT_TRUE(fastForwardShown()) << "the computer plays on, and can be hurried";
  expectLikeReference("fold_computer_plays_on_960x640");

  tap(root->skipButton()->globalCenter());
  for (int i = 0; i < 200 && !screenTrace->count("GAME_ENDED"); ++i) play(300);
  ASSERT_EQ(screenTrace->count("GAME_ENDED"), 1);
  animate(6);  // the banners have gone
  EXPECT_FALSE(fastForwardShown()) << "nothing is left to hurry";
  expectLikeReference("fold_match_over_960x640");
}

TEST_F(FoldAgainstTheComputerTest, NoWordWhenTheFoldEndsTheMatchOrNoComputerPlaysOn) {
  struct Case {
    const char* what;
    std::int32_t type;
    bool computerFolded;
  };
  const Case cases[] = {
      {"the computer had folded: the match ends", GameType::AI_EASY, true},
      {"two players on one device", GameType::DUAL_PLAYER, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    create(c.type, GameMode::CLASSIC);
    animate(1);
    if (c.computerFolded) game->players()[1]->hasFolded = true;
    players->setIsReadyToFold(true);
    TessilonFacade::instance().sendNotification("ACTION_FOLD");
    animate(0.5);
    EXPECT_NE(banner(), getString("info.fold.computerplayson"));
    animate(6);
  }
}

}  // namespace
}  // namespace tessilon::test
