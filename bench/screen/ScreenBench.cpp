// One frame of the whole game screen in the middle of a classic match, offscreen
// (SDL_VIDEODRIVER=offscreen unless set otherwise): the screen's tweens, the frame
// broadcast, the display-list traversal and the draw, with one pixel read back so the
// GPU (or llvmpipe) work is inside the time. "Traversal" runs the same frame into a
// painter that draws nothing: our own CPU time before SDL draws. "burst" keeps the
// effects layer's largest particle burst running over the board. The drawn and shown frames report
// the process's CPU time (llvmpipe rasterises on threads of its own) and the overdraw:
// the pixels drawn per pixel of the window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "GameScreenBench.h"
#include "platform/display/Painter.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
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
    facade.sendNotification("CREATE_NEW_GAME",
                            std::make_shared<GameMetaVO>(GameType::SINGLE_PLAYER, GameMode::CLASSIC));
    auto players = TessilonFacade::playerProxy();
    for (int i = 0; i < 6; ++i) {
      auto moves = AIFactory::getAIController(4)->calculatePossibleMoves(
          *game->board(), players->currentPlayer()->coins, game->gameMode());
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

// Waits until the GL driver has drawn everything asked of it. A player's frame reads no
// pixel back: it ends when the swap has shown it, which on a real display waits for the
// drawing; the offscreen driver's swap does not, so the shown frames wait here instead.
void finishDrawing(render::SdlRenderer& renderer) {
  if (renderer.driverName() == "software") return;  // draws as it is asked
  using Finish = void (*)();
  static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  if (finish) finish();
}

// The floor of a frame: a bare SDL frame of one full-window pass, a window-sized picture
// copied into the window and shown, with one pixel read back (or, `shown`, waited for
// after the present); milliseconds per frame.
double floorMs(render::SdlRenderer& renderer, bool shown = false) {
  SDL_Renderer* sdl = renderer.sdlRenderer();
  const int w = renderer.outputWidth(), h = renderer.outputHeight();
  SDL_Texture* picture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!picture) return 0;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0x80);
  SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  constexpr int FRAMES = 40;
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  const auto oneFrame = [&] {
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderCopy(sdl, picture, nullptr, nullptr);
    if (!shown) SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_RenderPresent(sdl);
    if (shown) finishDrawing(renderer);
  };
  for (int i = 0; i < 5; ++i) oneFrame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < FRAMES; ++i) oneFrame();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / FRAMES;
  SDL_DestroyTexture(picture);
  renderer.invalidate();  // the window no longer shows the kept frame
  return ms;
}

// Frames of the screen as the program draws them: kept between frames, drawn again where
// they changed, shown. Reports the floor measured in the same run and the frame's cost in
// floor passes ("passes"), the damage per frame in windows and the overdraw. "drawn" reads
// one pixel back before each present, as the floor does; "shown" frames are a player's:
// no read, each waited for once presented (present_ms: from present() to drawn).
void frames(benchmark::State& state, int windowWidth, int windowHeight, double logicalWidth,
            double logicalHeight, bool burst, const char* driver, bool shown) {
  Screen screen;
  screen.driver = driver;
  if (!screen.readyFor(state, screen.make(windowWidth, windowHeight, logicalWidth, logicalHeight))) return;
  const double floor = floorMs(*screen.renderer, shown);
  if (burst) screen.startBurst();
  double damaged = 0;
  std::chrono::steady_clock::duration presenting{};
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    screen.frame();
    screen.renderer->renderFrame(*screen.stage);
    if (!shown) {
      auto pixel = screen.renderer->readPixels(display::Rectangle{0, 0, 1, 1});
      benchmark::DoNotOptimize(pixel);
    }
    const auto presented = std::chrono::steady_clock::now();
    screen.renderer->present();
    if (shown) finishDrawing(*screen.renderer);
    presenting += std::chrono::steady_clock::now() - presented;
    for (const auto& area : screen.renderer->damage()) damaged += area.width * area.height;
  }
  const double frameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  const double window = static_cast<double>(windowWidth) * windowHeight;
  state.counters["present_ms"] =
      std::chrono::duration<double, std::milli>(presenting).count() / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor;
  state.counters["passes"] = floor > 0 ? frameMs / floor : 0;
  state.counters["damage"] = damaged / window / static_cast<double>(state.iterations());
  state.counters["drawCalls"] = screen.renderer->drawCalls();
  state.counters["overdraw"] = screen.renderer->drawnPixels() / window;
  state.SetLabel(screen.renderer->driverName());
}

void drawn(benchmark::State& state, int windowWidth, int windowHeight, double logicalWidth,
           double logicalHeight, bool burst = false, const char* driver = "") {
  frames(state, windowWidth, windowHeight, logicalWidth, logicalHeight, burst, driver, false);
}

void shown(benchmark::State& state, int windowWidth, int windowHeight, double logicalWidth,
           double logicalHeight, bool burst = false, const char* driver = "") {
  frames(state, windowWidth, windowHeight, logicalWidth, logicalHeight, burst, driver, true);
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

BENCHMARK_CAPTURE(drawn, at960x640, 960, 640, 960, 640)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(drawn, at1920x1080, 1920, 1080, 1138, 640)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(drawn, burstAt1920x1080, 1920, 1080, 1138, 640, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(drawn, softwareAt1920x1080, 1920, 1080, 1138, 640, false, "software")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(drawn, softwareBurstAt1920x1080, 1920, 1080, 1138, 640, true, "software")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(shown, at1920x1080, 1920, 1080, 1138, 640)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(shown, burstAt1920x1080, 1920, 1080, 1138, 640, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(shown, softwareBurstAt1920x1080, 1920, 1080, 1138, 640, true, "software")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(traversal, at960x640, 960, 640)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(traversal, at1138x640, 1138, 640)->Unit(benchmark::kMicrosecond);

}  // namespace
