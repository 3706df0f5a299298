#include "engine/render/painter.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/render/frustum.h"
#include "engine/render/gl.h"
#include "engine/render/shader.h"
#include "engine/render/shader_library.h"
#include "engine/render/shader_sources.h"
#include "engine/render/ui_picture.h"

namespace tarnbury {
namespace {

constexpr int kShadowUnit = 7;
constexpr int kMainTextureUnit = 0;
constexpr int kLastMaterialUnit = 6;
// Depth bias for the shadow map, in GL's polygon-offset units: steep faces need more.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
// How far off a surface, in shadow texels, its shadow is looked up.
constexpr float kShadowNormalOffsetTexels = 1.5f;
// Texels kept around what the view shows, more than the lookups reach past a surface: the offset along its
// normal and the widest tap with its filter.
constexpr int kShadowFitMarginTexels = 8;
// The shadow map's sides grow and shrink by this many texels.
constexpr int kShadowSizeStep = 64;

Vec3 Unproject(const Mat4& inverse, Vec3 ndc) {
  const Vec4 p = inverse * Vec4(ndc, 1);
  return Vec3(p) / p.w;
}

void SetBlend(Blend blend) {
  switch (blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      return;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case Blend::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      return;
    case Blend::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
  }
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Draws the item's run of indices from its bound mesh; returns the triangles drawn.
int DrawIndices(const DrawItem& item) {
  const auto total = static_cast<std::uint32_t>(item.mesh->indices.size());
  const std::uint32_t first = std::min(item.firstIndex, total);
  const std::uint32_t count = item.indexCount == 0 ? total - first : std::min(item.indexCount, total - first);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(std::size_t(first) * sizeof(std::uint32_t)));
  return static_cast<int>(count / 3);
}

std::string UniformOf(std::string_view name);

// The source with a name defined after its version line, for the variants a shader builds with #ifdef.
std::string WithDefine(std::string_view source, std::string_view name) {
  const std::size_t afterVersion = source.find('\n') + 1;
  return fmt::format("{}#define {}\n{}", source.substr(0, afterVersion), name, source.substr(afterVersion));
}

// Whether a draw's properties leave a cut-out threshold that can discard anything.
bool CutsOut(const MaterialProperties* properties) {
  if (!properties) return false;
  const auto found = properties->values().find(property::kAlphaCutoff);
  if (found == properties->values().end()) return false;
  const float* cutoff = std::get_if<float>(&found->second);
  return !cutoff || *cutoff > 0;
}

// Whether the properties give a draw a texture of its own, rather than the white one it takes without.
bool Textured(const MaterialProperties& properties) {
  const auto found = properties.values().find(property::kMainTexture);
  if (found == properties.values().end()) return false;
  const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&found->second);
  return texture && *texture;
}

// Sets the material's numbers and colours; textures are bound apart.
void ApplyValues(const ShaderProgram& program, const MaterialProperties& properties) {
  for (const auto& [name, value] : properties.values()) {
    std::visit(
        [&](const auto& v) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<const Texture>>) {
            program.Set(UniformOf(name), v);
          }
        },
        value);
  }
}

// Properties reach the uniform `u_` and their name; a leading underscore is not doubled, since GLSL keeps
// names with two underscores in a row for itself.
std::string UniformOf(std::string_view name) {
  return name.starts_with('_') ? "u" + std::string(name) : "u_" + std::string(name);
}

// The interface's program for one way of reading its texture, the others compiled out: a rasteriser on
// the processor pays for every instruction of every pixel, taken or not.
std::unique_ptr<ShaderProgram> UiProgram(int mode) {
  return std::make_unique<ShaderProgram>(fmt::format("ui {}", mode), shaders::kUiVertex,
                                         WithDefine(shaders::kUiFragment, fmt::format("MODE {}", mode)));
}

// The program in `slot`, made on first use: each linked program holds about a megabyte of the driver's
// memory, and many a run never draws with some of them.
template <class Make>
const ShaderProgram& Built(std::unique_ptr<ShaderProgram>& slot, Make&& make) {
  if (!slot) slot = make();
  return *slot;
}

