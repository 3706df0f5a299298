#include "engine/render/renderer.h"
#include "engine/render/ground_shadow.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/motion/animator.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/graphics_device.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace tarnbury {
namespace {

// A running hash of what a frame draws: equal for two frames that would draw the same picture.
class FrameHash {
 public:
  // For values without padding: numbers, pointers, enums, vectors and matrices, the light.
  template <class T>
  void Add(const T& value) {
    Bytes(&value, sizeof value);
  }
  template <class... T>
  void All(const T&... values) {
    (Add(values), ...);
  }
  template <class T>
  void Many(std::span<const T> values) {
    Add(values.size());
    Bytes(values.data(), values.size_bytes());
  }
  void Add(const MaterialProperties& properties) {
    Add(properties.values().size());
    for (const auto& [name, value] : properties.values()) {
      Many(std::span<const char>(name));
      Add(value.index());
      std::visit(
          [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<const Texture>>) {
              Add(v.get());
            } else {
              Add(v);
            }
          },
          value);
    }
  }
  void Add(const Material& m) {
    Add(&m);
    All(m.shading, m.blend, m.doubleSided, m.receivesShadows, m.queue, m.shader.get());
    Add(m.properties);
  }
  void Add(const DrawList& list) {
    Add(list.scale);
    Add(list.offset);
    Many(list.vertices());
    Many(list.indices());
    for (const DrawCommand& c : list.commands()) {
      All(c.kind, c.material, c.texture.get(), c.firstIndex, c.indexCount, c.clip.has_value());
      if (c.clip) Add(*c.clip);
      if (c.shaderMaterial) Add(*c.shaderMaterial);
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  // Eight bytes at a time: a moving crowd is a megabyte of vertices a frame.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Mix(word);
    }
    std::uint64_t tail = size;
    for (; i < size; ++i) tail = (tail << 8) | bytes[i];
    Mix(tail);
  }
  void Mix(std::uint64_t word) {
    hash_ ^= word;
    hash_ *= 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

constexpr int kDotSize = 32;

// A white dot that fades to clear at its rim: the default look of a particle.
std::shared_ptr<Texture> SoftDot() {
  Bitmap image(kDotSize, kDotSize);
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      const Vec2 offset = (Vec2(x, y) + 0.5f) / float(kDotSize) * 2.f - 1.f;
      const float alpha = Clamp01((1 - glm::length(offset)) * 3);
      std::uint8_t* p = image.Row(y) + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(alpha * 255);
    }
  }
  return Texture::FromImage(image);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
  std::erase_if(list, [&](const Ref<T>& ref) { return !ref || ref.TryGet() == &item; });
}

}  // namespace

struct Renderer::Batch {
  int layer = 0;
  std::shared_ptr<const Material> material;
  bool castShadows = true;
  Mesh mesh;
};

// Moving meshes that differ only in pose and colour, put together in world space for one view: the crowd
// and the parked cars cost a few draws instead of one for each body part.
struct Renderer::MovingBatch {
  Shading shading = Shading::Lit;
  bool doubleSided = false;
  bool receivesShadows = true;
  int queue = 0;
  bool castShadows = true;
  std::shared_ptr<Material> material;
  Mesh mesh;
  // Over a still picture: the outlines of the members' shadows on the ground, drawn in place of the mesh.
  Mesh groundShadow;
  Bounds bounds;

  bool Takes(const Material& m, bool casts) const {
    return shading == m.shading && doubleSided == m.doubleSided && receivesShadows == m.receivesShadows &&
           queue == m.queue && castShadows == casts;
  }
};

// What one view draws this frame.
struct Renderer::ViewItems {
  std::vector<DrawItem> items;
  // The leading items that a still picture may keep: static batches with a built-in shading, since a
  // shader of its own may move with time.
  std::size_t stillCount = 0;
  // Over a still picture: the moving meshes at rest, drawn into a picture of their own over the still one
  // while the same ones rest as they are (`restingKey`); `restingChanged` when they are merged anew.
  std::vector<DrawItem> resting;
  std::vector<std::unique_ptr<MovingBatch>> restingBatches;
  std::size_t restingUsed = 0;
  std::uint64_t restingKey = 0;
  bool restingChanged = false;
  // This view's small moving meshes, merged by how they are drawn; reused from frame to frame.
  std::vector<std::unique_ptr<MovingBatch>> moving;
  std::size_t movingUsed = 0;
};

