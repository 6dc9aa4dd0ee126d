/*
 * Checks ParticleSystem as a display object and as something a juggler advances. The drawing tests
 * build a system with make(), bring one particle to life with emitOne() and render into a painter
 * that records each textured draw, then compare the recorded rectangle, tint, alpha and blend
 * mode. The juggler tests advance in steps of 0.25 s and watch completion, disposal and damage.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Juggler.h"

namespace tessilon::platform::particles {
namespace {

using display::BlendMode;
using display::Rectangle;

class ZeroRandom : public RandomSource {
 public:
  double next() override { return 0.5; }  // every variance becomes zero
};

// Keeps textured draws only; fills and clips are ignored, so a system that drew with them would
// leave no trace here.
class RecordingPainter : public display::Painter {
 public:
  struct Call {
    Rectangle target;
    std::uint32_t tint;
    double alpha;
    BlendMode blend;
  };
  void fillRect(const display::RenderState&, const Rectangle&, std::uint32_t) override {}
  // Stores the rectangle after the transform. transformBounds gives an upright box, which equals
  // the drawn shape as long as the tests only move and scale.
  void drawTexture(const display::RenderState& s, const display::Texture&, const Rectangle& local,
                   const Rectangle&, std::uint32_t tint) override {
    calls.push_back({s.matrix.transformBounds(local), tint, s.alpha, s.blendMode});
  }
  void pushClip(const Rectangle&) override {}
  void popClip() override {}
  std::vector<Call> calls;
};

// The limit of 1 guarantees a single draw call however long a test runs. Start and finish values
// are equal, so size and colour do not depend on the particle's age.
ParticleConfig oneParticle() {
  ParticleConfig c;
  c.maxParticles = 1;
  c.lifespan = 1.0;
  c.emissionRate = 4.0;
  c.startSize = c.finishSize = 32;
  c.startColor = {1.0, 0.5, 0.0, 0.8};
  c.finishColor = c.startColor;
  return c;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The texture is 16 x 16 while the particles are 32 wide, so drawing at the texture's size would
  // be noticed.
  ParticleSystemPtr make(const ParticleConfig& c) {
    return ParticleSystem::create(c, display::Texture::empty(16, 16), std::make_shared<ZeroRandom>());
  }
  // At 4 particles per second the first one is born after exactly this time.
  void emitOne(ParticleSystem& s) {
    s.start();
    s.advanceTime(0.25);
  }
  RecordingPainter painter;
};

TEST_F(ParticleSystemTest, DrawsEachParticleCentredAtItsSizeTintAndAlpha) {
  auto system = make(oneParticle());
  system->setEmitterPosition(100, 50);
  emitOne(*system);
  system->render(painter, {});
  ASSERT_EQ(painter.calls.size(), 1u);
  const auto& call = painter.calls[0];
  // The emitter position is the particle's centre: 100 - 32 / 2 = 84 and 50 - 32 / 2 = 34.
  EXPECT_EQ(call.target, (Rectangle{84, 34, 32, 32}));
  // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 0x80.
  EXPECT_EQ(call.tint, 0xff8000u);
  EXPECT_DOUBLE_EQ(call.alpha, 0.8);
  EXPECT_EQ(call.blend, BlendMode::Normal);
  EXPECT_EQ(system->localBounds(), (Rectangle{84, 34, 32, 32}));
}

TEST_F(ParticleSystemTest, TheSystemsTransformAndAlphaApplyToItsParticles) {
  auto system = make(oneParticle());
  system->setEmitterPosition(10, 10);
  system->setScale(2);
  system->setPosition(100, 0);
  system->setAlpha(0.5);
  emitOne(*system);
  system->render(painter, {});
  ASSERT_EQ(painter.calls.size(), 1u);
  // The particle's left edge is 10 - 16 = -6 in the system's own space; scaled by 2 and moved by
  // 100 it lands at 88. The size doubles from 32 to 64.
  EXPECT_EQ(painter.calls[0].target, (Rectangle{100 + (10 - 16) * 2, (10 - 16) * 2, 64, 64}));
  // The particle's alpha times the system's: 0.8 * 0.5.
  EXPECT_DOUBLE_EQ(painter.calls[0].alpha, 0.4);
}

struct BlendCase {
  BlendFactor source;
  BlendFactor destination;
  ParticleColor color;
  BlendMode expectedBlend;
  std::uint32_t expectedTint;
  double expectedAlpha;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ParticleSystemBlendTest : public ParticleSystemTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleSystemBlendTest, MapsTheConfiguredFactors) {
  const BlendCase& c = GetParam();
  ParticleConfig config = oneParticle();
  config.startColor = config.finishColor = c.color;
  auto system = make(config);
  system->setBlendFactors(c.source, c.destination);
  emitOne(*system);
  system->render(painter, {});
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].blend, c.expectedBlend);
  EXPECT_EQ(painter.calls[0].tint, c.expectedTint);
  EXPECT_DOUBLE_EQ(painter.calls[0].alpha, c.expectedAlpha);
}

// The first two cases differ only in the destination factor, which alone turns Normal into Add. In
// the last one the colour is divided by its alpha, 0.5 / 0.5 = 1, so the tint is white although
// the configured channels are half grey.
INSTANTIATE_TEST_SUITE_P(
    Factors, ParticleSystemBlendTest,
    ::testing::Values(
        BlendCase{BlendFactor::SourceAlpha,
                  BlendFactor::OneMinusSourceAlpha,
                  {1, 1, 1, 0.5},
                  BlendMode::Normal,
                  0xffffffu,
                  0.5},
        BlendCase{BlendFactor::SourceAlpha, BlendFactor::One, {1, 1, 1, 0.5}, BlendMode::Add, 0xffffffu, 0.5},
        // premultiplied: white fading to black reads as white fading out
        BlendCase{BlendFactor::One,
                  BlendFactor::OneMinusSourceAlpha,
                  {0.5, 0.5, 0.5, 0.5},
                  BlendMode::Normal,
                  0xffffffu,
                  0.5}));

TEST_F(ParticleSystemTest, ABlendModeSetOnTheObjectWins) {
  auto system = make(oneParticle());
  system->setBlendFactors(BlendFactor::SourceAlpha, BlendFactor::One);
  // The factors set just before would draw with Add, as the Factors cases show, so Normal can only
  // come from this call.
  system->setBlendMode(BlendMode::Normal);
  emitOne(*system);
  system->render(painter, {});
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].blend, BlendMode::Normal);
}

// The effects layer's pattern: on completion take the system off the juggler and the
// display list from the listener.
TEST_F(ParticleSystemTest, CompletionEventLetsTheListenerTakeTheSystemAway) {
  tween::Juggler juggler;
  auto layer = std::make_shared<display::Sprite>();
  auto system = make(oneParticle());
  layer->addChild(system);
  juggler.add(system);
  int completions = 0;
  system->addEventListener(display::Event::COMPLETE, [&](display::Event&) {
    ++completions;
    // This runs while the juggler is still advancing, so the juggler has to cope with losing an
    // entry in mid-step. The test's own pointer keeps the system alive once the juggler and the
    // layer have let go of it.
    juggler.remove(system.get());
    system->removeFromParent();
  });
  system->start(0.25);
  // Ten steps cover 2.5 s, well past the 0.25 s of emission and the lifespan of 1 s, so a second
  // completion event would be counted as well.
  for (int i = 0; i < 10; ++i) juggler.advance(0.25);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(juggler.contains(system.get()));
  EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticleSystemTest, DisposeStopsClearsAndLeavesTheJuggler) {
  tween::Juggler juggler;
  auto system = make(oneParticle());
  juggler.add(system);
  emitOne(*system);
  // The test does not remove the system from the juggler itself; dispose() has to do that.
  system->dispose();
  EXPECT_FALSE(system->isEmitting());
  EXPECT_EQ(system->emitter().numParticles(), 0u);
  EXPECT_FALSE(juggler.contains(system.get()));
  system->render(painter, {});
  EXPECT_TRUE(painter.calls.empty());
}

// A running system keeps its juggler animating and marks its layer changed at every
// advance while particles live; once the last one is gone both stop, so the screen can
// go idle although the system stays on the juggler.
TEST_F(ParticleSystemTest, AnimatesAndDamagesOnlyWhileParticlesLive) {
  tween::Juggler juggler;
  auto layer = std::make_shared<display::Sprite>();
  auto system = make(oneParticle());
  layer->addChild(system);
  juggler.add(system);
  EXPECT_FALSE(juggler.isAnimating()) << "never started";
  system->start(0.25);
  EXPECT_TRUE(juggler.isAnimating());
  bool sawParticles = false;
  for (int i = 0; i < 12; ++i) {
    // Clears the mark before each step, so that isDamaged() below speaks of this step alone.
    layer->clearDamage();
    const bool had = system->emitter().numParticles() > 0;
    juggler.advance(0.25);
    const bool has = system->emitter().numParticles() > 0;
    sawParticles = sawParticles || has;
    // Counts the particles on both sides of the step: a birth changes the picture, and so does the
    // step in which the last particle dies, since its image has to be erased.
    EXPECT_EQ(layer->isDamaged(), had || has) << "advance " << i;
    // Emission counts by itself, because an emitting system has to keep running even while no
    // particle is alive.
    EXPECT_EQ(juggler.isAnimating(), system->isEmitting() || has) << "advance " << i;
  }
  // Makes sure the loop did not pass merely because nothing was ever emitted.
  EXPECT_TRUE(sawParticles);
  EXPECT_TRUE(system->isComplete());
  EXPECT_TRUE(juggler.contains(system.get()));
  EXPECT_FALSE(juggler.isAnimating());
  // The finished system is still on the juggler and must not keep it idle when other work arrives.
  juggler.tween(layer, 1, {.x = 5});
  EXPECT_TRUE(juggler.isAnimating()) << "a tween runs";
}

}  // namespace
}  // namespace tessilon::platform::particles
