#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Point.h"

namespace tessilon::platform::display {

/// A picture reduced to inside/outside per pixel, for shaped hit tests:
///   auto mask = std::make_shared<PixelMask>(PixelMask::fromRgba(w, h, pixels, PixelMask::nonBlack));
///   tile->setHitArea([mask](Point p) { return mask->contains(p); });
class PixelMask {
 public:
  using Rule = std::function<bool(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)>;

  /// From RGBA bytes, row by row, 4 per pixel.
  [[nodiscard]] static PixelMask fromRgba(int width, int height, const std::vector<std::uint8_t>& rgba,
                                          const Rule& inside);
  /// Inside where the colour is not black (alpha is not looked at).
  static bool nonBlack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t) { return r || g || b; }
  /// Inside where the pixel is at least half opaque.
  static bool opaque(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t a) { return a >= 128; }

  /// Whether the pixel under a point (fractions dropped) is inside; outside the picture: no.
  [[nodiscard]] bool contains(Point p) const;
  [[nodiscard]] int width() const { return _width; }
  [[nodiscard]] int height() const { return _height; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<bool> _inside;  ///< row by row
};

}  // namespace tessilon::platform::display
