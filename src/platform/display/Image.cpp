/*
 * Draws a texture stretched over the quad, whose natural size is taken from the texture.
 */
#include "platform/display/Image.h"

namespace tessilon::platform::display {

Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), _texture(std::move(texture)) {}

void Image::readjustSize() {
  if (_texture) setNaturalSize(_texture->width(), _texture->height());
}

void Image::draw(Painter& painter, const RenderState& state) {
  // Zero sizes are also ruled out because the scale below divides by them.
  if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return;
  // The stored region sits inside the picture's frame; both stretch to the quad.
  const Rectangle size = localBounds();
  // A 100 wide texture on a 200 wide quad gives sx 2, so a placement at x 10 with width 50 is
  // drawn at 20 with width 100.
  const double sx = size.width / _texture->width(), sy = size.height / _texture->height();
  const Rectangle placed = _texture->placement();
  const Rectangle local{placed.x * sx, placed.y * sy, placed.width * sx, placed.height * sy};
  painter.drawTexture(state, *_texture, local, _texture->region(), color());
}

}  // namespace tessilon::platform::display
