// Small edits of a colour: one channel replaced, alpha fades and tints, and hue, saturation and value edits
// through HSVColor.
#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "util/ext/hsv_color.h"

namespace tarnbury {

struct ColorExtension {
  static Color NewR(Color c, float r) { return c.r = r, c; }
  static Color NewG(Color c, float g) { return c.g = g, c; }
  static Color NewB(Color c, float b) { return c.b = b, c; }
  static Color NewA(Color c, float a) { return c.a = a, c; }
  // Towards alpha `a` by `t`, clamped to 0..1; the colour channels are kept.
  static Color Fade(Color from, float a, float t) { return NewA(from, from.a + (a - from.a) * Clamp01(t)); }
  // All four channels towards `to` by `t`, clamped to 0..1.
  static Color Tint(Color from, Color to, float t) { return from + (to - from) * Clamp01(t); }
  static HSVColor ToHSV(Color c) { return HSVColor(c); }
  // The colour with its hue (0..359), saturation or value (0..255) replaced; the result is opaque.
  static Color NewH(Color c, int h) {
    HSVColor hsv(c);
    hsv.h = h;
    return hsv.rgb();
  }
  static Color NewS(Color c, int s) {
    HSVColor hsv(c);
    hsv.s = s;
    return hsv.rgb();
  }
  static Color NewV(Color c, int v) {
    HSVColor hsv(c);
    hsv.v = v;
    return hsv.rgb();
  }
};

}  // namespace tarnbury
