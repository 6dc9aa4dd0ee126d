#pragma once

namespace tessilon {

/// The one kind of randomness the game uses: uniform draws in [0, 1).
class IRandom {
 public:
  virtual ~IRandom() = default;
  [[nodiscard]] virtual double next() = 0;
};

}  // namespace tessilon
