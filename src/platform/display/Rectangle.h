#pragma once

#include <algorithm>

#include "platform/display/Point.h"

namespace tessilon::platform::display {

/// An axis-aligned rectangle: origin (x, y) at the top left, size width x height.
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  [[nodiscard]] double left() const { return x; }
  [[nodiscard]] double top() const { return y; }
  [[nodiscard]] double right() const { return x + width; }
  [[nodiscard]] double bottom() const { return y + height; }
  [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }

  /// Half-open test: the left and top edges are inside, the right and bottom edges outside.
  [[nodiscard]] bool contains(Point p) const {
    return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
  }
  /// Closed test: every edge is inside.
  [[nodiscard]] bool containsClosed(Point p) const {
    return p.x >= x && p.y >= y && p.x <= right() && p.y <= bottom();
  }

  /// The overlap of two rectangles; empty (size 0) when they do not meet.
  [[nodiscard]] Rectangle intersection(const Rectangle& o) const {
    const double l = std::max(x, o.x), t = std::max(y, o.y);
    const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  /// The smallest rectangle holding both.
  [[nodiscard]] Rectangle unionWith(const Rectangle& o) const {
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace tessilon::platform::display
