/*
 * Hands each picture straight to the renderer, which makes the texture and gets the caller's error
 * pointer to report through; no picture or texture is kept here.
 */
#include "platform/assets/RendererTextureFactory.h"

namespace tessilon::platform::assets {

display::TexturePtr RendererTextureFactory::fromEncoded(const std::vector<std::uint8_t>& bytes,
                                                        const std::string&, std::string* error) {
  // Not cached by name: each load of the manager owns its pictures.
  return _renderer.loadTexture(bytes, "", error);
}

display::TexturePtr RendererTextureFactory::fromEncodedLater(std::vector<std::uint8_t> bytes,
                                                             const std::string& name, std::string* error) {
  // The bytes arrive by value and are moved on, which saves a second copy of the file.
  return _renderer.loadTextureLater(std::move(bytes), name, error);
}

display::TexturePtr RendererTextureFactory::fromPixels(const render::PixelImage& pixels, std::string* error) {
  return _renderer.createTexture(pixels, error);
}

}  // namespace tessilon::platform::assets