struct Renderer::Scratch {
  // One for each camera, in drawing order; `view` is the one being gathered.
  std::vector<ViewItems> views;
  ViewItems* view = nullptr;
  std::deque<MaterialProperties> properties;
  std::vector<std::unique_ptr<Mesh>> particleMeshes;
  std::size_t particleMeshesUsed = 0;
  Mesh quad;
  std::shared_ptr<Material> sprite, particlesAlpha, particlesAdditive;
  std::shared_ptr<Texture> dot;
  // The static renderers merged into batches_, sorted, to notice when that set changes.
  std::vector<const MeshRenderer*> merged;
  // The sprites to draw, lowest sorting order first.
  std::vector<const SpriteRenderer*> spriteOrder;
  // How each moving renderer over a still picture was last drawn, and for how many frames in a row so;
  // its ground shadow, once worked out, is kept while it stands as it is (a parked car, a waiting figure).
  struct Pose {
    const Mesh* mesh = nullptr;
    std::uint64_t version = 0;
    Mat4 model{1};
    Color tint;
    bool casts = false;
    int frames = 0;
    std::optional<GroundShadow> shadow;
  };
  std::unordered_map<const MeshRenderer*, Pose> poses, nextPoses;
  // This frame's renderers at rest, in gathering order.
  struct Resting {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Mat4 model;
    Color tint;
    bool casts;
  };
  std::vector<Resting> resting;
};

Renderer::Renderer(Engine& engine) : engine_(engine), scratch_(std::make_unique<Scratch>()) {
  MeshBuilder quad;
  quad.Quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, -kForward);
  scratch_->quad = quad.Build();
  // Texture rows run from the top, so the quad's top edge takes v = 0.
  scratch_->sprite = Material::Sprite(nullptr);
  scratch_->particlesAlpha = Material::Sprite(nullptr, kWhite, "Particles");
  scratch_->particlesAdditive = Material::Sprite(nullptr, kWhite, "Particles (additive)");
  scratch_->particlesAdditive->blend = Blend::Additive;
}

Renderer::~Renderer() = default;

void Renderer::Submit(Camera& camera, DrawList list) { overlays_.emplace_back(camera, std::move(list)); }

int Renderer::staticBatchCount() const { return static_cast<int>(batches_.size()); }

void Renderer::Attach(GraphicsDevice* device) {
  if (device != device_) {
    painter_.reset();
    still_.reset();
  }
  device_ = device;
}

Vec2i Renderer::screenSize() const { return device_ ? device_->size() : screenSize_; }

void Renderer::Register(Camera& camera) { cameras_.push_back(camera); }
void Renderer::Unregister(Camera& camera) { Remove(cameras_, camera); }
void Renderer::Register(MeshRenderer& renderer) { meshes_.push_back(renderer); }
void Renderer::Unregister(MeshRenderer& renderer) { Remove(meshes_, renderer); }
void Renderer::Register(SkinnedMeshRenderer& renderer) { skinned_.push_back(renderer); }
void Renderer::Unregister(SkinnedMeshRenderer& renderer) { Remove(skinned_, renderer); }
void Renderer::Register(SpriteRenderer& sprite) { sprites_.push_back(sprite); }
void Renderer::Unregister(SpriteRenderer& sprite) { Remove(sprites_, sprite); }
void Renderer::Register(ParticleSystem& particles) { particles_.push_back(particles); }
void Renderer::Unregister(ParticleSystem& particles) { Remove(particles_, particles); }

