// One frame of the whole game screen in the middle of a classic match, offscreen
// (SDL_VIDEODRIVER=offscreen unless set otherwise): the screen's tweens, the frame
// broadcast, the display-list traversal and the draw, with one pixel read back so the
// GPU (or llvmpipe) work is inside the time. "Traversal" runs the same frame into a
// painter that draws nothing: our own CPU time before SDL draws. "burst" keeps the
// effects layer's largest particle burst running over the board. The drawn frames report
// the process's CPU time (llvmpipe rasterises on threads of its own) and the overdraw:
// the pixels drawn per pixel of the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameScreenBench.h"
#include "platform/display/Painter.h"
#include "tessilon/controller/ai/AIController.h"
#include "tessilon/controller/ai/AIFactory.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/view/views/EffectLayer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace {

using namespace tessilon;
using namespace tessilon::platform;

class NullPainter final : public display::Painter {
 public:
  void fillRect(const display::RenderState&, const display::Rectangle&, std::uint32_t) override { ++calls; }
  void drawTexture(const display::RenderState&, const display::Texture&, const display::Rectangle&,
                   const display::Rectangle&, std::uint32_t) override {
    ++calls;
  }
  void pushClip(const display::Rectangle&) override {}
  void popClip() override {}
  long calls = 0;
};

/// The game screen of a match six drops in, on a stage of the logical size.
struct Screen : tessilon::bench::GameScreenBench {
  bool make(int windowWidth, int windowHeight, double logicalWidth, double logicalHeight) {
    if (!load(windowWidth, windowHeight, logicalWidth, logicalHeight)) return false;
    auto game = TessilonFacade::gameProxy();
    game->setEventLoop(&loop);
    std::uint64_t seed = 7;
    game->setRandomSource([seed]() mutable {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(seed >> 11) / 9007199254740992.0;
    });
    show();
    resize();
    auto& facade = TessilonFacade::instance();
    facade.sendNotification("CREATE_NEW_GAME", std::make_shared<GameMetaVO>(GameType::SINGLE_PLAYER, GameMode::CLASSIC));
    auto players = TessilonFacade::playerProxy();
    for (int i = 0; i < 6; ++i) {
      auto moves = AIFactory::getAIController(4)->calculatePossibleMoves(*game->board(),
                                                                         players->currentPlayer()->coins, game->gameMode());
      if (moves.empty()) break;
      const auto hit = moves.front().dropHits.front();
      TessilonFacade::tessilonProxy()->currentDragCoin = hit->sourceCoin;
      facade.sendNotification("COIN_BOARD_DROP", hit->targetCoin);
      clock.advance(2000);
      loop.step();
      for (int f = 0; f < 60; ++f) ScreenJuggler::get().advance(1.0 / 60);
    }
    return true;
  }

  void frame() {
    if (burst) {
      auto effects = std::dynamic_pointer_cast<EffectLayer>(root->effectLayer());
      if (effects && effects->runningParticleSystems() == 0) {
        effects->multiDropHitEffect({stage->stageWidth() / 2, stage->stageHeight() / 2}, 5);
      }
    }
    ScreenJuggler::get().advance(1.0 / 60);
    stage->advanceTime(1.0 / 60);
  }

  /// Keeps a burst running from here on, already under way.
  void startBurst() {
    burst = true;
    for (int f = 0; f < 20; ++f) frame();
  }
  bool burst = false;
};

void drawn(benchmark::State& state, int windowWidth, int windowHeight, double logicalWidth, double logicalHeight,
           bool burst = false) {
  Screen screen;
  if (!screen.readyFor(state, screen.make(windowWidth, windowHeight, logicalWidth, logicalHeight))) return;
  if (burst) screen.startBurst();
  for (auto _ : state) {
    screen.frame();
    screen.renderer->renderFrame(*screen.stage);
    auto pixel = screen.renderer->readPixels(display::Rectangle{0, 0, 1, 1});
    benchmark::DoNotOptimize(pixel);
  }
  state.counters["drawCalls"] = screen.renderer->drawCalls();
  state.counters["overdraw"] = screen.renderer->drawnPixels() / (static_cast<double>(windowWidth) * windowHeight);
  state.SetLabel(screen.renderer->driverName());
}

void traversal(benchmark::State& state, double logicalWidth, double logicalHeight) {
  Screen screen;
  if (!screen.readyFor(state, screen.make(960, 640, logicalWidth, logicalHeight))) return;
  NullPainter painter;
  const display::RenderState rootState{display::Matrix{}, 1, display::BlendMode::Normal};
  for (auto _ : state) {
    screen.frame();
    screen.stage->draw(painter, rootState);
  }
  state.counters["quads"] = static_cast<double>(painter.calls) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(drawn, at960x640, 960, 640, 960, 640)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(drawn, at1920x1080, 1920, 1080, 1138, 640)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(drawn, burstAt1920x1080, 1920, 1080, 1138, 640, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(traversal, at960x640, 960, 640)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(traversal, at1138x640, 1138, 640)->Unit(benchmark::kMicrosecond);

}  // namespace
