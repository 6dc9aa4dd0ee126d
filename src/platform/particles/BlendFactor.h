#pragma once

#include <optional>

namespace tessilon::platform::particles {

/// Blend factors of the configuration files, with their OpenGL numbers.
enum class BlendFactor {
  Zero = 0,
  One = 1,
  SourceColor = 0x300,
  OneMinusSourceColor = 0x301,
  SourceAlpha = 0x302,
  OneMinusSourceAlpha = 0x303,
  DestinationAlpha = 0x304,
  OneMinusDestinationAlpha = 0x305,
  DestinationColor = 0x306,
  OneMinusDestinationColor = 0x307,
};

/// The factor of an OpenGL number, or nothing for a number that is not a blend factor.
constexpr std::optional<BlendFactor> blendFactorFromGl(int value) {
  switch (value) {
    case 0:
    case 1:
    case 0x300:
    case 0x301:
    case 0x302:
    case 0x303:
    case 0x304:
    case 0x305:
    case 0x306:
    case 0x307:
      return static_cast<BlendFactor>(value);
    default:
      return std::nullopt;
  }
}

}  // namespace tessilon::platform::particles
