/*
 * Builds textures over a shared pixel source, covering either all of it or a given region, and
 * hands them out as shared pointers.
 */
#include "platform/display/Texture.h"

#include <cassert>

namespace tessilon::platform::display {

// The sizes are read from _source, since the parameter has been moved from by then; this relies on
// _source being declared before _region. A null source gives a 0 x 0 region.
Texture::Texture(std::shared_ptr<TextureSource> source)
    : _source(std::move(source)),
      _region{0, 0, static_cast<double>(_source ? _source->pixelWidth() : 0),
              static_cast<double>(_source ? _source->pixelHeight() : 0)} {}

Texture::Texture(std::shared_ptr<TextureSource> source, const Rectangle& region,
                 std::optional<Rectangle> frame)
    : _source(std::move(source)), _region(region), _frame(frame) {}

TexturePtr Texture::fromSource(std::shared_ptr<TextureSource> source) {
  assert(source && "a texture needs a source");
  return std::make_shared<Texture>(std::move(source));
}

TexturePtr Texture::empty(int width, int height) {
  return std::make_shared<Texture>(std::make_shared<NullTextureSource>(width, height));
}

}  // namespace tessilon::platform::display
