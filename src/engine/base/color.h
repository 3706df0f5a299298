// A colour with straight alpha, each channel 0..1.
#pragma once

#include <cstdint>

namespace tarnbury {

// Holds one colour and does its arithmetic channel by channel, constexpr throughout so that
// constants can be built from it. The operators work on alpha too and never clamp, so Darker and
// Lighter put the old alpha back, and a sum can pass 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Towards black or white by `amount` (0..1), keeping the alpha.
  constexpr Color Darker(float amount) const { return (*this * (1 - amount)).WithAlpha(a); }
  // Moves each channel part of the way to white, which is what Color{} gives: 0.2 lightened by 0.5
  // becomes 0.2 + 0.8 * 0.5 = 0.6.
  constexpr Color Lighter(float amount) const { return (*this + (Color{} - *this) * amount).WithAlpha(a); }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace tarnbury
