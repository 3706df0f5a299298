/*
 * Converts colours to hue, saturation and value and back, and steps the whole-number components. A
 * colour coming in passes through RgbToHsv as fractions and is rounded onto the integer scales;
 * going out, the integers are divided by the same scales and passed to HsvToRgb. The rounding
 * means that a round trip may shift the channels slightly.
 */
#include "util/ext/hsv_color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/math.h"

namespace tarnbury {

Hsv RgbToHsv(Color color) {
  const float max = std::max({color.r, color.g, color.b});
  const float min = std::min({color.r, color.g, color.b});
  const float delta = max - min;
  Hsv hsv{0, 0, max};
  // Black and greys have no hue; leaving here keeps hue and saturation at 0 and avoids dividing by
  // zero below.
  if (max <= 0 || delta <= 0) return hsv;
  hsv.s = delta / max;
  float sector;
  if (color.r == max) {
    sector = (color.g - color.b) / delta;
  } else if (color.g == max) {
    sector = 2 + (color.b - color.r) / delta;
  } else {
    sector = 4 + (color.r - color.g) / delta;
  }
  hsv.h = sector / 6;
  // Reds with more blue than green come out negative and wrap: (1, 0, 0.5) gives -0.5 / 6 =
  // -0.083, stored as 0.917.
  if (hsv.h < 0) hsv.h += 1;
  return hsv;
}

Color HsvToRgb(float h, float s, float v) {
  if (s <= 0) return {v, v, v, 1};
  const float scaled = h * 6;
  const float sector = std::floor(scaled);
  const float f = scaled - sector;
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  // The second remainder brings negative sectors into 0..5 too: hue -0.1 is sector -1, which
  // becomes 5, and hue 1 is sector 6, which becomes 0.
  switch (((static_cast<int>(sector) % 6) + 6) % 6) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void HSVColor::Set(Color color) {
  const Hsv hsv = RgbToHsv(color);
  SetH(hsv.h);
  SetS(hsv.s);
  SetV(hsv.v);
}

Color HSVColor::ToRGB() const { return HsvToRgb(H(), S(), V()); }

// Pure green has the hue 1/3, and 359 / 3 = 119.67 is stored as 120.
void HSVColor::SetH(float fraction) { h = RoundToInt(static_cast<double>(fraction) * maxH); }
void HSVColor::SetS(float fraction) { s = RoundToInt(static_cast<double>(fraction) * maxS); }
void HSVColor::SetV(float fraction) { v = RoundToInt(static_cast<double>(fraction) * maxV); }

std::string HSVColor::ToString() const {
  return "(" + std::to_string(h) + ", " + std::to_string(s) + ", " + std::to_string(v) + ")";
}

int HSVColor::Loop(int value, int delta, int min, int max) {
  value += delta;
  // Without a period the loops below would never end.
  if (max <= min) return value == min ? value : min;
  const int period = max - min;
  // The division rounds up to the fewest periods that bring the value back to `max` or below: 725
  // on 0..359 takes off 2 * 359 and leaves 7. A value equal to `max` stays.
  if (value > max) value -= ((value - max + period - 1) / period) * period;
  if (value < min) value += ((min - value + period - 1) / period) * period;
  return value;
}

int HSVColor::Pingpong(int value, int delta, int min, int max, int& sign) {
  const int range = max - min;
  // An empty range counts as no passes, which avoids dividing by zero. With delta 400 on 0..359
  // one pass fits, so the sign turns to -1 and the value drops by 41.
  const int passes = range == 0 ? 0 : delta / range;
  sign = passes % 2 != 0 ? -1 : 1;
  return value + std::abs(delta - passes * range) * sign;
}

}  // namespace tarnbury