std::unique_ptr<ShaderProgram> MeshProgram(std::string_view name, std::string_view fragment,
                                           std::string_view define = {}) {
  return std::make_unique<ShaderProgram>(
      name, shaders::kMeshVertex, define.empty() ? std::string(fragment) : WithDefine(fragment, define));
}

}  // namespace

struct Painter::Shadows {
  GLuint framebuffer = 0;
  GLuint depth = 0;
  Vec2i size{0};
  bool ready = false;  // drawn, and fit for the current view
  Mat4 viewProjection{1};
  float worldTexel = 0;

  void Ensure(Vec2i wanted) {
    if (size == wanted) return;
    Release();
    size = wanted;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler and filtered: every tap is already a 2x2 blend of lit and shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  void Release() {
    if (size == Vec2i{0} || !gl::ContextAlive()) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depth);
    size = Vec2i{0};
  }
  ~Shadows() { Release(); }
};

struct Painter::UiBuffers : gl::VertexArray {
  UiBuffers()
      : gl::VertexArray(sizeof(UiVertex), {{0, 2, GL_FLOAT, false, offsetof(UiVertex, position)},
                                           {1, 2, GL_FLOAT, false, offsetof(UiVertex, uv)},
                                           {2, 4, GL_FLOAT, false, offsetof(UiVertex, color)}}) {}
};

Painter::Painter()
    : lit_(std::make_unique<ShaderProgram>("lit", shaders::kMeshVertex, shaders::kLitFragment)),
      sprite_(std::make_unique<ShaderProgram>("sprite", shaders::kMeshVertex, shaders::kSpriteFragment)),
      shadow_(std::make_unique<ShaderProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment)),
      groundShadow_(std::make_unique<ShaderProgram>("ground shadow", shaders::kGroundShadowVertex,
                                                    shaders::kGroundShadowFragment)),
      moving_(std::make_unique<ShaderProgram>("moving", WithDefine(shaders::kMeshVertex, "CORNER_LIGHT"),
                                              shaders::kMovingFragment)),
      movingUntextured_(std::make_unique<ShaderProgram>("moving, untextured",
                                                        WithDefine(shaders::kMeshVertex, "CORNER_LIGHT"),
                                                        WithDefine(shaders::kMovingFragment, "UNTEXTURED"))),
      shadows_(std::make_unique<Shadows>()),
      kept_(std::make_unique<Shadows>()),
      uiBuffers_(std::make_unique<UiBuffers>()) {
  const std::uint8_t white[] = {255, 255, 255, 255};
  white_ = Texture::FromPixels(1, 1, white);
}

Painter::~Painter() = default;

const ShaderProgram& Painter::ProgramFor(const DrawItem& item) {
  const Material& material = *item.material;
  if (material.shader && material.shader->stage == Shader::Stage::Mesh) return ProgramOf(material.shader);
  const bool cutOut = CutsOut(item.overrides && item.overrides->values().contains(property::kAlphaCutoff)
                                  ? item.overrides
                                  : &material.properties);
  switch (material.shading) {
    case Shading::Unlit:
      return cutOut ? Built(unlitCutOut_,
                            [] { return MeshProgram("unlit cut-out", shaders::kUnlitFragment, "CUT_OUT"); })
                    : Built(unlit_, [] { return MeshProgram("unlit", shaders::kUnlitFragment); });
    case Shading::Sprite:
      return *sprite_;
    case Shading::Lit:
      break;
  }
  if (cutOut)
    return Built(litCutOut_, [] { return MeshProgram("lit cut-out", shaders::kLitFragment, "CUT_OUT"); });
  if (!overStill_) return *lit_;
  // Both faces of a two-sided surface show, lit from their own sides: that takes the light of each pixel.
  if (material.doubleSided)
    return Built(litOneTap_,
                 [] { return MeshProgram("lit, one shadow tap", shaders::kLitFragment, "ONE_TAP"); });
  return Textured(material.properties) || Textured(item.overrides ? *item.overrides : MaterialProperties{})
             ? *moving_
             : *movingUntextured_;
}

const ShaderProgram& Painter::ProgramOf(const std::shared_ptr<const Shader>& shader) {
  auto& [kept, program] = named_[shader.get()];
  if (!program) {
    const bool mesh = shader->stage == Shader::Stage::Mesh;
    const std::string_view vertex = !shader->vertex.empty() ? std::string_view(shader->vertex)
                                    : mesh                  ? shaders::kMeshVertex
                                                            : shaders::kUiVertex;
    program = std::make_unique<ShaderProgram>(shader->name, vertex, shader->fragment);
    kept = shader;
  }
  return *program;
}

