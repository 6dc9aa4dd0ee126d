#pragma once

#include <algorithm>
#include <cmath>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace tessilon::platform::display {

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  [[nodiscard]] static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

  /// This transform followed by `next`.
  [[nodiscard]] Matrix concat(const Matrix& next) const {
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            tx * next.a + ty * next.c + next.tx,
            tx * next.b + ty * next.d + next.ty};
  }
  /// The inverse; a singular matrix (a zero scale) inverts to the zero matrix,
  /// so points map to the origin instead of to infinities.
  [[nodiscard]] Matrix inverted() const {
    const double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  [[nodiscard]] Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The axis-aligned bounds of a transformed rectangle.
  [[nodiscard]] Rectangle transformBounds(const Rectangle& r) const {
    const Point p[4] = {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                        transform({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
  /// True when the transform only scales (by positive factors) and translates.
  [[nodiscard]] bool isAxisAligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }
};

}  // namespace tessilon::platform::display
