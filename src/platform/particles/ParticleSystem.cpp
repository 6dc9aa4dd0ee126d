/*
 * Puts the emitter's simulation on the display list: time is passed to the emitter and the area
 * marked for redrawing, and drawing turns each live particle into one textured, tinted quad.
 * Positions stay in the system's own coordinates until the render state's matrix is applied. The
 * emitter's completion callback is turned into a display event, so that event arises from
 * advancing time, not from stopping or clearing.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"

namespace tessilon::platform::particles {
namespace {

// Packs as 0xRRGGBB, clamping first so that a channel above 1 cannot spill into its neighbour: (1,
// 0.5, 0) becomes 0xFF8000.
std::uint32_t packColor(double r, double g, double b) {
  auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  };
  return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleConfig& config, display::TexturePtr texture,
                               std::shared_ptr<RandomSource> random)
    : _emitter(config, std::move(random)), _texture(std::move(texture)) {
  setTouchable(false);
  // The emitter holds a single callback, so setting another through emitter() replaces this one
  // and COMPLETE is no longer dispatched.
  _emitter.onComplete([this] { dispatchEventWith(display::Event::COMPLETE); });
}

ParticleSystemPtr ParticleSystem::create(const ParticleConfig& config, display::TexturePtr texture,
                                         std::shared_ptr<RandomSource> random) {
  return std::make_shared<ParticleSystem>(config, std::move(texture), std::move(random));
}

void ParticleSystem::dispose() {
  _emitter.stop(true);
  detachFromJuggler();
  DisplayObject::dispose();
}

void ParticleSystem::advanceTime(double seconds) {
  // Remembered from before the step, because the step that removes the last particle must still
  // cause a redraw to wipe it from the screen.
  const bool had = _emitter.numParticles() > 0;
  _emitter.advanceTime(seconds);
  if (had || _emitter.numParticles() > 0) markDamaged();
}

void ParticleSystem::draw(display::Painter& painter, const display::RenderState& state) {
  // The width test also protects the division by w below.
  if (!_texture || _texture->width() <= 0 || _emitter.particles().empty()) return;
  const ParticleConfig& config = _emitter.config();
  display::BlendMode blend = state.blendMode;
  // A mode set on the object wins, and then the one in the render state is used; the configured
  // factors decide only under Auto.
  if (blendMode() == display::BlendMode::Auto) {
    blend =
        config.blendDestination == BlendFactor::One ? display::BlendMode::Add : display::BlendMode::Normal;
  }
  const bool premultiplied =
      config.blendSource == BlendFactor::One && config.blendDestination == BlendFactor::OneMinusSourceAlpha;

  const double w = _texture->width(), h = _texture->height();
  const display::Rectangle local = _texture->placement();
  for (const Particle& p : _emitter.particles()) {
    double alpha = p.color.alpha;
    double r = p.color.red, g = p.color.green, b = p.color.blue;
    if (premultiplied) {
      // Premultiplied colours over a straight-alpha picture: the colour is the tint
      // divided by the alpha, the alpha stays.
      if (alpha <= 0.0) continue;
      // A red of 0.3 at alpha 0.5 becomes a tint of 0.6. Quotients above 1 are cut back by
      // packColor.
      r /= alpha, g /= alpha, b /= alpha;
    }
    if (alpha <= 0.0) continue;
    // centre the picture on the particle: move by -half size, scale, turn, move to (x, y)
    const double k = p.size / w;
    const double cs = std::cos(p.rotation) * k, sn = std::sin(p.rotation) * k;
    const display::Matrix own{cs, sn, -sn, cs, 0, 0};
    const display::Matrix centre = display::Matrix::translation(-w / 2, -h / 2);
    display::Matrix m = centre.concat(own);
    // The position is added after the turn, so that rotation spins the picture about its own
    // centre and does not swing it around the origin.
    m.tx += p.x;
    m.ty += p.y;
    const display::RenderState ps{m.concat(state.matrix), state.alpha * alpha, blend};
    painter.drawTexture(ps, *_texture, local, _texture->region(), packColor(r, g, b));
  }
}

display::Rectangle ParticleSystem::localBounds() const {
  const auto& particles = _emitter.particles();
  if (particles.empty()) return {};
  // Starting from the first particle, not from zero, keeps the origin out of the box when all
  // particles are far from it.
  double l = particles[0].x, t = particles[0].y, r = l, b = t;
  for (const Particle& p : particles) {
    const double half = p.size / 2;
    l = std::min(l, p.x - half);
    t = std::min(t, p.y - half);
    r = std::max(r, p.x + half);
    b = std::max(b, p.y + half);
  }
  return {l, t, r - l, b - t};
}

}  // namespace tessilon::platform::particles
