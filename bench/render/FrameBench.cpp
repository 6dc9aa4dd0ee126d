// Frame cost of the renderer: 400 blended, scaled 91 x 80 images on a 1920 x 1080 stage,
// drawn offscreen (SDL_VIDEODRIVER=offscreen unless set otherwise), per render driver.
// Each frame reads one pixel back so the time includes the GPU (or llvmpipe) work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"

namespace {

using namespace tessilon::platform;

// A 91 x 80 disc with a soft edge: needs blending everywhere.
render::PixelImage tilePicture() {
  render::PixelImage p{91, 80, std::vector<std::uint8_t>(std::size_t{91} * 80 * 4)};
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 91; ++x) {
      const double d = std::hypot((x - 45.5) / 45.5, (y - 40.0) / 40.0);
      std::uint8_t* px = &p.rgba[static_cast<std::size_t>(y * 91 + x) * 4];
      px[0] = 200;
      px[1] = static_cast<std::uint8_t>(x * 2);
      px[2] = static_cast<std::uint8_t>(y * 3);
      px[3] = static_cast<std::uint8_t>(std::clamp(1.0 - d, 0.0, 1.0) * 255);
    }
  }
  return p;
}

void frame(benchmark::State& state, const char* driver, bool rotated, int count = 400, bool readBack = true,
           int plainCopies = -1) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::SdlRenderer::Options options;
  options.windowWidth = 1920;
  options.windowHeight = 1080;
  options.hidden = true;
  options.driver = driver;
  std::string error;
  auto renderer = render::SdlRenderer::create(options, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->setLogicalSize(1920, 1080);
  if (plainCopies >= 0) renderer->setPlainCopies(plainCopies == 1);
  renderer->setKeepFrames(false);  // the same frame every time: drawn whole, or it would draw nothing
  auto texture = renderer->createTexture(tilePicture());
  display::Stage stage(1920, 1080, 0x204060);
  std::uint32_t seed = 12345;  // fixed positions: every run draws the same frame
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < count; ++i) {
    auto image = display::Image::make(texture);
    image->setPosition(next() % 1800, next() % 1000);
    image->setScale(1.25);
    image->setAlpha(0.8);
    if (rotated) image->setRotation((next() % 628) / 100.0 - std::numbers::pi);
    stage.addChild(image);
  }
  for (auto _ : state) {
    renderer->renderFrame(stage);
    if (readBack) benchmark::DoNotOptimize(renderer->readPixels(display::Rectangle{0, 0, 1, 1}));
    renderer->present();
  }
  state.SetLabel(renderer->driverName() + ", " + std::to_string(renderer->drawCalls()) + " draw call(s)");
}

}  // namespace

BENCHMARK_CAPTURE(frame, opengles2, "opengles2", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, opengles2_rotated, "opengles2", true)->Unit(benchmark::kMillisecond);
// the fixed cost of a frame (clear, present, read-back) and the cost without read-back
BENCHMARK_CAPTURE(frame, opengles2_empty, "opengles2", false, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, opengles2_no_readback, "opengles2", false, 400, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, opengl, "opengl", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, opengles2_plain_copies, "opengles2", false, 400, true, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, software, "software", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, software_geometry, "software", false, 400, true, 0)->Unit(benchmark::kMillisecond);
