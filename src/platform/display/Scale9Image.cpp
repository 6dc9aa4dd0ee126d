/*
 * Draws a texture as a three by three grid around a centre rectangle. Both axes are cut and
 * stretched independently, then SliceLayout combines them into nine pieces. Resizing alters the
 * natural size, so the corners are not scaled by it.
 */
#include "platform/display/Scale9Image.h"

#include "platform/display/SliceLayout.h"

namespace tessilon::platform::display {

Scale9Image::Scale9Image(TexturePtr texture, const Rectangle& centerGrid)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0),
      _texture(std::move(texture)),
      _grid(centerGrid) {}

void Scale9Image::setWidth(double value) { setNaturalSize(value / scaleX(), localBounds().height); }

// Undoes the current scale, so the box ends up at the requested height in the parent's terms.
void Scale9Image::setHeight(double value) { setNaturalSize(localBounds().width, value / scaleY()); }

void Scale9Image::draw(Painter& painter, const RenderState& state) {
  if (!_texture) return;
  const double w = _texture->width(), h = _texture->height();
  // A texture 30 wide with a grid at x 10, width 8, is cut into 10, 8 and 12.
  const std::vector<double> cutsX{_grid.x, _grid.width, std::max(0.0, w - _grid.right())};
  const std::vector<double> cutsY{_grid.y, _grid.height, std::max(0.0, h - _grid.bottom())};
  const Rectangle box = localBounds();
  SliceLayout::draw(painter, state, *_texture, color(), cutsX, cutsY,
                    SliceLayout::stretch(w, _grid.x, _grid.width, box.width),
                    SliceLayout::stretch(h, _grid.y, _grid.height, box.height));
}

}  // namespace tessilon::platform::display
