#pragma once

#include <map>

#include "platform/tween/Tweenable.h"

namespace tessilon::platform::tween {

/// A tween target that keeps every property in a map (0 until written).
class FakeTarget : public Tweenable {
 public:
  [[nodiscard]] double tweenGet(TweenProperty p) const override {
    auto it = values.find(p);
    return it == values.end() ? 0.0 : it->second;
  }
  void tweenSet(TweenProperty p, double v) override { values[p] = v; }
  [[nodiscard]] double x() const { return tweenGet(TweenProperty::X); }

  std::map<TweenProperty, double> values;
};

}  // namespace tessilon::platform::tween