std::vector<Camera*> Renderer::cameras() const {
  std::vector<Camera*> found;
  for (const Ref<Camera>& ref : cameras_) {
    if (Camera* camera = ref.TryGet(); camera && camera->isActiveAndEnabled()) found.push_back(camera);
  }
  std::stable_sort(found.begin(), found.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return found;
}

namespace {
bool Mergeable(const MeshRenderer& r) {
  return r.isStatic && r.isActiveAndEnabled() && r.mesh && r.material && r.materials.empty() &&
         !r.material->blended() && r.overrides.empty();
}

// Above this a mesh costs more to move on the processor every frame than to draw on its own.
constexpr std::size_t kMaxMovingMeshVertices = 2048;

// The colour that a moving renderer's own draw would multiply its vertices by, when that can be folded into
// them: an opaque material with no property but a colour within 0..1, and no overrides.
std::optional<Color> FoldedTint(const MeshRenderer& r, const Mesh& mesh) {
  const Material& m = *r.material;
  if (m.blended() || !r.overrides.empty() || mesh.vertices.size() > kMaxMovingMeshVertices) return {};
  const auto& values = m.properties.values();
  if (values.size() > 1) return {};
  Color tint = kWhite;
  if (!values.empty()) {
    const std::optional<Color> base = m.properties.Get<Color>(property::kColor);
    if (!base) return {};
    tint = *base;
  }
  if (r.color) tint = tint * *r.color;
  for (float channel : {tint.r, tint.g, tint.b})
    if (channel < 0 || channel > 1) return {};
  return tint;
}

// The box that a box and its shadow on the ground lie in, for a sun shining along `sun`.
Bounds WithGroundShadow(const Bounds& box, Vec3 sun) {
  if (sun.y >= -1e-3f || box.max().y <= 0) return box;
  const Vec3 shift = sun * (box.max().y / -sun.y);
  return Encapsulate(box, {box.center + shift, box.size});
}
}  // namespace

void Renderer::MergeStatics() {
  std::vector<const MeshRenderer*> statics;
  for (const Ref<MeshRenderer>& ref : meshes_) {
    if (const MeshRenderer* r = ref.TryGet(); r && Mergeable(*r)) statics.push_back(r);
  }
  std::sort(statics.begin(), statics.end());
  if (!staticsDirty_ && statics == scratch_->merged) return;
  scratch_->merged = statics;
  staticsDirty_ = false;

  batches_.clear();
  std::map<std::tuple<int, const Material*, bool, int, int>, std::size_t> found;
  auto batchAt = [&](const MeshRenderer& r, Vec3 point) -> Mesh& {
    const int cx = FloorToInt(point.x / kChunkSize), cz = FloorToInt(point.z / kChunkSize);
    const auto key = std::tuple(r.object().layer(), r.material.get(), r.castShadows, cx, cz);
    auto [at, added] = found.try_emplace(key, batches_.size());
    if (added) batches_.push_back({r.object().layer(), r.material, r.castShadows, {}});
    return batches_[at->second].mesh;
  };
  Mesh placed;
  for (const MeshRenderer* r : statics) {
    const Mat4& model = r->transform().localToWorld();
    const Bounds bounds = TransformBounds(r->mesh->bounds(), model);
    if (std::max(bounds.size.x, bounds.size.z) <= kChunkSize) {
      batchAt(*r, bounds.center).Append(*r->mesh, model, r->color);
      continue;
    }
    // A piece wider than a chunk (a road, the ground) is cut up by triangle, so that culling still works.
    placed.Clear();
    placed.Append(*r->mesh, model, r->color);
    for (std::size_t i = 0; i + 2 < placed.indices.size(); i += 3) {
      const Vertex* corners[] = {&placed.vertices[placed.indices[i]], &placed.vertices[placed.indices[i + 1]],
                                 &placed.vertices[placed.indices[i + 2]]};
      Mesh& into = batchAt(*r, (corners[0]->position + corners[1]->position + corners[2]->position) / 3.f);
      const auto base = static_cast<std::uint32_t>(into.vertices.size());
      for (const Vertex* corner : corners) into.vertices.push_back(*corner);
      into.indices.insert(into.indices.end(), {base, base + 1, base + 2});
    }
  }
  for (Batch& batch : batches_) batch.mesh.MarkChanged();
  // The batches that a still picture may keep come first.
  std::stable_partition(batches_.begin(), batches_.end(), [](const Batch& b) { return !b.material->shader; });
  ++staticsVersion_;
}

void Renderer::Gather(const Camera& camera, const Mat4& view, const Mat4& projection) {
  Scratch& s = *scratch_;
  s.view->items.clear();
  const std::uint32_t mask = camera.cullingMask;
  auto shows = [&](const Component& c) { return (mask & LayerBit(c.object().layer())) != 0; };

  s.view->stillCount = 0;
  for (const Batch& batch : batches_) {
    if (!(mask & LayerBit(batch.layer))) continue;
    s.view->items.push_back(
        {&batch.mesh, batch.material.get(), nullptr, Mat4(1), batch.mesh.bounds(), batch.castShadows});
    if (!batch.material->shader) s.view->stillCount = s.view->items.size();
  }
  const Frustum frustum(projection * view);
  const Vec3 sun = Normalized(lighting.sunDirection);
  // How many of the view's pixels one world unit spans at a point (the same everywhere when orthographic).
  const Mat4 viewProjection = projection * view;
  const float halfHeight =
      static_cast<float>(TargetSize(camera).y) * camera.viewport.height * 0.5f * std::abs(projection[1][1]);
  auto PixelsPerUnit = [&](const Vec4& at) {
    const float w = (viewProjection * Vec4(Vec3(at), 1)).w;
    return w > 1e-6f ? halfHeight / w : std::numeric_limits<float>::max();
  };
  // A renderer's own properties, its colour multiplying the material's; none when it has neither.
  auto Tinted = [&](const Material& material, const MaterialProperties& own,
                    const std::optional<Color>& color) -> const MaterialProperties* {
    if (!color) return own.empty() ? nullptr : &own;
    MaterialProperties& tinted = s.properties.emplace_back(own);
    const Color base = material.properties.Get<Color>(property::kColor).value_or(kWhite);
    tinted.SetColor(property::kColor, base * *color);
    return &tinted;
  };
  s.view->movingUsed = 0;
  s.resting.clear();
  // Over a still picture, moving things at rest join a picture of their own, and the moving casters lay
  // their shadows flat on its ground.
  const bool overStill = &camera == stillCamera_;
  for (const Ref<MeshRenderer>& ref : meshes_) {
    const MeshRenderer* r = ref.TryGet();
    if (!r || !r->isActiveAndEnabled() || !r->mesh || (!r->material && r->materials.empty()) || !shows(*r))
      continue;
    if (std::binary_search(s.merged.begin(), s.merged.end(), r)) continue;
    const Mat4& model = r->transform().localToWorld();
    const Mesh& mesh = r->farMesh && PixelsPerUnit(model[3]) < r->farPixels ? *r->farMesh : *r->mesh;
    if (mesh.empty()) continue;
    if (!r->materials.empty()) {
      GatherMaterials(*r, mesh, model);
      continue;
    }
    if (const std::optional<Color> tint = FoldedTint(*r, mesh)) {
      const Bounds bounds = TransformBounds(mesh.bounds(), model);
      const bool casts = r->castShadows && camera.shadows;
      if (!frustum.Intersects(casts ? WithGroundShadow(bounds, sun) : bounds)) continue;
      if (overStill && Rests(*r, mesh, model, *tint, casts)) {
        s.resting.push_back({r, &mesh, model, *tint, casts});
        continue;
      }
      MovingBatch& batch = BatchFor(s.view->moving, s.view->movingUsed, *r->material, r->castShadows);
      AddToBatch(batch, *r, mesh, model, *tint, casts && overStill);
      continue;
    }
    s.view->items.push_back({&mesh, r->material.get(), Tinted(*r->material, r->overrides, r->color), model,
                             TransformBounds(mesh.bounds(), model), r->castShadows});
  }

  // Bent anew when their bones moved, as the frame began; each draws alone.
  for (const Ref<SkinnedMeshRenderer>& ref : skinned_) {
    const SkinnedMeshRenderer* r = ref.TryGet();
    if (!r || !r->isActiveAndEnabled() || !r->material || !shows(*r)) continue;
    const Mesh& mesh = r->skinnedMesh();
    if (mesh.empty()) continue;
    const Mat4& model = r->transform().localToWorld();
    const Bounds bounds = TransformBounds(mesh.bounds(), model);
    if (!frustum.Intersects(r->castShadows && camera.shadows ? WithGroundShadow(bounds, sun) : bounds))
      continue;
    s.view->items.push_back(
        {&mesh, r->material.get(), Tinted(*r->material, {}, r->color), model, bounds, r->castShadows});
  }

  for (std::size_t i = 0; i < s.view->movingUsed; ++i) {
    const MovingBatch& batch = *s.view->moving[i];
    s.view->items.push_back({&batch.mesh, batch.material.get(), nullptr, Mat4(1), batch.bounds,
                             batch.castShadows, 0, 0, overStill ? &batch.groundShadow : nullptr});
  }
  GatherResting();

  const Quat facing = camera.transform().rotation();
  s.spriteOrder.clear();
  for (const Ref<SpriteRenderer>& ref : sprites_) {
    const SpriteRenderer* sprite = ref.TryGet();
    if (sprite && sprite->isActiveAndEnabled() && sprite->texture && shows(*sprite))
      s.spriteOrder.push_back(sprite);
  }
  // The painter keeps this order among sprites drawn alike, so that at equal depth the later is on top.
  std::ranges::stable_sort(s.spriteOrder, {}, &SpriteRenderer::sortingOrder);
  for (const SpriteRenderer* sprite : s.spriteOrder) {
    const Transform& t = sprite->transform();
    const Vec3 scale = Vec3(sprite->size, 1) * t.lossyScale();
    const Mat4 model = Compose(t.position(), sprite->billboard ? facing : t.rotation(), scale) *
                       Compose(Vec3(Vec2(0.5f) - sprite->pivot, 0), kNoRotation, Vec3(1));
    MaterialProperties& own = s.properties.emplace_back(sprite->overrides);
    own.SetTexture(property::kMainTexture, sprite->texture).SetColor(property::kColor, sprite->color);
    const Material* material = sprite->material ? sprite->material.get() : s.sprite.get();
    s.view->items.push_back({&s.quad, material, &own, model, TransformBounds(s.quad.bounds(), model), false});
  }

  const float step =
      static_cast<float>(std::min(engine_.time().time - lastDrawTime_, double(kMaxParticleStep)));
  const Vec3 right = facing * kRight, up = facing * kUp, toward = facing * -kForward;
  for (const Ref<ParticleSystem>& ref : particles_) {
    ParticleSystem* system = ref.TryGet();
    if (!system || !system->isActiveAndEnabled() || !shows(*system)) continue;
    const Bounds reach = system->reach();
    if (!frustum.Intersects(reach)) continue;
    if (system->simulatedFrame != frame_) {
      system->Simulate(step);
      system->simulatedFrame = frame_;
    }
    if (system->particles().empty()) continue;
    if (s.particleMeshesUsed == s.particleMeshes.size()) s.particleMeshes.push_back(std::make_unique<Mesh>());
    Mesh& mesh = *s.particleMeshes[s.particleMeshesUsed++];
    mesh.vertices.clear();
    mesh.indices.clear();
    for (const ParticleSystem::Particle& p : system->particles()) {
      const float life = Clamp01(p.age / p.lifetime);
      const float half = Lerp(system->size.x, system->size.y, life) / 2;
      const glm::u8vec4 color = PackColor(Lerp(system->startColor, system->endColor, life));
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      const Vec3 corners[] = {p.position + (-right + up) * half, p.position + (right + up) * half,
                              p.position + (right - up) * half, p.position + (-right - up) * half};
      const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], toward, color, uvs[i]});
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.MarkChanged();
    MaterialProperties& own = s.properties.emplace_back();
    if (!s.dot) s.dot = SoftDot();
    own.SetTexture(property::kMainTexture, system->texture ? system->texture : s.dot);
    const Material* material = system->additive ? s.particlesAdditive.get() : s.particlesAlpha.get();
    s.view->items.push_back({&mesh, material, &own, Mat4(1), reach, false});
  }
}

