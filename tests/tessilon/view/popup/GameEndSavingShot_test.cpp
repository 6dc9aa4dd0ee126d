#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/components/popup/HistoryChart.h"
#include "tessilon/view/mediators/EffectLayerMediator.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/views/EffectLayer.h"

// Saving the score of a won computer match as a new personal record, drawn offscreen and
// compared with tests/tessilon/reference/popup/game_end_*.png (TESSILON_UPDATE_REFERENCES=1
// writes them anew): the busy notice lies inside the window, the record card leaves
// RESTART and SCORES free, and the result names the player by the saved name.
namespace tessilon::test {
namespace {

using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/popup";

class GameEndSavingShotTest : public PopUpFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    HistoryChart::textureFactory = factory.get();
    PopUpFixture::SetUp();
    if (HasFatalFailure()) return;
    // the record card and the banners
    TessilonFacade::instance().registerMediator(
        BaseMediator::make<EffectLayerMediator>(root->effectLayer(), root));
  }
  void TearDown() override {
    if (registered(EffectLayerMediator::NAME))
      TessilonFacade::instance().removeMediator(EffectLayerMediator::NAME);
    PopUpFixture::TearDown();
    HistoryChart::textureFactory = nullptr;
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
  std::optional<render::PixelImage> draw() {
    renderer->renderFrame(*stage);
    auto frame = renderer->readPixels();
    renderer->present();
    return frame;
  }
  void expectLikeReference(const render::PixelImage& frame, const std::string& name) {
    const auto reference = REFERENCES / (name + ".png");
    if (updateReferencePicture(*stage, frame, reference)) return;
    EXPECT_TRUE(
        matchesReferencePicture(*stage, frame, reference, {.clearlyOffPixels = 200, .meanDifference = 0.1}));
  }
  [[nodiscard]] static bool inWindow(const display::Rectangle& r) {
    return r.x >= 0 && r.y >= 0 && r.right() <= 960 && r.bottom() <= 640 && !r.isEmpty();
  }
  [[nodiscard]] std::shared_ptr<EffectLayer> effects() const {
    return std::dynamic_pointer_cast<EffectLayer>(root->effectLayer());
  }
};

TEST_F(GameEndSavingShotTest, SavingARecordKeepsTheNextActionsFreeAndNamesTheSavedPlayer) {
  create(GameType::AI_EASY, 0);
  auto& list = game->vo()->players;
  list[0]->points = 1234;
  list[0]->pointHistory = {120, 260, 410, 640, 820, 1010, 1234};
  list[1]->points = 980;
  list[1]->pointHistory = {90, 300, 380, 520, 700, 980};
  send("DISPLAY_GAME_END_DIALOG", endBody(1234, 0, 1.5, 296, 16));
  animate(1);
  ASSERT_EQ(gameEnd()->scoreTexts()[0], "Player");

  gameEnd()->setInputText("J\xC3\xBCrgen");
  tapOn(*gameEnd()->saveButton());
  animate(0.55 + 0.6);  // the save, the busy notice slid in, the record card popped in
  ASSERT_TRUE(frame->busyShown());
  const auto saving = draw();
  ASSERT_TRUE(saving);
  expectLikeReference(*saving, "game_end_saving_960x640");
  EXPECT_EQ(gameEnd()->scoreTexts()[0], "J\xC3\xBCrgen") << "the result names the saved player";

  const auto card = effects()->recordEffect();
  ASSERT_TRUE(card && card->stage()) << "the record card shows";
  const auto cardBounds = card->getBounds(nullptr);
  const auto& actions = gameEnd()->actionButtons();
  for (std::size_t i : {0u, 1u}) {  // RESTART and SCORES
    EXPECT_TRUE(cardBounds.intersection(actions[i]->getBounds(nullptr)).isEmpty()) << "action " << i;
  }
  EXPECT_TRUE(inWindow(cardBounds));
  EXPECT_TRUE(inWindow(frame->busyGroup()->getBounds(nullptr))) << "the notice lies inside the window";
}

// A score server on the same machine answers before the notice has risen: it still rises
// all the way, inside the window, stays to be read, and then leaves.
TEST_F(GameEndSavingShotTest, AnAnswerWhileTheNoticeRisesStillShowsItWhole) {
  create(GameType::AI_EASY, 0);
  game->vo()->players[0]->points = 300;
  send("DISPLAY_GAME_END_DIALOG", endBody(300, 0, 1.5, 72, 16));
  animate(1);
  gameEnd()->setInputText("Ann");
  tapOn(*gameEnd()->saveButton());
  animate(0.55);
  ASSERT_TRUE(frame->busyShown());
  animate(0.05);
  send("SAVE_HIGHSCORE_FAILURE");
  EXPECT_FALSE(frame->busyShown()) << "the screen goes on at once";
  double wholeFor = 0;
  for (int i = 0; i < 60 && frame->busyGroup()->parent(); ++i) {
    if (inWindow(frame->busyGroup()->getBounds(nullptr))) wholeFor += 0.05;
    animate(0.05);
  }
  EXPECT_EQ(frame->busyGroup()->parent(), nullptr) << "the notice left";
  EXPECT_GE(wholeFor, 0.5) << "the whole notice was there to be read";
}

}  // namespace
}  // namespace tessilon::test
