#pragma once

namespace tessilon::platform::particles {

/// A colour with straight (not premultiplied) alpha; channels 0 to 1.
struct ParticleColor {
  double red = 1.0;
  double green = 1.0;
  double blue = 1.0;
  double alpha = 1.0;

  friend bool operator==(const ParticleColor&, const ParticleColor&) = default;
};

}  // namespace tessilon::platform::particles
