/*
 * Draws small scenes with a hidden renderer, reads the frame back and compares single pixels and
 * drawing counters with values worked out by hand. The fixture makes window and stage both 100 x
 * 100, so one stage unit is one pixel and probe points can be read straight from the scene. Most
 * tests add objects to the shared stage and call frame(), which renders, reads back and then
 * presents, in that order. Several scenes run with batched geometry and again with plain copies,
 * since both ways must give the same picture. The tests of late decoding and of the software
 * driver create renderers of their own.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/display/TextField.h"

namespace tessilon::platform::render {
namespace {

using namespace display;

// Takes the colour as 0xRRGGBBAA and stores the highest byte first, so 0x00ff00ff becomes the
// bytes 0, 255, 0, 255: opaque green.
PixelImage solid(int w, int h, std::uint32_t rgba) {
  PixelImage image{w, h, {}};
  for (int i = 0; i < w * h; ++i) {
    for (int shift : {24, 16, 8, 0}) image.rgba.push_back(static_cast<std::uint8_t>(rgba >> shift));
  }
  return image;
}

// RGB of a pixel, each channel within `tolerance` of the expected 0xRRGGBB.
::testing::AssertionResult near(std::uint32_t actualRgba, std::uint32_t expectedRgb, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    // The actual value has alpha in its lowest byte and the expected one has none, hence the extra
    // 8 bits of shift. Red of 0x800080ff is read at bit 24 and red of 0x800080 at bit 16; alpha is
    // not compared.
    const int a = static_cast<int>((actualRgba >> (shift + 8)) & 0xff),
              e = static_cast<int>((expectedRgb >> shift) & 0xff);
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got %06x, want %06x", actualRgba >> 8, expectedRgb);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlRenderer::Options options;
    options.windowWidth = 100;
    options.windowHeight = 100;
    options.hidden = true;
    std::string error;
    renderer = SdlRenderer::create(options, &error);
    ASSERT_TRUE(renderer) << error;
    renderer->setLogicalSize(100, 100);
    // The stage is blue so that a spot nothing was drawn on is easy to tell from the red, green
    // and yellow shapes.
    stage = std::make_shared<Stage>(100, 100, 0x0000ff);
    white = renderer->createTexture(solid(2, 2, 0xffffffff));
    ASSERT_TRUE(white);
  }
  // Reading must come before presenting, because SDL does not keep the back buffer's content after
  // a present. If reading fails, the test is marked failed and an empty image is returned, since a
  // fatal assertion cannot be used in a function that returns a value.
  PixelImage frame() {
    renderer->renderFrame(*stage);
    auto pixels = renderer->readPixels();
    EXPECT_TRUE(pixels);
    renderer->present();
    return pixels ? *pixels : PixelImage{};
  }
  std::shared_ptr<Quad> quad(double x, double y, double w, double h, std::uint32_t color) {
    auto q = std::make_shared<Quad>(w, h, color);
    q->setPosition(x, y);
    return q;
  }
  // The process id keeps test processes that run side by side from overwriting each other's files.
  std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(getpid()) + "_" + name);
  }

  // Members are destroyed in reverse order, so the texture and the stage normally go before the
  // renderer they depend on.
  std::unique_ptr<SdlRenderer> renderer;
  std::shared_ptr<Stage> stage;
  TexturePtr white;
};

TEST_F(SdlRendererTest, UsesAnOpenGlDriverUnderTheOffscreenVideoDriver) {
  EXPECT_TRUE(renderer->driverName() == "opengles2" || renderer->driverName() == "opengl")
      << renderer->driverName();
}

TEST_F(SdlRendererTest, ColoursAtKnownPoints) {
  struct Case {
    const char* name;
    // Each scene is built anew when its case runs, so it can be drawn once for each way of
    // drawing.
    std::function<void(Stage&, const TexturePtr&)> build;
    Point probe;
    std::uint32_t expected;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"stage colour", [](Stage&, const TexturePtr&) {}, {50, 50}, 0x0000ff},
      {"solid quad",
       [&](Stage& s, const TexturePtr&) { s.addChild(quad(10, 10, 20, 20, 0xff0000)); },
       {15, 15},
       0xff0000},
      {"tinted texture",
       [](Stage& s, const TexturePtr& w) {
         // The 2 x 2 white texture at scale 20 covers 40 x 40 pixels. The tint multiplies the
         // texture's colour, so white takes on exactly the tint.
         auto image = Image::make(w);
         image->setColor(0x00ff00);
         image->setScale(20);
         s.addChild(image);
       },
       {20, 20},
       0x00ff00},
      {"half alpha over blue",
       [&](Stage& s, const TexturePtr&) {
         auto q = quad(0, 0, 50, 50, 0xff0000);
         // Half of red 255 and half of blue 255 are each about 128, or 0x80.
         q->setAlpha(0.5);
         s.addChild(q);
       },
       {25, 25},
       0x800080},
      {"alpha multiplies down the tree",
       [&](Stage& s, const TexturePtr&) {
         auto group = std::make_shared<Sprite>();
         // The alphas multiply to 0.5 * 0.5 = 0.25, so red is about 64 (0x40) and a blue of 191
         // remains, within tolerance of 0xc0.
         group->setAlpha(0.5);
         auto q = quad(0, 0, 50, 50, 0xff0000);
         q->setAlpha(0.5);
         group->addChild(q);
         s.addChild(group);
       },
       {25, 25},
       0x4000c0},
      {"add blending",
       [&](Stage& s, const TexturePtr&) {
         // The channels simply add: 0x20 + 0x40 = 0x60.
         s.setColor(0x202020);
         auto q = quad(0, 0, 50, 50, 0x404040);
         q->setBlendMode(BlendMode::Add);
         s.addChild(q);
       },
       {25, 25},
       0x606060},
      {"no blending replaces",
       [&](Stage& s, const TexturePtr&) {
         auto q = quad(0, 0, 50, 50, 0xff0000);
         q->setAlpha(0.5);
         // Without blending the alpha of 0.5 has no effect and the full red overwrites the blue.
         q->setBlendMode(BlendMode::None);
         s.addChild(q);
       },
       {25, 25},
       0xff0000},
      {"inside the clip",
       [&](Stage& s, const TexturePtr&) {
         auto box = std::make_shared<Sprite>();
         // The clip belongs to the parent and cuts the child's 50 x 50 down to 10 x 10. This case
         // and the next probe either side of that edge.
         box->setClipRect(Rectangle{0, 0, 10, 10});
         box->addChild(quad(0, 0, 50, 50, 0xff0000));
         s.addChild(box);
       },
       {5, 5},
       0xff0000},
      {"outside the clip",
       [&](Stage& s, const TexturePtr&) {
         auto box = std::make_shared<Sprite>();
         box->setClipRect(Rectangle{0, 0, 10, 10});
         box->addChild(quad(0, 0, 50, 50, 0xff0000));
         s.addChild(box);
       },
       {15, 15},
       0x0000ff},
      {"rotated quad covers its turned place",
       [&](Stage& s, const TexturePtr&) {
         auto q = quad(50, 50, 40, 10, 0xffff00);
         // The turn is about the quad's own origin at (50, 50): its width of 40 now runs downwards
         // and its height of 10 runs to the left.
         q->setRotation(pi / 2);  // now x 40..50, y 50..90
         s.addChild(q);
       },
       {45, 70},
       0xffff00},
      {"rotated quad leaves its old place",
       [&](Stage& s, const TexturePtr&) {
         auto q = quad(50, 50, 40, 10, 0xffff00);
         q->setRotation(pi / 2);
         s.addChild(q);
       },
       {70, 55},
       0x0000ff},
      {"flattened sprite draws its recording",
       [&](Stage& s, const TexturePtr& w) {
         auto board = std::make_shared<Sprite>();
         auto image = Image::make(w);
         image->setScale(10);
         image->setColor(0xff00ff);
         board->addChild(image);
         board->flatten();
         // The position is set after flattening, so the recording must still follow the sprite.
         // The 20 x 20 picture then lies at 30..50 on both axes.
         board->setPosition(30, 30);
         s.addChild(board);
       },
       {40, 40},
       0xff00ff},
      {"invisible draws nothing",
       [&](Stage& s, const TexturePtr&) {
         auto q = quad(0, 0, 50, 50, 0xff0000);
         q->setVisible(false);
         s.addChild(q);
       },
       {25, 25},
       0x0000ff},
  };
  // Both ways of drawing unrotated quads must agree: batched geometry and plain copies.
  for (const bool plain : {false, true}) {
    renderer->setPlainCopies(plain);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (plain ? " (plain copies)" : " (geometry)"));
      stage->removeChildren();
      // The colour is reset along with the children because the add blending case changes it.
      stage->setColor(0x0000ff);
      c.build(*stage, white);
      const PixelImage pixels = frame();
      EXPECT_TRUE(near(pixels.pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.expected));
    }
  }
}

TEST_F(SdlRendererTest, LogicalSizeIsScaledUniformlyAndCentred) {
  renderer->setLogicalSize(50, 25);  // scale 2, bars of 25 pixels above and below
  EXPECT_DOUBLE_EQ(renderer->viewport().scale, 2);
  EXPECT_DOUBLE_EQ(renderer->viewport().offsetY, 25);
  // The stage is replaced by one of the new logical size, so that its area and the viewport agree.
  stage = std::make_shared<Stage>(50, 25, 0x00ff00);
  stage->addChild(quad(10, 5, 5, 5, 0xff0000));
  // Unclipped, this white quad would cover window rows -15 to 25 and turn the bar's probe at (50,
  // 10) white.
  auto offStage = quad(0, -20, 50, 20, 0xffffff);  // reaches into the bar: clipped away
  stage->addChild(offStage);
  const PixelImage pixels = frame();
  EXPECT_TRUE(near(pixels.pixel(25, 40), 0xff0000));  // (12.5, 7.5) logical
  // Pixel 35 is 17.5 on the stage, beyond the quad's right edge at 15, so the stage's green shows.
  EXPECT_TRUE(near(pixels.pixel(35, 40), 0x00ff00));
  EXPECT_TRUE(near(pixels.pixel(50, 10), 0x000000));  // bar
  const Point logical = renderer->viewport().toLogical(25, 40);
  EXPECT_DOUBLE_EQ(logical.x, 12.5);
  EXPECT_DOUBLE_EQ(logical.y, 7.5);
}

TEST_F(SdlRendererTest, SubTextureDrawsOnlyItsRegion) {
  // 2 x 1: red, then blue; the sub-texture is the blue pixel, stretched to 20 x 20.
  PixelImage pair{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  auto texture = renderer->createTexture(pair);
  ASSERT_TRUE(texture);
  auto image = Image::make(SubTexture::make(texture, {1, 0, 1, 1}));
  image->setScale(20);
  // The stage goes black because its usual blue would match the expected colour even if the image
  // drew nothing.
  stage->setColor(0x000000);
  stage->addChild(image);
  EXPECT_TRUE(near(frame().pixel(10, 10), 0x0000ff));
}

TEST_F(SdlRendererTest, PngFilesLoadAndCacheAndBadOnesFailCalmly) {
  const auto path = tempFile("green.png");
  ASSERT_TRUE(solid(4, 4, 0x00ff00ff).savePng(path.string()));
  std::string error;
  auto texture = renderer->loadTexture(path.string(), &error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width(), 4);
  // Loading the same path again returns the very same texture object, not an equal copy.
  EXPECT_EQ(renderer->loadTexture(path.string()), texture);
  auto image = Image::make(texture);
  image->setScale(10);
  stage->addChild(image);
  EXPECT_TRUE(near(frame().pixel(20, 20), 0x00ff00));

  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(renderer->loadTexture(bytes, "green-bytes"));

  EXPECT_EQ(renderer->loadTexture(tempFile("missing.png").string(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  // Cleared so that the message from the missing file cannot satisfy the next check.
  error.clear();
  // These bytes start like a PNG and then break off, so recognising the first letters is not
  // enough to succeed.
  const std::vector<std::uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(renderer->loadTexture(junk, "", &error), nullptr);
  EXPECT_FALSE(error.empty());
  // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes. With only 3 the size does not match and no texture
  // is made.
  EXPECT_EQ(renderer->createTexture(PixelImage{4, 4, {1, 2, 3}}), nullptr);
  std::filesystem::remove(path);
}

TEST_F(SdlRendererTest, ScreenshotIsWrittenAndReadsBack) {
  stage->addChild(quad(0, 0, 50, 100, 0xff8000));
  // The steps of frame() are written out here because the screenshot has to be taken between
  // rendering and presenting.
  renderer->renderFrame(*stage);
  const auto path = tempFile("shot.png");
  std::string error;
  ASSERT_TRUE(renderer->saveScreenshot(path.string(), &error)) << error;
  renderer->present();
  const auto shot = PixelImage::load(path.string(), &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, 100);
  EXPECT_EQ(shot->height, 100);
  EXPECT_TRUE(near(shot->pixel(10, 90), 0xff8000));  // not upside down
  EXPECT_TRUE(near(shot->pixel(90, 10), 0x0000ff));
  std::filesystem::remove(path);
  EXPECT_FALSE(PixelImage::load(path.string()));
}

TEST_F(SdlRendererTest, RenderTextureHoldsWhatWasDrawnIntoIt) {
  auto target = RenderTexture::create(*renderer, 20, 20);
  ASSERT_TRUE(target);
  auto red = quad(5, 5, 10, 10, 0xff0000);
  // The quad keeps its own position inside the target and fills 5..15 there. With the image at
  // (50, 50), pixel 60 is target position 10, inside the red, and pixel 52 is position 2, outside
  // it.
  target->draw(*red);
  auto image = Image::make(target);
  image->setPosition(50, 50);
  stage->addChild(image);
  PixelImage pixels = frame();
  EXPECT_TRUE(near(pixels.pixel(60, 60), 0xff0000));  // drawn part
  EXPECT_TRUE(near(pixels.pixel(52, 52), 0x0000ff));  // transparent part shows the stage
  // Only the texture's content changes, not an object on the stage, and the next frame still has
  // to show it.
  target->clear(0x00ff00, 1);
  pixels = frame();
  EXPECT_TRUE(near(pixels.pixel(60, 60), 0x00ff00));
}

TEST_F(SdlRendererTest, HalfTransparentContentOfARenderTextureBlendsLikeDirectDrawing) {
  auto target = RenderTexture::create(*renderer, 20, 20);
  ASSERT_TRUE(target);
  auto red = quad(0, 0, 20, 20, 0xff0000);
  red->setAlpha(0.5);
  // If the red were multiplied by its alpha when drawn into the target and once more when the
  // target is drawn, the first probe would have about 0x40 in red instead of 0x80.
  target->draw(*red);
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain copies" : "geometry");
    renderer->setPlainCopies(plain);
    stage->removeChildren();
    auto image = Image::make(target);
    stage->addChild(image);
    auto faded = Image::make(target);
    faded->setPosition(50, 0);
    // The second image adds its own alpha and tint on top: 0.5 * 0.5 = 0.25 of black leaves 0.75 *
    // 255, about 191 or 0xbf, of the blue.
    faded->setAlpha(0.5);
    faded->setColor(0x00ff00);  // a tint of green on red: black, at a quarter
    stage->addChild(faded);
    const PixelImage pixels = frame();
    EXPECT_TRUE(near(pixels.pixel(10, 10), 0x800080));  // as red at alpha 0.5 over blue
    EXPECT_TRUE(near(pixels.pixel(60, 10), 0x0000bf));  // black at 0.25 over blue
  }
}

TEST_F(SdlRendererTest, BatchesQuadsThatShareTextureAndBlendMode) {
  for (int i = 0; i < 50; ++i) {
    auto image = Image::make(white);
    image->setPosition(i, i);
    stage->addChild(image);
  }
  renderer->renderFrame(*stage);
  // All fifty images go out in one call, and filling the stage colour is not counted.
  EXPECT_EQ(renderer->drawCalls(), 1);
  // Changing the image at index 25 splits the run into 0..24, 25 and 26..49. The outer two cannot
  // be joined, because the drawing order has to be kept.
  stage->getChildAt(25)->setBlendMode(BlendMode::Add);
  renderer->renderFrame(*stage);
  // The count starts again with each frame; otherwise the earlier call would make this 4.
  EXPECT_EQ(renderer->drawCalls(), 3);
  renderer->present();
}

// What an opaque quad hides is not drawn: wholly hidden quads are left out, large partly
// hidden ones are cut around it; the pixels drawn count only what shows (the frame is
// 100 x 100 = 10000 pixels). Rotated or clipped-away parts hide nothing.
TEST_F(SdlRendererTest, HiddenQuadsAreLeftOutOrCutAroundWhatHidesThem) {
  struct Probe {
    Point at;
    std::uint32_t expected;
  };
  struct Case {
    const char* name;
    std::function<void(Stage&, const TexturePtr&)> build;
    // The expected total for the frame, or a negative number where only a lower bound is checked.
    double drawnPixels;
    std::vector<Probe> probes;
  };
  // Makes a quad that overwrites what is below it, and so can hide it, by switching blending off.
  const auto cover = [this](double x, double y, double w, double h, std::uint32_t color) {
    auto q = quad(x, y, w, h, color);
    q->setBlendMode(BlendMode::None);
    return q;
  };
  const std::vector<Case> cases{
      {"wholly under an opaque fill",
       [&](Stage& s, const TexturePtr& w) {
         auto picture = Image::make(w);
         picture->setScale(50);
         s.addChild(picture);
         s.addChild(quad(10, 10, 20, 20, 0xff0000));
         // A fill with ordinary blending but full alpha hides things as well. Drawing all three
         // would come to 10000 + 400 + 10000 = 20400 pixels, while the fill alone is 10000.
         s.addChild(quad(0, 0, 100, 100, 0x00ff00));
       },
       10000,
       {{{15, 15}, 0x00ff00}, {{90, 90}, 0x00ff00}}},
      {"a background cut around an opaque panel",
       [&](Stage& s, const TexturePtr& w) {
         auto background = Image::make(w);
         background->setScale(50);
         background->setColor(0xffff00);
         background->setBlendMode(BlendMode::None);
         s.addChild(background);
         // The background loses the 40 x 40 = 1600 pixels under the panel and the panel adds 1600,
         // so the total stays at 10000. The probes at 29 and 71 sit just outside the panel's edges
         // at 30 and 70, where a cut made too large would show.
         s.addChild(cover(30, 30, 40, 40, 0xff00ff));
       },
       10000,
       {{{10, 10}, 0xffff00}, {{50, 50}, 0xff00ff}, {{29, 50}, 0xffff00}, {{71, 50}, 0xffff00}}},
      {"a half-transparent panel hides nothing",
       [&](Stage& s, const TexturePtr&) {
         s.addChild(cover(0, 0, 100, 100, 0xff0000));
         auto glass = quad(0, 0, 100, 100, 0x0000ff);
         // Both full-size quads must be drawn, 10000 + 10000, because the red shows through the
         // glass.
         glass->setAlpha(0.5);
         s.addChild(glass);
       },
       20000,
       {{{50, 50}, 0x800080}}},
      {"a turned panel hides nothing",
       [&](Stage& s, const TexturePtr&) {
         s.addChild(quad(40, 40, 20, 20, 0xff0000));
         auto turned = cover(50, 50, 80, 80, 0x00ff00);
         // The pivot puts the panel's centre at (50, 50). Turned by 45 degrees it reaches about
         // 56.6 pixels along each axis, so its bounding box covers the whole stage while the
         // corner at (5, 5) stays uncovered.
         turned->setPivot(40, 40);
         turned->setRotation(std::numbers::pi / 4);
         s.addChild(turned);
       },
       -1,
       {{{50, 50}, 0x00ff00}, {{5, 5}, 0x0000ff}}},
      {"a panel clipped to the left half hides only that half",
       [&](Stage& s, const TexturePtr& w) {
         auto background = Image::make(w);
         background->setScale(50);
         background->setColor(0xffff00);
         s.addChild(background);
         auto half = std::make_shared<Sprite>();
         // The clip reduces the cover to 50 x 100, so the background keeps its right half: 5000 +
         // 5000 = 10000 pixels.
         half->setClipRect(Rectangle{0, 0, 50, 100});
         half->addChild(cover(0, 0, 100, 100, 0x00ffff));
         s.addChild(half);
       },
       10000,
       {{{25, 50}, 0x00ffff}, {{75, 50}, 0xffff00}}},
  };
  for (const Case& c : cases) {
    stage->removeChildren();
    stage->setColor(0x0000ff);
    c.build(*stage, white);
    const PixelImage pixels = frame();
    if (c.drawnPixels >= 0) {
      EXPECT_NEAR(renderer->drawnPixels(), c.drawnPixels, 0.5) << c.name;
    } else {
      // The turned panel's 6400 pixels and the small quad's 400 must both be counted, even though
      // the panel covers that quad completely.
      EXPECT_GT(renderer->drawnPixels(), 80 * 80 + 20 * 20 - 1) << c.name;
    }
    for (const Probe& p : c.probes) {
      EXPECT_TRUE(near(pixels.pixel(static_cast<int>(p.at.x), static_cast<int>(p.at.y)), p.expected))
          << c.name << " at " << p.at.x << ", " << p.at.y;
    }
  }
}

// A cut background looks exactly as drawn whole: the pieces keep its texture mapping.
TEST_F(SdlRendererTest, ACutPictureShowsTheSamePixelsAsAWholeOne) {
  // Each corner has its own colour, so a piece with shifted texture coordinates would show up as
  // changed pixels.
  PixelImage corners{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  auto gradient = renderer->createTexture(corners);
  ASSERT_TRUE(gradient);
  auto background = Image::make(gradient);
  background->setScale(50);
  background->setBlendMode(BlendMode::None);
  stage->addChild(background);
  const PixelImage whole = frame();
  // The panel spans 20.25..70.25 and 35.5..65.5, so its edges fall inside pixels. Only pixels it
  // covers completely, columns 21..69 and rows 36..64, may be cut from the background.
  auto panel = quad(20.25, 35.5, 50, 30, 0x000000);
  stage->addChild(panel);
  renderer->invalidate();  // the whole frame, not only where the panel came
  const PixelImage cut = frame();
  // the background less the 49 x 29 whole pixels under the panel, then the panel
  EXPECT_NEAR(renderer->drawnPixels(), 10000 - 49.0 * 29 + 50.0 * 30, 0.5);
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (x >= 20 && x < 71 && y >= 35 && y < 66) continue;  // under the panel (and its edge pixels)
      // The comparison is exact, without the tolerance used elsewhere, and each unequal pixel adds
      // one.
      differing += whole.pixel(x, y) != cut.pixel(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(SdlRendererTest, TexturesOutlivingTheRendererAreHarmless) {
  // The image shares ownership of the texture, so the texture object outlives both the renderer
  // and the fixture's own pointer and is released only with the image.
  auto image = Image::make(white);
  // SDL frees a renderer's textures together with the renderer, so the texture's later destruction
  // must not free its SDL texture again.
  renderer.reset();
  white.reset();  // frees nothing twice
  image.reset();
  SUCCEED();
}

}  // namespace
}  // namespace tessilon::platform::render

namespace tessilon::platform::render {
namespace {

TEST_F(SdlRendererTest, AtlasAndFontFilesLoadWithTheirPictures) {
  const auto dir = tempFile("assets");
  std::filesystem::create_directories(dir);
  // left half red, right half green
  PixelImage picture = solid(8, 4, 0xff0000ff);
  for (int y = 0; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) {
      // Each pixel takes four bytes: for x = 4, y = 0 the red is at byte 16 and the green at byte
      // 17. Blue and alpha keep their values.
      picture.rgba[static_cast<std::size_t>(y * 8 + x) * 4] = 0;
      picture.rgba[(y * 8 + x) * 4 + 1] = 255;
    }
  }
  ASSERT_TRUE(picture.savePng((dir / "sheet.png").string()));
  // The picture is named without a directory and has to be found next to the atlas file. The font
  // page below works the same way.
  std::ofstream(dir / "sheet.xml") << R"(<TextureAtlas imagePath="sheet.png">
    <SubTexture name="green" x="4" y="0" width="4" height="4"/></TextureAtlas>)";
  std::ofstream(dir / "font.fnt") << "info face=t size=4\ncommon lineHeight=4\npage id=0 file=\"sheet.png\"\n"
                                     "char id=65 x=4 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4\n";
  std::ofstream(dir / "broken.xml") << R"(<TextureAtlas imagePath="missing.png"/>)";
  std::string error;
  auto atlas = renderer->loadAtlas((dir / "sheet.xml").string(), &error);
  ASSERT_TRUE(atlas) << error;
  auto image = Image::make(atlas->getTexture("green"));
  image->setScale(5);
  stage->addChild(image);
  // The green region alone fills the 20 x 20 image; using the whole sheet would put red on its
  // left.
  EXPECT_TRUE(near(frame().pixel(10, 10), 0x00ff00));

  auto font = renderer->loadBitmapFont((dir / "font.fnt").string(), &error);
  ASSERT_TRUE(font) << error;
  ASSERT_TRUE(font->glyph(U'A')->texture);
  // The glyph is a region of the shared page picture, not a picture of its own.
  EXPECT_EQ(font->glyph(U'A')->texture->region(), (Rectangle{4, 0, 4, 4}));

  // An atlas without its picture fails as a whole, and the message names the picture that could
  // not be loaded.
  EXPECT_EQ(renderer->loadAtlas((dir / "broken.xml").string(), &error), nullptr);
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  EXPECT_EQ(renderer->loadBitmapFont((dir / "nothing.fnt").string(), &error), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessilon::platform::render

namespace tessilon::platform::render {
namespace {

TEST_F(SdlRendererTest, TextIsTintedAndSyntheticBoldIsWider) {
  // One glyph "I": a 2 x 8 white bar on a 4 x 8 page, advancing 3.
  auto font = BitmapFont::parse(
      "info face=t size=8\ncommon lineHeight=8\npage id=0 file=p.png\n"
      "char id=73 x=0 y=0 width=2 height=8 xoffset=0 yoffset=0 xadvance=3\n");
  ASSERT_TRUE(font);
  // Parsing alone gives a font without pictures, so the page has to be attached before text can be
  // drawn.
  font->setPageTexture(0, renderer->createTexture(solid(4, 8, 0xffffffff)));
  TextField::registerBitmapFont("bar", font);
  stage->setColor(0x000000);
  // 8-point glyphs drawn at 24: a 6 x 24 bar at the box's left.
  auto field = std::make_shared<TextField>(60, 24, "I", "bar", 24, 0xffcc00);
  field->setHAlign(HAlign::Left);
  stage->addChild(field);
  PixelImage pixels = frame();
  // The bar covers columns 0..5, so column 3 has the text colour and column 7 is still background.
  EXPECT_TRUE(near(pixels.pixel(3, 12), 0xffcc00));
  EXPECT_TRUE(near(pixels.pixel(7, 12), 0x000000));
  field->setBold(true);  // no "bar_bold": a second copy one point to the right
  pixels = frame();
  // The second copy covers columns 1..6: column 6 is now filled and column 8 remains empty.
  EXPECT_TRUE(near(pixels.pixel(6, 12), 0xffcc00));
  EXPECT_TRUE(near(pixels.pixel(8, 12), 0x000000));
  // Fonts are registered by name through static functions and not in the fixture, so the name is
  // removed again for the tests that follow.
  TextField::unregisterBitmapFont("bar");
}

}  // namespace
}  // namespace tessilon::platform::render

namespace tessilon::platform::render {
namespace {

TEST(SdlRendererLater, APictureDecodedAtItsFirstDrawShowsWhatOneDecodedAtOnceShows) {
  PixelImage halves{4, 4, {}};
  for (int i = 0; i < 16; ++i) {
    // The index runs row by row in a picture 4 wide, so columns 0 and 1 are red and columns 2 and
    // 3 are green.
    const bool left = i % 4 < 2;
    for (std::uint8_t c :
         {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), std::uint8_t(0), std::uint8_t(255)})
      halves.rgba.push_back(c);
  }
  const auto path =
      std::filesystem::temp_directory_path() / ("render_later_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(halves.savePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // The file goes before any texture is made, so a decode at first draw can rely only on the bytes
  // passed in.
  std::filesystem::remove(path);

  // An empty name leaves the choice of driver to the renderer; the second round asks for the
  // software one.
  for (const char* driver : {"", "software"}) {
    SCOPED_TRACE(*driver ? driver : "default");
    SdlRenderer::Options options;
    options.windowWidth = 60;
    options.windowHeight = 40;
    options.hidden = true;
    options.driver = driver;
    std::string error;
    auto renderer = SdlRenderer::create(options, &error);
    ASSERT_TRUE(renderer) << error;

    auto later = renderer->loadTextureLater(bytes, "halves", &error);
    ASSERT_TRUE(later) << error;
    // The size is known before the picture is decoded, so the texture can already be laid out.
    EXPECT_EQ(later->width(), 4);
    EXPECT_EQ(later->height(), 4);
    auto unseen = renderer->loadTextureLater(bytes, "unseen");
    // a header that promises a picture whose body is cut off
    auto cut =
        renderer->loadTextureLater(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), "cut");
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes. The first 40 therefore hold the
    // size but no complete picture data, and loading succeeds at this point.
    ASSERT_TRUE(cut);
    EXPECT_FALSE(SdlRenderer::isUploaded(*later));

    Stage stage(60, 40, 0x0000ff);
    const auto place = [&stage](const TexturePtr& texture, double x, double y) {
      auto image = Image::make(texture);
      image->setScale(5);
      image->setPosition(x, y);
      stage.addChild(image);
      return image;
    };
    // Drawing only a part of the texture must also cause the whole of it to be decoded.
    place(SubTexture::make(later, {2, 0, 2, 4}), 0, 0);  // the green half
    // The late picture lies at rows 0..19 and the one decoded at once at rows 20..39, in the same
    // columns. The comparison below therefore pairs each pixel with the one 20 rows further down.
    place(later, 10, 0);
    place(renderer->loadTexture(bytes), 10, 20);
    place(unseen, 40, 0)->setVisible(false);
    place(cut, 40, 20);
    renderer->renderFrame(stage);
    const auto pixels = renderer->readPixels();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(near(pixels->pixel(5, 10), 0x00ff00));
    for (const auto& [x, y] : {std::pair{12, 2}, std::pair{17, 10}, std::pair{28, 18}, std::pair{20, 8}})
      EXPECT_EQ(pixels->pixel(x, y), pixels->pixel(x, y + 20)) << x << "," << y;
    EXPECT_TRUE(near(pixels->pixel(50, 30), 0x0000ff)) << "an undecodable body draws nothing";
    EXPECT_TRUE(SdlRenderer::isUploaded(*later));
    EXPECT_FALSE(SdlRenderer::isUploaded(*unseen)) << "a picture never drawn stays undecoded";
    // The failed decode leaves the texture without an upload, even though it was visible in the
    // frame.
    EXPECT_FALSE(SdlRenderer::isUploaded(*cut));

    error.clear();
    // A format that is not accepted is refused at the call, unlike the truncated PNG, which fails
    // only when drawn.
    EXPECT_EQ(renderer->loadTextureLater({'G', 'I', 'F', '8', '9', 'a'}, "gif", &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST(SdlRendererFallback, TheSoftwareRendererDrawsTheSameScene) {
  SdlRenderer::Options options;
  options.windowWidth = 50;
  options.windowHeight = 50;
  options.hidden = true;
  options.driver = "software";
  std::string error;
  auto renderer = SdlRenderer::create(options, &error);
  ASSERT_TRUE(renderer) << error;
  EXPECT_EQ(renderer->driverName(), "software");
  // With this driver plain copies are already on, without a call to setPlainCopies().
  EXPECT_TRUE(renderer->plainCopies());
  Stage stage(50, 50, 0x0000ff);
  auto box = std::make_shared<Sprite>();
  // The quad reaches to 40 but the clip ends at 20, so the probe at (30, 30) would be tinted if
  // the clip were ignored.
  box->setClipRect(Rectangle{0, 0, 20, 20});
  auto q = std::make_shared<Quad>(40, 40, 0xff0000);
  q->setAlpha(0.5);
  box->addChild(q);
  stage.addChild(box);
  renderer->renderFrame(stage);
  const auto pixels = renderer->readPixels();
  ASSERT_TRUE(pixels);
  EXPECT_TRUE(near(pixels->pixel(10, 10), 0x800080));
  EXPECT_TRUE(near(pixels->pixel(30, 30), 0x0000ff));
  // An unknown driver gives null and an error that names it; the renderer does not fall back to
  // another driver.
  EXPECT_EQ(SdlRenderer::create(SdlRenderer::Options{.driver = "no-such-driver"}, &error), nullptr);
  EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessilon::platform::render
