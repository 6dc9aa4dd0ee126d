// Kept frames: a frame draws again only where it changed, and what it shows is what a
// frame drawn whole would show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"

namespace tessilon::platform::render {
namespace {

using namespace display;

constexpr int SIZE = 120;

PixelImage gradient(int size) {
  PixelImage p{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      for (int c : {x * 255 / size, y * 255 / size, 255 - x * 128 / size, 160 + y * 64 / size})
        p.rgba.push_back(static_cast<std::uint8_t>(c));
    }
  }
  return p;
}

// A scene with a bit of everything: an opaque background, blended and turned pictures,
// a clipped group, a render texture, overlapping quads.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(SIZE, SIZE, 0x203040);
  TexturePtr picture;
  RenderTexturePtr canvas;
  std::shared_ptr<Image> background, turned, painted, icon;
  std::shared_ptr<Quad> red, green, corner;
  std::shared_ptr<Sprite> clipped;

  explicit Scene(SdlRenderer& renderer) {
    picture = renderer.createTexture(gradient(16));
    background = Image::make(picture);
    background->setScale(SIZE / 16.0);
    background->setBlendMode(BlendMode::None);
    background->setAlpha(1);
    stage->addChild(background);
    red = quad(20, 20, 40, 30, 0xff0000, 0.7);
    green = quad(40, 30, 40, 30, 0x00ff00, 0.6);
    stage->addChild(red);
    stage->addChild(green);
    turned = Image::make(picture);
    turned->setPosition(70, 20);
    turned->setScale(2);
    turned->setRotation(0.4);
    turned->setAlpha(0.8);
    stage->addChild(turned);
    clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rectangle{10, 70, 30, 30});
    clipped->addChild(quad(0, 60, 60, 60, 0xffff00, 0.5));
    stage->addChild(clipped);
    canvas = RenderTexture::create(renderer, 16, 16);
    canvas->clear(0x00ffff, 1);
    painted = Image::make(canvas);
    painted->setPosition(60, 80);
    stage->addChild(painted);
    corner = quad(108, 108, 8, 8, 0xffffff, 1);
    stage->addChild(corner);
    // a small stretched picture that damage cuts across: an icon
    icon = Image::make(picture);
    icon->setPosition(62.5, 52);
    icon->setScale(1.7);
    stage->addChild(icon);
  }
  static std::shared_ptr<Quad> quad(double x, double y, double w, double h, std::uint32_t color,
                                    double alpha) {
    auto q = std::make_shared<Quad>(w, h, color);
    q->setPosition(x, y);
    q->setAlpha(alpha);
    return q;
  }
};

std::unique_ptr<SdlRenderer> make(const std::string& driver, int size = SIZE) {
  SdlRenderer::Options options;
  options.windowWidth = size;
  options.windowHeight = size;
  options.hidden = true;
  options.driver = driver;
  std::string error;
  auto renderer = SdlRenderer::create(options, &error);
  EXPECT_TRUE(renderer) << error;
  if (renderer) renderer->setLogicalSize(size, size);
  return renderer;
}

PixelImage frame(SdlRenderer& renderer, Stage& stage) {
  renderer.renderFrame(stage);
  auto pixels = renderer.readPixels();
  renderer.present();
  return pixels ? *pixels : PixelImage{};
}

// Pixels with a channel more than `tolerance` apart.
int differingPixels(const PixelImage& a, const PixelImage& b, int tolerance = 0) {
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      bool apart = false;
      for (int shift : {24, 16, 8, 0}) {
        apart = apart || std::abs(static_cast<int>((p >> shift) & 0xff) -
                                  static_cast<int>((q >> shift) & 0xff)) > tolerance;
      }
      count += apart;
    }
  }
  return count;
}

