/*
 * Computes slice lengths for one axis and draws the grid formed by two such axes. Texture cuts and
 * box sizes are walked in step, so the lists for an axis must be equally long. Each slice passes
 * through three spaces: the untrimmed picture, the stored source pixels and the local box.
 */
#include "platform/display/SliceLayout.h"

#include <algorithm>

namespace tessilon::platform::display {

std::vector<double> SliceLayout::stretch(double textureLength, double first, double middle, double length) {
  const double last = std::max(0.0, textureLength - first - middle);
  const double caps = first + last;
  // Caps of 10 and 10 in a length of 50 give 10, 30, 10.
  if (length >= caps) return {first, length - caps, last};
  if (caps <= 0) return {0, 0, 0};
  // Too short for the caps: the middle vanishes and they share the length, so 10 and 10 in 10
  // become 5 and 5.
  return {first * length / caps, 0, last * length / caps};
}

void SliceLayout::draw(Painter& painter, const RenderState& state, const Texture& texture, std::uint32_t tint,
                       const std::vector<double>& cutsX, const std::vector<double>& cutsY,
                       const std::vector<double>& sizesX, const std::vector<double>& sizesY) {
  const Rectangle placed = texture.placement();
  const Rectangle& region = texture.region();
  double pictureY = 0, boxY = 0;
  for (std::size_t row = 0; row < cutsY.size(); ++row) {
    double pictureX = 0, boxX = 0;
    for (std::size_t col = 0; col < cutsX.size(); ++col) {
      const Rectangle slice{pictureX, pictureY, cutsX[col], cutsY[row]};
      const Rectangle box{boxX, boxY, sizesX[col], sizesY[row]};
      // A trimmed texture stores only part of the slice: map that part alone.
      const Rectangle stored = slice.intersection(placed);
      // A non-empty overlap also means the slice has a size, so the divisions below cannot be by
      // zero.
      if (!stored.isEmpty() && !box.isEmpty()) {
        const double sx = box.width / slice.width, sy = box.height / slice.height;
        // For a 10 wide slice at 0 stored from x 4 and drawn 20 wide, the piece starts at 8 and is
        // 12 wide.
        const Rectangle local{box.x + (stored.x - slice.x) * sx, box.y + (stored.y - slice.y) * sy,
                              stored.width * sx, stored.height * sy};
        // Rebases from picture coordinates to the source, where the stored pixels start at the
        // region's origin.
        const Rectangle source{region.x + stored.x - placed.x, region.y + stored.y - placed.y, stored.width,
                               stored.height};
        painter.drawTexture(state, texture, local, source, tint);
      }
      pictureX += cutsX[col];
      boxX += sizesX[col];
    }
    pictureY += cutsY[row];
    boxY += sizesY[row];
  }
}

}  // namespace tessilon::platform::display