Painter::ShadowFit Painter::FitShadowCamera(const ViewSetup& view, const Lighting& lighting,
                                            const std::optional<Bounds>& receivers) const {
  const Mat4 inverse = glm::inverse(view.projection * view.view);
  // The view's box as near and far corners of its four edges, far ones pulled in to the shadows' reach.
  std::array<Vec3, 8> corners;
  int n = 0;
  for (float x : {-1.f, 1.f}) {
    for (float y : {-1.f, 1.f}) {
      const Vec3 near = Unproject(inverse, {x, y, -1});
      Vec3 far = Unproject(inverse, {x, y, 1});
      if (glm::distance(near, far) > lighting.shadowDistance) {
        far = near + Normalized(far - near) * lighting.shadowDistance;
      }
      corners[n++] = near;
      corners[n++] = far;
    }
  }
  // The sun's view is anchored at the world's origin and its window snapped to whole texels, so that
  // shadow edges stay put while the camera pans.
  const Vec3 direction = Normalized(lighting.sunDirection);
  const Vec3 up = std::abs(direction.y) > 0.99f ? kForward : kUp;
  const Mat4 lightView = glm::lookAtLH(Vec3(0), direction, up);
  const auto inLight = [&](Vec3 p) { return Vec3(lightView * Vec4(p, 1)); };
  Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const Vec3& corner : corners) {
    const Vec3 p = inLight(corner);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const int whole = lighting.shadowMapSize;
  const float extent = std::max(high.x - low.x, high.y - low.y);
  const float snap = extent / static_cast<float>(whole);
  const Vec2 center = (Vec2(low) + Vec2(high)) / 2.f;
  const Vec2 start = glm::floor((center - extent / 2) / snap) * snap;
  ShadowFit fit;
  fit.worldTexel = (extent + snap) / static_cast<float>(whole);

  // Only what the view shows receives shadows, and that lies where the view's box meets the receivers' box:
  // the map keeps the texels over that part alone, the same texels a map over the whole box would have.
  Vec2i first{0}, count{whole};
  if (receivers) {
    const Vec3 boxLow = receivers->min(), boxHigh = receivers->max();
    Vec2 seenLow(std::numeric_limits<float>::max()), seenHigh(-std::numeric_limits<float>::max());
    const auto see = [&](Vec3 p) {
      seenLow = glm::min(seenLow, Vec2(inLight(p)));
      seenHigh = glm::max(seenHigh, Vec2(inLight(p)));
    };
    // The box's edges cut to the receivers' height: their ends are the corners of the part between.
    constexpr std::array<std::pair<int, int>, 12> kEdges{
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {2, 6}, {6, 4}, {4, 0}, {1, 3}, {3, 7}, {7, 5}, {5, 1}}};
    for (const auto& [a, b] : kEdges) {
      const Vec3 from = corners[a], to = corners[b];
      float enter = 0, leave = 1;
      if (const float dy = to.y - from.y; std::abs(dy) > 1e-6f) {
        const float t0 = (boxLow.y - from.y) / dy, t1 = (boxHigh.y - from.y) / dy;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
      } else if (from.y < boxLow.y || from.y > boxHigh.y) {
        continue;
      }
      if (enter > leave) continue;
      see(glm::mix(from, to, enter));
      see(glm::mix(from, to, leave));
    }
    if (seenLow.x <= seenHigh.x) {
      Vec2 boxSeenLow(std::numeric_limits<float>::max()), boxSeenHigh(-std::numeric_limits<float>::max());
      for (int i = 0; i < 8; ++i) {
        const Vec2 p(inLight(
            {i & 1 ? boxHigh.x : boxLow.x, i & 2 ? boxHigh.y : boxLow.y, i & 4 ? boxHigh.z : boxLow.z}));
        boxSeenLow = glm::min(boxSeenLow, p);
        boxSeenHigh = glm::max(boxSeenHigh, p);
      }
      seenLow = glm::max(seenLow, boxSeenLow);
      seenHigh = glm::min(seenHigh, boxSeenHigh);
    }
    if (seenLow.x <= seenHigh.x && seenLow.y <= seenHigh.y) {
      const Vec2 from = glm::floor((seenLow - start) / fit.worldTexel) - float(kShadowFitMarginTexels);
      const Vec2 to = glm::ceil((seenHigh - start) / fit.worldTexel) + float(kShadowFitMarginTexels);
      for (int axis = 0; axis < 2; ++axis) {
        const int lowTexel = std::clamp(static_cast<int>(from[axis]), 0, whole);
        const int highTexel = std::clamp(static_cast<int>(to[axis]), lowTexel, whole);
        // Sizes in steps, so that panning seldom makes a new texture.
        count[axis] = std::min(whole, std::max(kShadowSizeStep, (highTexel - lowTexel + kShadowSizeStep - 1) /
                                                                    kShadowSizeStep * kShadowSizeStep));
        first[axis] = std::min(lowTexel, whole - count[axis]);
      }
    }
  }
  fit.size = count;
  const Vec2 windowLow = start + Vec2(first) * fit.worldTexel;
  const Vec2 windowHigh = windowLow + Vec2(count) * fit.worldTexel;
  const Mat4 projection = glm::orthoLH(windowLow.x, windowHigh.x, windowLow.y, windowHigh.y,
                                       low.z - lighting.shadowCasterMargin, high.z);
  fit.viewProjection = projection * lightView;
  return fit;
}