void Renderer::GatherMaterials(const MeshRenderer& r, const Mesh& mesh, const Mat4& model) {
  Scratch& s = *scratch_;
  const Bounds bounds = TransformBounds(mesh.bounds(), model);
  const int parts = mesh.subMeshCount();
  for (std::size_t i = 0; i < r.materials.size(); ++i) {
    if (!r.materials[i]) continue;
    // Past the last sub-mesh a material covers the whole mesh.
    const Mesh::SubMesh part = static_cast<int>(i) < parts
                                   ? mesh.subMesh(static_cast<int>(i))
                                   : Mesh::SubMesh{0, static_cast<std::uint32_t>(mesh.indices.size())};
    if (part.indexCount == 0) continue;
    const MaterialProperties* overrides = r.overrides.empty() ? nullptr : &r.overrides;
    if (r.color) {
      MaterialProperties& own = s.properties.emplace_back(r.overrides);
      const Color base = r.materials[i]->properties.Get<Color>(property::kColor).value_or(kWhite);
      own.SetColor(property::kColor, base * *r.color);
      overrides = &own;
    }
    s.view->items.push_back({&mesh, r.materials[i].get(), overrides, model, bounds, r.castShadows,
                             part.firstIndex, part.indexCount});
  }
}

Renderer::MovingBatch& Renderer::BatchFor(std::vector<std::unique_ptr<MovingBatch>>& batches,
                                          std::size_t& used, const Material& material, bool castShadows) {
  for (std::size_t i = 0; i < used; ++i)
    if (batches[i]->Takes(material, castShadows)) return *batches[i];
  if (used == batches.size()) {
    batches.push_back(std::make_unique<MovingBatch>());
    batches.back()->material = std::make_shared<Material>();
  }
  MovingBatch& batch = *batches[used++];
  batch.shading = material.shading;
  batch.doubleSided = material.doubleSided;
  batch.receivesShadows = material.receivesShadows;
  batch.queue = material.queue;
  batch.castShadows = castShadows;
  *batch.material = Material{.name = "Moving batch",
                             .shading = material.shading,
                             .doubleSided = material.doubleSided,
                             .receivesShadows = material.receivesShadows,
                             .queue = material.queue};
  batch.mesh.Clear();
  batch.groundShadow.Clear();
  return batch;
}

