/*
 * Holds the GLSL of the engine's effect shaders and packs each into a Shader with its draw state
 * and default properties. The four glows share one vertex source and differ by a define, a
 * fragment body and their depth and cull settings, while the sprite and interface shaders bring
 * just a fragment source. Property names and uniforms go in pairs, `_Outline` with u_Outline and
 * `Size` with u_Size, so a rename has to touch both.
 */
#include "engine/render/effect_shaders.h"

#include <string>

namespace tarnbury::effect_shaders {
namespace {

// Grows the mesh into a shell; GROW_ALONG_NORMALS picks the growth. The view direction comes out per
// vertex so that the shell can fade towards its rim.
constexpr std::string_view kGlowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform int u_orthographic;
uniform float u_Outline;
uniform vec4 u_ScaleTrick;
uniform vec4 u_Center;
out vec3 v_normal;
out vec3 v_toCamera;
void main() {
#ifdef GROW_ALONG_NORMALS
  vec3 grown = a_position + a_normal * u_Outline;
#else
  vec3 grown = u_Center.xyz + (a_position - u_Center.xyz) * (vec3(1.0) + u_Outline * u_ScaleTrick.xyz);
#endif
  vec4 world = u_model * vec4(grown, 1.0);
  v_normal = normalize(u_normalMatrix * a_normal);
  v_toCamera = u_orthographic == 1 ? -u_cameraForward : normalize(u_cameraPosition - world.xyz);
  gl_Position = u_viewProjection * world;
}
)";

// The hidden shell shows its inner faces around the object, strongest where it hugs the silhouette.
constexpr std::string_view kGlowHiddenFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec3 v_toCamera;
uniform vec4 u_GlowColor;
uniform float u_Opacity;
out vec4 o_color;
void main() {
  float facing = abs(dot(normalize(v_normal), normalize(v_toCamera)));
  o_color = vec4(u_GlowColor.rgb, u_GlowColor.a * u_Opacity * mix(0.45, 1.0, facing));
}
)";

// The visible shell lies over the object too, so it keeps its middle faint and its rim bright.
constexpr std::string_view kGlowVisibleFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec3 v_toCamera;
uniform vec4 u_GlowColor;
uniform float u_Opacity;
out vec4 o_color;
void main() {
  float rim = 1.0 - abs(dot(normalize(v_normal), normalize(v_toCamera)));
  o_color = vec4(u_GlowColor.rgb, u_GlowColor.a * u_Opacity * (0.12 + 0.8 * rim * rim));
}
)";

// Clear pixels next to opaque ones, within the outline's reach, take the outline colour.
constexpr std::string_view kSpriteOutlineFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadow;
uniform vec4 u_color;
uniform sampler2D u_mainTexture;
uniform vec2 u_mainTextureSize;
uniform float u_Outline;
uniform vec4 u_OutlineColor;
uniform float u_OutlineSize;
out vec4 o_color;
const vec2 kRing[8] = vec2[8](vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0),
                              vec2(0.7071, 0.7071), vec2(-0.7071, 0.7071), vec2(0.7071, -0.7071),
                              vec2(-0.7071, -0.7071));
void main() {
  vec4 texel = v_color * u_color * texture(u_mainTexture, v_uv);
  if (u_Outline > 0.5 && texel.a < 0.5) {
    vec2 step = max(u_OutlineSize, 0.0) / u_mainTextureSize;
    float near = 0.0;
    for (int i = 0; i < 8; ++i) near = max(near, texture(u_mainTexture, v_uv + kRing[i] * step).a);
    for (int i = 0; i < 8; ++i) near = max(near, texture(u_mainTexture, v_uv + kRing[i] * step * 0.5).a);
    if (near >= 0.5) texel = vec4(u_OutlineColor.rgb, u_OutlineColor.a * u_color.a);
  }
  if (texel.a < 0.01) discard;
  o_color = texel;
}
)";

constexpr std::string_view kSpriteTileFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadow;
uniform vec4 u_color;
uniform sampler2D u_mainTexture;
uniform float u_RepeatX;
uniform float u_RepeatY;
out vec4 o_color;
void main() {
  vec2 repeated = fract(v_uv * vec2(u_RepeatX, u_RepeatY));
  vec4 texel = v_color * u_color * texture(u_mainTexture, repeated);
  if (texel.a < 0.01) discard;
  o_color = texel;
}
)";

