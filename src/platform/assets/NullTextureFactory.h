#pragma once

#include "platform/assets/TextureFactory.h"

namespace tessilon::platform::assets {

/// Textures without GPU pixels but with the picture's real size: for loading and laying
/// out assets where nothing is drawn (tests, tools). Encoded pictures are still decoded,
/// so a broken file fails here as it would in the program.
class NullTextureFactory final : public TextureFactory {
 public:
  [[nodiscard]] display::TexturePtr fromEncoded(const std::vector<std::uint8_t>& bytes,
                                                const std::string& name, std::string* error) override;
  [[nodiscard]] display::TexturePtr fromPixels(const render::PixelImage& pixels, std::string* error) override;
};

}  // namespace tessilon::platform::assets
