/*
 * Draws a texture as cap, middle and cap along one direction. Resizing changes the natural size
 * held by Quad, not the scale, so each draw recomputes the slice lengths from the current box and
 * passes them to SliceLayout together with the lengths on the texture.
 */
#include "platform/display/Scale3Image.h"

#include "platform/display/SliceLayout.h"

namespace tessilon::platform::display {

// The Quad base is initialised first, so it reads the texture's size before the pointer is moved.
// A null texture gives a 0 x 0 box.
Scale3Image::Scale3Image(TexturePtr texture, double firstRegionSize, double secondRegionSize,
                         Direction direction)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0),
      _texture(std::move(texture)),
      _first(firstRegionSize),
      _second(secondRegionSize),
      _direction(direction) {}

// Dividing by the scale makes the displayed width equal the value: 200 at scale 2 stores 100.
void Scale3Image::setWidth(double value) { setNaturalSize(value / scaleX(), localBounds().height); }

void Scale3Image::setHeight(double value) { setNaturalSize(localBounds().width, value / scaleY()); }

void Scale3Image::draw(Painter& painter, const RenderState& state) {
  if (!_texture) return;
  const double w = _texture->width(), h = _texture->height();
  const Rectangle box = localBounds();
  if (_direction == Direction::Horizontal) {
    // The last cap is clamped to zero when the first two lengths already exceed the texture.
    const std::vector<double> cuts{_first, _second, std::max(0.0, w - _first - _second)};
    SliceLayout::draw(painter, state, *_texture, color(), cuts, {h},
                      SliceLayout::stretch(w, _first, _second, box.width), {box.height});
  } else {
    const std::vector<double> cuts{_first, _second, std::max(0.0, h - _first - _second)};
    SliceLayout::draw(painter, state, *_texture, color(), {w}, cuts, {box.width},
                      SliceLayout::stretch(h, _first, _second, box.height));
  }
}

}  // namespace tessilon::platform::display
