#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/tween/Animatable.h"

namespace tessilon::platform::particles {

class ParticleSystem;
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

/// A particle effect on the display list: an emitter whose particles are drawn with one
/// texture, centred on their positions, sized by their size (the texture's width is one
/// size unit), turned and tinted by their colour. Put it on a juggler to run it.
///
/// The emitter position is in the system's own coordinates, so scaling or moving the
/// system moves the whole effect. When emission is over and the last particle is gone,
/// the system dispatches Event::COMPLETE (once per start).
///
/// Blending follows the configuration unless a blend mode is set on the object: a
/// destination factor of one draws additively; a source factor of one with one minus
/// source alpha treats the colours as premultiplied (colour fading to black fades out).
class ParticleSystem : public display::DisplayObject, public tween::Animatable {
 public:
  // lifecycle
  ParticleSystem(const ParticleConfig& config, display::TexturePtr texture,
                 std::shared_ptr<RandomSource> random = nullptr);
  [[nodiscard]] static ParticleSystemPtr create(const ParticleConfig& config, display::TexturePtr texture,
                                                std::shared_ptr<RandomSource> random = nullptr);
  /// Stops and clears the particles, leaves the juggler and drops the listeners.
  void dispose() override;

  // emission
  void start() { _emitter.start(); }
  void start(double seconds) { _emitter.start(seconds); }
  void stop(bool clearParticles = false) {
    _emitter.stop(clearParticles);
    if (clearParticles) markDamaged();
  }
  void clear() {
    _emitter.clear();
    markDamaged();
  }
  [[nodiscard]] bool isEmitting() const { return _emitter.isEmitting(); }
  [[nodiscard]] bool isComplete() const { return _emitter.isComplete(); }

  // parameters
  [[nodiscard]] double emitterX() const { return _emitter.emitterX(); }
  [[nodiscard]] double emitterY() const { return _emitter.emitterY(); }
  void setEmitterX(double x) { _emitter.setEmitterX(x); }
  void setEmitterY(double y) { _emitter.setEmitterY(y); }
  void setEmitterPosition(double x, double y) { _emitter.setEmitterPosition(x, y); }
  [[nodiscard]] double emissionRate() const { return _emitter.emissionRate(); }
  void setEmissionRate(double perSecond) { _emitter.setEmissionRate(perSecond); }
  void setStartColor(ParticleColor color) { _emitter.setStartColor(color); }
  void setFinishColor(ParticleColor color) { _emitter.setFinishColor(color); }
  void setBlendFactors(BlendFactor source, BlendFactor destination) {
    _emitter.setBlendFactors(source, destination);
    markDamaged();
  }
  [[nodiscard]] const display::TexturePtr& texture() const { return _texture; }
  void setTexture(display::TexturePtr texture) {
    _texture = std::move(texture);
    markDamaged();
  }
  [[nodiscard]] ParticleEmitter& emitter() { return _emitter; }
  [[nodiscard]] const ParticleEmitter& emitter() const { return _emitter; }

  // time
  void advanceTime(double seconds) override;
  /// While it emits or particles live.
  [[nodiscard]] bool isAnimating() const override { return isEmitting() || _emitter.numParticles() > 0; }

  // drawing
  void draw(display::Painter& painter, const display::RenderState& state) override;
  /// The boxes of the live particles.
  [[nodiscard]] display::Rectangle localBounds() const override;

 private:
  ParticleEmitter _emitter;
  display::TexturePtr _texture;  ///< may be null: nothing is drawn
};

}  // namespace tessilon::platform::particles
