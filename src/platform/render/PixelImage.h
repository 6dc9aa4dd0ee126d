#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessilon::platform::render {

/// Pixels on the processor side: RGBA bytes, row by row, not premultiplied.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// 0xRRGGBBAA of a pixel; 0 outside the image (or beyond data shorter than its size).
  [[nodiscard]] std::uint32_t pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    if (i + 4 > rgba.size()) return 0;
    return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) |
           (std::uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
  }

  /// Reads a PNG (or any format SDL_image knows) from a file or from bytes; nullopt with
  /// a reason in `error` when it cannot be read.
  [[nodiscard]] static std::optional<PixelImage> load(const std::string& path, std::string* error = nullptr);
  [[nodiscard]] static std::optional<PixelImage> decode(const std::vector<std::uint8_t>& bytes,
                                                        std::string* error = nullptr);
  /// Writes the pixels as a PNG file.
  [[nodiscard]] bool savePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace tessilon::platform::render
