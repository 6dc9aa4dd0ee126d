/*
 * Steps an effect in a fixed order: live particles are aged and moved, new ones are born, and only
 * then is the end of the effect looked for. Starting just sets the emission time, so nothing
 * appears until time is advanced. A particle's random choices are all made at birth and kept as
 * start values and rates per second, which later steps apply without drawing more numbers. A
 * colour set on the emitter therefore shows only in particles born afterwards.
 */
#include "platform/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/particles/DefaultRandomSource.h"

namespace tessilon::platform::particles {
namespace {

constexpr double kMinSize = 0.1;

// Each number is expected in [-1, 1), so a channel lands within its variance of the base before
// clamping: base 0.9, variance 0.3 and number 0.5 give 1.05, which unit cuts to 1.
ParticleColor varied(const ParticleColor& base, const ParticleColor& variance, double (*clampTo)(double),
                     double r, double g, double b, double a) {
  return {clampTo(base.red + variance.red * r), clampTo(base.green + variance.green * g),
          clampTo(base.blue + variance.blue * b), clampTo(base.alpha + variance.alpha * a)};
}

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, std::shared_ptr<RandomSource> random)
    : _config(config), _random(std::move(random)) {
  if (!_random) _random = std::make_shared<DefaultRandomSource>();
  // A negative count cast to size_t would ask for an enormous reservation, so it is raised to 1
  // first.
  _particles.reserve(static_cast<std::size_t>(std::max(1, _config.maxParticles)));
}

void ParticleEmitter::start() {
  start(_config.duration < 0 ? std::numeric_limits<double>::infinity() : _config.duration);
}

void ParticleEmitter::start(double seconds) {
  // The negated test turns away NaN as well as zero and negatives; a configured duration of 0
  // therefore starts nothing.
  if (!(seconds > 0.0)) return;
  _emissionTime = seconds;
  // With no time carried over, the first positive step emits at once if the rate is above zero.
  // Particles from an earlier start live on.
  _frameTime = 0.0;
  _completed = false;
}

void ParticleEmitter::stop(bool clearParticles) {
  // Completion is not reported here, even when the particles are cleared: the next advanceTime
  // with a positive step finds it.
  _emissionTime = 0.0;
  if (clearParticles) clear();
}

void ParticleEmitter::clear() { _particles.clear(); }

double ParticleEmitter::spread() { return _random->next() * 2.0 - 1.0; }

void ParticleEmitter::advanceTime(double seconds) {
  if (!(seconds > 0.0)) return;

  // 1. age and move the live particles, dropping the ones whose life is over
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    advanceParticle(p, seconds);
    if (p.currentTime < p.totalTime) {
      ++i;
    } else {
      // The last particle fills the gap, which avoids shifting the rest but changes their order.
      // The index stays put because the particle moved in has not been aged yet.
      p = _particles.back();
      _particles.pop_back();
    }
  }

  // 2. emit: one particle per 1 / rate seconds of emission time, as room allows
  if (_emissionTime > 0.0) {
    const double emitted = std::min(seconds, _emissionTime);
    if (_config.emissionRate > 0.0) {
      const double interval = 1.0 / _config.emissionRate;
      _frameTime += emitted;
      // The remainder, zero or negative, carries into the next step, so the rate holds at any step
      // length. At 100 per second and steps of 0.016, the time runs 0.016, 0.006, -0.004 for two
      // births, then 0.012, 0.002, -0.008 for two more.
      while (_frameTime > 0.0) {
        // Time is used up even when there is no room, so a full emitter builds up no backlog to
        // release in a burst later.
        if (_particles.size() < static_cast<std::size_t>(_config.maxParticles)) emitParticle();
        _frameTime -= interval;
      }
    }
    if (!std::isinf(_emissionTime)) _emissionTime = std::max(0.0, _emissionTime - seconds);
  }

  // 3. completion comes last, once per start
  if (!_completed && _emissionTime <= 0.0 && _particles.empty()) {
    // Set before the callback, so that a start() made inside it can reset the flag and have its
    // own completion reported.
    _completed = true;
    if (_onComplete) {
      Callback callback = _onComplete;  // may restart or destroy this emitter's owner
      callback();
    }
  }
}

