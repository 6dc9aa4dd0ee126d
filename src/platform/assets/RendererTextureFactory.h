#pragma once

#include "platform/assets/TextureFactory.h"
#include "platform/render/SdlRenderer.h"

namespace tessilon::platform::assets {

/// GPU textures of an SdlRenderer, which must outlive the textures it makes.
class RendererTextureFactory final : public TextureFactory {
 public:
  explicit RendererTextureFactory(render::SdlRenderer& renderer) : _renderer(renderer) {}
  [[nodiscard]] display::TexturePtr fromEncoded(const std::vector<std::uint8_t>& bytes,
                                                const std::string& name, std::string* error) override;
  /// Checks the header now and decodes at the first draw.
  [[nodiscard]] display::TexturePtr fromEncodedLater(std::vector<std::uint8_t> bytes, const std::string& name,
                                                     std::string* error) override;
  [[nodiscard]] display::TexturePtr fromPixels(const render::PixelImage& pixels, std::string* error) override;

 private:
  render::SdlRenderer& _renderer;  ///< not owned
};

}  // namespace tessilon::platform::assets