class KeptFrames : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptFrames, ShowWhatAWholeFrameShows) {
  struct Case {
    const char* name;
    std::function<void(Scene&, SdlRenderer&)> change;
  };
  const Case cases[] = {
      {"nothing", [](Scene&, SdlRenderer&) {}},
      {"a quad moves", [](Scene& s, SdlRenderer&) { s.red->setPosition(25, 27); }},
      {"a quad moves half over a stretched picture",
       [](Scene& s, SdlRenderer&) { s.green->setPosition(30, 10); }},
      {"a quad moves by a fraction", [](Scene& s, SdlRenderer&) { s.green->setX(40.4); }},
      {"a colour and an alpha change",
       [](Scene& s, SdlRenderer&) { s.red->setColor(0x0000ff), s.green->setAlpha(0.3); }},
      {"overlapping quads swap",
       [](Scene& s, SdlRenderer&) { s.stage->swapChildren(s.red.get(), s.green.get()); }},
      {"a turned picture turns", [](Scene& s, SdlRenderer&) { s.turned->setRotation(0.9); }},
      {"one goes, one comes",
       [](Scene& s, SdlRenderer&) {
         s.green->removeFromParent();
         s.stage->addChildAt(Scene::quad(5, 90, 20, 20, 0xff00ff, 0.9), 1);
       }},
      {"a clip moves",
       [](Scene& s, SdlRenderer&) {
         s.clipped->setClipRect(Rectangle{20, 75, 30, 30});
       }},
      {"a render texture gets new pixels", [](Scene& s, SdlRenderer&) { s.canvas->clear(0xff8000, 1); }},
      {"the background hides", [](Scene& s, SdlRenderer&) { s.background->setVisible(false); }},
      {"the stage colour changes",
       [](Scene& s, SdlRenderer&) { s.background->setVisible(false), s.stage->setColor(0x806040); }},
      {"the logical size changes", [](Scene&, SdlRenderer& r) { r.setLogicalSize(SIZE * 1.5, SIZE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto renderer = make(GetParam());
    ASSERT_TRUE(renderer);
    Scene scene(*renderer);
    (void)frame(*renderer, *scene.stage);
    c.change(scene, *renderer);
    const PixelImage kept = frame(*renderer, *scene.stage);
    renderer->invalidate();
    const PixelImage whole = frame(*renderer, *scene.stage);
    EXPECT_EQ(differingPixels(kept, whole), 0);
    // and the frame after an unchanged one draws nothing at all
    (void)frame(*renderer, *scene.stage);
    EXPECT_TRUE(renderer->damage().empty());
    EXPECT_EQ(renderer->drawnPixels(), 0);
  }
}

TEST_P(KeptFrames, AChangeInOneCornerRedrawsOnlyThatCorner) {
  auto renderer = make(GetParam());
  ASSERT_TRUE(renderer);
  Scene scene(*renderer);
  const PixelImage before = frame(*renderer, *scene.stage);
  ASSERT_EQ(renderer->damage().size(), 1u);  // the first frame is drawn whole
  EXPECT_EQ(renderer->damage().front(), (Rectangle{0, 0, SIZE, SIZE}));
  scene.corner->setColor(0x000000);
  const PixelImage after = frame(*renderer, *scene.stage);
  ASSERT_EQ(renderer->damage().size(), 1u);
  const Rectangle redrawn = renderer->damage().front();
  // the 8 x 8 corner quad and the pixel around it that rounding may touch
  EXPECT_GE(redrawn.x, 107);
  EXPECT_GE(redrawn.y, 107);
  EXPECT_LE(redrawn.width * redrawn.height, 10 * 10);
  EXPECT_LE(renderer->drawnPixels(), 2 * 10 * 10);  // the background and the corner quad, inside it
  EXPECT_EQ(after.pixel(112, 112) >> 8, 0x000000u);
  EXPECT_EQ(before.pixel(112, 112) >> 8, 0xffffffu);
  int changedElsewhere = 0;
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      if (x < 107 || y < 107) changedElsewhere += before.pixel(x, y) != after.pixel(x, y);
    }
  }
  EXPECT_EQ(changedElsewhere, 0);
}

TEST_P(KeptFrames, FarApartChangesAreDrawnApart) {
  auto renderer = make(GetParam());
  ASSERT_TRUE(renderer);
  Scene scene(*renderer);
  (void)frame(*renderer, *scene.stage);
  scene.corner->setColor(0x000000);
  scene.red->setColor(0x0000ff);
  (void)frame(*renderer, *scene.stage);
  ASSERT_EQ(renderer->damage().size(), 2u);
  double area = 0;
  for (const Rectangle& r : renderer->damage()) area += r.width * r.height;
  EXPECT_LE(area, 10 * 10 + 42 * 32);
}

TEST_P(KeptFrames, AnInvalidatedOrResizedFrameIsDrawnWhole) {
  auto renderer = make(GetParam());
  ASSERT_TRUE(renderer);
  Scene scene(*renderer);
  (void)frame(*renderer, *scene.stage);
  renderer->invalidate();
  (void)frame(*renderer, *scene.stage);
  ASSERT_EQ(renderer->damage().size(), 1u);
  EXPECT_EQ(renderer->damage().front(), (Rectangle{0, 0, SIZE, SIZE}));
  SDL_SetWindowSize(renderer->window(), SIZE + 20, SIZE);
  renderer->updateViewport();
  // The offscreen GL drawable keeps its size; the software window's surface follows.
  if (renderer->outputWidth() != SIZE + 20) return;
  const PixelImage resized = frame(*renderer, *scene.stage);
  ASSERT_EQ(renderer->damage().size(), 1u);
  EXPECT_EQ(renderer->damage().front(), (Rectangle{0, 0, SIZE + 20.0, SIZE}));
  EXPECT_EQ(resized.width, SIZE + 20);
  EXPECT_EQ(resized.pixel(2, 60) >> 8, 0x000000u);  // the bar left of the stage
}

TEST_P(KeptFrames, WithoutKeptFramesEveryFrameIsWhole) {
  auto renderer = make(GetParam());
  ASSERT_TRUE(renderer);
  renderer->setKeepFrames(false);
  Scene scene(*renderer);
  const PixelImage first = frame(*renderer, *scene.stage);
  const PixelImage second = frame(*renderer, *scene.stage);
  ASSERT_EQ(renderer->damage().size(), 1u);
  EXPECT_EQ(renderer->damage().front(), (Rectangle{0, 0, SIZE, SIZE}));
  EXPECT_EQ(differingPixels(first, second), 0);
}

TEST_P(KeptFrames, LookLikeFramesDrawnIntoTheWindow) {
  // Edges through pixel centres (x.5) fall the same way in both.
  std::vector<PixelImage> frames;
  for (bool keep : {false, true}) {
    auto renderer = make(GetParam());
    ASSERT_TRUE(renderer);
    renderer->setKeepFrames(keep);
    Scene scene(*renderer);
    scene.stage->addChild(Scene::quad(10.5, 10.5, 10, 10, 0xffffff, 1));
    auto picture = Image::make(scene.picture);
    picture->setPosition(30.5, 90.5);
    picture->setScale(1.5);
    scene.stage->addChild(picture);
    frames.push_back(frame(*renderer, *scene.stage));
  }
  EXPECT_EQ(differingPixels(frames[0], frames[1]), 0);
  EXPECT_EQ(frames[1].pixel(60, 60) & 0xff, 0xffu);  // opaque, as the window is
}

// SDL's software renderer cuts a stretched picture's source to whole texels where a clip
// crosses it; damage that crosses one must still show what the whole frame shows.
TEST_P(KeptFrames, DamageAcrossStretchedPicturesShowsNoSeam) {
  struct Case {
    const char* name;
    double scale;
    double x, y;
    int tolerance;  ///< per channel
  };
  // 16 texels: twice, as in the game's 1920 x 1080 window (27/16), shrunk: exact. Where a
  // cut picture reaches far beyond the damage and SDL's 16.16 step through it is not whole
  // (18 times, 17.4375 times), no cut samples exactly as the whole picture: off by a step of
  // the interpolation at a few pixels, not by a texel.
  const Case cases[] = {
      {"twice", 2, 111, 97, 0},
      {"at the game's 1920 x 1080", 27.0 / 16, 100.3, 90.6, 0},
      {"shrunk", 0.7, 120, 105, 0},
      {"a large background", 18, 6, 6, 3},
      {"a large background stretched unevenly", 17.4375, 10, 10, 3},
  };
  PixelImage noise{16, 16, {}};
  std::uint32_t seed = 11;
  for (int i = 0; i < 16 * 16 * 4; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.rgba.push_back(static_cast<std::uint8_t>(i % 4 == 3 ? 128 + (seed >> 25) : seed >> 24));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int LARGE = 300;
    auto renderer = make(GetParam(), LARGE);
    ASSERT_TRUE(renderer);
    auto stage = std::make_shared<Stage>(LARGE, LARGE, 0x203040);
    auto picture = Image::make(renderer->createTexture(noise));
    picture->setPosition(c.x, c.y);
    picture->setScale(c.scale);
    stage->addChild(picture);
    auto spot = Scene::quad(0, 0, 5, 5, 0xffffff, 0.5);
    stage->addChild(spot);
    (void)frame(*renderer, *stage);
    // the spot's damage crosses the picture at every pixel offset, across and down
    int worst = 0;
    for (int step = 0; step < 24; ++step) {
      spot->setPosition(110 + step * 1.5, 108 + step);
      const PixelImage kept = frame(*renderer, *stage);
      ASSERT_FALSE(renderer->damage().empty());
      ASSERT_LT(renderer->damage().front().width, 20);
      renderer->invalidate();
      const PixelImage whole = frame(*renderer, *stage);
      worst = std::max(worst, differingPixels(kept, whole, c.tolerance));
    }
    EXPECT_EQ(worst, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, KeptFrames, ::testing::Values("opengles2", "software"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tessilon::platform::render
