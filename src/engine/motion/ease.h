// The ease curves that shape every motion of the engine, in one place so that each tween system shares them.
#pragma once

#include <cstdint>

namespace tarnbury {

// The numbers are stable: stored settings and tables refer to eases by them.
enum class Ease : std::int32_t {
  Linear = 0,
  SineIn = 1,
  SineOut = 2,
  SineInOut = 3,
  BackIn = 4,
  BackOut = 5,
  BackInOut = 6,
  BounceIn = 7,
  BounceOut = 8,
  BounceInOut = 9,
  ElasticIn = 10,
  ElasticOut = 11,
  ElasticInOut = 12,
  // An offset that swings around 0 with a dying amplitude and is 0 at both ends.
  Punch = 13,
  CircIn = 14,
  CircOut = 15,
  CircInOut = 16,
  CubicIn = 17,
  CubicOut = 18,
  CubicInOut = 19,
  ExpoIn = 20,
  ExpoOut = 21,
  ExpoInOut = 22,
  QuadIn = 23,
  QuadOut = 24,
  QuadInOut = 25,
  QuartIn = 26,
  QuartOut = 27,
  QuartInOut = 28,
  QuintIn = 29,
  QuintOut = 30,
  QuintInOut = 31,
};

inline constexpr int kEaseCount = 32;

// A stored number as an ease; numbers that name none are linear.
Ease EaseFromNumber(std::int64_t number);

// The value at time `t` of a motion that starts at `start`, changes by `change` and lasts `duration`: `start`
// at t = 0 and `start + change` at t = duration, except for Punch, which ignores `start` and gives the
// offset. Back and Elastic leave that range on the way. Any value outside the enumeration behaves as Linear.
float Evaluate(Ease ease, float t, float start, float change, float duration);

// The eased progress (0 to 1, or beyond for overshooting eases) at `progress` of the way.
inline float Evaluate(Ease ease, float progress) { return Evaluate(ease, progress, 0, 1, 1); }

}  // namespace tarnbury
