#pragma once

// The game screen of a fresh player past the tutorial, offscreen (SDL_VIDEODRIVER=offscreen
// unless set otherwise): the renderer, the assets of the build's application folder, the
// facade with in-memory stores and the root view with the game screen's mediators. The
// benchmarks add the match or the screen they measure.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/RendererTextureFactory.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/MemoryStore.h"
#include "tessilon/GameLifetime.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/view/mediators/GameScreenMediators.h"
#include "tessilon/view/mediators/StageSize.h"
#include "tessilon/view/views/Tessilon.h"

namespace tessilon::bench {

struct GameScreenBench {
  std::unique_ptr<GameLifetime> lifetime = std::make_unique<GameLifetime>();
  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  std::unique_ptr<platform::render::SdlRenderer> renderer;
  std::unique_ptr<platform::assets::RendererTextureFactory> factory;
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<Tessilon> root;
  std::string error;
  std::string driver;  ///< the SDL render driver load() asks for ("" picks the best)

  GameScreenBench() = default;
  GameScreenBench(const GameScreenBench&) = delete;
  GameScreenBench& operator=(const GameScreenBench&) = delete;

  /// The stores, assets and player; false with `error` set when something is missing.
  bool load(int windowWidth, int windowHeight, double logicalWidth, double logicalHeight) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("TESSILON_APP_DIR", TESSILON_BUILD_APP_DIR, 0);
    platform::render::SdlRenderer::Options options;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    options.hidden = true;
    options.driver = driver;
    renderer = platform::render::SdlRenderer::create(options, &error);
    if (!renderer) return false;
    renderer->setLogicalSize(logicalWidth, logicalHeight);
    factory = std::make_unique<platform::assets::RendererTextureFactory>(*renderer);
    UserProxy::setDefaultStore(std::make_shared<platform::runtime::MemoryStore>());
    if (!CryptUtil::setKey("BenchKey")) {
      error = "the cipher key is refused";
      return false;
    }
    TessilonFacade::resetForTests();
    ResourceManager::getInstance().clear();  // each run parses the bundles again
    bool loaded = false;
    Assets::loadAssets(
        "", [&] { loaded = true; }, {}, [&](const std::string& message) { error = message; },
        {.loop = &loop, .textures = factory.get(), .reader = {}});
    for (int step = 0; step < 200 && !loaded && error.empty(); ++step) loop.step();
    if (!loaded) {
      if (error.empty()) error = "the assets did not load";
      return false;
    }
    auto bitmap = TessilonFacade::bitmapProxy();
    if (auto failure = bitmap->initializeTextures(true)) {
      error = *failure;
      return false;
    }
    TessilonSprite::bitmapProvider = bitmap;
    Factory::initialize(bitmap->placeHolder());
    auto user = TessilonFacade::userProxy();
    user->createLocalAndRemoteProgress();
    user->createMissions();
    user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
    _logicalWidth = logicalWidth;
    _logicalHeight = logicalHeight;
    return true;
  }

  /// The root view on a stage of the logical size, with the game screen's mediators.
  void show() {
    stage = std::make_shared<platform::display::Stage>(_logicalWidth, _logicalHeight);
    TessilonFacade::tessilonProxy()->setStage(stage);
    root = std::make_shared<Tessilon>();
    stage->addChild(root);
    root->initialize();
    GameScreenMediators::registerAll(root);
  }

  /// Whether the set-up was `made`; when not, the benchmark is skipped with the reason.
  bool readyFor(benchmark::State& state, bool made) const {
    if (!made) state.SkipWithError(error.c_str());
    return made;
  }

  /// Tells the views the stage's size, as start-up does once the mediators are there.
  void resize() {
    TessilonFacade::instance().sendNotification("STAGE_RESIZED",
                                                StageSize::toBody({0, 0, _logicalWidth, _logicalHeight}));
  }

  ~GameScreenBench() {
    if (root) root->removeFromParent();
    root.reset();
    stage.reset();
    lifetime.reset();  // while the renderer its pictures came from exists
    factory.reset();
    renderer.reset();
  }

 private:
  double _logicalWidth = 0;
  double _logicalHeight = 0;
};

}  // namespace tessilon::bench
