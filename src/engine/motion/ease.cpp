/*
 * Computes eased values from elapsed time t, start b, change c and duration d. Evaluate turns t
 * into a fraction of d and picks a formula by ease; it keeps no state, so the result depends on
 * nothing but its arguments. Most in-out curves run one formula over each half of the duration,
 * and the bounce and elastic families use helpers so that their variants are mirrored or shifted
 * forms of one shape.
 */
#include "engine/motion/ease.h"

#include <cmath>
#include <numbers>

namespace tarnbury {
namespace {

// Single precision throughout, except where a curve's trigonometry or powers of two are taken in double
// precision: those curves are rounded to float once, at the end, so their end values come out exact.
constexpr double kPiD = std::numbers::pi;
constexpr double kHalfPiD = std::numbers::pi / 2;
constexpr double kTwoPiD = std::numbers::pi * 2;

// In BackIn this makes the curve dip to about -0.1 of the change near u = 0.42. The in-out curve
// halves its output, so its larger value keeps the dip at about 0.1 too.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;
constexpr double kPunchPeriod = 0.3;

// The bounce curve is four parabolas; their breaks are compared in double, their centres are float.
constexpr double kBounceBreak1 = 1 / 2.75;
constexpr double kBounceBreak2 = 2 / 2.75;
constexpr double kBounceBreak3 = 2.5 / 2.75;
// Each centre lies midway between two breaks, as 1.5 does between 1 and 2; the last uses the end
// of the motion as its second break.
constexpr float kBounceCentre2 = 1.5f / 2.75f;
constexpr float kBounceCentre3 = 2.25f / 2.75f;
constexpr float kBounceCentre4 = 2.625f / 2.75f;
// This is 2.75 squared, so the first parabola reaches 1 at u = 1 / 2.75; the offsets in BounceOut
// bring the others back to 1 at their breaks.
constexpr float kBounceStiffness = 7.5625f;

float BounceOut(float t, float b, float c, float d) {
  float u = t / d;
  if (u < kBounceBreak1) return c * (kBounceStiffness * u * u) + b;
  if (u < kBounceBreak2) {
    u -= kBounceCentre2;
    return c * (kBounceStiffness * u * u + 0.75f) + b;
  }
  if (u < kBounceBreak3) {
    u -= kBounceCentre3;
    return c * (kBounceStiffness * u * u + 0.9375f) + b;
  }
  u -= kBounceCentre4;
  return c * (kBounceStiffness * u * u + 0.984375f) + b;
}

// One period of a decaying sine: the shared tail of the three elastic curves.
double ElasticWave(float w, float d, float p) {
  // The quarter-period shift puts the sine at -1 where w is 0, which makes the two halves of
  // ElasticInOut meet at the middle of the change.
  const float s = p / 4;
  return std::sin(static_cast<double>(w * d - s) * kTwoPiD / p);
}

// Runs from 0 to 2 over the motion: below 1 is the first half, and subtracting 2 gives -1 to 0 for
// the second.
float InOutHalf(float t, float d) { return t / (d / 2); }

}  // namespace

Ease EaseFromNumber(std::int64_t number) {
  // Compared while still 64 bits wide, so a number such as 4294967297 can't be cut down to a valid
  // ease.
  return number > 0 && number < kEaseCount ? static_cast<Ease>(number) : Ease::Linear;
}

float Evaluate(Ease ease, float t, float b, float c, float d) {
  // d must not be 0, and t isn't clamped: beyond d, CircIn takes the root of a negative number and
  // gives NaN.
  const float u = t / d;
  switch (ease) {
    case Ease::Linear:
      break;
    case Ease::QuadIn:
      return c * u * u + b;
    case Ease::QuadOut:
      return -c * u * (u - 2) + b;
    case Ease::QuadInOut: {
      const float v = InOutHalf(t, d);
      if (v < 1) return c / 2 * v * v + b;
      return -c / 2 * ((v - 1) * (v - 3) - 1) + b;
    }
    case Ease::CubicIn:
      return c * u * u * u + b;
    case Ease::CubicOut: {
      const float w = u - 1;
      return c * (w * w * w + 1) + b;
    }
    case Ease::CubicInOut: {
      const float v = InOutHalf(t, d);
      if (v < 1) return c / 2 * v * v * v + b;
      const float w = v - 2;
      return c / 2 * (w * w * w + 2) + b;
    }
    case Ease::QuartIn:
      return c * u * u * u * u + b;
    case Ease::QuartOut: {
      const float w = u - 1;
      return -c * (w * w * w * w - 1) + b;
    }
    case Ease::QuartInOut: {
      const float v = InOutHalf(t, d);
      if (v < 1) return c / 2 * v * v * v * v + b;
      const float w = v - 2;
      return -c / 2 * (w * w * w * w - 2) + b;
    }
    case Ease::QuintIn:
      return c * u * u * u * u * u + b;
    case Ease::QuintOut: {
      const float w = u - 1;
      return c * (w * w * w * w * w + 1) + b;
    }
    case Ease::QuintInOut: {
      const float v = InOutHalf(t, d);
      if (v < 1) return c / 2 * v * v * v * v * v + b;
      const float w = v - 2;
      return c / 2 * (w * w * w * w * w + 2) + b;
    }
    case Ease::SineIn:
      return static_cast<float>(-c * std::cos(u * kHalfPiD) + c + b);
    case Ease::SineOut:
      return static_cast<float>(c * std::sin(u * kHalfPiD) + b);
    case Ease::SineInOut:
      return static_cast<float>(-c / 2 * (std::cos(kPiD * u) - 1) + b);
    case Ease::ExpoIn:
      // exp2(-10) is about 0.001, not 0, so without this check the motion would start slightly off
      // b.
      if (t == 0) return b;
      return static_cast<float>(c * std::exp2(10.0 * (u - 1)) + b);
    case Ease::ExpoOut:
      if (t == d) return b + c;
      return static_cast<float>(c * (1 - std::exp2(-10.0 * u)) + b);
    case Ease::ExpoInOut: {
      if (t == 0) return b;
      if (t == d) return b + c;
      const float v = InOutHalf(t, d);
      if (v < 1) return static_cast<float>(c / 2 * std::exp2(10.0 * (v - 1)) + b);
      return static_cast<float>(c / 2 * (2 - std::exp2(-10.0 * (v - 1))) + b);
    }
    case Ease::CircIn:
      return -c * (std::sqrt(1 - u * u) - 1) + b;
    case Ease::CircOut: {
      const float w = u - 1;
      return c * std::sqrt(1 - w * w) + b;
    }
    case Ease::CircInOut: {
      const float v = InOutHalf(t, d);
      if (v < 1) return -c / 2 * (std::sqrt(1 - v * v) - 1) + b;
      const float w = v - 2;
      return c / 2 * (std::sqrt(1 - w * w) + 1) + b;
    }
    case Ease::BackIn: {
      constexpr float s = kBackOvershoot;
      return c * u * u * ((s + 1) * u - s) + b;
    }
    case Ease::BackOut: {
      constexpr float s = kBackOvershoot;
      const float w = u - 1;
      return c * (w * w * ((s + 1) * w + s) + 1) + b;
    }
    case Ease::BackInOut: {
      constexpr float s = kBackInOutOvershoot;
      const float v = InOutHalf(t, d);
      if (v < 1) return c / 2 * (v * v * ((s + 1) * v - s)) + b;
      const float w = v - 2;
      return c / 2 * (w * w * ((s + 1) * w + s) + 2) + b;
    }
    case Ease::BounceOut:
      return BounceOut(t, b, c, d);
    case Ease::BounceIn:
      // Bounce-in is bounce-out played backwards and subtracted from the change.
      return c - BounceOut(d - t, 0, c, d) + b;
    case Ease::BounceInOut:
      if (t < d / 2) return (c - BounceOut(d - t * 2, 0, c, d)) * 0.5f + b;
      // At t = 0.75 d this is the bounce at 0.5 d, halved and raised by half the change.
      return BounceOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
    case Ease::ElasticIn: {
      if (t == 0) return b;
      if (u == 1) return b + c;
      const float p = d * kElasticPeriod;
      const float w = u - 1;
      return static_cast<float>(-(c * std::exp2(10.0 * w) * ElasticWave(w, d, p)) + b);
    }
    case Ease::ElasticOut: {
      if (t == 0) return b;
      if (u == 1) return b + c;
      const float p = d * kElasticPeriod;
      return static_cast<float>(c * std::exp2(-10.0 * u) * ElasticWave(u, d, p) + c + b);
    }
    case Ease::ElasticInOut: {
      if (t == 0) return b;
      const float v = InOutHalf(t, d);
      if (v == 2) return b + c;
      const float p = d * kElasticInOutPeriod;
      const float w = v - 1;
      if (v < 1) return static_cast<float>(b - 0.5 * c * std::exp2(10.0 * w) * ElasticWave(w, d, p));
      return static_cast<float>(0.5 * c * std::exp2(-10.0 * w) * ElasticWave(w, d, p) + c + b);
    }
    case Ease::Punch:
      // The sine isn't at 0 when u is 1, as 1 / 0.3 swings isn't a whole number, so the end has to
      // be set outright.
      if (t == 0 || u == 1) return 0;
      return static_cast<float>(c * std::exp2(-10.0 * u) * std::sin(u * kTwoPiD / kPunchPeriod));
  }
  return c * t / d + b;
}

}  // namespace tarnbury
