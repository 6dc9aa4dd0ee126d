/*
 * Turns linear progress into curved progress with pure functions that share no state. The in-out
 * curves, apart from the sine one, are glued together by combined() from their in and out halves,
 * so a change to either half also changes the in-out curve.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tessilon::platform::tween::Ease {
namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

// An in-out ease made of an in-ease on the first half and its out-ease on the second.
double combined(double t, double (*in)(double), double (*out)(double)) {
  // Both halves meet at 0.5 because out(0) is 0. For cubicInOut, t = 0.25 gives 0.5 * 0.125 =
  // 0.0625.
  return t < 0.5 ? 0.5 * in(t * 2.0) : 0.5 * out(t * 2.0 - 1.0) + 0.5;
}

}  // namespace

double linear(double t) { return t; }

double easeIn(double t) { return t * t; }
double easeOut(double t) { return -t * (t - 2.0); }
double easeInOut(double t) { return combined(t, easeIn, easeOut); }

double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) {
  const double u = t - 1.0;
  return u * u * u + 1.0;
}
double cubicInOut(double t) { return combined(t, cubicIn, cubicOut); }

double sineIn(double t) { return 1.0 - std::cos(t * std::numbers::pi / 2.0); }
double sineOut(double t) { return std::sin(t * std::numbers::pi / 2.0); }
double sineInOut(double t) { return -0.5 * (std::cos(std::numbers::pi * t) - 1.0); }

// The exponential curves are pinned at the ends: 2^-10 is close to, not exactly, 0.
double expoIn(double t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)); }
double expoOut(double t) { return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }
double expoInOut(double t) { return combined(t, expoIn, expoOut); }

// Pinned at the ends: the polynomial leaves a rounding error of one ulp there.
double backIn(double t) {
  if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
  // The bracket stays negative until t is about 0.63, which pulls the curve below 0: at t = 0.5 it
  // gives 0.25 * (1.35079 - 1.70158), about -0.088.
  return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
}
double backOut(double t) {
  if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
  const double u = t - 1.0;
  return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
}
double backInOut(double t) { return combined(t, backIn, backOut); }

double elasticIn(double t) {
  if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
  // This quarter-period shift puts the sine at -1 when u is 0, so the curve arrives at 1.
  const double s = kElasticPeriod / 4.0;
  const double u = t - 1.0;
  return -std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * std::numbers::pi / kElasticPeriod);
}
double elasticOut(double t) {
  if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
  const double s = kElasticPeriod / 4.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * std::numbers::pi / kElasticPeriod) + 1.0;
}
double elasticInOut(double t) { return combined(t, elasticIn, elasticOut); }

double bounceOut(double t) {
  // The four parabolas join at height 1 because s is p squared: the second has its edges 0.5 / p
  // from its centre, giving 0.25 + 0.75. Changing one constant alone would break the joins.
  constexpr double s = 7.5625;
  constexpr double p = 2.75;
  if (t < 1.0 / p) return s * t * t;
  if (t < 2.0 / p) {
    t -= 1.5 / p;
    return s * t * t + 0.75;
  }
  if (t < 2.5 / p) {
    t -= 2.25 / p;
    return s * t * t + 0.9375;
  }
  t -= 2.625 / p;
  return s * t * t + 0.984375;
}
double bounceIn(double t) { return 1.0 - bounceOut(1.0 - t); }
double bounceInOut(double t) { return combined(t, bounceIn, bounceOut); }

}  // namespace tessilon::platform::tween::Ease
