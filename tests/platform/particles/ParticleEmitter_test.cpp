/*
 * Steps a ParticleEmitter by hand and compares its particle count, completion and particle values
 * with worked numbers. Randomness comes in through the constructor, so most tests pass a source
 * that answers 0.5 throughout and get exact results. Several tests follow a single particle:
 * start, advance 0.25 s so that one is born, set the rate to 0 so that no other follows, then
 * advance again and look at it.
 */
#include "platform/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/particles/DefaultRandomSource.h"

namespace tessilon::platform::particles {
namespace {

/// Answers its values in turn, over and over.
class ScriptedRandom : public RandomSource {
 public:
  // The list must not be empty, because next() takes its index modulo the size.
  explicit ScriptedRandom(std::vector<double> values) : _values(std::move(values)) {}
  double next() override { return _values[_index++ % _values.size()]; }

 private:
  std::vector<double> _values;
  std::size_t _index = 0;
};

// 0.5 maps every variance to zero, so particles follow the configured values exactly.
std::shared_ptr<RandomSource> noVariance() {
  return std::make_shared<ScriptedRandom>(std::vector<double>{0.5});
}

// At 4 per second and a lifespan of 1 s only about four particles live at once, so the limit of
// 100 never interferes unless a test lowers it.
ParticleConfig basic() {
  ParticleConfig c;
  c.maxParticles = 100;
  c.lifespan = 1.0;
  c.emissionRate = 4.0;  // one particle every 0.25 s
  return c;
}

TEST(ParticleEmitter, EmitsAtItsRateUpToTheLimit) {
  ParticleConfig c = basic();
  c.maxParticles = 3;
  ParticleEmitter e(c, noVariance());
  e.start();
  e.advanceTime(0.5);
  EXPECT_EQ(e.numParticles(), 2u);
  // One second at this rate calls for four particles, so the limit of 3 is what decides here.
  e.advanceTime(0.5);
  EXPECT_EQ(e.numParticles(), 3u);  // capped
  e.setEmissionRate(0);
  e.advanceTime(1.0);  // all three age out, nothing new
  EXPECT_EQ(e.numParticles(), 0u);
}

TEST(ParticleEmitter, TimedStartCompletesOnceWhenTheLastParticleIsGone) {
  ParticleEmitter e(basic(), noVariance());
  int completions = 0;
  e.onComplete([&] { ++completions; });
  e.start(0.5);
  e.advanceTime(0.5);
  EXPECT_FALSE(e.isEmitting());
  EXPECT_EQ(e.numParticles(), 2u);
  // Emission has ended but particles are still alive, which must not count as complete yet.
  e.advanceTime(0.75);
  EXPECT_EQ(completions, 0);
  e.advanceTime(0.5);  // both reach their lifespan of 1 s
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(e.isComplete());
  e.advanceTime(1.0);
  EXPECT_EQ(completions, 1);
}

TEST(ParticleEmitter, StartWithoutTimeUsesTheConfiguredDurationOrRunsUntilStopped) {
  ParticleConfig forever = basic();
  forever.duration = -1;
  ParticleEmitter e(forever, noVariance());
  e.start();
  e.advanceTime(100.0);
  EXPECT_TRUE(e.isEmitting());
  e.stop(true);
  EXPECT_EQ(e.numParticles(), 0u);
  bool completed = false;
  // The listener is added after stop(true) has already cleared the particles, so completion has to
  // be reported by the next advanceTime.
  e.onComplete([&] { completed = true; });
  e.advanceTime(0.1);
  EXPECT_TRUE(completed);

  ParticleConfig timed = basic();
  timed.duration = 0.25;
  ParticleEmitter t(timed, noVariance());
  t.start();
  // The step is twice as long as the duration. Only its first 0.25 s may emit, which gives one
  // particle and not two.
  t.advanceTime(0.5);
  EXPECT_FALSE(t.isEmitting());
  EXPECT_EQ(t.numParticles(), 1u);
}

TEST(ParticleEmitter, GravityEmitterMovesParticlesBySpeedAndGravity) {
  ParticleConfig c = basic();
  c.speed = 100;
  c.angle = 0;  // to the right
  c.gravityY = 200;
  ParticleEmitter e(c, noVariance());
  e.setEmitterPosition(10, 20);
  e.start();
  e.advanceTime(0.25);  // born at the emitter
  // Keeps the next half second from adding two more particles.
  e.setEmissionRate(0);
  ASSERT_EQ(e.numParticles(), 1u);
  EXPECT_DOUBLE_EQ(e.particles()[0].x, 10);
  e.advanceTime(0.5);
  const Particle& p = e.particles()[0];
  EXPECT_DOUBLE_EQ(p.x, 10 + 100 * 0.5);
  // The velocity is updated before the position: 200 * 0.5 = 100, then 20 + 100 * 0.5 = 70. The
  // exact parabola would give 45, so the result depends on the step length and on this order.
  EXPECT_DOUBLE_EQ(p.y, 20 + 200 * 0.5 * 0.5);  // semi-implicit Euler in one step
  EXPECT_DOUBLE_EQ(p.velocityY, 100);
}

TEST(ParticleEmitter, RadialEmitterCirclesOnAShrinkingRadius) {
  ParticleConfig c = basic();
  c.emitterType = EmitterType::Radial;
  c.maxRadius = 100;
  c.minRadius = 0;
  c.angle = 0;
  c.rotatePerSecond = std::numbers::pi;  // half a turn per second
  ParticleEmitter e(c, noVariance());
  e.setEmitterPosition(200, 200);
  e.start();
  e.advanceTime(0.25);
  e.setEmissionRate(0);
  e.advanceTime(0.5);
  const Particle& p = e.particles()[0];
  // a quarter turn from angle 0, radius halfway from 100 to 0
  EXPECT_NEAR(p.x, 200, 1e-9);
  // The offset is subtracted from the emitter's position, which puts the particle at 150 and not
  // at 250. The comparison allows a tiny error because the cosine of a quarter turn is not exactly
  // 0 in floating point.
  EXPECT_NEAR(p.y, 200 - 50, 1e-9);
}

TEST(ParticleEmitter, ColourAndSizeRunFromStartToFinishOverTheLifespan) {
  ParticleConfig c = basic();
  c.startSize = 40;
  c.finishSize = 10;
  ParticleEmitter e(c, noVariance());
  e.setStartColor({1, 1, 1, 1});
  e.setFinishColor({0, 0, 0, 0});  // opaque white to transparent black
  e.start();
  e.advanceTime(0.25);
  e.setEmissionRate(0);
  e.advanceTime(0.5);
  const Particle& p = e.particles()[0];
  EXPECT_DOUBLE_EQ(p.color.red, 0.5);
  EXPECT_DOUBLE_EQ(p.color.alpha, 0.5);
  // Half of the lifespan has passed: 40 + (10 - 40) * 0.5 = 25.
  EXPECT_DOUBLE_EQ(p.size, 25);
}

TEST(ParticleEmitter, VarianceUsesTheInjectedRandomSource) {
  ParticleConfig c = basic();
  c.sourceVarianceX = 10;
  // draws: lifespan, x, y, ...; x draws 1.0 -> spread +1
  ParticleEmitter e(c, std::make_shared<ScriptedRandom>(
                           std::vector<double>{0.5, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5,
                                               0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}));
  // The spread of +1 times the variance of 10 moves the birth from 0 to 10. The script relies on
  // the order of the draws: one more draw ahead of x would hand the 1.0 to another parameter.
  e.start();
  e.advanceTime(0.25);
  EXPECT_DOUBLE_EQ(e.particles()[0].x, 10);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
  ParticleConfig c = basic();
  c.speed = 50;
  c.speedVariance = 40;
  c.angleVariance = std::numbers::pi;
  c.lifespanVariance = 0.5;
  // Each emitter needs a source of its own. With a shared one they would take turns drawing from a
  // single sequence and get different values.
  ParticleEmitter a(c, std::make_shared<DefaultRandomSource>(7));
  ParticleEmitter b(c, std::make_shared<DefaultRandomSource>(7));
  a.start();
  b.start();
  // Twenty steps make a third of a second, enough for one particle at this rate, so the comparison
  // below has something to compare.
  for (int i = 0; i < 20; ++i) {
    a.advanceTime(1.0 / 60);
    b.advanceTime(1.0 / 60);
  }
  ASSERT_EQ(a.numParticles(), b.numParticles());
  for (std::size_t i = 0; i < a.numParticles(); ++i) {
    EXPECT_DOUBLE_EQ(a.particles()[i].x, b.particles()[i].x);
    EXPECT_DOUBLE_EQ(a.particles()[i].y, b.particles()[i].y);
  }
}

}  // namespace
}  // namespace tessilon::platform::particles
