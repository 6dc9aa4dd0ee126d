#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/particles/Particle.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/RandomSource.h"

namespace tessilon::platform::particles {

/// The simulation of one particle effect, without drawing: emits particles at the emitter
/// position while it is emitting, moves and ages them, and drops them at the end of their
/// life. Advanced by its owner; deterministic for a given random source.
///
/// start(seconds) emits for that long, start() for the configuration's duration (or until
/// stop() when that is negative). When emission is over and the last particle is gone the
/// completion callback runs once per start.
class ParticleEmitter {
 public:
  using Callback = std::function<void()>;

  // lifecycle
  /// random may be null: a randomly seeded source is made.
  explicit ParticleEmitter(const ParticleConfig& config, std::shared_ptr<RandomSource> random = nullptr);

  // emission
  void start();
  void start(double seconds);
  /// Ends emission; live particles play out. With clearParticles they vanish at once.
  void stop(bool clearParticles = false);
  /// Drops every live particle.
  void clear();
  [[nodiscard]] bool isEmitting() const { return _emissionTime > 0.0; }
  /// Emission over and no particle left.
  [[nodiscard]] bool isComplete() const { return _completed; }
  void onComplete(Callback callback) { _onComplete = std::move(callback); }

  // time
  void advanceTime(double seconds);

  // settable parameters
  void setEmitterPosition(double x, double y) {
    _emitterX = x;
    _emitterY = y;
  }
  [[nodiscard]] double emitterX() const { return _emitterX; }
  [[nodiscard]] double emitterY() const { return _emitterY; }
  void setEmitterX(double x) { _emitterX = x; }
  void setEmitterY(double y) { _emitterY = y; }
  /// Particles per second.
  void setEmissionRate(double perSecond) { _config.emissionRate = perSecond < 0 ? 0 : perSecond; }
  [[nodiscard]] double emissionRate() const { return _config.emissionRate; }
  void setStartColor(ParticleColor color) { _config.startColor = color; }
  void setFinishColor(ParticleColor color) { _config.finishColor = color; }
  void setBlendFactors(BlendFactor source, BlendFactor destination) {
    _config.blendSource = source;
    _config.blendDestination = destination;
  }
  [[nodiscard]] const ParticleConfig& config() const { return _config; }

  // particles
  [[nodiscard]] const std::vector<Particle>& particles() const { return _particles; }
  [[nodiscard]] std::size_t numParticles() const { return _particles.size(); }

 private:
  double spread();  // a number in [-1, 1)
  void emitParticle();
  void advanceParticle(Particle& p, double seconds) const;

  ParticleConfig _config;                 ///< a copy: setters change this emitter only
  std::shared_ptr<RandomSource> _random;  ///< never null
  std::vector<Particle> _particles;       ///< live particles, at most maxParticles
  double _emitterX = 0.0;
  double _emitterY = 0.0;
  double _emissionTime = 0.0;  ///< seconds of emission left; infinity until stopped
  double _frameTime = 0.0;     ///< emission time owed to the next particle
  bool _completed = true;      ///< nothing started yet counts as complete, without a callback
  Callback _onComplete;
};

}  // namespace tessilon::platform::particles
