#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace tessilon::test {

/// Uniform draws for tests: the scripted values first, then a fixed-seed sequence.
class DrawScript {
 public:
  void script(std::initializer_list<double> values) { _values->insert(_values->end(), values); }
  [[nodiscard]] std::size_t pending() const { return _values->size(); }
  [[nodiscard]] int drawn() const { return *_drawn; }

  /// A source sharing this script, for setRandomSource.
  [[nodiscard]] std::function<double()> source() const {
    return [values = _values, state = _state, drawn = _drawn] {
      ++*drawn;
      if (!values->empty()) {
        const double v = values->front();
        values->pop_front();
        return v;
      }
      *state = *state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(*state >> 11) / 9007199254740992.0;  // 53 bits into [0, 1)
    };
  }

 private:
  std::shared_ptr<std::deque<double>> _values = std::make_shared<std::deque<double>>();
  std::shared_ptr<std::uint64_t> _state = std::make_shared<std::uint64_t>(0x9E3779B97F4A7C15ULL);
  std::shared_ptr<int> _drawn = std::make_shared<int>(0);
};

}  // namespace tessilon::test
