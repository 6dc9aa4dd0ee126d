#pragma once

#include <cstdint>

namespace tessilon::tools::assetgen {

/// A straight-alpha colour, channels 0 to 1.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  /// 0xRRGGBB with an opacity.
  static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
  }
  [[nodiscard]] constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  /// Mixed towards black (amount > 0) or white (amount < 0).
  [[nodiscard]] constexpr Color shade(double amount) const {
    if (amount >= 0) return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a};
    const double w = -amount;
    return {r + (1 - r) * w, g + (1 - g) * w, b + (1 - b) * w, a};
  }
};

/// The one palette of the game's art.
namespace palette {
constexpr Color GREEN = Color::hex(0x62a21d);
constexpr Color GREEN_DARK = Color::hex(0x4a7f12);
constexpr Color GREEN_LIGHT = Color::hex(0xa5d46a);
constexpr Color ORANGE = Color::hex(0xdd8237);
constexpr Color RED = Color::hex(0xd4483b);
constexpr Color BLUE = Color::hex(0x3b8fd4);
constexpr Color GOLD = Color::hex(0xf3b53b);
constexpr Color PURPLE = Color::hex(0x8a5cc2);
constexpr Color INK = Color::hex(0x3c4a52);
constexpr Color GREY = Color::hex(0x999999);
constexpr Color LIGHT = Color::hex(0xdddddd);
constexpr Color PAPER = Color::hex(0xf3f3f3);
constexpr Color WHITE = Color::hex(0xffffff);
constexpr Color SHADOW = Color::hex(0x000000, 0.18);
}  // namespace palette

/// The one line weight of outlines and pictograms, in pixels at 1x.
constexpr double LINE = 3.0;

}  // namespace tessilon::tools::assetgen
