// 2,000 textured, tinted, rotated quads on a 1920 x 1080 stage, drawn offscreen
// (SDL_VIDEODRIVER=offscreen unless set otherwise):
//   frame        the whole frame: display list, batching, SDL, the GPU (or llvmpipe) work
//                (one pixel is read back so the drawing has happened), present;
//   submit       only renderFrame(): our side and SDL's queueing, before the GPU work;
//   displayList  our side alone: walking the list and making each quad's corners and
//                colour, into a painter that keeps them as the renderer's batch would;
//   sdlOnly      the same quads handed to SDL_RenderGeometry directly, no display list:
//                what SDL and the driver take for them anyway.
// The 400-image frame and traversal figures of the renderer live in bench/render.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"

namespace {

using namespace tessilon::platform;

constexpr int QUADS = 2000;
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

render::PixelImage quadPicture() {
  render::PixelImage p{64, 64, std::vector<std::uint8_t>(std::size_t{64} * 64 * 4)};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* px = &p.rgba[static_cast<std::size_t>(y * 64 + x) * 4];
      px[0] = static_cast<std::uint8_t>(255 - x * 2);
      px[1] = static_cast<std::uint8_t>(y * 4);
      px[2] = 200;
      px[3] = static_cast<std::uint8_t>(x < 2 || y < 2 || x > 61 || y > 61 ? 0 : 230);
    }
  }
  return p;
}

// The same scene for every benchmark: fixed positions, tints and angles.
std::shared_ptr<display::Stage> scene(const display::TexturePtr& texture) {
  auto stage = std::make_shared<display::Stage>(WIDTH, HEIGHT, 0x203040);
  std::uint32_t seed = 2024;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < QUADS; ++i) {
    auto image = display::Image::make(texture);
    image->setPivot(32, 32);
    image->setPosition(next() % WIDTH, next() % HEIGHT);
    image->setScale(0.6 + (next() % 100) / 100.0);
    image->setRotation((next() % 628) / 100.0 - std::numbers::pi);
    image->setColor(0x808080 | (next() & 0x7f7f7f));
    stage->addChild(image);
  }
  return stage;
}

std::unique_ptr<render::SdlRenderer> makeRenderer(benchmark::State& state, const char* driver) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::SdlRenderer::Options options;
  options.windowWidth = WIDTH;
  options.windowHeight = HEIGHT;
  options.hidden = true;
  options.driver = driver;
  std::string error;
  auto renderer = render::SdlRenderer::create(options, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  renderer->setLogicalSize(WIDTH, HEIGHT);
  renderer->setKeepFrames(false);  // every frame drawn whole: the cost of the quads themselves
  return renderer;
}

void frame(benchmark::State& state, const char* driver) {
  auto renderer = makeRenderer(state, driver);
  if (!renderer) return;
  auto stage = scene(renderer->createTexture(quadPicture()));
  for (auto _ : state) {
    renderer->renderFrame(*stage);
    benchmark::DoNotOptimize(renderer->readPixels(display::Rectangle{0, 0, 1, 1}));
    renderer->present();
  }
  state.SetLabel(renderer->driverName() + ", " + std::to_string(renderer->drawCalls()) + " draw call(s)");
}

void submit(benchmark::State& state, const char* driver) {
  auto renderer = makeRenderer(state, driver);
  if (!renderer) return;
  auto stage = scene(renderer->createTexture(quadPicture()));
  for (auto _ : state) {
    renderer->renderFrame(*stage);
    state.PauseTiming();
    benchmark::DoNotOptimize(renderer->readPixels(display::Rectangle{0, 0, 1, 1}));
    renderer->present();
    state.ResumeTiming();
  }
  state.SetLabel(renderer->driverName());
}

