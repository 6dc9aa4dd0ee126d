/*
 * Reduces an RGBA picture to one flag per pixel through a caller-supplied rule, then answers point
 * queries from those flags alone.
 */
#include "platform/display/PixelMask.h"

#include <cmath>

namespace tessilon::platform::display {

PixelMask PixelMask::fromRgba(int width, int height, const std::vector<std::uint8_t>& rgba,
                              const Rule& inside) {
  PixelMask mask;
  // A rejected picture yields the 0 x 0 mask, which contains no point. The cast comes first so the
  // product is not computed in int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return mask;
  mask._width = width;
  mask._height = height;
  mask._inside.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < mask._inside.size(); ++i) {
    mask._inside[i] = inside(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
  }
  return mask;
}

bool PixelMask::contains(Point p) const {
  // NaN would pass the range test below, since its comparisons are all false, and reach the index
  // cast.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  // Floor, not truncation: -0.5 becomes -1 and is rejected instead of landing on pixel 0.
  const double px = std::floor(p.x), py = std::floor(p.y);
  if (px < 0 || py < 0 || px >= _width || py >= _height) return false;
  return _inside[static_cast<std::size_t>(py) * _width + static_cast<std::size_t>(px)];
}

}  // namespace tessilon::platform::display