void Renderer::AddToBatch(MovingBatch& batch, const MeshRenderer& renderer, const Mesh& mesh,
                          const Mat4& model, const Color& tint, bool flatShadow) {
  const Bounds bounds = TransformBounds(mesh.bounds(), model);
  batch.bounds = batch.mesh.empty() ? bounds : Encapsulate(batch.bounds, bounds);
  batch.mesh.Append(mesh, model, tint == kWhite ? std::nullopt : std::optional<Color>(tint));
  if (flatShadow)
    AppendGroundShadow(batch.groundShadow, GroundShadowOf(renderer, mesh, model), lighting.groundHeight);
}

bool Renderer::Rests(const MeshRenderer& renderer, const Mesh& mesh, const Mat4& model, const Color& tint,
                     bool casts) {
  Scratch& s = *scratch_;
  Scratch::Pose& pose = s.nextPoses[&renderer];
  const auto last = s.poses.find(&renderer);
  const bool same = last != s.poses.end() && last->second.mesh == &mesh &&
                    last->second.version == mesh.version() && last->second.model == model &&
                    last->second.tint == tint && last->second.casts == casts;
  pose = {&mesh,
          mesh.version(),
          model,
          tint,
          casts,
          same ? last->second.frames + 1 : 0,
          same ? std::move(last->second.shadow) : std::nullopt};
  return pose.frames >= kRestFrames && mesh.triangleCount() >= kRestTriangles;
}