void Painter::DrawShadowMap(std::span<const DrawItem> items, const ShadowFit& fit, RenderStats& stats) {
  Shadows& map = *active_;
  map.Ensure(fit.size);
  map.viewProjection = fit.viewProjection;
  map.worldTexel = fit.worldTexel;
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glViewport(0, 0, map.size.x, map.size.y);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides cast, so that open shapes (a roof plane, a flag) shade what lies under them.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  shadow_->Use();
  current_ = shadow_.get();
  shadow_->Set("u_viewProjection", map.viewProjection);
  const Frustum sunView(map.viewProjection);
  for (const DrawItem& item : items) {
    if (!item.castShadows || !item.mesh || item.mesh->empty() || !item.material || item.material->blended())
      continue;
    if (!sunView.Intersects(item.bounds)) continue;
    shadow_->Set("u_model", item.model);
    item.mesh->Bind();
    stats.shadowTriangles += DrawIndices(item);
    stats.shadowDrawCalls++;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  map.ready = true;
}

void Painter::DrawOverStill(const RenderTarget& target, const ViewSetup& view,
                            std::span<const DrawItem* const> opaque, const Lighting& lighting,
                            RenderStats& stats) {
  const RenderTarget& still = *view.still;
  target.Bind();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still.resolvedFramebuffer());
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlitFramebuffer(0, 0, still.width(), still.height(), 0, 0, target.width(), target.height(),
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  target.Bind();
  if (!view.shadows) return;

  // Lit ground in a shadow keeps the sky and a share of the sun: the ratio of the two lights on an upward
  // face, which is what the lit shader gives it.
  const Vec3 toSun = -Normalized(lighting.sunDirection);
  const float facing = std::max(toSun.y, 0.f);
  const Vec3 fill = Rgb(lighting.ambient) + Rgb(lighting.skyColor);
  const Vec3 sun = Rgb(lighting.sunColor) * facing;
  const Vec3 shade = (fill + sun * (1 - lighting.shadowStrength)) / glm::max(fill + sun, Vec3(1e-4f));
  const Vec3 towardCamera = -Normalized(Vec3(glm::inverse(view.view)[2]));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Carried down to the ground, the faces turned to the sun face up and those turned away face down: only
  // the first cover the shadow, each point of it once for a solid thing.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  // Multiplies the colour and leaves alpha; the stencil lets each pixel darken once where shadows overlap.
  glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  groundShadow_->Use();
  current_ = groundShadow_.get();
  groundShadow_->Set("u_viewProjection", view.projection * view.view);
  groundShadow_->Set("u_sunDirection", Normalized(lighting.sunDirection));
  groundShadow_->Set("u_groundHeight", lighting.groundHeight);
  groundShadow_->Set("u_lift", towardCamera * lighting.groundShadowLift);
  groundShadow_->Set("u_shade", shade);
  glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
  glBindTexture(GL_TEXTURE_2D, still.texture()->id());
  groundShadow_->Set("u_still", kMainTextureUnit);
  for (const DrawItem* item : opaque) {
    if (!item->castShadows) continue;
    if (item->material->doubleSided && !item->groundShadow) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    if (item->groundShadow) {
      if (item->groundShadow->empty()) continue;
      groundShadow_->Set("u_model", Mat4(1));
      item->groundShadow->Bind();
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item->groundShadow->indices.size()), GL_UNSIGNED_INT,
                     nullptr);
      stats.shadowTriangles += item->groundShadow->triangleCount();
    } else {
      groundShadow_->Set("u_model", item->model);
      item->mesh->Bind();
      stats.shadowTriangles += DrawIndices(*item);
    }
    stats.shadowDrawCalls++;
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

RenderStats Painter::DrawView(const RenderTarget& target, const ViewSetup& view,
                              std::span<const DrawItem> items, const Lighting& lighting) {
  RenderStats stats;
  const Frustum frustum(view.projection * view.view);
  std::vector<const DrawItem*> opaque, blended;
  std::optional<Bounds> receivers;
  for (const DrawItem& item : items) {
    if (!item.mesh || item.mesh->empty() || !item.material || !frustum.Intersects(item.bounds)) continue;
    (item.material->blended() ? blended : opaque).push_back(&item);
    if (item.material->receivesShadows)
      receivers = receivers ? Encapsulate(*receivers, item.bounds) : item.bounds;
  }

  active_ = view.shadowMap == ShadowMapUse::Fresh ? shadows_.get() : kept_.get();
  if (view.shadowMap != ShadowMapUse::UseKept) active_->ready = false;
  if (view.shadows && view.shadowMap != ShadowMapUse::UseKept) {
    DrawShadowMap(items, FitShadowCamera(view, lighting, receivers), stats);
  }
  const bool shadowed = view.shadows && active_->ready;
  if (shadowed) lightViewProjection_ = active_->viewProjection;
  shadowed_ = shadowed;
  sunInAlpha_ = view.sunInAlpha;
  overStill_ = view.still != nullptr;

  // Stable, so that surfaces drawn alike keep the order they were given in: at equal depth the later wins.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
    return std::tuple(a->material->queue, a->material->shading, a->material, a->mesh) <
           std::tuple(b->material->queue, b->material->shading, b->material, b->mesh);
  });
  if (view.still) DrawOverStill(target, view, opaque, lighting, stats);

  target.Bind();
  const Vec2 size(target.size());
  const Vec2i origin(glm::round(view.viewport.min() * size));
  const Vec2i extent = glm::max(Vec2i(glm::round(view.viewport.max() * size)) - origin, Vec2i(1));
  glViewport(origin.x, origin.y, extent.x, extent.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(origin.x, origin.y, extent.x, extent.y);
  GLbitfield clear = 0;
  if (view.clearColor) {
    glClearColor(view.clearColor->r, view.clearColor->g, view.clearColor->b, view.clearColor->a);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  glDepthMask(GL_TRUE);
  if (clear && !view.still) glClear(clear);
  glDisable(GL_SCISSOR_TEST);

  auto depth = [&](const DrawItem* item) { return (view.view * Vec4(item->bounds.center, 1)).z; };
  std::stable_sort(blended.begin(), blended.end(), [&](const DrawItem* a, const DrawItem* b) {
    if (a->material->queue != b->material->queue) return a->material->queue < b->material->queue;
    return depth(a) > depth(b);
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  current_ = nullptr;
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowed ? active_->depth : 0);
  glDepthMask(GL_TRUE);
  for (const DrawItem* item : opaque) DrawItemNow(*item, view, lighting, stats);
  glDepthMask(GL_FALSE);
  for (const DrawItem* item : blended) DrawItemNow(*item, view, lighting, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  active_ = nullptr;
  return stats;
}

void Painter::DrawItemNow(const DrawItem& item, const ViewSetup& view, const Lighting& lighting,
                          RenderStats& stats) {
  const Material& material = *item.material;
  const ShaderProgram& program = ProgramFor(item);
  if (&program != current_) {
    current_ = &program;
    program.Use();
    program.Set("u_viewProjection", view.projection * view.view);
    program.Set("u_lightMatrix", lightViewProjection_);
    program.Set("u_toSun", -Normalized(lighting.sunDirection));
    program.Set("u_sunColor", Rgb(lighting.sunColor));
    program.Set("u_skyColor", Rgb(lighting.skyColor));
    program.Set("u_groundColor", Rgb(lighting.groundColor));
    program.Set("u_ambient", Rgb(lighting.ambient));
    program.Set("u_shadowMap", kShadowUnit);
    program.Set("u_shadowTexel", Vec2(1) / Vec2(glm::max(active_->size, Vec2i{1})));
    program.Set("u_shadowSoftness", lighting.shadowSoftness);
    program.Set("u_shadowStrength", lighting.shadowStrength);
    program.Set("u_shadowNormalOffset", active_->worldTexel * kShadowNormalOffsetTexels);
    program.Set("u_sunInAlpha", sunInAlpha_ ? 1 : 0);
    const Mat4 cameraToWorld = glm::inverse(view.view);
    program.Set("u_cameraPosition", Vec3(cameraToWorld[3]));
    program.Set("u_cameraForward", Normalized(Vec3(cameraToWorld[2])));
    program.Set("u_orthographic", view.projection[3][3] == 1.f ? 1 : 0);
  }
  program.Set("u_model", item.model);
  program.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
  program.Set("u_receiveShadows", material.receivesShadows && shadowed_ ? 1 : 0);
  program.Set("u_color", kWhite);
  program.Set("u_emission", kClear);
  program.Set("u_alphaCutoff", 0.f);
  glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
  glBindTexture(GL_TEXTURE_2D, white_->id());
  program.Set("u_mainTexture", kMainTextureUnit);
  program.Set("u_mainTextureSize", Vec2(1));

  int nextUnit = kMainTextureUnit + 1;
  auto apply = [&](const MaterialProperties& properties) {
    for (const auto& [name, value] : properties.values()) {
      const std::string uniform = UniformOf(name);
      if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&value)) {
        const int unit = name == property::kMainTexture ? kMainTextureUnit : nextUnit;
        if (unit > kLastMaterialUnit || program.Location(uniform) < 0) continue;
        if (unit == nextUnit) ++nextUnit;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, *texture ? (*texture)->id() : white_->id());
        program.Set(uniform, unit);
        program.Set(uniform + "Size", *texture ? Vec2((*texture)->size()) : Vec2(1));
      } else {
        std::visit(
            [&](const auto& v) {
              if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<const Texture>>) {
                program.Set(uniform, v);
              }
            },
            value);
      }
    }
  };
  apply(material.properties);
  if (item.overrides) apply(*item.overrides);

  // A registered shader brings its own depth and culling; the built-in shadings keep the pass's.
  const Shader* shader = material.shader.get();
  const Cull cull = shader ? shader->cull : material.doubleSided ? Cull::None : Cull::Back;
  if (cull == Cull::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
  }
  if (shader && !shader->depthTest) glDisable(GL_DEPTH_TEST);
  if (shader) glDepthMask(shader->depthWrite ? GL_TRUE : GL_FALSE);
  SetBlend(material.blend);
  item.mesh->Bind();
  stats.triangles += DrawIndices(item);
  stats.drawCalls++;
  if (shader) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(material.blended() ? GL_FALSE : GL_TRUE);
  }
}

