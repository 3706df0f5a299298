/*
 * Holds the GLSL ES 3.00 text of the mesh, sprite, shadow and interface programs. Vertex outputs
 * meet fragment inputs by name and type, so the two sides of a pair must change together, as must
 * uniform names and the code that sets them. CORNER_LIGHT, ONE_TAP, CUT_OUT and MODE choose
 * variants through the preprocessor. Each raw string opens directly with its #version line,
 * because GLSL allows nothing but comments and blanks before it; a define has to go after that
 * line.
 */
#include "engine/render/shader_sources.h"

namespace tarnbury::shaders {

// The normal is computed before v_shadow, which is pushed along it. Under CORNER_LIGHT the shadow
// position is divided by w and moved from -1..1 to 0..1, so -0.5 becomes 0.25; a corner outside
// the map, or facing away from the sun, skips the lookup and counts as sunlit. textureLod names
// its level because a vertex shader has no derivatives to choose one from. The sky term blends by
// the normal's height: y = 1 gives the sky colour, 0 an even mix, -1 the ground colour.
const std::string_view kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_lightMatrix;
uniform float u_shadowNormalOffset;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_shadow;
#ifdef CORNER_LIGHT
// What moves over a still picture: small, single-sided and flat-faced, so its light, the sun's shadow among
// it, is worked out once a corner rather than once a pixel: on a flat face the same, and a corner is only a
// few pixels from the next.
precision highp sampler2DShadow;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec3 u_ambient;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform int u_receiveShadows;
out vec3 v_light;
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_normal = normalize(u_normalMatrix * a_normal);
  v_color = a_color;
  v_uv = a_uv;
  // Looking the shadow up a little off the surface keeps flat faces from shadowing themselves.
  v_shadow = u_lightMatrix * vec4(world.xyz + v_normal * u_shadowNormalOffset, 1.0);
#ifdef CORNER_LIGHT
  float facing = max(dot(v_normal, u_toSun), 0.0);
  float sunlit = 1.0;
  vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (u_receiveShadows == 1 && facing > 0.0 && p.x > 0.0 && p.y > 0.0 && p.x < 1.0 && p.y < 1.0 && p.z < 1.0)
    sunlit = textureLod(u_shadowMap, p, 0.0);
  vec3 sky = mix(u_groundColor, u_skyColor, v_normal.y * 0.5 + 0.5);
  v_light = u_ambient + sky + u_sunColor * facing * mix(1.0 - u_shadowStrength, 1.0, sunlit);
#endif
  gl_Position = u_viewProjection * world;
}
)";

// Sunlit returns the lit share of the taps: if the first five sum to 3 and the diagonals add 2,
// the result is 5/9, about 0.56. Positions outside the shadow map count as lit. With a shadow
// strength of 0.6, full shadow still leaves 0.4 of the sun term. The normal is normalized again
// because interpolation shortens it, and flipped on back faces so that both sides take light. With
// u_sunInAlpha set, alpha holds the sun share in place of opacity, and 0 for a surface that
// receives no shadows, so that kGroundShadowFragment leaves it alone.
const std::string_view kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadow;
uniform vec4 u_color;
uniform vec4 u_emission;
uniform float u_alphaCutoff;
uniform sampler2D u_mainTexture;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec3 u_ambient;
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel;
uniform float u_shadowSoftness;
uniform float u_shadowStrength;
uniform int u_receiveShadows;
// Drawing a still picture: alpha keeps how much sun the surface takes, for the shadows laid over it.
uniform int u_sunInAlpha;
out vec4 o_color;

// Eight taps on a ring and one in the middle, each a filtered 2x2 comparison: a soft edge for little cost.
const vec2 kTaps[9] = vec2[9](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0),
                              vec2(0.7, 0.7), vec2(-0.7, 0.7), vec2(0.7, -0.7), vec2(-0.7, -0.7));

float Sunlit() {
  if (u_receiveShadows == 0) return 1.0;
  vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef ONE_TAP
  // Small moving things: one filtered tap is edge enough.
  return texture(u_shadowMap, p);
#endif
  vec2 spread = u_shadowTexel * u_shadowSoftness;
  float lit = 0.0;
  for (int i = 0; i < 5; ++i) lit += texture(u_shadowMap, vec3(p.xy + kTaps[i] * spread, p.z));
  // The middle and the four furthest taps agreeing means no edge passes here (nearly all of the picture):
  // the diagonal taps would only agree with them.
  if (lit == 0.0 || lit == 5.0) return lit / 5.0;
  for (int i = 5; i < 9; ++i) lit += texture(u_shadowMap, vec3(p.xy + kTaps[i] * spread, p.z));
  return lit / 9.0;
}

void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = v_color * u_color * texture(u_mainTexture, v_uv);
#ifdef CUT_OUT
  // A cut-out surface has holes where its texture is clear enough, and writes no depth there.
  if (albedo.a < u_alphaCutoff) discard;
#endif
  float facing = max(dot(n, u_toSun), 0.0);
  float sunlit = facing > 0.0 ? Sunlit() : 0.0;
  float sun = facing * mix(1.0 - u_shadowStrength, 1.0, sunlit);
  vec3 sky = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
  vec3 light = u_ambient + sky + u_sunColor * sun;
  float alpha = u_sunInAlpha == 1 ? (u_receiveShadows == 1 ? sunlit : 0.0) : albedo.a;
  o_color = vec4(albedo.rgb * light + u_emission.rgb, alpha);
}
)";

