#pragma once

namespace tessilon::platform::particles {

/// Uniform random numbers for the emitter, injected so tests can script them.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  /// A number in [0, 1).
  virtual double next() = 0;
};

}  // namespace tessilon::platform::particles
