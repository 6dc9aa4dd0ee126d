#pragma once

#include <algorithm>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace tessilon::platform::render {

/// How the logical stage maps onto the window: one uniform scale, centred, with bars on
/// the sides that are left over. Window coordinates are SDL's (points); the renderer's
/// output may have more pixels per point (pixelRatio) on high-density screens.
struct Viewport {
  double logicalWidth = 0;
  double logicalHeight = 0;
  double scale = 1;       ///< output pixels per logical point
  double offsetX = 0;     ///< output pixels left of the stage
  double offsetY = 0;     ///< output pixels above the stage
  double pixelRatio = 1;  ///< output pixels per window point

  /// The viewport that fits a logical size into an output of `pixelWidth` x `pixelHeight`
  /// pixels for a window of `windowWidth` points across.
  [[nodiscard]] static Viewport fit(double logicalWidth, double logicalHeight, int pixelWidth,
                                    int pixelHeight, int windowWidth) {
    Viewport v;
    v.logicalWidth = logicalWidth;
    v.logicalHeight = logicalHeight;
    if (logicalWidth <= 0 || logicalHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return v;
    v.scale = std::min(pixelWidth / logicalWidth, pixelHeight / logicalHeight);
    v.offsetX = (pixelWidth - logicalWidth * v.scale) / 2;
    v.offsetY = (pixelHeight - logicalHeight * v.scale) / 2;
    v.pixelRatio = windowWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1;
    return v;
  }

  /// A window point (a mouse position) in logical stage coordinates.
  [[nodiscard]] display::Point toLogical(double windowX, double windowY) const {
    return {(windowX * pixelRatio - offsetX) / scale, (windowY * pixelRatio - offsetY) / scale};
  }
  /// A logical point in output pixels.
  [[nodiscard]] display::Point toPixels(display::Point logical) const {
    return {logical.x * scale + offsetX, logical.y * scale + offsetY};
  }
};

}  // namespace tessilon::platform::render
