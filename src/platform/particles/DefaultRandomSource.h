#pragma once

#include <cstdint>
#include <random>

#include "platform/particles/RandomSource.h"

namespace tessilon::platform::particles {

/// A seeded Mersenne twister; the same seed gives the same particles.
class DefaultRandomSource : public RandomSource {
 public:
  explicit DefaultRandomSource(std::uint32_t seed = std::random_device{}());
  double next() override;

 private:
  std::mt19937 _engine;                                    ///< the generator
  std::uniform_real_distribution<double> _unit{0.0, 1.0};  ///< maps to [0, 1)
};

}  // namespace tessilon::platform::particles
