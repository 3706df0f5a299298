// The effect shaders that come with the engine: glows around objects, outlines and tiling on sprites, and a
// blur for interface pictures. Their names and property names are what materials and effects use.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/shader_library.h"

namespace tarnbury::effect_shaders {

// A shell around a mesh, grown along the normals by "_Outline", seen through what stands in front of it or
// hidden by it.
inline constexpr std::string_view kGlowVisibleNormal = "ZorEffect/GlowVisibleNormal";
inline constexpr std::string_view kGlowHiddenNormal = "ZorEffect/GlowHiddenNormal";
// The same, grown about the mesh's centre by "_Outline" times "_ScaleTrick" on each axis.
inline constexpr std::string_view kGlowVisible = "ZorEffect/GlowVisible";
inline constexpr std::string_view kGlowHidden = "ZorEffect/GlowHidden";
// A sprite with an outline of "_OutlineSize" texels in "_OutlineColor" where "_Outline" is 1.
inline constexpr std::string_view kSpriteOutline = "ZorEffect/SpriteOutline";
// A sprite whose picture repeats "_RepeatX" by "_RepeatY" times.
inline constexpr std::string_view kSpriteTile = "ZorEffect/SpriteTile";
// An interface picture blurred over "Size" texels (0 to 20).
inline constexpr std::string_view kUiBlur = "ZorEffect/UIBlur";

// Glow properties: colour, the growth, its opacity, and the per-axis scale of the growth (a colour used as
// a vector). "_Center" is where the growth of the non-normal shaders starts, in the mesh's space.
inline constexpr std::string_view kGlowColor = "_GlowColor";
inline constexpr std::string_view kScaleTrick = "_ScaleTrick";
inline constexpr std::string_view kOutline = "_Outline";
inline constexpr std::string_view kOpacity = "_Opacity";
inline constexpr std::string_view kCenter = "_Center";
// Sprite properties.
inline constexpr std::string_view kOutlineColor = "_OutlineColor";
inline constexpr std::string_view kOutlineSize = "_OutlineSize";
inline constexpr std::string_view kRepeatX = "_RepeatX";
inline constexpr std::string_view kRepeatY = "_RepeatY";
// The interface blur's strength.
inline constexpr std::string_view kBlurSize = "Size";

// Every one of them, for the shader registry to start with.
std::vector<Shader> All();

}  // namespace tarnbury::effect_shaders
