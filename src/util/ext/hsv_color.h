// A colour as whole-number hue, saturation and value, for spacing hues around the colour circle and for
// the colour edits of ColorExtension; converts to and from the engine's RGBA colour.
#pragma once

#include <string>

#include "engine/base/color.h"

namespace tarnbury {

// Hue, saturation and value in 0..1 from a colour; its alpha is ignored.
struct Hsv {
  float h = 0, s = 0, v = 0;
};
Hsv RgbToHsv(Color color);
// The opaque colour of a hue, saturation and value. A hue of 1 is the same as 0, and a value above 1 is not
// clamped.
Color HsvToRgb(float h, float s, float v);

struct HSVColor {
  static constexpr int minH = 0, maxH = 359;
  static constexpr int minS = 0, maxS = 255;
  static constexpr int minV = 0, maxV = 255;

  // Hue on a scale of 359 steps (359 is the same colour as 0), saturation and value of 255.
  int h = 0;
  int s = 0;
  int v = 0;
  // The direction of the last ping-pong step of each component.
  int signH = 1, signS = 1, signV = 1;

  HSVColor() = default;
  HSVColor(int h, int s, int v) : h(h), s(s), v(v) {}
  explicit HSVColor(Color color) { Set(color); }
  // Copies take the components alone; the signs start afresh.
  HSVColor(const HSVColor& other) : h(other.h), s(other.s), v(other.v) {}
  HSVColor& operator=(const HSVColor& other) {
    Set(other);
    return *this;
  }

  void Set(int newH, int newS, int newV) {
    h = newH;
    s = newS;
    v = newV;
  }
  void Set(const HSVColor& other) { Set(other.h, other.s, other.v); }
  // The alpha is dropped.
  void Set(Color color);

  Color rgb() const { return ToRGB(); }
  void SetRgb(Color color) { Set(color); }
  // Opaque.
  Color ToRGB() const;

  float H() const { return static_cast<float>(h) / maxH; }
  float S() const { return static_cast<float>(s) / maxS; }
  float V() const { return static_cast<float>(v) / maxV; }
  // Each stores the fraction on its scale, halves rounding to the even neighbour.
  void SetH(float fraction);
  void SetS(float fraction);
  void SetV(float fraction);

  // "(h, s, v)".
  std::string ToString() const;

  // Add `delta` and wrap into min..max with the period max - min, so that on (0, 359) hue 360 becomes 1. An
  // empty or reversed range has no period: the component becomes `min` if it falls outside.
  void LoopH(int delta, int min = minH, int max = maxH) { h = Loop(h, delta, min, max); }
  void LoopS(int delta, int min = minS, int max = maxS) { s = Loop(s, delta, min, max); }
  void LoopV(int delta, int min = minV, int max = maxV) { v = Loop(v, delta, min, max); }
  // Add the remainder of `delta` over the range, backwards when the range fits an odd number of times.
  void PingpongH(int delta, int min = minH, int max = maxH) { h = Pingpong(h, delta, min, max, signH); }
  void PingpongS(int delta, int min = minS, int max = maxS) { s = Pingpong(s, delta, min, max, signS); }
  void PingpongV(int delta, int min = minV, int max = maxV) { v = Pingpong(v, delta, min, max, signV); }

  bool operator==(const HSVColor& other) const { return h == other.h && s == other.s && v == other.v; }

 private:
  static int Loop(int value, int delta, int min, int max);
  static int Pingpong(int value, int delta, int min, int max, int& sign);
};

}  // namespace tarnbury
