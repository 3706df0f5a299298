// The GLSL of the renderer's programs, kept in the code so that a build carries its own shaders.
#pragma once

#include <string_view>

namespace tarnbury::shaders {

// Meshes: vertex colours times the material, lit or not, with the shadow map.
extern const std::string_view kMeshVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kMovingFragment;
extern const std::string_view kUnlitFragment;
extern const std::string_view kSpriteFragment;
// Depth alone, seen from the sun.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
// A moving caster's shadow laid flat on the ground over a still picture of the view.
extern const std::string_view kGroundShadowVertex;
extern const std::string_view kGroundShadowFragment;
// The interface's draw lists, in pixels.
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;

}  // namespace tarnbury::shaders
