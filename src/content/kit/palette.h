// The game's colours, named for what they paint: the world's ground and glass, the areas' accents and the
// interface's ink, cream and buttons.
#pragma once

#include "engine/base/color.h"

namespace tarnbury::palette {

inline constexpr Color kGrass = Color::Hex(0x8FD16A);
inline constexpr Color kGrassDark = Color::Hex(0x79BF57);
inline constexpr Color kAsphalt = Color::Hex(0x59616F);
inline constexpr Color kMarking = Color::Hex(0xF4F1E8);
inline constexpr Color kPavement = Color::Hex(0xD9D4C7);
inline constexpr Color kKerb = Color::Hex(0xC4BEB0);
inline constexpr Color kWater = Color::Hex(0x4FC3E8);
inline constexpr Color kGlass = Color::Hex(0x2B3A55);

inline constexpr Color kOrange = Color::Hex(0xF2994A);
inline constexpr Color kBlue = Color::Hex(0x4A90E2);
inline constexpr Color kGreen = Color::Hex(0x27AE60);
inline constexpr Color kPurple = Color::Hex(0x9B6BDF);
inline constexpr Color kRed = Color::Hex(0xEB5757);
inline constexpr Color kYellow = Color::Hex(0xF2C94C);

inline constexpr Color kInk = Color::Hex(0x2D3142);
inline constexpr Color kCream = Color::Hex(0xFFF8EC);
inline constexpr Color kBuy = Color::Hex(0x4CC15A);
inline constexpr Color kDiamond = Color::Hex(0x3D9BF0);
inline constexpr Color kHaggle = Color::Hex(0xFF9F2E);
inline constexpr Color kUnaffordable = Color::Hex(0xA7ABB5);

inline constexpr Color kTyre = Color::Hex(0x2D3142);
inline constexpr Color kChrome = Color::Hex(0xE4E1DA);
inline constexpr Color kHeadlight = Color::Hex(0xFFF3C4);
inline constexpr Color kTailLight = Color::Hex(0xE0454A);
inline constexpr Color kBark = Color::Hex(0x8B5E3C);
inline constexpr Color kLeaves = Color::Hex(0x3FAE5A);
inline constexpr Color kLeavesLight = Color::Hex(0x5CC46B);

// How much darker a button's lower lip is than its face.
inline constexpr float kLipShade = 0.22f;

}  // namespace tarnbury::palette