RenderStats Painter::DrawUi(const RenderTarget& target, const DrawList& list) {
  RenderStats stats;
  if (list.empty()) return stats;
  target.Bind();
  DrawUiCommands(list, target.size(), {}, {}, stats);
  EndUi();
  return stats;
}

RenderStats Painter::DrawInterface(const RenderTarget& target, std::span<const DrawList> lists, bool whole) {
  RenderStats stats;
  // A graphics card draws a multisampled frame, and its interface, faster than a picture would be kept.
  if (target.samples() > 1) {
    for (const DrawList& list : lists) stats += DrawUi(target, list);
    return stats;
  }
  if (!uiPicture_) uiPicture_ = std::make_unique<UiPicture>();
  UiPicture& picture = *uiPicture_;
  picture.Plan(lists, target.size(), whole);
  if (!picture.dirty().empty()) {
    picture.BeginRedraw();
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (!lists[i].empty())
        DrawUiCommands(lists[i], target.size(), picture.dirty(), picture.bounds(i), stats);
    }
    EndUi();
  }
  stats.uiPixelsRedrawn = picture.redrawnPixels();
  picture.Composite(target);
  current_ = nullptr;
  return stats;
}

void Painter::DrawUiCommands(const DrawList& list, Vec2i targetSize, std::span<const PixelBox> areas,
                             std::span<const PixelBox> bounds, RenderStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  SetBlend(Blend::Alpha);
  glBindVertexArray(uiBuffers_->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffers_->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size_bytes()), list.vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size_bytes()),
               list.indices().data(), GL_STREAM_DRAW);
  const ShaderProgram* inUse = nullptr;
  const auto use = [&](const ShaderProgram& program) {
    if (&program == inUse) return;
    inUse = &program;
    program.Use();
    program.Set("u_targetSize", Vec2(targetSize));
    program.Set("u_scale", list.scale);
    program.Set("u_offset", list.offset);
    program.Set("u_mainTexture", kMainTextureUnit);
  };
  glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);

  // The stencil holds the open masks; a list without masks leaves it alone, which spares clearing every
  // sample of it. Within areas, the caller has cleared it.
  const bool masked = std::ranges::any_of(
      list.commands(), [](const DrawCommand& command) { return command.kind != DrawCommand::Kind::Draw; });
  if (masked) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
  }
  // The whole target at once, or each area in turn with the commands that reach into it: those that do
  // not leave its pixels and its stencil as they are.
  const PixelBox everywhere{0, 0, targetSize.x, targetSize.y};
  const std::span<const PixelBox> passes = areas.empty() ? std::span<const PixelBox>(&everywhere, 1) : areas;
  for (std::size_t pass = 0; pass < passes.size(); ++pass) {
    const PixelBox& area = passes[pass];
    if (masked) {
      // Each area starts from the list's cleared masks.
      if (areas.empty()) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
      }
      glClearStencil(0);
      glClear(GL_STENCIL_BUFFER_BIT);
    }
    int masks = 0;
    for (std::size_t c = 0; c < list.commands().size(); ++c) {
      const DrawCommand& command = list.commands()[c];
      if (command.indexCount == 0) continue;
      const int depth = StepMasks(command, masks);
      PixelBox scissor = areas.empty() ? everywhere : area & bounds[c];
      if (command.clip) scissor = scissor & ClipBox(list, *command.clip);
      if (scissor.empty()) continue;
      if (scissor == everywhere) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
      }
      const Material* shaded = command.shaderMaterial.get();
      const bool own = shaded && shaded->shader && shaded->shader->stage == Shader::Stage::Interface;
      const int mode = !command.texture                            ? 0
                       : command.material == UiMaterial::Color     ? 0
                       : command.material == UiMaterial::Texture   ? 1
                       : command.material == UiMaterial::TextAlpha ? 2
                                                                   : 3;
      const ShaderProgram& program =
          own ? ProgramOf(shaded->shader)
              : Built(uiModes_[static_cast<std::size_t>(mode)], [mode] { return UiProgram(mode); });
      use(program);
      if (own) program.Set("u_mode", mode);
      glBindTexture(GL_TEXTURE_2D, command.texture ? command.texture->id() : white_->id());
      program.Set("u_mainTextureSize", command.texture ? Vec2(command.texture->size()) : Vec2(1));
      if (own) ApplyValues(program, shaded->properties);
      const bool masking = command.kind != DrawCommand::Kind::Draw;
      program.Set("u_masking", masking ? 1 : 0);
      glColorMask(!masking, !masking, !masking, !masking);
      glStencilFunc(GL_EQUAL, depth, 0xFF);
      const GLenum onPass = command.kind == DrawCommand::Kind::PushMask  ? GL_INCR
                            : command.kind == DrawCommand::Kind::PopMask ? GL_DECR
                                                                         : GL_KEEP;
      glStencilOp(GL_KEEP, GL_KEEP, onPass);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(std::size_t(command.firstIndex) * sizeof(std::uint32_t)));
      stats.uiDrawCalls++;
    }
  }
  current_ = inUse;
}

void Painter::EndUi() {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace tarnbury
