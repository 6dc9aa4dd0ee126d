/*
 * Decodes encoded pictures only to learn their size and to catch broken data, then answers with an
 * empty texture of that size. fromEncoded ends in fromPixels, so both go through the same size
 * check.
 */
#include "platform/assets/NullTextureFactory.h"

namespace tessilon::platform::assets {

display::TexturePtr NullTextureFactory::fromEncoded(const std::vector<std::uint8_t>& bytes,
                                                    const std::string&, std::string* error) {
  auto pixels = render::PixelImage::decode(bytes, error);
  if (!pixels) return nullptr;
  return fromPixels(*pixels, error);
}

display::TexturePtr NullTextureFactory::fromPixels(const render::PixelImage& pixels, std::string* error) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    if (error) *error = "empty picture";
    return nullptr;
  }
  return display::Texture::empty(pixels.width, pixels.height);
}

}  // namespace tessilon::platform::assets