void Renderer::GatherResting() {
  Scratch& s = *scratch_;
  ViewItems& view = *s.view;
  view.resting.clear();
  FrameHash key;
  key.Add(s.resting.size());
  for (const Scratch::Resting& r : s.resting) {
    const Material& m = *r.renderer->material;
    key.All(r.renderer, r.mesh, r.mesh->version(), r.model, r.tint, r.casts, m.shading, m.doubleSided,
            m.receivesShadows, m.queue, r.renderer->castShadows);
  }
  if (key.value() != view.restingKey) {
    view.restingKey = key.value();
    view.restingChanged = true;
    view.restingUsed = 0;
    for (const Scratch::Resting& r : s.resting) {
      MovingBatch& batch =
          BatchFor(view.restingBatches, view.restingUsed, *r.renderer->material, r.renderer->castShadows);
      AddToBatch(batch, *r.renderer, *r.mesh, r.model, r.tint, r.casts);
    }
  }
  for (std::size_t i = 0; i < view.restingUsed; ++i) {
    const MovingBatch& batch = *view.restingBatches[i];
    view.resting.push_back({&batch.mesh, batch.material.get(), nullptr, Mat4(1), batch.bounds,
                            batch.castShadows, 0, 0, &batch.groundShadow});
  }
}

const GroundShadow& Renderer::GroundShadowOf(const MeshRenderer& renderer, const Mesh& mesh,
                                             const Mat4& model) {
  // Rests() has recorded this frame's pose, keeping last frame's shadow when nothing changed.
  std::optional<GroundShadow>& shadow = scratch_->nextPoses.at(&renderer).shadow;
  if (!shadow)
    shadow = tarnbury::GroundShadowOf(mesh, model, Normalized(lighting.sunDirection), lighting.groundHeight);
  return *shadow;
}

