#pragma once

#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"

namespace tessilon::platform::display {

/// The root of what is shown: logical size in points (the renderer scales it to the
/// window), background colour, and the frame broadcast. A stage cannot be added to a
/// container; leave its own transform alone (drawing and touches ignore it).
class Stage final : public DisplayObjectContainer {
 public:
  Stage(double width, double height, std::uint32_t color = 0x000000)
      : _stageWidth(width), _stageHeight(height), _color(color) {}

  // size and colour
  [[nodiscard]] double stageWidth() const { return _stageWidth; }
  [[nodiscard]] double stageHeight() const { return _stageHeight; }
  /// Changes the logical size and dispatches RESIZE with a Point{width, height}.
  void setStageSize(double width, double height);
  [[nodiscard]] std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color) { change(_color, color); }

  // frames
  /// Broadcasts ENTER_FRAME (data: the passed seconds, a double) to every object on
  /// the stage that listens for it.
  void advanceTime(double seconds);

  /// Over empty space (inside the stage area) the stage itself is hit, so stage-level
  /// touch listeners see every touch.
  [[nodiscard]] DisplayObject* hitTest(Point local, bool forTouch = false) override;

 private:
  double _stageWidth;
  double _stageHeight;
  std::uint32_t _color;  ///< 0xRRGGBB, cleared to before each frame
};

}  // namespace tessilon::platform::display
