/*
 * Lights an object by adding a glow material, the shell, to each enabled renderer on it and below
 * it, and draws an optional text label. Start first splits meshes of several parts, so that a
 * shell is added to renderers of one part. Update works out from the pointer or the mode whether
 * to be lit, then writes strength, opacity and colour into the shells when they change. The list
 * lit_ remembers which shell went to which renderer, so that unlighting removes just those. The
 * label has its own flag and is drawn after the updates, in LateUpdate.
 */
#include "ui/effects/glow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/effect_shaders.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/text_layouter.h"
#include "engine/widgets/ui_events.h"
#include "ui/indicators/world_anchor.h"

namespace tarnbury {
namespace {

constexpr float kFlashHigh = 2;
constexpr float kFlashLow = 0.5f;
// Compared with a squared distance, so it stands for a colour difference of 0.00001.
constexpr float kColorEpsilon = 1e-10f;
// Nearer than this past the near distance the normal shell would grow without bound; it stops growing.
constexpr float kNearestSpan = 1.f / 64;
constexpr Vec2 kLabelBox{300, 60};
// Where the label's box stands from its anchor: centred over an object, just over the pointer.
constexpr float kObjectLabelLeft = 150;
constexpr float kPointerLabelLeft = 149;
constexpr float kPointerLabelRise = 20;

// Indexes shaders_; Awake fills the slots and lightOn picks one from useNormal and noOcclusion.
enum ShaderSlot { kVisibleNormal, kHiddenNormal, kVisible, kHidden };

// An object counts as under itself, so a collider on the glowing object itself is a match too.
bool IsUnder(const Object& object, const Object& root) {
  for (const Object* at = &object; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

float Distance2(Color a, Color b) {
  const Vec4 d = Vec4(a.r, a.g, a.b, a.a) - Vec4(b.r, b.g, b.b, b.a);
  return glm::dot(d, d);
}

}  // namespace

// Gives the thin sides of a box a larger factor than the long ones, scaled so that the largest is
// 1. A size of (4, 2, 1) gives (1, 2, 4) and then (0.25, 0.5, 1). A flat side would divide by zero
// and takes 1 before the scaling; a box without any size gets 1 throughout.
Vec4 Glow::ScaleTrick(Vec3 size) {
  const float longest = std::max({size.x, size.y, size.z});
  if (longest <= 0) return {1, 1, 1, 1};
  Vec3 trick;
  for (int i = 0; i < 3; ++i) trick[i] = size[i] > 0 ? longest / size[i] : 1;
  const float largest = std::max({trick.x, trick.y, trick.z});
  // Every flat side took 1, and every other side at most its own share, so the largest is never below 1.
  return {trick / largest, 1};
}

float Glow::GlowAt(float d) const {
  if (useNormal) {
    // The strength falls with the square root of the distance past clipDistance. At the smallest
    // span, 1/64, the root is 1/8 and the divisor 1, so glowIntensity is also the strongest steady
    // value; at a span of 1 it is an eighth of that.
    const float span = std::max(d - clipDistance, kNearestSpan);
    return glowIntensity / (std::sqrt(span) * 8) * (flashing ? flashPosition_ : 1);
  }
  const float range = maxDistance - clipDistance;
  // Runs from 0 at clipDistance to 1 at maxDistance: with 2 and 10, a distance of 6 gives 0.5,
  // halfway between clipGlow and maxGlow. Without a range it stays at clipGlow.
  const float t = range > 0 ? (d - clipDistance) / range : 0;
  // Flashing takes the place of glowIntensity here, whereas the normal shell above multiplies the
  // two.
  return (clipGlow + (maxGlow - clipGlow) * t) * (flashing ? flashPosition_ : glowIntensity);
}

void Glow::Awake() {
  shaders_[kVisibleNormal] = Shader::Find(effect_shaders::kGlowVisibleNormal);
  shaders_[kHiddenNormal] = Shader::Find(effect_shaders::kGlowHiddenNormal);
  shaders_[kVisible] = Shader::Find(effect_shaders::kGlowVisible);
  shaders_[kHidden] = Shader::Find(effect_shaders::kGlowHidden);
}

void Glow::Start() {
  // Has to come before the first Update, which may light the object: the shells go to the
  // renderers that exist at that moment.
  Split();
  lastColor_ = glowColor;
}

// Replaces a mesh of several parts by one child renderer per part. Each child gets the full vertex
// list, so the part's indices stay valid as they are, and only that part's range of indices.
void Glow::Split() {
  for (MeshRenderer* r : object().GetAllInChildren<MeshRenderer>(true)) {
    if (!r->mesh || r->mesh->subMeshCount() < 2) continue;
    const std::shared_ptr<const Mesh> source = r->mesh;
    for (int s = 0; s < source->subMeshCount(); ++s) {
      auto mesh = std::make_shared<Mesh>();
      mesh->vertices = source->vertices;
      const Mesh::SubMesh part = source->subMesh(s);
      const auto from = source->indices.begin() + part.firstIndex;
      mesh->indices.assign(from, from + part.indexCount);
      const auto index = static_cast<std::size_t>(s);
      // The single material serves the first part when the list is too short for it; later parts
      // without an entry get none.
      std::shared_ptr<const Material> material = index < r->materials.size() ? r->materials[index]
                                                 : s == 0                    ? r->material
                                                                             : nullptr;
      Object& child = r->object().AddChild("Son_" + std::to_string(s));
      child.SetLayer(r->object().layer());
      child.transform().SetLocal(Vec3{0}, kNoRotation, Vec3{1});
      MeshRenderer& split = child.Add<MeshRenderer>(std::move(mesh), std::move(material));
      split.castShadows = r->castShadows;
      split.color = r->color;
      split.overrides = r->overrides;
    }
    // The emptied renderer is also disabled, which keeps EnabledRenderers from giving it a shell.
    r->materials.clear();
    r->material = nullptr;
    r->mesh = nullptr;
    r->SetEnabled(false);
  }
}

std::vector<MeshRenderer*> Glow::EnabledRenderers() const {
  std::vector<MeshRenderer*> found = object().GetAllInChildren<MeshRenderer>();
  std::erase_if(found, [](MeshRenderer* r) { return !r->isActiveAndEnabled(); });
  return found;
}

void Glow::lightOn() {
  // Stands before the test for being lit, so a repeated call can still show a label whose text was
  // set after lighting.
  if (!labelToDisplay.empty() && labelMode == labelModes::whenGlowIsOn) showLabel_ = true;
  // A second call while lit would lay a second shell over the first, and one light-off would leave it.
  if (highlighted_) return;
  const std::shared_ptr<const Shader>& shader =
      shaders_[useNormal ? (noOcclusion ? kVisibleNormal : kHiddenNormal)
                         : (noOcclusion ? kVisible : kHidden)];
  // The object is not marked as lit, so a later call tries again.
  if (!shader) {
    LogWarning("{}: the glow shaders are missing", object().name());
    return;
  }
  for (MeshRenderer* r : EnabledRenderers()) {
    LogInfo("Renderer found");
    std::shared_ptr<Material> material = MakeMaterial(shader);
    material->properties.SetColor(effect_shaders::kGlowColor, glowColor);
    // A new shell starts at the opacity in force, which the per-frame update sets only when it changes.
    material->properties.SetFloat(effect_shaders::kOpacity, glowOpacity);
    Vec4 trick{1, 1, 1, 1};
    if (r->mesh) {
      const Bounds local = r->mesh->bounds();
      material->properties.Set(effect_shaders::kCenter, Vec4(local.center, 1));
      // The size is taken in world space, so that the object's own scale counts as well as the
      // mesh's shape.
      if (scaleGlow && !useNormal)
        trick = ScaleTrick(TransformBounds(local, r->transform().localToWorld()).size);
    }
    material->properties.Set(effect_shaders::kScaleTrick, Color{trick.x, trick.y, trick.z, trick.w});
    // An empty list means that the renderer draws its single material. That one has to enter the
    // list first, or the shell would be the only entry and take its place.
    if (r->materials.empty()) r->materials.push_back(r->material);
    r->materials.push_back(material);
    // The list shares the material with the renderer, so values written through lit_ reach the
    // shell on screen.
    lit_.push_back({Ref<MeshRenderer>(*r), std::move(material)});
  }
  highlighted_ = true;
}

void Glow::lightOff() {
  if (labelMode == labelModes::whenGlowIsOn) showLabel_ = false;
  // Unlit already: there is no shell to take away, and the renderers' own materials stay.
  if (!highlighted_) return;
  Unlight();
  // A new shell is made without a strength. Forgetting the last one makes the next lit Update
  // write it, even at an unchanged distance.
  lastGlow_ = 0;
  highlighted_ = false;
}

void Glow::Unlight() {
  for (Lit& lit : lit_) {
    MeshRenderer* r = lit.renderer.TryGet();
    // A renderer destroyed while lit has nothing left to restore.
    if (!r) continue;
    std::erase(r->materials, std::shared_ptr<const Material>(lit.material));
    // Undoes the step in lightOn that moved the single material into the list, so the renderer
    // draws from that material again.
    if (r->materials.size() == 1 && r->materials.front() == r->material) r->materials.clear();
  }
  lit_.clear();
}

void Glow::OtherPointerEnter() { OnPointerEnter(); }
void Glow::OtherPointerExit() { OnPointerExit(); }

void Glow::OnPointerEnter() {
  if (!labelToDisplay.empty() && labelMode == labelModes::onMouseEnter) showLabel_ = true;
  if (!highlighted_ && glowMode == allowedModes::onMouseEnter) lightOn();
}

void Glow::OnPointerExit() {
  if (labelMode == labelModes::onMouseEnter) showLabel_ = false;
  if (highlighted_ && glowMode == allowedModes::onMouseEnter) lightOff();
}

Camera* Glow::ViewCamera() const {
  if (Camera* own = viewCamera.TryGet()) return own;
  return FindMainCamera(engine());
}

bool Glow::PointerOver() const {
  Camera* camera = ViewCamera();
  const Input* input = engine().FindService<Input>();
  // A camera that draws into a picture is not where the pointer is: its panel reports the hovering.
  if (!camera || camera->target || !input) return false;
  const std::optional<RaycastHit> hit =
      engine().Service<Physics>().Raycast(camera->ScreenToWorldRay(input->mousePosition()));
  // The first collider hit decides, so an object standing in front keeps this one from being
  // hovered.
  const Collider* collider = hit ? hit->collider.TryGet() : nullptr;
  return collider && IsUnder(collider->object(), object());
}

template <class F>
void Glow::ForEachLit(F&& set) {
  for (Lit& lit : lit_)
    if (lit.renderer && lit.renderer->isActiveAndEnabled()) set(lit.material->properties);
}

void Glow::Update() {
  const bool pointerMatters = glowMode == allowedModes::onMouseEnter ||
                              (labelMode == labelModes::onMouseEnter && !labelToDisplay.empty());
  if (pointerMatters) {
    const bool over = PointerOver();
    // Acts on changes alone. With a camera that draws into a picture PointerOver stays false, and
    // that steady answer must not undo what OtherPointerEnter switched on.
    if (over != hovered_) {
      hovered_ = over;
      over ? OnPointerEnter() : OnPointerExit();
    }
  }
  if (glowMode == allowedModes::alwaysOn && !highlighted_) lightOn();
  if (!highlighted_) return;

  const Camera* camera = ViewCamera();
  // Keeps the upper bound of the clamp from falling below the lower one when maxDistance is the
  // smaller.
  const float far = std::max(maxDistance, clipDistance);
  const float d = std::clamp(
      camera ? glm::distance(camera->transform().position(), transform().position()) : clipDistance,
      clipDistance, far);
  // The factor swings between 0.5 and 2 and is set onto the bound it passes, so a long frame
  // cannot carry it outside. At a flashSpeed of 1 one way takes 1.5 seconds.
  if (flashing) {
    const auto step = static_cast<float>(flashSpeed * engine().time().deltaTime);
    if (flashDirectionUp_) {
      flashPosition_ += step;
      if (flashPosition_ > kFlashHigh) {
        flashPosition_ = kFlashHigh;
        flashDirectionUp_ = false;
      }
    } else {
      flashPosition_ -= step;
      if (flashPosition_ < kFlashLow) {
        flashPosition_ = kFlashLow;
        flashDirectionUp_ = true;
      }
    }
  }
  const float glow = GlowAt(d);
  // An exact comparison is enough: it spares the writes while neither the distance nor the
  // flashing changes the result.
  if (glow != lastGlow_) {
    ForEachLit([&](MaterialProperties& p) { p.SetFloat(effect_shaders::kOutline, glow); });
    lastGlow_ = glow;
  }
  if (glowOpacity != lastOpacity_) {
    ForEachLit([&](MaterialProperties& p) { p.SetFloat(effect_shaders::kOpacity, glowOpacity); });
    lastOpacity_ = glowOpacity;
  }
  if (Distance2(glowColor, lastColor_) >= kColorEpsilon) {
    ForEachLit([&](MaterialProperties& p) { p.SetColor(effect_shaders::kGlowColor, glowColor); });
    lastColor_ = glowColor;
  }
}

void Glow::LateUpdate() {
  if (showLabel_) DrawLabel();
}

void Glow::DrawLabel() {
  Renderer& renderer = engine().Service<Renderer>();
  Camera* camera = ViewCamera();
  const UiEvents* ui = engine().FindService<UiEvents>();
  if (!renderer.device() || !camera || !ui) return;
  Rect box;
  bool inView = false;
  if (labelMode == labelModes::whenGlowIsOn) {
    Vec3 anchor = transform().position();
    if (const MeshRenderer* r = object().Get<MeshRenderer>(); r && r->mesh)
      anchor = TransformBounds(r->mesh->bounds(), r->transform().localToWorld()).center;
    const Vec3 at = camera->WorldToScreenPoint(anchor);
    // The anchor is the middle of the box's top edge, since y grows upwards: an anchor at (500,
    // 400) puts the box at (350, 340).
    box = {at.x - kObjectLabelLeft, at.y - kLabelBox.y, kLabelBox.x, kLabelBox.y};
    // With a camera that draws into a picture, the anchor is a point of that picture, so the label
    // is submitted to the camera and not to the window.
    inView = camera->target != nullptr;
  } else {
    const Input* input = engine().FindService<Input>();
    if (!input) return;
    const Vec2 at = input->mousePosition();
    // For a pointer at (500, 400) the box starts at (351, 360) and its top edge is at 420.
    box = {at.x - kPointerLabelLeft, at.y + kPointerLabelRise - kLabelBox.y, kLabelBox.x, kLabelBox.y};
  }
  const TextResult text = ui->textLayouter().Layout(labelToDisplay, {.size = static_cast<float>(fontSize),
                                                                     .box = kLabelBox,
                                                                     .alignment = Alignment::UpperCenter,
                                                                     .wrap = true,
                                                                     .color = labelColor,
                                                                     .richText = false});
  DrawList list;
  const auto put = [&](Vec2 shift, std::optional<Color> color) {
    for (const PlacedGlyph& glyph : text.glyphs) {
      Rect rect = glyph.rect;
      rect.x += box.x + shift.x;
      rect.y += box.y + shift.y;
      list.Quad(glyph.material, glyph.texture, rect, color.value_or(glyph.color), std::nullopt, glyph.uv);
    }
  };
  if (outlined) {
    // Four copies, each shifted by one pixel, make the outline. They enter the list before the
    // text so that it lies over them.
    for (Vec2 shift : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{0, -1}}) put(shift, outlineColor);
  }
  // Without a colour given, the glyphs keep the one from the layout, which is labelColor.
  put({0, 0}, std::nullopt);
  if (list.empty()) return;
  if (inView) {
    renderer.Submit(*camera, std::move(list));
  } else {
    renderer.Submit(std::move(list));
  }
}

// Renderers can outlive this component, and their shells would then stay with nothing left to
// remove them.
void Glow::OnDestroy() { Unlight(); }

}  // namespace tarnbury
