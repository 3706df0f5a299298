// The GL side of drawing: one view's meshes with the sun, the sky fill and soft shadows, then the interface's
// draw lists on top. The renderer service decides what to draw; this draws it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/ui_picture.h"

namespace tarnbury {

class Shader;
class ShaderProgram;

// The world's light: one warm sun, a cool sky above and warm bounce below, and a little ambient light.
struct Lighting {
  // The way sunlight travels: high, and from behind the camera's left so the walls facing it differ.
  Vec3 sunDirection = Normalized(Vec3{0.45f, -0.8f, 0.35f});
  Color sunColor{0.62f, 0.56f, 0.46f};
  Color skyColor{0.34f, 0.38f, 0.47f};
  Color groundColor{0.26f, 0.23f, 0.2f};
  Color ambient{0.1f, 0.1f, 0.1f};
  // How much of the sun a shadow takes away.
  float shadowStrength = 0.8f;
  // Shadows reach this far from the camera along its view.
  float shadowDistance = 160;
  // Objects up to this far beyond the view, towards the sun, still cast into it.
  float shadowCasterMargin = 60;
  int shadowMapSize = 2048;
  // The penumbra's width in shadow-map texels.
  float shadowSoftness = 1.6f;
  // Over a still picture, moving casters lay their shadows flat on the ground at this height, lifted
  // towards the camera by this much so that they lie over kerbs and pavements too.
  float groundHeight = 0;
  float groundShadowLift = 0.6f;

  bool operator==(const Lighting&) const = default;
};

struct RenderStats {
  int triangles = 0;
  int drawCalls = 0;
  // Drawing the shadow map, counted apart from the view.
  int shadowTriangles = 0;
  int shadowDrawCalls = 0;
  int uiDrawCalls = 0;
  // Pixels of the kept interface picture drawn again.
  long uiPixelsRedrawn = 0;

  RenderStats& operator+=(const RenderStats& o) {
    triangles += o.triangles;
    drawCalls += o.drawCalls;
    shadowTriangles += o.shadowTriangles;
    shadowDrawCalls += o.shadowDrawCalls;
    uiDrawCalls += o.uiDrawCalls;
    uiPixelsRedrawn += o.uiPixelsRedrawn;
    return *this;
  }
};

// One mesh to draw. The pointers must stay valid for the call to DrawView.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  // Applied over the material's properties for this draw alone.
  const MaterialProperties* overrides = nullptr;
  Mat4 model{1};
  // In world space; culls the draw.
  Bounds bounds;
  bool castShadows = true;
  // The run of the mesh's indices to draw; a count of 0 draws them all.
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // Over a still picture, drawn in the world's place of the mesh to lay its shadow flat on the ground.
  const Mesh* groundShadow = nullptr;
};

// Which shadow map a view draws and looks up.
enum class ShadowMapUse {
  Fresh,     // one drawn for this view from its items
  DrawKept,  // drawn from this view's items and kept for later views that ask for it
  UseKept,   // the kept one, as it was drawn
};

struct ViewSetup {
  Mat4 view{1};
  Mat4 projection{1};
  std::optional<Color> clearColor;
  bool clearDepth = true;
  // The part of the target drawn into, as fractions of its size.
  Rect viewport{0, 0, 1, 1};
  bool shadows = true;
  ShadowMapUse shadowMap = ShadowMapUse::Fresh;
  // A picture of the view's unmoving surfaces, colour and depth, single-sampled and of the target's size,
  // copied in instead of clearing. The opaque casters drawn over it lay their shadows flat on its ground.
  const RenderTarget* still = nullptr;
  // Alpha keeps how much sun each surface takes, for a picture that is to serve as `still`.
  bool sunInAlpha = false;
};

