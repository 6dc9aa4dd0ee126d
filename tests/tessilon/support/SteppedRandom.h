#pragma once

#include <cstdint>

#include "platform/particles/RandomSource.h"

namespace tessilon::test {

/// A fixed sequence, so particles land in the same places on every run.
class SteppedRandom final : public platform::particles::RandomSource {
 public:
  double next() override {
    _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(_state >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t _state = 42;
};

}  // namespace tessilon::test
