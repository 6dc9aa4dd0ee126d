#pragma once

#include <optional>

#include "platform/display/Texture.h"

namespace tessilon::platform::display {

/// A part of another texture: a region in the parent's picture coordinates, optionally
/// framed. It draws from the parent's source, so cutting costs no pixels.
class SubTexture final : public Texture {
 public:
  /// `region` is in the parent's picture coordinates and is clipped to the parent's stored pixels.
  SubTexture(TexturePtr parent, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);
  [[nodiscard]] static TexturePtr make(TexturePtr parent, const Rectangle& region,
                                       std::optional<Rectangle> frame = std::nullopt);

  [[nodiscard]] const TexturePtr& parent() const { return _parent; }

 private:
  TexturePtr _parent;  ///< kept alive: the source is shared with it
};

}  // namespace tessilon::platform::display
