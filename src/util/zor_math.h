// Scalar math on doubles, since the game keeps money and rates as doubles: interpolation, clamping,
// rounding (halves to even), angles in degrees and a critically damped spring.
#pragma once

#include <cmath>
#include <limits>
#include <span>

namespace tarnbury {

// Keeps no state of its own: the functions are static, and damping stores its velocity in the
// caller's variable. Repeat underlies the periodic functions: PingPong folds its result, and
// DeltaAngle turns it into a shortest signed turn for LerpAngle, MoveTowardsAngle and
// SmoothDampAngle. Clamp01 bounds the interpolation factor everywhere except in LerpUnclamped.
class ZorMath {
 public:
  static constexpr double E = 2.718281828459045;
  static constexpr double PI = 3.141592653589793;
  static constexpr double Infinity = std::numeric_limits<double>::infinity();
  static constexpr double NegativeInfinity = -std::numeric_limits<double>::infinity();
  static constexpr double Deg2Rad = 0.017453292519943295;
  static constexpr double Rad2Deg = 57.29577951308232;
  // The smallest positive double.
  static constexpr double Epsilon = std::numeric_limits<double>::denorm_min();

  // The trigonometric functions work in radians, unlike DeltaAngle and the other angle functions,
  // which take degrees: Sin(30 * Deg2Rad) is about 0.5.
  static double Sin(double f) { return std::sin(f); }
  static double Cos(double f) { return std::cos(f); }
  static double Tan(double f) { return std::tan(f); }
  static double Asin(double f) { return std::asin(f); }
  static double Acos(double f) { return std::acos(f); }
  static double Atan(double f) { return std::atan(f); }
  static double Atan2(double y, double x) { return std::atan2(y, x); }
  static double Sqrt(double f) { return std::sqrt(f); }
  static double Exp(double f) { return std::exp(f); }
  static double Log(double f) { return std::log(f); }
  // The logarithm to base p: Log(8, 2) is about 3. A base of 1 divides by zero.
  static double Log(double f, double p) { return std::log(f) / std::log(p); }
  static double Log10(double f) { return std::log10(f); }
  static double Ceil(double f) { return std::ceil(f); }
  static double Floor(double f) { return std::floor(f); }
  static double Pow(double f, double p) { return std::pow(f, p); }
  static double Abs(double f) { return std::abs(f); }
  // The lowest int must not be passed, since its negation does not fit an int.
  static int Abs(int value) { return value < 0 ? -value : value; }
  // With a NaN on either side the comparison is false, so b is returned; the double Max behaves
  // the same way.
  static double Min(double a, double b) { return a < b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static double Max(double a, double b) { return a > b ? a : b; }
  static int Max(int a, int b) { return b < a ? a : b; }
  // 0 for an empty list; the first of equal extremes.
  static double Min(std::span<const double> values);
  static int Min(std::span<const int> values);
  static double Max(std::span<const double> values);
  static int Max(std::span<const int> values);

  // The nearest whole number, halves to the even neighbour.
  static double Round(double f);
  static long long CeilToLong(double f) { return static_cast<long long>(Ceil(f)); }
  // Rounds down before the cast, which alone would cut toward zero: -1.5 gives -2, not -1. In all
  // three conversions the rounded value must fit a long long, so NaN and infinity are excluded.
  static long long FloorToLong(double f) { return static_cast<long long>(Floor(f)); }
  static long long RoundToLong(double f) { return static_cast<long long>(Round(f)); }
  // 1 for zero and above.
  static double Sign(double f) { return f >= 0 ? 1 : -1; }
  // Expects min <= max; the lower bound is tested first, so Clamp(5, 10, 0) gives 10. A NaN value
  // fails both tests and passes through.
  static double Clamp(double value, double min, double max) {
    return value < min ? min : value > max ? max : value;
  }
  static int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
  // The bounds are written as doubles because Clamp(value, 0, 1) would be ambiguous between the
  // two overloads.
  static double Clamp01(double value) { return Clamp(value, 0.0, 1.0); }
  static double Lerp(double a, double b, double t) { return a + (b - a) * Clamp01(t); }
  // Goes past the ends: with 0, 10 and t = 1.5 it gives 15, where Lerp stops at 10.
  static double LerpUnclamped(double a, double b, double t) { return a + (b - a) * t; }
  // Floor makes negative values wrap upward: Repeat(-30, 360) is 330. The clamp catches rounding
  // at the edges, so a tiny negative t can give length itself. A length of 0 gives NaN.
  static double Repeat(double t, double length) { return Clamp(t - Floor(t / length) * length, 0.0, length); }
  // Rises to length and falls back: PingPong(7, 5) wraps 7 within 10, finds it 2 away from 5 and
  // returns 3.
  static double PingPong(double t, double length) { return length - Abs(Repeat(t, 2 * length) - length); }
  static double DeltaAngle(double current, double target);
  // Starts from a and does not wrap: halfway from 350 to 10 is 360, not 0.
  static double LerpAngle(double a, double b, double t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static double MoveTowards(double current, double target, double maxDelta);
  static double MoveTowardsAngle(double current, double target, double maxDelta);
  static double SmoothStep(double from, double to, double t);
  // 0 when the ends are equal.
  static double InverseLerp(double a, double b, double value);
  static double Gamma(double value, double absmax, double gamma);
  static bool Approximately(double a, double b);

  // Moves `current` toward `target` and updates the caller's velocity; never passes the target. Without a
  // time step it takes the frame's.
  static double SmoothDamp(double current, double target, double& currentVelocity, double smoothTime,
                           double maxSpeed = Infinity);
  // Has no default for maxSpeed, so a caller with its own time step passes Infinity to leave the
  // speed unlimited.
  static double SmoothDamp(double current, double target, double& currentVelocity, double smoothTime,
                           double maxSpeed, double deltaTime);
  static double SmoothDampAngle(double current, double target, double& currentVelocity, double smoothTime,
                                double maxSpeed = Infinity);
  static double SmoothDampAngle(double current, double target, double& currentVelocity, double smoothTime,
                                double maxSpeed, double deltaTime);
};

}  // namespace tarnbury