Vec2i Renderer::TargetSize(const Camera& camera) const {
  return camera.target ? camera.target->size() : screenSize();
}

RenderTarget& Renderer::TargetOf(const Camera& camera) const {
  return camera.target ? *camera.target : device_->frame();
}

bool Renderer::KeepsStill(const Camera& camera) const {
  return keepStill && !camera.target && device_->samples() == 1 && camera.clearColor && camera.clearDepth &&
         camera.viewport == Rect{0, 0, 1, 1};
}

RenderStats Renderer::DrawOverStill(const Camera& camera, const ViewSetup& setup, ViewItems& items) {
  const std::span<const DrawItem> all(items.items);
  const std::span<const DrawItem> still = all.first(items.stillCount), live = all.subspan(items.stillCount);
  const Vec2i size = device_->size();
  const StillKey key{setup.view,     setup.projection, size,    *camera.clearColor,
                     camera.shadows, staticsVersion_,  lighting};
  const bool materialsKept =
      std::ranges::equal(still, stillMaterials_,
                         [](const DrawItem& item, const Material& kept) { return *item.material == kept; });
  if (!still_ || key != stillKey_ || !materialsKept) {
    if (!still_ || still_->size() != size) still_ = std::make_unique<RenderTarget>(size.x, size.y);
    ViewSetup picture = setup;
    // Clear alpha: no sun to take away where nothing stands.
    picture.clearColor = Color{camera.clearColor->r, camera.clearColor->g, camera.clearColor->b, 0};
    picture.shadowMap = ShadowMapUse::DrawKept;
    picture.sunInAlpha = true;
    stillStats_ = painter_->DrawView(*still_, picture, still, lighting);
    stillKey_ = key;
    stillMaterials_.clear();
    for (const DrawItem& item : still) stillMaterials_.push_back(*item.material);
    ++stillDraws_;
    items.restingChanged = true;
  }
  ViewSetup over = setup;
  over.still = still_.get();
  over.shadowMap = ShadowMapUse::UseKept;
  RenderStats kept = stillStats_;
  if (items.resting.empty()) {
    resting_.reset();
  } else {
    if (!resting_ || resting_->size() != size) {
      resting_ = std::make_unique<RenderTarget>(size.x, size.y);
      items.restingChanged = true;
    }
    if (items.restingChanged) {
      restingStats_ = painter_->DrawView(*resting_, over, items.resting, lighting);
      items.restingChanged = false;
      ++restingDraws_;
    }
    over.still = resting_.get();
    kept += restingStats_;
  }
  RenderStats stats = painter_->DrawView(device_->frame(), over, live, lighting);
  // What the view shows, the kept part among it.
  stats += kept;
  return stats;
}

namespace {}  // namespace

std::uint64_t Renderer::FrameSignature(const std::vector<Camera*>& views) const {
  const Scratch& s = *scratch_;
  // Meshes that the renderer fills anew each frame: their contents count, not their version.
  std::vector<const Mesh*> refilled;
  for (std::size_t i = 0; i < s.particleMeshesUsed; ++i) refilled.push_back(s.particleMeshes[i].get());
  FrameHash hash;
  hash.Add(device_->size());
  hash.Add(lighting);
  hash.Add(staticsVersion_);
  for (std::size_t v = 0; v < views.size(); ++v) {
    const Camera& camera = *views[v];
    const ViewItems& items = s.views[v];
    hash.All(&camera, camera.viewMatrix(), camera.projectionMatrix(), camera.viewport,
             camera.clearColor.has_value(), camera.clearColor.value_or(kClear), camera.clearDepth,
             camera.shadows, camera.target.get());
    for (std::size_t i = 0; i < items.movingUsed; ++i) refilled.push_back(&items.moving[i]->mesh);
    hash.Add(items.restingKey);
    for (const DrawItem& item : items.items) {
      hash.All(item.mesh, item.model, item.castShadows, item.firstIndex, item.indexCount);
      if (std::ranges::find(refilled, item.mesh) != refilled.end()) {
        hash.Many(std::span<const Vertex>(item.mesh->vertices));
        hash.Many(std::span<const std::uint32_t>(item.mesh->indices));
      } else {
        hash.Add(item.mesh->version());
      }
      hash.Add(*item.material);
      if (item.overrides) hash.Add(*item.overrides);
    }
  }
  for (const DrawList& list : lists_) hash.Add(list);
  for (const auto& [camera, list] : overlays_) {
    hash.Add(camera.TryGet());
    hash.Add(list);
  }
  return hash.value();
}

