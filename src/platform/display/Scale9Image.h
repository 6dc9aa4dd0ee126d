#pragma once

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display {

/// A texture cut in nine by a centre rectangle: corners keep their size, edges stretch
/// along one axis, the centre along both. Width and height resize the box (no scaling).
class Scale9Image : public Quad {
 public:
  /// `centerGrid` is in the texture's picture coordinates.
  Scale9Image(TexturePtr texture, const Rectangle& centerGrid);

  [[nodiscard]] const TexturePtr& texture() const { return _texture; }
  void setTexture(TexturePtr texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    markDamaged();
  }
  [[nodiscard]] const Rectangle& centerGrid() const { return _grid; }
  void setWidth(double value) override;
  void setHeight(double value) override;
  void draw(Painter& painter, const RenderState& state) override;

 private:
  TexturePtr _texture;
  Rectangle _grid;  ///< the stretching centre, in picture coordinates
};

}  // namespace tessilon::platform::display
