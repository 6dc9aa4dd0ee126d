#pragma once

#include <optional>

namespace tessilon::platform::tween {

/// The end values of a tween; unset members are left alone.
/// Written with designated initialisers: `{.x = 120, .scaleX = 1.5}` (members in this order).
struct TweenValues {
  std::optional<double> x{};
  std::optional<double> y{};
  std::optional<double> scaleX{};
  std::optional<double> scaleY{};
  std::optional<double> scale{};  ///< sets scaleX and scaleY together, unless they are given themselves
  std::optional<double> rotation{};
  std::optional<double> alpha{};
  std::optional<double> width{};
  std::optional<double> height{};
  std::optional<double> pivotX{};
  std::optional<double> pivotY{};
};

}  // namespace tessilon::platform::tween