// A 7 x 7 Gaussian over "Size" texels, read from the coarser levels of the picture where it has them so
// that a wide blur stays smooth with few taps.
constexpr std::string_view kUiBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTexture;
uniform vec2 u_mainTextureSize;
uniform int u_masking;
uniform float u_Size;
out vec4 o_color;
void main() {
  float size = clamp(u_Size, 0.0, 20.0);
  vec2 step = size / 3.0 / u_mainTextureSize;
  float lod = max(log2(max(size / 3.0, 1.0)), 0.0);
  vec4 sum = vec4(0.0);
  float weights = 0.0;
  for (int y = -3; y <= 3; ++y) {
    for (int x = -3; x <= 3; ++x) {
      float w = exp(-float(x * x + y * y) / 4.5);
      sum += textureLod(u_mainTexture, v_uv + vec2(float(x), float(y)) * step, lod) * w;
      weights += w;
    }
  }
  vec4 color = v_color * (sum / weights);
  if (u_masking == 1 && color.a < 0.5) discard;
  o_color = color;
}
)";

// GLSL wants the version line first, ahead of any define, so the glow bodies leave it out and get
// it here. The sprite and blur sources carry their own and must not pass through this.
std::string Glsl(std::string_view defines, std::string_view body) {
  return std::string("#version 300 es\n").append(defines).append(body);
}

// `alongNormals` picks the growth and `seenThrough` the rest. Without a depth test the shell shows
// over whatever stands in front of it, and its back faces are culled so that they do not blend in
// a second time. The hidden shell is depth-tested and drops its front faces instead, so a solid
// object covers the middle and the glow shows around its silhouette.
Shader Glow(std::string_view name, bool alongNormals, bool seenThrough) {
  // With colour alpha and opacity at 1, the visible shell's alpha runs from 0.12 where it faces
  // the viewer to 0.92 at the rim; the hidden shell's runs from 1 down to 0.45.
  Shader glow{.name = std::string(name),
              .vertex = Glsl(alongNormals ? "#define GROW_ALONG_NORMALS\n" : "", kGlowVertex),
              .fragment = Glsl("", seenThrough ? kGlowVisibleFragment : kGlowHiddenFragment),
              .blend = Blend::Alpha,
              .depthTest = !seenThrough,
              .cull = seenThrough ? Cull::Back : Cull::Front,
              // After the other see-through surfaces, so that it lies over them.
              .queue = 100};
  // With these values the scaled shaders grow a mesh by a tenth about its origin: a vertex at x =
  // 2 moves to 2 * (1 + 0.1 * 1) = 2.2. The other two push each vertex 0.1 along a unit normal and
  // read neither `_ScaleTrick` nor `_Center`.
  glow.defaults.SetColor(kGlowColor, Color{1, 0, 0, 1})
      .Set(kScaleTrick, Color{1, 1, 1, 1})
      .SetFloat(kOutline, 0.1f)
      .SetFloat(kOpacity, 1)
      .Set(kCenter, Vec4(0));
  return glow;
}

}  // namespace

std::vector<Shader> All() {
  std::vector<Shader> all;
  // The flags are `alongNormals`, then `seenThrough`, and they have to agree with the name beside
  // them, as nothing checks that they do.
  all.push_back(Glow(kGlowVisibleNormal, true, true));
  all.push_back(Glow(kGlowHiddenNormal, true, false));
  all.push_back(Glow(kGlowVisible, false, true));
  all.push_back(Glow(kGlowHidden, false, false));

  // The fragment's inputs must match what the vertex stage paired with it writes. Culling is off
  // so that a sprite mirrored by a negative scale, or seen from behind, still draws.
  Shader outline{.name = std::string(kSpriteOutline),
                 .fragment = std::string(kSpriteOutlineFragment),
                 .cull = Cull::None};
  // At 0 the outline is off, since the shader looks at neighbours only above 0.5. Once on, a size
  // of 1 makes each clear pixel sample eight directions at one texel and at half a texel, 16 more
  // lookups.
  outline.defaults.SetFloat(kOutline, 0).SetColor(kOutlineColor, kWhite).SetFloat(kOutlineSize, 1);
  all.push_back(std::move(outline));

  Shader tile{
      .name = std::string(kSpriteTile), .fragment = std::string(kSpriteTileFragment), .cull = Cull::None};
  tile.defaults.SetFloat(kRepeatX, 1).SetFloat(kRepeatY, 1);
  all.push_back(std::move(tile));

  Shader blur{.name = std::string(kUiBlur),
              .stage = Shader::Stage::Interface,
              .fragment = std::string(kUiBlurFragment)};
  // The seven taps on each axis reach `Size` texels either way. A size of 12 steps 4 texels at a
  // time and reads level log2(4) = 2; the default of 1 steps a third of a texel at level 0.
  blur.defaults.SetFloat(kBlurSize, 1);
  all.push_back(std::move(blur));
  return all;
}

}  // namespace tarnbury::effect_shaders
