#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "tessilon/util/IRandom.h"

namespace tessilon {

/// Draws given by a test, in order, starting over when they run out (0 when none are given).
class ScriptedRandom : public IRandom {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}) : _draws(std::move(draws)) {}
  [[nodiscard]] double next() override {
    if (_draws.empty()) return 0;
    const double draw = _draws[_next % _draws.size()];
    ++_next;
    return draw;
  }
  [[nodiscard]] std::size_t drawsTaken() const { return _next; }

 private:
  std::vector<double> _draws;
  std::size_t _next = 0;
};

}  // namespace tessilon