RenderStats Renderer::Draw() {
  drew_ = false;
  if (!device_) return last_ = {};
  if (!painter_) painter_ = std::make_unique<Painter>();
  // Poses are worked out for the frames that are drawn only.
  engine_.Service<Animators>().PoseAll();
  for (const Ref<SkinnedMeshRenderer>& ref : skinned_) {
    if (SkinnedMeshRenderer* r = ref.TryGet(); r && r->isActiveAndEnabled()) r->UpdateSkin();
  }
  MergeStatics();
  ++frame_;
  Scratch& s = *scratch_;
  s.particleMeshesUsed = 0;
  s.properties.clear();

  // Every view is gathered before any is drawn, so that a frame that would draw what the last one drew
  // is not drawn at all.
  const std::vector<Camera*> views = cameras();
  const auto keeps = std::ranges::find_if(views, [&](const Camera* c) { return KeepsStill(*c); });
  stillCamera_ = keeps == views.end() ? nullptr : *keeps;
  if (s.views.size() < views.size()) s.views.resize(views.size());
  for (std::size_t v = 0; v < views.size(); ++v) {
    s.view = &s.views[v];
    Gather(*views[v], views[v]->viewMatrix(), views[v]->projectionMatrix());
  }
  s.view = nullptr;
  std::swap(s.poses, s.nextPoses);
  s.nextPoses.clear();
  lastDrawTime_ = engine_.time().time;
  const std::uint64_t signature = FrameSignature(views);
  // Pictures and glyphs may change under the same texture: any change to any texture draws the frame.
  if (!redraw_ && signature == signature_ && Texture::changes() == textureChanges_) {
    lists_.clear();
    overlays_.clear();
    return last_;
  }
  const bool whole = redraw_;
  redraw_ = false;
  signature_ = signature;
  drew_ = true;

  device_->BeginFrame();
  RenderStats stats;
  if (views.empty()) {
    painter_->DrawView(device_->frame(), {.clearColor = kBlack, .shadows = false}, {}, lighting);
  }

  for (std::size_t v = 0; v < views.size(); ++v) {
    Camera* camera = views[v];
    const ViewSetup setup{.view = camera->viewMatrix(),
                          .projection = camera->projectionMatrix(),
                          .clearColor = camera->clearColor,
                          .clearDepth = camera->clearDepth,
                          .viewport = camera->viewport,
                          .shadows = camera->shadows};
    RenderTarget& target = TargetOf(*camera);
    if (camera == stillCamera_) {
      stats += DrawOverStill(*camera, setup, s.views[v]);
    } else {
      stats += painter_->DrawView(target, setup, s.views[v].items, lighting);
    }
    for (const auto& [over, list] : overlays_)
      if (over.TryGet() == camera) stats += painter_->DrawUi(target, list);
    if (camera->target) camera->target->Resolve();
  }
  stats += painter_->DrawInterface(device_->frame(), lists_, whole);
  lists_.clear();
  overlays_.clear();
  device_->EndFrame();
  // Counted after drawing, which makes textures of its own.
  textureChanges_ = Texture::changes();
  return last_ = stats;
}

void MeshRenderer::OnEnable() { engine().Service<Renderer>().Register(*this); }
void MeshRenderer::OnDisable() { engine().Service<Renderer>().Unregister(*this); }
void SpriteRenderer::OnEnable() { engine().Service<Renderer>().Register(*this); }
void SpriteRenderer::OnDisable() { engine().Service<Renderer>().Unregister(*this); }

}  // namespace tarnbury