void ParticleEmitter::emitParticle() {
  const ParticleConfig& c = _config;
  const double lifespan = c.lifespan + c.lifespanVariance * spread();
  // Variance can push the lifespan to zero or below; such a particle is skipped, which also
  // protects the divisions by lifespan below.
  if (lifespan <= 0.0) return;

  Particle p;
  p.currentTime = 0.0;
  p.totalTime = lifespan;
  p.x = _emitterX + c.sourceVarianceX * spread();
  p.y = _emitterY + c.sourceVarianceY * spread();
  // The origin for the radial and tangential forces is the emitter position at birth, without the
  // source variance added to x and y.
  p.startX = _emitterX;
  p.startY = _emitterY;

  const double angle = c.angle + c.angleVariance * spread();
  const double speed = c.speed + c.speedVariance * spread();
  p.velocityX = speed * std::cos(angle);
  p.velocityY = speed * std::sin(angle);

  const double startRadius = c.maxRadius + c.maxRadiusVariance * spread();
  const double endRadius = c.minRadius + c.minRadiusVariance * spread();
  p.emitRadius = startRadius;
  // Rates spread the whole change over the lifespan: a radius going from 100 to 40 in 2 seconds
  // changes by -30 per second.
  p.emitRadiusDelta = (endRadius - startRadius) / lifespan;
  p.emitRotation = angle;
  p.emitRotationDelta = c.rotatePerSecond + c.rotatePerSecondVariance * spread();
  p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
  p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();

  const double startSize = std::max(kMinSize, c.startSize + c.startSizeVariance * spread());
  const double endSize = std::max(kMinSize, c.finishSize + c.finishSizeVariance * spread());
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) / lifespan;

  p.rotation = c.rotationStart + c.rotationStartVariance * spread();
  const double endRotation = c.rotationEnd + c.rotationEndVariance * spread();
  p.rotationDelta = (endRotation - p.rotation) / lifespan;

  // Separate variables fix the order of the draws, which function arguments would not; a scripted
  // or seeded source depends on that order.
  const double sr = spread(), sg = spread(), sb = spread(), sa = spread();
  const double er = spread(), eg = spread(), eb = spread(), ea = spread();
  p.color = varied(c.startColor, c.startColorVariance, unit, sr, sg, sb, sa);
  const ParticleColor end = varied(c.finishColor, c.finishColorVariance, unit, er, eg, eb, ea);
  p.colorDelta = {(end.red - p.color.red) / lifespan, (end.green - p.color.green) / lifespan,
                  (end.blue - p.color.blue) / lifespan, (end.alpha - p.color.alpha) / lifespan};

  _particles.push_back(p);
}

void ParticleEmitter::advanceParticle(Particle& p, double seconds) const {
  // The last step is cut to the life that remains, so no value runs past its end.
  const double dt = std::min(seconds, p.totalTime - p.currentTime);
  p.currentTime += dt;

  if (_config.emitterType == EmitterType::Radial) {
    p.emitRotation += p.emitRotationDelta * dt;
    p.emitRadius += p.emitRadiusDelta * dt;
    // Measured from the emitter's present position, so live radial particles follow when it moves,
    // unlike those in gravity mode.
    p.x = _emitterX - std::cos(p.emitRotation) * p.emitRadius;
    p.y = _emitterY - std::sin(p.emitRotation) * p.emitRadius;
  } else {
    // Radial force points away from the birth point, tangential force at right angles to it.
    const double dx = p.x - p.startX;
    const double dy = p.y - p.startY;
    // The floor prevents 0 / 0 for a particle still on its origin. At offset (3, 4) the distance
    // is 5, the radial direction (0.6, 0.8) and the tangential one (-0.8, 0.6).
    const double distance = std::max(0.01, std::hypot(dx, dy));
    const double radialX = dx / distance;
    const double radialY = dy / distance;
    const double ax = _config.gravityX + radialX * p.radialAcceleration - radialY * p.tangentialAcceleration;
    const double ay = _config.gravityY + radialY * p.radialAcceleration + radialX * p.tangentialAcceleration;
    p.velocityX += ax * dt;
    p.velocityY += ay * dt;
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
  }

  p.size = std::max(kMinSize, p.size + p.sizeDelta * dt);
  p.rotation += p.rotationDelta * dt;
  p.color.red = unit(p.color.red + p.colorDelta.red * dt);
  p.color.green = unit(p.color.green + p.colorDelta.green * dt);
  p.color.blue = unit(p.color.blue + p.colorDelta.blue * dt);
  p.color.alpha = unit(p.color.alpha + p.colorDelta.alpha * dt);
}

}  // namespace tessilon::platform::particles
