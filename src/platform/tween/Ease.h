#pragma once

#include <functional>

namespace tessilon::platform::tween {

/// An ease maps linear progress t in [0, 1] to eased progress; f(0) = 0 and f(1) = 1,
/// values in between may overshoot (back, elastic).
using EaseFunction = std::function<double(double)>;

/// The eases of the game, as plain functions: `Ease::elasticOut` converts to an EaseFunction.
/// "In" accelerates from rest, "Out" decelerates to rest, "InOut" does both, each half
/// taking half the time.
namespace Ease {

double linear(double t);

// quadratic
double easeIn(double t);
double easeOut(double t);
double easeInOut(double t);

double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);

double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);

double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);

/// Overshoots backwards before leaving (in) or beyond the end before settling (out).
double backIn(double t);
double backOut(double t);
double backInOut(double t);

/// A damped spring: period 0.3, amplitude 1.
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);

double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

}  // namespace Ease

}  // namespace tessilon::platform::tween
