#pragma once

#include <cmath>

namespace tessilon::platform::display {

/// A point or vector in some display object's coordinates.
struct Point {
  double x = 0;
  double y = 0;

  [[nodiscard]] double length() const { return std::hypot(x, y); }
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Point a, Point b) = default;
};

}  // namespace tessilon::platform::display
