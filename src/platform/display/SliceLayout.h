#pragma once

#include <vector>

#include "platform/display/Painter.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display {

/// Draws a texture cut in a grid of slices onto a box: the outer slices keep their size
/// (shrunk in proportion when the box is smaller than them), the middle ones stretch.
/// Shared by Scale3Image and Scale9Image.
class SliceLayout {
 public:
  /// The lengths of the three slices along one axis of `length` points, for a texture
  /// of `textureLength` cut at `first` and `first + middle`.
  [[nodiscard]] static std::vector<double> stretch(double textureLength, double first, double middle,
                                                   double length);
  /// Draws the grid: `cutsX`/`cutsY` are the slice lengths on the texture, `sizesX`/`sizesY`
  /// on the box (each 1 or 3 long).
  static void draw(Painter& painter, const RenderState& state, const Texture& texture, std::uint32_t tint,
                   const std::vector<double>& cutsX, const std::vector<double>& cutsY,
                   const std::vector<double>& sizesX, const std::vector<double>& sizesY);
};

}  // namespace tessilon::platform::display
