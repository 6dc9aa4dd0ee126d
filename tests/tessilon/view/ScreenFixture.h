#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/NullTextureFactory.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/view/mediators/GameScreenMediators.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon::test {

/// The whole game screen on an offscreen stage over the match flow: the packaged
/// assets without pixels, the catalogue, the root view built and laid out, the seven
/// screen mediators registered in start-up order, and the mouse as a touch processor.
class ScreenFixture : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    if (HasFatalFailure()) return;
    loadAssets(textures);
    if (HasFatalFailure()) return;
    bitmap = TessilonFacade::bitmapProxy();
    ASSERT_FALSE(bitmap->initializeTextures(true));
    TessilonSprite::bitmapProvider = bitmap;
    Factory::initialize(bitmap->placeHolder());
    ScreenJuggler::reset();
    root = std::make_shared<Tessilon>();
    stage->addChild(root);
    root->initialize();
    GameScreenMediators::registerAll(root);
    mouse = std::make_unique<platform::display::TouchProcessor>(*stage);
    screenTrace = NotificationTrace::listen(
        {"COIN_DRAG_START", "COIN_DRAG_BOARD_OVER", "COIN_GLOW_FADE_OUT_EFFECT", "COIN_BOARD_DROP",
         "COIN_UPDATED_ON_BOARD", "PLAYER_COINS_REMOVED", "COIN_DRAG_END", "ACTION_ROUND_DISMISS",
         "ACTION_FOLD", "ACTION_UNDO", "ACTION_CHANGE_COINS", "ACTION_REQUEST_HINT", "GAME_ENDED",
         "HIDE_MENU", "ACTION_DISPLAY_HIGHSCORE", "ASK_FOR_POWERUP_USAGE", "DISPLAY_POWER_UPS",
         "DISPLAY_NEW_GAME_DIALOG"});
  }
  void TearDown() override {
    mouse.reset();
    if (root) root->removeFromParent();
    root.reset();
    TessilonSprite::bitmapProvider.reset();
    ScreenJuggler::reset();
    // the loaded fonts must go before the program's statics do
    Assets::resetForTests();
    FlowFixture::TearDown();
  }

  /// Loads the packaged assets; without a factory, as textures without pixels.
  static void loadAssets(platform::assets::TextureFactory* textureFactory) {
    static platform::assets::NullTextureFactory nullFactory;
    platform::assets::TextureFactory* factory = textureFactory ? textureFactory : &nullFactory;
    // the load parses the bundles again
    ResourceManager::getInstance().clear();
    platform::runtime::ManualClock clock;
    platform::runtime::EventLoop loop(clock);
    std::string failure;
    bool loaded = false;
    Assets::loadAssets(
        "", [&] { loaded = true; }, {}, [&](const std::string& message) { failure = message; },
        {.loop = &loop, .textures = factory, .reader = {}});
    for (int step = 0; step < 200 && !loaded && failure.empty(); ++step) loop.step();
    ASSERT_TRUE(loaded) << failure;
    TessilonLocale::setLocale("en_US");
  }

  /// Lets the screen's animations run.
  void animate(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) ScreenJuggler::get().advance(0.05);
  }

  /// The stage point at the middle of a tile or button box.
  static platform::display::Point centreOf(const platform::display::DisplayObject& object, double w = 91,
                                           double h = 80) {
    return object.localToGlobal({w / 2, h / 2});
  }
  platform::display::Point fieldPoint(int row, int column) const {
    return centreOf(*root->boardView()->getCoinAt(row, column)->displayObject());
  }
  /// The rack tile showing a number, or null.
  std::shared_ptr<StoreCoin> rackTile(int number) const {
    for (const auto& tile : root->storeView()->currentCoins()) {
      if (tile->data() && tile->data()->number == number) return tile;
    }
    return nullptr;
  }

  void tap(platform::display::Point p) {
    mouse->pointerDown(p);
    mouse->pointerUp(p);
  }
  /// Presses on the tile, moves over the field in two steps and lets go there.
  void dragTo(const platform::display::DisplayObject& tile, platform::display::Point target) {
    const auto start = centreOf(tile);
    mouse->pointerDown(start);
    mouse->pointerMove({(start.x + target.x) / 2, (start.y + target.y) / 2});
    mouse->pointerMove(target);
    mouse->pointerUp(target);
  }
  void dragTo(const platform::display::DisplayObject& tile, int row, int column) {
    dragTo(tile, fieldPoint(row, column));
  }
  [[nodiscard]] bool stageHasTouchListeners() const {
    return stage->hasEventListener(platform::display::TouchEvent::TOUCH);
  }

  platform::assets::TextureFactory* textures = nullptr;  ///< set before SetUp for real pictures
  std::shared_ptr<BitmapProxy> bitmap;
  std::shared_ptr<Tessilon> root;
  std::unique_ptr<platform::display::TouchProcessor> mouse;
  std::shared_ptr<NotificationTrace> screenTrace;  ///< what the screen sends and hears
};

}  // namespace tessilon::test
