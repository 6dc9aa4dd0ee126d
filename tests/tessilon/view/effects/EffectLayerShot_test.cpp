/*
 * Draws the real game screen in an offscreen window before and after effects are shown, and
 * compares the two frames box by box. Each test lets the screen run first, keeps a reference
 * frame, starts its effects and animates to a moment when they should be visible. A mean colour
 * difference above a threshold then proves that something was drawn in that place. Saving the
 * pictures is a help for the eye and its result is not checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/ScreenFixture.h"
#include "tessilon/view/views/EffectLayer.h"

// A frame of the game screen with effects on it, drawn offscreen: the banner, a
// notification row, the level star, glows and numbers in flight cover the screen
// where they should. The frame is kept in the temporary folder to look at.
namespace tessilon::test {
namespace {

using namespace platform;

class EffectLayerShotTest : public ScreenFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    // openWindow returns an error text, empty on success. The window and the texture factory must
    // be there before the base set-up builds the screen, or it would not use these textures.
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    ScreenFixture::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    // What was drawn is let go before the window closes, as its textures belong to that window's
    // renderer.
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
  std::optional<render::PixelImage> frame() {
    renderer->renderFrame(*stage);
    // The pixels are read before present, because a back buffer's contents can no longer be relied
    // on once it has been presented.
    auto pixels = renderer->readPixels();
    renderer->present();
    return pixels;
  }
  /// Mean colour difference over a box.
  static double difference(const render::PixelImage& a, const render::PixelImage& b, int x0, int y0, int w,
                           int h) {
    // Both images must have the same size and contain the whole box, since one index serves both.
    // With four bytes a pixel and a width of 960, pixel (2, 1) starts at (960 + 2) * 4 = 3848.
    // Alpha is left out, so the sum is divided by three channels. Equal boxes give 0.
    double total = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
        for (int c = 0; c < 3; ++c) total += std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]});
      }
    }
    return total / (w * h * 3.0);
  }
};

TEST_F(EffectLayerShotTest, EffectsDrawOverTheScreen) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  advance(2000);
  animate(3);
  const auto before = frame();
  ASSERT_TRUE(before);

  auto layer = std::dynamic_pointer_cast<EffectLayer>(root->effectLayer());
  ASSERT_TRUE(layer);
  layer->showInfoMessage("Well played! Three equations at once.", 10);
  layer->showNotification(13, "Somebody added you as a friend", 10);
  layer->gainLevel(7);
  (void)layer->glowCoinGreen(root->boardView()->getCoinAt(4, 1)->globalOrigin());
  (void)layer->glowCoinGreenBorder(root->boardView()->getCoinAt(3, 1)->globalOrigin());
  (void)layer->glowCoinRed(root->boardView()->getCoinAt(8, 3)->globalOrigin());
  layer->specialPoints({300, 560}, {500, 40}, 48, 1.3);
  layer->gainOrLoseSeconds({700, 560}, {500, 40}, true);
  layer->gainReward({200, 500}, {900, 600}, true, 0.5, 8);
  // Late enough for the banner and the row to have arrived, and well within the 10 s that each of
  // them stays.
  animate(2.3);
  const auto after = frame();
  ASSERT_TRUE(after);
  const auto path = std::filesystem::temp_directory_path() / "effect_layer_frame.png";
  (void)after->savePng(path.string());
  EXPECT_TRUE(everyShownTextDraws(*stage));

  // The box is the banner's resting place: (960 - 596) / 2 = 182 and (640 - 96) / 2 = 272.
  EXPECT_GT(difference(*before, *after, 182, 272, 596, 96), 20) << "the banner rests in the middle; " << path;
  EXPECT_GT(difference(*before, *after, 0, 0, 960, 50), 5) << "the notification row lies on top; " << path;
}

TEST_F(EffectLayerShotTest, PromptDimsTheScreenBehindTheDialog) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  advance(2000);
  animate(3);
  const auto before = frame();
  ASSERT_TRUE(before);
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = "Do you really want to log out?";
  root->effectLayer()->showPromptDialog(prompt);
  animate(0.6);
  const auto after = frame();
  ASSERT_TRUE(after);
  const auto path = std::filesystem::temp_directory_path() / "effect_layer_prompt.png";
  (void)after->savePng(path.string());
  EXPECT_TRUE(everyShownTextDraws(*stage));
  // The bottom left corner is far from the dialog, so a change there comes from the dim and not
  // from the dialog itself.
  EXPECT_GT(difference(*before, *after, 0, 560, 100, 80), 3) << "the dim covers the corner; " << path;
  EXPECT_GT(difference(*before, *after, 380, 260, 200, 120), 20) << "the dialog lies in the middle; " << path;
}

// The record card over the screen after a match: its frame goes to the temporary folder
// as record_card.png (and the other two cards as redeem_card.png, mission_card.png).
TEST_F(EffectLayerShotTest, CardsDrawTheirTextsInTheMiddle) {
  create(GameType::AI_NORMAL, GameMode::EXTENDED);
  advance(2000);
  animate(3);
  const auto before = frame();
  ASSERT_TRUE(before);
  auto layer = std::dynamic_pointer_cast<EffectLayer>(root->effectLayer());
  ASSERT_TRUE(layer);
  auto slot = std::make_shared<HighscoreVO>(GameType::AI_NORMAL, GameMode::EXTENDED, 1);
  slot->weeklyRecord->name = "Annabel Lee";
  slot->weeklyRecord->points = 128450;
  layer->newWeeklyRecord(slot);
  layer->redeemWeeklyRecord(3, 500, 7, 12900);
  layer->missionCompleted("Sharp shooter", 3, 750);
  struct Shot {
    const char* file;
    double wait;
    int top;  ///< of the box in the card's middle
  };
  // The waits add up to 0.8, 4.1 and 11.6 s after the calls, because the cards play one after
  // another. At 4.1 s the record card, which leaves at 3.3 s, has made room for the redeem card.
  // The mission card stands higher, around y 170, hence the box from 110 to 230.
  for (const Shot shot : {Shot{"record_card.png", 0.8, 260}, Shot{"redeem_card.png", 3.3, 260},
                          Shot{"mission_card.png", 7.5, 110}}) {
    animate(shot.wait);
    const auto after = frame();
    ASSERT_TRUE(after);
    const auto path = std::filesystem::temp_directory_path() / shot.file;
    (void)after->savePng(path.string());
    EXPECT_TRUE(everyShownTextDraws(*stage)) << path;
    EXPECT_GT(difference(*before, *after, 330, shot.top, 300, 120), 20)
        << "a card lies in the middle; " << path;
  }
}

}  // namespace
}  // namespace tessilon::test
