#pragma once

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display {

/// A texture cut in three along one direction: the two caps keep their length, the
/// middle stretches. Across the direction the whole texture scales with the box.
/// Width and height resize the box (no scaling).
class Scale3Image : public Quad {
 public:
  enum class Direction { Horizontal, Vertical };

  /// The first cap is `firstRegionSize` long, the middle `secondRegionSize`; the last cap
  /// is the rest of the texture.
  Scale3Image(TexturePtr texture, double firstRegionSize, double secondRegionSize,
              Direction direction = Direction::Horizontal);

  [[nodiscard]] const TexturePtr& texture() const { return _texture; }
  [[nodiscard]] Direction direction() const { return _direction; }
  void setWidth(double value) override;
  void setHeight(double value) override;
  void draw(Painter& painter, const RenderState& state) override;

 private:
  TexturePtr _texture;
  double _first;   ///< length of the first cap on the texture
  double _second;  ///< length of the stretching middle on the texture
  Direction _direction;
};

}  // namespace tessilon::platform::display
