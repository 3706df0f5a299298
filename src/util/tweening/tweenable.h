// The arithmetic of the animated value types: the change from one value to another and the value a fraction
// of the way along a change. Fractions outside 0..1 extrapolate, as overshooting eases need.
#pragma once

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

template <class T>
class ITweenable {
 public:
  virtual ~ITweenable() = default;
  virtual T Diff(T start, T end) const = 0;
  virtual T Lerp(T start, T diff, float time) const = 0;
};

class IntTweenable : public ITweenable<int> {
 public:
  int Diff(int start, int end) const override { return end - start; }
  // In single precision, then to the nearest integer with halves to even.
  int Lerp(int start, int diff, float time) const override {
    const float value = static_cast<float>(diff) * time + static_cast<float>(start);
    return static_cast<int>(std::nearbyint(static_cast<double>(value)));
  }
};

class FloatTweenable : public ITweenable<float> {
 public:
  float Diff(float start, float end) const override { return end - start; }
  float Lerp(float start, float diff, float time) const override { return diff * time + start; }
};

template <class V>
class VectorTweenable : public ITweenable<V> {
 public:
  V Diff(V start, V end) const override { return end - start; }
  V Lerp(V start, V diff, float time) const override { return start + diff * time; }
};

class Vector2Tweenable : public VectorTweenable<Vec2> {};
class Vector3Tweenable : public VectorTweenable<Vec3> {};

class ColorTweenable : public ITweenable<Color> {
 public:
  Color Diff(Color start, Color end) const override {
    return {end.r - start.r, end.g - start.g, end.b - start.b, end.a - start.a};
  }
  Color Lerp(Color start, Color diff, float time) const override {
    return {start.r + diff.r * time, start.g + diff.g * time, start.b + diff.b * time,
            start.a + diff.a * time};
  }
};

}  // namespace tarnbury
