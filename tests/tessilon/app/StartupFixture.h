#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/NullTextureFactory.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon::test {

/// The match flow with the packaged assets (no pixels) and the catalogue in place, as
/// the stage leaves them right before "START_UP"; `root` is built but not started.
class StartupFixture : public FlowFixture {
 protected:
  void SetUp() override {
    useBuildApplicationFolder();
    FlowFixture::SetUp();
    if (HasFatalFailure()) return;
    ResourceManager::getInstance().clear();
    platform::runtime::ManualClock clock;
    platform::runtime::EventLoop loop(clock);
    std::string failure;
    bool loaded = false;
    Assets::loadAssets(
        "", [&] { loaded = true; }, {}, [&](const std::string& message) { failure = message; },
        {.loop = &loop, .textures = &factory, .reader = {}});
    for (int step = 0; step < 200 && !loaded && failure.empty(); ++step) loop.step();
    ASSERT_TRUE(loaded) << failure;
    TessilonLocale::setLocale("en_US");
    auto bitmap = TessilonFacade::bitmapProxy();
    ASSERT_FALSE(bitmap->initializeTextures(true));
    TessilonSprite::bitmapProvider = bitmap;
    Factory::initialize(bitmap->placeHolder());
    ScreenJuggler::reset();
    root = std::make_shared<Tessilon>();
    stage->addChild(root);
    root->initialize();
    Constants::system().version = "1.6.0";
  }
  void TearDown() override {
    if (root) root->removeFromParent();
    root.reset();
    TessilonSprite::bitmapProvider.reset();
    ScreenJuggler::reset();
    Assets::resetForTests();  // the loaded fonts go before the program's statics
    Constants::system().version.clear();
    FlowFixture::TearDown();
  }

  /// What the stage does once the assets are in.
  void startUp() { TessilonFacade::instance().startUp(root, stage); }

  static inline platform::assets::NullTextureFactory factory;
  std::shared_ptr<Tessilon> root;
};

}  // namespace tessilon::test
