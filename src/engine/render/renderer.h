// The renderer service: each frame it gathers what every camera sees, merges static scenery by chunk, culls,
// sorts and draws it, then draws the interface's lists on top, and counts what that cost.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/ground_shadow.h"
#include "engine/render/painter.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Camera;
class GraphicsDevice;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleSystem;
class SpriteRenderer;

class Renderer : public EngineService {
 public:
  // After the game's services: it reads poses that they have settled.
  static constexpr int kOrder = 1000;
  // Static scenery is merged in squares of this many world units.
  static constexpr float kChunkSize = 16;
  // A particle system that comes back into view moves on by this much at most.
  static constexpr float kMaxParticleStep = 0.1f;
  // The screen's size in pixels when no device is attached.
  static constexpr Vec2i kDefaultScreen{540, 960};

  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Where to draw; nullptr detaches. Without a device nothing draws and no particle moves, but cameras still
  // turn screen points into rays for the screen size set here.
  void Attach(GraphicsDevice* device);
  GraphicsDevice* device() const { return device_; }
  Vec2i screenSize() const;
  void SetScreenSize(Vec2i pixels) { screenSize_ = pixels; }

  Lighting lighting;

  // Draws one frame into the device's window and returns its cost (also kept as lastFrame()). A frame that
  // would draw what the last one drew (the same views of the same things, the same interface) is not drawn:
  // the device keeps the last picture, and drew() tells.
  RenderStats Draw();
  bool drew() const { return drew_; }
  // Draws the next frame even if nothing changed: the window lost its picture.
  void Redraw() { redraw_ = true; }
  const RenderStats& lastFrame() const { return last_; }
  // Drawn over the world, in order, by the next Draw.
  void Submit(DrawList list) { lists_.push_back(std::move(list)); }
  // Drawn by the next Draw over what `camera` drew, in that camera's pixels (into its target, if it has
  // one): a label that belongs to a view shown inside a panel.
  void Submit(Camera& camera, DrawList list);
  // Merges static scenery again, after static renderers changed pose, mesh or colour.
  void RebuildStatics() { staticsDirty_ = true; }
  int staticBatchCount() const;

  // Keeps a picture of what does not move (the merged static scenery and its shadows) for the first camera
  // that draws into the window, while that camera, the static scenery, its materials, the light and the
  // window's size stay as they are; each frame copies it in and draws only the rest over it. Only where the
  // frame has one sample: a graphics card draws every surface at little cost, and its multisampled frame
  // cannot take the copy.
  bool keepStill = true;
  // How many times the still picture was drawn.
  int stillDraws() const { return stillDraws_; }
  // Over the still picture, moving renderers that have stood as they are for this many frames (a parked
  // car, a waiting figure) are drawn into a second picture with the others at rest, which each frame then
  // copies in: drawn again only when one of them moves, changes or goes, or another comes to rest.
  static constexpr int kRestFrames = 30;
  // A smaller thing (a figure's limb, a bubble) costs less drawn live every frame than drawing that picture
  // again each time it sets off: it stays live.
  static constexpr int kRestTriangles = 150;
  int restingDraws() const { return restingDraws_; }

  // The components join and leave as they are enabled and disabled.
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(MeshRenderer& renderer);
  void Unregister(MeshRenderer& renderer);
  void Register(SkinnedMeshRenderer& renderer);
  void Unregister(SkinnedMeshRenderer& renderer);
  void Register(SpriteRenderer& sprite);
  void Unregister(SpriteRenderer& sprite);
  void Register(ParticleSystem& particles);
  void Unregister(ParticleSystem& particles);

  // Enabled cameras, in drawing order.
  std::vector<Camera*> cameras() const;

 private:
  struct Batch;
  struct MovingBatch;
  struct Scratch;

  void MergeStatics();
  void Gather(const Camera& camera, const Mat4& view, const Mat4& projection);
  MovingBatch& BatchFor(std::vector<std::unique_ptr<MovingBatch>>& batches, std::size_t& used,
                        const Material& material, bool castShadows);
  void AddToBatch(MovingBatch& batch, const MeshRenderer& renderer, const Mesh& mesh, const Mat4& model,
                  const Color& tint, bool flatShadow);
  // Whether a moving renderer over a still picture has been drawn alike for kRestFrames frames.
  bool Rests(const MeshRenderer& renderer, const Mesh& mesh, const Mat4& model, const Color& tint,
             bool casts);
  // Merges the renderers at rest again when they are not the ones, or not as, they were.
  void GatherResting();
  // The shadow that `renderer`, drawing `mesh` at `model`, lays on the ground, kept with its pose from the
  // last frame while that stays the same. Rests() must have seen the renderer this frame.
  const GroundShadow& GroundShadowOf(const MeshRenderer& renderer, const Mesh& mesh, const Mat4& model);
  // One draw for each of a renderer's materials.
  void GatherMaterials(const MeshRenderer& renderer, const Mesh& mesh, const Mat4& model);
  RenderTarget& TargetOf(const Camera& camera) const;
  bool KeepsStill(const Camera& camera) const;
  // Draws `camera` over the still picture, drawing the picture first when what it shows changed.
  struct ViewItems;
  RenderStats DrawOverStill(const Camera& camera, const ViewSetup& setup, ViewItems& items);
  // Equal for two frames that would draw the same picture.
  std::uint64_t FrameSignature(const std::vector<Camera*>& views) const;

  // What the still picture was drawn from; a difference draws it again.
  struct StillKey {
    Mat4 view{1}, projection{1};
    Vec2i size{0};
    Color clearColor;
    bool shadows = true;
    std::uint64_t statics = 0;
    Lighting lighting;
    bool operator==(const StillKey&) const = default;
  };
  Vec2i TargetSize(const Camera& camera) const;

  Engine& engine_;
  GraphicsDevice* device_ = nullptr;
  std::unique_ptr<Painter> painter_;
  Vec2i screenSize_ = kDefaultScreen;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<MeshRenderer>> meshes_;
  std::vector<Ref<SkinnedMeshRenderer>> skinned_;
  std::vector<Ref<SpriteRenderer>> sprites_;
  std::vector<Ref<ParticleSystem>> particles_;
  std::vector<Batch> batches_;
  bool staticsDirty_ = true;
  // Bumped each time the static scenery is merged again.
  std::uint64_t staticsVersion_ = 0;
  std::unique_ptr<RenderTarget> still_;
  // The camera that draws over the still picture this frame, if any.
  const Camera* stillCamera_ = nullptr;
  StillKey stillKey_;
  // The still batches' materials as the picture was drawn with them.
  std::vector<Material> stillMaterials_;
  RenderStats stillStats_;
  int stillDraws_ = 0;
  std::unique_ptr<RenderTarget> resting_;
  RenderStats restingStats_;
  int restingDraws_ = 0;
  std::unique_ptr<Scratch> scratch_;
  std::vector<DrawList> lists_;
  std::vector<std::pair<Ref<Camera>, DrawList>> overlays_;
  RenderStats last_;
  std::uint64_t signature_ = 0;
  std::uint64_t textureChanges_ = 0;
  bool redraw_ = true;
  bool drew_ = false;
  std::uint64_t frame_ = 0;
  double lastDrawTime_ = 0;
};

}  // namespace tarnbury
