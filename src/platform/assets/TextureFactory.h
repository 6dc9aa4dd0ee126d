#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Texture.h"
#include "platform/render/PixelImage.h"

namespace tessilon::platform::assets {

/// Turns pictures into textures: the renderer's GPU textures in the program, stand-ins
/// of the right size where nothing is drawn.
class TextureFactory {
 public:
  virtual ~TextureFactory() = default;
  /// A texture from encoded picture bytes (PNG); nullptr with a reason in `error`.
  [[nodiscard]] virtual display::TexturePtr fromEncoded(const std::vector<std::uint8_t>& bytes,
                                                        const std::string& name, std::string* error) = 0;
  /// A texture from encoded picture bytes that may wait with decoding until it is first
  /// drawn, so a picture never drawn costs only its file's bytes. Here: at once, as fromEncoded.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): a renderer's own keeps the bytes
  [[nodiscard]] virtual display::TexturePtr fromEncodedLater(std::vector<std::uint8_t> bytes,
                                                             const std::string& name, std::string* error) {
    return fromEncoded(bytes, name, error);
  }
  /// A texture from RGBA pixels; nullptr with a reason in `error`.
  [[nodiscard]] virtual display::TexturePtr fromPixels(const render::PixelImage& pixels,
                                                       std::string* error) = 0;
};

}  // namespace tessilon::platform::assets
