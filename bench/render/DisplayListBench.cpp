// Processor-side cost of the display list, without a GPU: walking 400 images into a
// painter that only counts, and hit-testing a board of 59 pixel-masked tiles.
#include <benchmark/benchmark.h>

#include "platform/display/Image.h"
#include "platform/display/PixelMask.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace {

using namespace tessilon::platform::display;

// Takes the place of a real renderer. Fills and textures are counted, clips are not, and the count
// runs on over all passes.
class CountingPainter final : public Painter {
 public:
  void fillRect(const RenderState&, const Rectangle&, std::uint32_t) override { ++calls; }
  void drawTexture(const RenderState& s, const Texture&, const Rectangle& local, const Rectangle&,
                   std::uint32_t) override {
    // Transforms one corner so that the matrix worked out on the way down is really used and the
    // compiler cannot drop that work.
    benchmark::DoNotOptimize(s.matrix.transform({local.x, local.y}));
    ++calls;
  }
  void pushClip(const Rectangle&) override {}
  void popClip() override {}
  long calls = 0;
};

void traverse(benchmark::State& state) {
  auto stage = std::make_shared<Stage>(1920, 1080);
  auto texture = Texture::empty(91, 80);
  for (int i = 0; i < 400; ++i) {
    auto image = Image::make(texture);
    // Fixed positions, the same in each run: i = 150 lands at x = 600 and y = 1050 % 1000 = 50.
    image->setPosition(i * 4 % 1800, i * 7 % 1000);
    image->setScale(1.25);
    image->setAlpha(0.8);
    stage->addChild(image);
  }
  CountingPainter painter;
  for (auto _ : state) stage->draw(painter, RenderState{});
  benchmark::DoNotOptimize(painter.calls);
}

// A hexagon-ish mask: inside where |x - 45| / 45 + |y - 40| / 80 <= 1.
void hitTestBoard(benchmark::State& state) {
  std::vector<std::uint8_t> rgba(std::size_t{91} * 80 * 4, 0);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 91; ++x) {
      // The middle row, y = 40, is inside over its full width; in the top row 40 / 80 is already
      // used up, which leaves x = 23 to 67. Only the red byte is set, which is enough to make a
      // pixel differ from black.
      if (std::abs(x - 45) / 45.0 + std::abs(y - 40) / 80.0 <= 1)
        rgba[static_cast<std::size_t>(y * 91 + x) * 4] = 255;
    }
  }
  auto mask = std::make_shared<PixelMask>(PixelMask::fromRgba(91, 80, rgba, PixelMask::nonBlack));
  auto stage = std::make_shared<Stage>(960, 640);
  auto board = std::make_shared<Sprite>();
  board->setPosition(128, 46);
  stage->addChild(board);
  for (int i = 0; i < 59; ++i) {
    auto tile = std::make_shared<Sprite>();
    // Nine tiles to a row. Columns are 68 apart but a tile is 91 wide, so the boxes of neighbours
    // overlap and the mask has to settle which one is hit.
    const int row = i / 9, column = i % 9;
    tile->setPosition(column * 68, row * 80 + (i % 2) * 40);
    for (int layer = 0; layer < 3; ++layer) tile->addChild(Image::make(Texture::empty(91, 80)));
    // Each closure holds a shared pointer, so the 59 tiles use one mask and keep it alive.
    tile->setHitArea([mask](Point p) { return mask->contains(p); });
    board->addChild(tile);
  }
  int n = 0;
  for (auto _ : state) {
    // Walks a fixed set of points over the board: n = 0 gives (130, 50), n = 1 gives (167, 103).
    // The sequence repeats after 6600 passes.
    const Point p{130.0 + (n * 37) % 600, 50.0 + (n * 53) % 550};
    benchmark::DoNotOptimize(stage->hitTest(p, true));
    ++n;
  }
}

}  // namespace

BENCHMARK(traverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(hitTestBoard)->Unit(benchmark::kMicrosecond);
