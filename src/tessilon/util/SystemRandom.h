#pragma once

#include <cstdint>
#include <random>

#include "tessilon/util/IRandom.h"

namespace tessilon {

/// Uniform draws from a 64-bit Mersenne Twister, seeded from the system unless a seed is given.
class SystemRandom : public IRandom {
 public:
  SystemRandom() : _engine(std::random_device{}()) {}
  explicit SystemRandom(std::uint64_t seed) : _engine(seed) {}
  [[nodiscard]] double next() override { return _uniform(_engine); }

 private:
  std::mt19937_64 _engine;
  std::uniform_real_distribution<double> _uniform{0.0, 1.0};
};

}  // namespace tessilon