// Lit at its corners by the mesh vertex with CORNER_LIGHT.
const std::string_view kMovingFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_light;
uniform vec4 u_color;
uniform vec4 u_emission;
uniform sampler2D u_mainTexture;
out vec4 o_color;
void main() {
  vec4 albedo = v_color * u_color;
#ifndef UNTEXTURED
  albedo *= texture(u_mainTexture, v_uv);
#endif
  o_color = vec4(albedo.rgb * v_light + u_emission.rgb, albedo.a);
}
)";

// The cut-out test reads the albedo's own alpha, before u_sunInAlpha can put 0 in its place. That
// 0 makes kGroundShadowFragment output white over these pixels. Emission is added after the
// colours are multiplied, so it shows even on a black texture.
const std::string_view kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadow;
uniform vec4 u_color;
uniform vec4 u_emission;
uniform float u_alphaCutoff;
uniform sampler2D u_mainTexture;
uniform int u_sunInAlpha;
out vec4 o_color;
void main() {
  vec4 albedo = v_color * u_color * texture(u_mainTexture, v_uv);
#ifdef CUT_OUT
  // A cut-out surface has holes where its texture is clear enough, and writes no depth there.
  if (albedo.a < u_alphaCutoff) discard;
#endif
  // Unlit surfaces take no shadow, so a still picture keeps no sun for them.
  o_color = vec4(albedo.rgb + u_emission.rgb, u_sunInAlpha == 1 ? 0.0 : albedo.a);
}
)";

// The floor of 0.01 holds even when the cutoff is 0: with 8-bit alpha, 2/255 (about 0.008) is
// dropped and 3/255 (about 0.012) is kept. The colour goes out without light or emission.
const std::string_view kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadow;
uniform vec4 u_color;
uniform float u_alphaCutoff;
uniform sampler2D u_mainTexture;
out vec4 o_color;
void main() {
  vec4 texel = v_color * u_color * texture(u_mainTexture, v_uv);
  // Clear pixels write no depth, so that what lies behind a sprite's empty corners still draws.
  if (texel.a < max(u_alphaCutoff, 0.01)) discard;
  o_color = texel;
}
)";

// Reads the position alone, at the same location 0 as kMeshVertex, so the same vertex buffers
// serve both.
const std::string_view kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
)";

// No colour output is declared: depth is written by the pipeline itself, so main has nothing to
// do.
const std::string_view kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Slides each vertex along the sun's direction until it meets the ground height. A point 3 above
// the ground with the direction (0.5, -1, 0) travels 3 / 1 = 3 times that direction, so it lands
// 1.5 further along x at ground level. The sun must point downwards, with a negative y, as the
// division relies on it. Points below the ground height have their distance clamped to 0 and stay
// where they are, apart from the lift.
const std::string_view kGroundShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec3 u_sunDirection;
uniform float u_groundHeight;
uniform vec3 u_lift;
void main() {
  vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
  // Down along the sunlight to the ground, then lifted towards the camera over kerbs and pavements.
  float above = max(world.y - u_groundHeight, 0.0);
  vec3 ground = world + u_sunDirection * (above / -u_sunDirection.y);
  gl_Position = u_viewProjection * vec4(ground + u_lift, 1.0);
}
)";

// The result is a factor to multiply the picture by: white where the still picture holds no sun,
// u_shade where it holds full sun. A shade of 0.6 at half sun gives 0.8. texelFetch takes the
// fragment's own pixel coordinates, so the still picture must line up with the target pixel for
// pixel.
const std::string_view kGroundShadowFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_still;
uniform vec3 u_shade;
out vec4 o_color;
void main() {
  // The still picture's alpha is how much sun reaches the surface: only that part is taken away.
  float sunlit = texelFetch(u_still, ivec2(gl_FragCoord.xy), 0).a;
  o_color = vec4(mix(vec3(1.0), u_shade, sunlit), 1.0);
}
)";

// The scale applies before the offset, so the offset is in target pixels, unscaled. Dividing by
// the target size maps pixels to -1..1: pixel 200 of 800 becomes -0.5. The y axis is not flipped
// here, so pixel 0 falls on the bottom edge of the GL viewport.
const std::string_view kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_targetSize;
uniform float u_scale;
uniform vec2 u_offset;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec2 pixel = u_offset + a_position * u_scale;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(pixel / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With MODE defined, u_mode is a constant and the uniform does not exist, so setting it has no
// effect. In mode 3 the shape's edge lies at 0.5 and is softened by about a pixel: if the distance
// changes by 0.1 across a pixel, soft is 0.05 and alpha rises between 0.45 and 0.55. The lower
// bound of 1e-4 keeps the two smoothstep edges apart where the field is flat, since equal edges
// give an undefined result.
const std::string_view kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTexture;
// 0 colour, 1 texture, 2 coverage in the first channel, 3 a distance field in it; fixed when built.
#ifdef MODE
#define u_mode MODE
#else
uniform int u_mode;
#endif
uniform int u_masking;
out vec4 o_color;
void main() {
  vec4 color = v_color;
  if (u_mode == 1) color *= texture(u_mainTexture, v_uv);
  else if (u_mode == 2) color.a *= texture(u_mainTexture, v_uv).r;
  else if (u_mode == 3) {
    float distance = texture(u_mainTexture, v_uv).r;
    float soft = max(fwidth(distance) * 0.5, 1e-4);
    color.a *= smoothstep(0.5 - soft, 0.5 + soft, distance);
  }
  // A mask keeps the pixels that its shape mostly covers.
  if (u_masking == 1 && color.a < 0.5) discard;
  o_color = color;
}
)";

}  // namespace tarnbury::shaders
