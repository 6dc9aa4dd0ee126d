#pragma once

#include <optional>

#include "platform/display/Rectangle.h"
#include "platform/mvc/Body.h"

namespace tessilon {

/// The body of "STAGE_RESIZED": the logical stage as a map {x, y, width, height}.
class StageSize {
 public:
  [[nodiscard]] static platform::mvc::Body toBody(const platform::display::Rectangle& area) {
    return platform::mvc::BodyMap{
        {"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}};
  }
  /// None for a body that is not such a map.
  [[nodiscard]] static std::optional<platform::display::Rectangle> fromBody(const platform::mvc::Body& body) {
    if (!body.isMap() || !body["width"].isNumber() || !body["height"].isNumber()) return std::nullopt;
    return platform::display::Rectangle{body["x"].asDouble(), body["y"].asDouble(), body["width"].asDouble(),
                                        body["height"].asDouble()};
  }
};

}  // namespace tessilon