// Keeps what a GPU batch needs per quad: four transformed corners, texture coordinates
// and the colour with alpha, as the renderer does before it hands them to SDL.
class BatchingPainter final : public display::Painter {
 public:
  void fillRect(const display::RenderState& s, const display::Rectangle& r, std::uint32_t color) override {
    add(s, r, display::Rectangle{0, 0, 1, 1}, color);
  }
  void drawTexture(const display::RenderState& s, const display::Texture& texture,
                   const display::Rectangle& local, const display::Rectangle& source,
                   std::uint32_t tint) override {
    const double w = texture.source() ? texture.source()->pixelWidth() : 1;
    const double h = texture.source() ? texture.source()->pixelHeight() : 1;
    add(s, local, display::Rectangle{source.x / w, source.y / h, source.width / w, source.height / h}, tint);
  }
  void pushClip(const display::Rectangle&) override {}
  void popClip() override {}
  void clear() {
    xy.clear();
    uv.clear();
    colors.clear();
  }
  std::vector<float> xy, uv;
  std::vector<std::uint32_t> colors;

 private:
  void add(const display::RenderState& s, const display::Rectangle& r, const display::Rectangle& t,
           std::uint32_t color) {
    const display::Point corners[4] = {
        {r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    const float u[4] = {float(t.x), float(t.right()), float(t.x), float(t.right())};
    const float v[4] = {float(t.y), float(t.y), float(t.bottom()), float(t.bottom())};
    const std::uint32_t rgba = (color << 8) | static_cast<std::uint32_t>(s.alpha * 255);
    for (int i = 0; i < 4; ++i) {
      const display::Point p = s.matrix.transform(corners[i]);
      xy.push_back(float(p.x));
      xy.push_back(float(p.y));
      uv.push_back(u[i]);
      uv.push_back(v[i]);
      colors.push_back(rgba);
    }
  }
};

void displayList(benchmark::State& state) {
  auto stage = scene(display::Texture::empty(64, 64));
  BatchingPainter painter;
  for (auto _ : state) {
    painter.clear();
    for (int i = 0; i < stage->numChildren(); ++i)
      stage->getChildAt(i)->render(painter, display::RenderState{});
    benchmark::DoNotOptimize(painter.xy.data());
  }
  state.counters["quads"] = static_cast<double>(painter.colors.size()) / 4;
}

void sdlOnly(benchmark::State& state, const char* driver) {
  auto renderer = makeRenderer(state, driver);
  if (!renderer) return;
  // The quads' vertices as the display list makes them, computed once.
  auto stage = scene(display::Texture::empty(64, 64));
  BatchingPainter painter;
  for (int i = 0; i < stage->numChildren(); ++i)
    stage->getChildAt(i)->render(painter, display::RenderState{});
  std::vector<SDL_Vertex> vertices;
  for (std::size_t i = 0; i < painter.colors.size(); ++i) {
    const std::uint32_t c = painter.colors[i];
    vertices.push_back({{painter.xy[2 * i], painter.xy[2 * i + 1]},
                        {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)},
                        {painter.uv[2 * i], painter.uv[2 * i + 1]}});
  }
  std::vector<int> indices;
  for (int q = 0; q < QUADS; ++q) {
    for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(q * 4 + k);
  }
  const auto pixels = quadPicture();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), 64,
                                                            64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer->sdlRenderer(), surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderSetViewport(renderer->sdlRenderer(), nullptr);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer->sdlRenderer(), 0x20, 0x30, 0x40, 0xff);
    SDL_RenderClear(renderer->sdlRenderer());
    SDL_RenderGeometry(renderer->sdlRenderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    benchmark::DoNotOptimize(renderer->readPixels(display::Rectangle{0, 0, 1, 1}));
    renderer->present();
  }
  SDL_DestroyTexture(texture);
  state.SetLabel(renderer->driverName());
}

}  // namespace

BENCHMARK_CAPTURE(sdlOnly, opengles2, "opengles2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, opengles2, "opengles2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, opengl, "opengl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(submit, opengles2, "opengles2")->Unit(benchmark::kMillisecond);
BENCHMARK(displayList)->Unit(benchmark::kMicrosecond);