// Needs a current context: it builds its shaders when made.
class Painter {
 public:
  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Culls, sorts and draws `items` into `target` as seen by `view`.
  RenderStats DrawView(const RenderTarget& target, const ViewSetup& view, std::span<const DrawItem> items,
                       const Lighting& lighting);
  // Draws over whatever the target holds.
  RenderStats DrawUi(const RenderTarget& target, const DrawList& list);
  // Draws the frame's interface lists in order over the target. A single-sampled target takes them
  // through a picture kept from the last call, drawn again only where the lists changed (all of it when
  // `whole`); the result is the same as DrawUi's for each list, within rounding.
  RenderStats DrawInterface(const RenderTarget& target, std::span<const DrawList> lists, bool whole = false);

  // The shadow map's view of the world, for the last view drawn with shadows.
  const Mat4& lightViewProjection() const { return lightViewProjection_; }

 private:
  struct Shadows;
  struct UiBuffers;

  struct ShadowFit {
    Mat4 viewProjection{1};
    // The map's texels, and the width of one in the world.
    Vec2i size{0};
    float worldTexel = 0;
  };
  // The sun's view over what `view` shows of the boxes `receivers` covers (all of the view when none).
  ShadowFit FitShadowCamera(const ViewSetup& view, const Lighting& lighting,
                            const std::optional<Bounds>& receivers) const;
  void DrawShadowMap(std::span<const DrawItem> items, const ShadowFit& fit, RenderStats& stats);
  // Copies the still picture in, then darkens its ground under the opaque casters among `items`.
  void DrawOverStill(const RenderTarget& target, const ViewSetup& view,
                     std::span<const DrawItem* const> opaque, const Lighting& lighting, RenderStats& stats);
  const ShaderProgram& ProgramFor(const DrawItem& item);
  // The program of a registered shader, built on first use.
  const ShaderProgram& ProgramOf(const std::shared_ptr<const Shader>& shader);
  // The list's commands into the bound framebuffer: all of it, or within each of `areas` the commands
  // whose `bounds` reach it.
  void DrawUiCommands(const DrawList& list, Vec2i targetSize, std::span<const PixelBox> areas,
                      std::span<const PixelBox> bounds, RenderStats& stats);
  void EndUi();
  void DrawItemNow(const DrawItem& item, const ViewSetup& view, const Lighting& lighting, RenderStats& stats);

  // The cut-out forms discard clear fragments; the others never discard, which lets the device test depth
  // before shading and so skip hidden fragments. The unlit and cut-out forms and the interface's are made
  // when first drawn with.
  std::unique_ptr<ShaderProgram> lit_, unlit_, litCutOut_, unlitCutOut_, sprite_, shadow_, groundShadow_;
  // What moves over a still picture covers few pixels and takes one shadow tap where the rest take up to
  // nine.
  std::unique_ptr<ShaderProgram> litOneTap_;
  // Single-sided lit things over a still picture, lit once a corner; the untextured form spares the lookup
  // of the white texture.
  std::unique_ptr<ShaderProgram> moving_, movingUntextured_;
  // The interface's program, one for each way of reading the texture (see DrawCommand's materials).
  std::array<std::unique_ptr<ShaderProgram>, 4> uiModes_;
  // Keyed by the shader, which is kept alive with its program.
  std::map<const Shader*, std::pair<std::shared_ptr<const Shader>, std::unique_ptr<ShaderProgram>>> named_;
  std::shared_ptr<Texture> white_;
  // The map drawn afresh for each view, the one kept for a still picture, and the one the view in hand
  // looks up.
  std::unique_ptr<Shadows> shadows_, kept_;
  Shadows* active_ = nullptr;
  std::unique_ptr<UiBuffers> uiBuffers_;
  std::unique_ptr<UiPicture> uiPicture_;
  Mat4 lightViewProjection_{1};
  bool shadowed_ = false;
  bool sunInAlpha_ = false;
  bool overStill_ = false;
  const ShaderProgram* current_ = nullptr;
};

}  // namespace tarnbury
