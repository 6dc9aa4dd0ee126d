#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace tessilon::platform::display {

/// A rectangle of one colour, of a natural size that scaling stretches.
class Quad : public DisplayObject {
 public:
  Quad(double width, double height, std::uint32_t color = 0xffffff)
      : _quadWidth(width), _quadHeight(height), _color(color) {}

  /// 0xRRGGBB; on an image it tints the texture.
  [[nodiscard]] std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color) { change(_color, color); }

  [[nodiscard]] Rectangle localBounds() const override { return {0, 0, _quadWidth, _quadHeight}; }
  void draw(Painter& painter, const RenderState& state) override;

 protected:
  /// Changes the natural (unscaled) size.
  void setNaturalSize(double width, double height) { change(_quadWidth, width), change(_quadHeight, height); }

 private:
  double _quadWidth;
  double _quadHeight;
  std::uint32_t _color;
};

}  // namespace tessilon::platform::display
