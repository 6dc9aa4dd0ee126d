#pragma once

#include <memory>
#include <optional>

#include "platform/display/Rectangle.h"
#include "platform/display/TextureSource.h"

namespace tessilon::platform::display {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture to draw: a region of a texture source, with an optional frame that
/// restores the transparent margin a packer trimmed away.
///
/// The frame follows the atlas convention: frame (-2, -3, 20, 24) means the picture is
/// 20 x 24, and the stored region starts 2 points right and 3 points down inside it.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // lifecycle
  /// The whole source as one texture.
  explicit Texture(std::shared_ptr<TextureSource> source);
  /// A region of the source (in source pixels), optionally framed.
  Texture(std::shared_ptr<TextureSource> source, const Rectangle& region,
          std::optional<Rectangle> frame = std::nullopt);
  virtual ~Texture() = default;
  [[nodiscard]] static TexturePtr fromSource(std::shared_ptr<TextureSource> source);
  /// A stand-in texture of a size with no pixels (display-list tests, headless layout).
  [[nodiscard]] static TexturePtr empty(int width, int height);

  // size
  /// The picture's size: the frame's size when framed, else the region's.
  [[nodiscard]] double width() const { return _frame ? _frame->width : _region.width; }
  [[nodiscard]] double height() const { return _frame ? _frame->height : _region.height; }

  // where the pixels are
  [[nodiscard]] const std::shared_ptr<TextureSource>& source() const { return _source; }
  /// The stored pixels, in source pixel coordinates.
  [[nodiscard]] const Rectangle& region() const { return _region; }
  [[nodiscard]] const std::optional<Rectangle>& frame() const { return _frame; }
  /// Where the stored region lies inside the picture (0, 0, w, h without a frame).
  [[nodiscard]] Rectangle placement() const {
    if (!_frame) return {0, 0, _region.width, _region.height};
    return {-_frame->x, -_frame->y, _region.width, _region.height};
  }

 private:
  std::shared_ptr<TextureSource> _source;  ///< shared by every texture cut from it
  Rectangle _region;                       ///< in source pixels
  std::optional<Rectangle> _frame;         ///< the untrimmed picture, relative to the region
};

}  // namespace tessilon::platform::display
