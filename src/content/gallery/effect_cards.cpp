/*
 * Builds the gallery's effect cards: glow, sprite outlines, tiled sprites, blur and lettering in
 * the world. Except for the blur, which works on pictures in the card itself, each card builds a
 * small stage far out in the scene, and a camera there draws it into a picture on the card.
 * MakeStage sets up the root, the camera and the picture, the card fills the root, and the root's
 * layer must be set last, because the stage cameras draw only that layer. EffectStage then keeps
 * the picture's size in step with the screen and turns presses on it into rays on the stage. Small
 * components change the effects over time or on a tap, holding what they drive by Ref and checking
 * it before each use.
 */
#include "content/gallery/effect_cards.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/models/cars/catalog_cars.h"
#include "engine/base/assets.h"
#include "engine/base/format.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/effect_shaders.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/pointer_handlers.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_mesh.h"
#include "shell/localized_text.h"
#include "ui/effects/glow.h"
#include "ui/effects/sprite_effects.h"
#include "ui/ui_hooks.h"

namespace tarnbury::gallery {
namespace {

namespace fx = effect_shaders;

// The stages stand far from the lot's ground on a layer that only their cameras draw.
constexpr int kStageLayer = 21;
// The stages share one layer, so distance alone keeps them out of each other's pictures. Stage 0
// stands at x 5000 and stage 3 at x 5600, while no stage camera sees further than 90 units.
constexpr float kStageSpacing = 200;
constexpr Vec3 kStageOrigin{5000, 0, 5000};
constexpr int kStageSamples = 4;
constexpr Vec2 kStageSize{900, 400};

// Textures need a current GL context. Without one the cards are still built, but their sprites and
// pictures go without textures.
bool CanMakeTextures() { return SDL_GL_GetCurrentContext() != nullptr; }

// Sets the object and all its descendants as they are at the time of the call. A child added later
// keeps its own layer, so this comes after the last one.
void SetLayerBelow(Object& object, int layer) {
  object.SetLayer(layer);
  for (Object* child : object.children()) SetLayerBelow(*child, layer);
}

// Shows what its camera sees: the camera draws into a picture the size of this rectangle on screen, and
// only while the rectangle is on screen. A press on the picture finds the glow under it.
class EffectStage : public Component, public PointerClickHandler {
 public:
  // The camera lives under the stage's root and not under this picture, so either can go first;
  // both methods check it before use.
  Ref<Camera> camera;

  void OnPointerClick(PointerEvent& event) override {
    Camera* eye = camera.TryGet();
    RawImage* picture = object().Get<RawImage>();
    // The target is made in LateUpdate once the picture is on screen, so a press before that has
    // nothing to aim into.
    if (!eye || !picture || !eye->target) return;
    const Rect screen = RectOf(object()).ScreenRect();
    // The size is a divisor in the next step.
    if (screen.width <= 0 || screen.height <= 0) return;
    // Turns the press into a pixel of the target. With a picture 450 wide starting at x 100, a
    // press at x 325 is half way across, so it lands on pixel 225 of a target 450 wide.
    const Vec2 inPicture = (event.position - screen.min()) / screen.size() * Vec2(eye->target->size());
    // The layer mask keeps the ray to things on the stages, so colliders on other layers cannot
    // block it.
    const std::optional<RaycastHit> hit = engine().Service<Physics>().Raycast(
        eye->ScreenToWorldRay(inPicture), Physics::kUnlimited, LayerMask::Of(kStageLayer));
    const Collider* collider = hit ? hit->collider.TryGet() : nullptr;
    // The search goes up from the collider's object, so a glow may sit on a parent of the part
    // that was hit. A press on anything without one does nothing.
    if (Glow* glow = collider ? collider->object().GetInParent<Glow>() : nullptr) {
      glow->highlighted() ? glow->lightOff() : glow->lightOn();
    }
  }

 protected:
  void LateUpdate() override {
    Camera* eye = camera.TryGet();
    RawImage* picture = object().Get<RawImage>();
    if (!eye || !picture) return;
    const Rect screen = RectOf(object()).ScreenRect();
    const Vec2 window(engine().Service<Renderer>().screenSize());
    // Any overlap with the window counts, but a picture that only touches its edge is off screen.
    const bool onScreen = screen.width > 0 && screen.height > 0 && screen.max().y > 0 &&
                          screen.min().y < window.y && screen.max().x > 0 && screen.min().x < window.x;
    // A stage scrolled out of view costs no drawing. This stands before the early return so that
    // the camera is also switched off when the picture leaves the screen.
    eye->SetEnabled(onScreen);
    if (!onScreen || !engine().Service<Renderer>().device()) return;
    // Rounded up, so the target is never smaller than the rectangle: 450.2 gives 451 pixels.
    const Vec2i pixels{CeilToInt(screen.width), CeilToInt(screen.height)};
    // A new target is made only when the size in whole pixels changes, so scrolling alone does not
    // allocate. The picture must then be given the new texture, as it still shows the old one.
    if (!eye->target || eye->target->size() != pixels) {
      eye->target = std::make_shared<RenderTarget>(pixels.x, pixels.y, kStageSamples);
      picture->SetTexture(eye->target->texture());
      // The target's first row is its bottom one.
      picture->SetUvRect({0, 1, 1, -1});
    }
  }
};

}  // namespace

// The index sets the stage's name, its place and its camera's depth, so each stage needs one of
// its own; the cards here use 0 to 3. The returned pointers are plain views of objects that belong
// to the scene. Nothing put under the root shows until its layer is set.
Stage MakeStage(Object& body, int index, Vec2 at, Vec2 size) {
  // In the scene being built, which is not yet the active one.
  Object& root = body.scene()->CreateObject("EffectStage" + std::to_string(index + 1));
  root.transform().SetPosition(kStageOrigin + Vec3{kStageSpacing * static_cast<float>(index), 0, 0});
  Object& holder = root.AddChild("Eye");
  Camera& camera = holder.Add<Camera>();
  camera.cullingMask = LayerBit(kStageLayer);
  camera.clearColor = Color::Hex(0xBFE9F7);
  // Each stage gets a depth of its own, -10 for the first and -13 for the fourth, so no two of
  // them tie.
  camera.depth = -10 - index;
  // WorldTextCard finds this object by the name "Stage", so the name must not change on its own.
  Object& view = Put(body, "Stage", {0.5f, 1}, at, size);
  RawImage& picture = view.Add<RawImage>();
  picture.SetColor(kWhite);
  view.Add<EffectStage>().camera = camera;
  return {&root, &camera};
}

// Call it once everything is under the root; what is added afterwards stays off the picture.
void ShowOnStage(Object& root) { SetLayerBelow(root, kStageLayer); }

// A stage with a strip of road, seen at a slant from above. The ground is on no special layer yet,
// so the caller sets the layer after adding its own things.
Stage RoadStage(Object& body, int index, Vec2 at, Vec2 size) {
  Stage stage = MakeStage(body, index, at, size);
  Object& eye = stage.camera->object();
  // Steps 40 units back along the view direction from the point (0.5, 1, 0), with the same
  // rotation in both places, so the camera looks straight at that point. Changing one angle
  // without the other would lose the aim.
  eye.transform().SetLocal(Euler(40, -25, 0) * (-kForward * 40.f) + Vec3{0.5f, 1, 0}, Euler(40, -25, 0));
  stage.camera->projection = {.orthographic = true, .size = 5.6f, .near = 5, .far = 90};
  stage.camera->clearColor = palette::kGrass;
  MeshBuilder slab;
  slab.SetColor(palette::kGrass).Box({0, -0.25f, 0}, {60, 0.5f, 40}, 0);
  // The layers are stacked by height to keep their faces from flickering: the grass ends at 0, the
  // asphalt at 0.05 and the markings at 0.08.
  slab.SetColor(palette::kAsphalt).Box({0, 0.02f, 0.4f}, {60, 0.06f, 5.5f}, 0);
  slab.SetColor(palette::kMarking);
  // Thirteen dashes from x -18 to 18, each 1.6 long with a gap of 1.4.
  for (int i = -6; i <= 6; ++i) slab.Box({3.f * static_cast<float>(i), 0.06f, 0.4f}, {1.6f, 0.04f, 0.25f}, 0);
  Object& ground = stage.root->AddChild("Ground");
  ground.Add<MeshRenderer>(std::make_shared<Mesh>(slab.Build()), Material::Lit(kWhite));
  return stage;
}

namespace {

// A gift box in three parts: box, ribbon and lid, one sub-mesh each, so that the glow splits it.
std::shared_ptr<Mesh> GiftMesh() {
  MeshBuilder box, ribbon, lid;
  box.Box({0, 1.1f, 0}, {2.6f, 2.2f, 2.6f}, 0.12f);
  // The bands are 2.7 across against the box's 2.6, so they stand out by 0.05 on each side. The
  // bow below reaches from 2.5 to 3.0 and so rises above the lid, which ends at 2.6.
  ribbon.Box({0, 1.2f, 0}, {0.5f, 2.45f, 2.7f}, 0.05f);
  ribbon.Box({0, 1.2f, 0}, {2.7f, 2.45f, 0.5f}, 0.05f);
  ribbon.Box({-0.45f, 2.75f, 0}, {0.8f, 0.5f, 0.35f}, 0.12f);
  ribbon.Box({0.45f, 2.75f, 0}, {0.8f, 0.5f, 0.35f}, 0.12f);
  lid.Box({0, 2.35f, 0}, {2.9f, 0.5f, 2.9f}, 0.12f);
  auto mesh = std::make_shared<Mesh>();
  // The order of the parts is the order of the sub-meshes, and GlowCard lists its materials to
  // match: box, ribbon, lid.
  for (MeshBuilder* part : {&box, &ribbon, &lid}) {
    // Taken before the part is appended, so it marks where the part's indices begin. The
    // difference afterwards is their count.
    const auto first = static_cast<std::uint32_t>(mesh->indices.size());
    mesh->Append(part->Build());
    mesh->subMeshes.push_back({first, static_cast<std::uint32_t>(mesh->indices.size()) - first});
  }
  return mesh;
}

MeshRenderer& Solid(Object& parent, std::string name, std::shared_ptr<const Mesh> mesh, Color color,
                    Vec3 at = Vec3{0}) {
  Object& object = parent.AddChild(std::move(name));
  object.transform().SetLocalPosition(at);
  return object.Add<MeshRenderer>(std::move(mesh), Material::Lit(color));
}

// Both objects carry a collider, since EffectStage finds a glow by casting a ray at the stage.
void GlowCard(Object& page, CardMaker card) {
  Object& body = card(page, "Glow", LocalizeUi("GalleryGlow"), 640);
  gallery::Caption(body, "Note", LocalizeUi("GalleryGlowNote"), {0.5f, 0}, {0, 40}, {900, 60}, 32);
  auto [root, camera] = RoadStage(body, 0, {0, -215}, kStageSize);
  Object& rig = *root;

  // The car glows all the time, pulsing, with its label over it.
  Object& car = rig.AddChild("Car");
  car.transform().SetLocal({-4.6f, 0, 0.6f}, Euler(0, 70, 0));
  // Takes the car a third of the way into the list: of 30 cars, the one at index 10. The list must
  // hold at least one.
  const std::vector<std::string>& prefabs = CatalogCarPrefabs();
  Solid(car, "Body",
        std::make_shared<Mesh>(BuildCatalogCarMesh(LookOfCatalogCar(prefabs[prefabs.size() / 3]))), kWhite);
  car.Add<BoxCollider>().SetSize({4, 3, 8.5f});
  Glow& shine = car.Add<Glow>();
  shine.glowMode = Glow::allowedModes::alwaysOn;
  shine.flashing = true;
  shine.flashSpeed = 1.5f;
  shine.glowColor = Color::Hex(0xF2C94C);
  shine.glowOpacity = 0.75f;
  // The camera of RoadStage stands 40 units from its aim point, between these two distances.
  // Moving it means looking at them again, here and on the gift.
  shine.clipDistance = 20;
  shine.maxDistance = 60;
  shine.clipGlow = 0.1f;
  shine.maxGlow = 0.14f;
  shine.labelToDisplay = LocalizeUi("GalleryGlowLabel");
  shine.labelMode = Glow::labelModes::whenGlowIsOn;
  shine.fontSize = 30;
  // The car is drawn by the stage's camera, so the glow is given that one to work with.
  shine.viewCamera = *camera;

  // The gift box lights when tapped, seen through the car if need be.
  Object& gift = rig.AddChild("Gift");
  gift.transform().SetLocal({5.2f, 0, -1.6f}, Euler(0, 20, 0));
  MeshRenderer& wrapped = gift.Add<MeshRenderer>();
  wrapped.mesh = GiftMesh();
  wrapped.materials = {Material::Lit(palette::kRed), Material::Lit(palette::kYellow),
                       Material::Lit(Color::Hex(0xC94848))};
  auto& box = gift.Add<BoxCollider>();
  // The box reaches from 0 to 3 in height, which takes in the bow as well as the lid.
  box.SetCenter({0, 1.5f, 0});
  box.SetSize({3, 3, 3});
  Glow& light = gift.Add<Glow>();
  // Its light is switched by calls to lightOn and lightOff, which EffectStage makes when the gift
  // is pressed.
  light.glowMode = Glow::allowedModes::userCallFunctions;
  light.noOcclusion = true;
  light.glowColor = Color::Hex(0x4FC3E8);
  light.clipDistance = 20;
  light.maxDistance = 60;
  light.clipGlow = light.maxGlow = 0.12f;
  light.labelToDisplay.clear();
  light.viewCamera = *camera;
  // Last, so that the ground, the car with its body, and the gift all get the layer.
  SetLayerBelow(rig, kStageLayer);
}

// A picture inside a clear margin, so that an outline has room around it.
std::shared_ptr<const Texture> PaddedIcon(std::string_view name, int pixels, int margin) {
  // Gives null without a GL context, and also when the asset is missing or cannot be drawn.
  // Callers pass that on as a sprite with no texture.
  if (!CanMakeTextures()) return nullptr;
  const std::optional<std::string> svg = FindAsset(Format("sprites/{0}.svg", name));
  // The icon is drawn smaller by the margin on both sides: 160 pixels with a margin of 20 leave
  // 120 for the drawing. The margin must stay under half the size.
  const std::optional<Bitmap> drawn =
      svg ? Bitmap::FromSvg(*svg, pixels - 2 * margin, pixels - 2 * margin) : std::nullopt;
  if (!drawn) return nullptr;
  Bitmap padded(pixels, pixels);
  // Copies row by row at four bytes a pixel. With a margin of 20, row 0 goes to row 20 and starts
  // 80 bytes in.
  for (int y = 0; y < drawn->height; ++y)
    std::copy_n(drawn->Row(y), drawn->width * 4, padded.Row(y + margin) + margin * 4);
  return Texture::FromImage(padded);
}

// A camera square to a flat stage, seeing `halfHeight` world units above and below its middle.
void FaceStage(Camera& camera, float halfHeight) {
  // The stage's flat things lie around z 0, ten units ahead of the camera and well within its
  // range of 1 to 30.
  camera.object().transform().SetLocal({0, 0, -10}, kNoRotation);
  camera.projection = {.orthographic = true, .size = halfHeight, .near = 1, .far = 30};
  camera.shadows = false;
}

// The texture may be null and is handed on as it is. The material is shared, so sprites given the
// same one use a single material object.
SpriteRenderer& FlatSprite(Object& parent, std::string name, Vec3 at, Vec2 size,
                           std::shared_ptr<const Texture> texture, std::shared_ptr<const Material> material) {
  Object& object = parent.AddChild(std::move(name));
  object.transform().SetLocalPosition(at);
  SpriteRenderer& sprite = object.Add<SpriteRenderer>();
  sprite.billboard = false;
  sprite.size = size;
  sprite.texture = std::move(texture);
  sprite.material = std::move(material);
  return sprite;
}

// Switches the outlines of the sprites in turn, so that each shows with and without its own.
class OutlineParade : public Component {
 public:
  // The order here is the order in which the outlines take their turn.
  std::vector<Ref<SpriteGlow>> outlines;

 protected:
  void Update() override {
    const double t = engine().time().time;
    // With three outlines the time wraps every nine seconds and is cut into steps of three. At 4
    // seconds the whole part 4 divided by 3 gives 1, so the second outline is off. An empty list
    // never reaches the division.
    for (std::size_t i = 0; i < outlines.size(); ++i) {
      SpriteGlow* outline = outlines[i].TryGet();
      if (!outline) continue;
      // Each is off for one second in three, one after the other.
      outline->SetEnabled(
          static_cast<std::size_t>(std::fmod(t, 3.0 * static_cast<double>(outlines.size()))) / 3 != i);
      // Swings between 4 and 8, and replaces the width of 3 that SpriteGlowCard starts with.
      outline->OutlineWidth = static_cast<int>(std::lround(6 + 2 * std::sin(t * 2)));
    }
  }
};

void SpriteGlowCard(Object& page, CardMaker card) {
  Object& body = card(page, "SpriteGlow", LocalizeUi("GallerySpriteGlow"), 560);
  auto [root, camera] = MakeStage(body, 1, {0, -210}, {900, 400});
  FaceStage(*camera, 2.2f);
  camera->clearColor = Color::Hex(0xFFF8EC);
  // One material serves all three sprites; the colour and width are set on each sprite's own
  // SpriteGlow.
  const std::shared_ptr<Material> shared = MakeMaterial(Shader::Find(fx::kSpriteOutline), "Outlined icons");
  auto& parade = root->Add<OutlineParade>();
  const char* icons[] = {"coin", "gift", "diamond"};
  const Color colours[] = {Color::Hex(0xEB5757), Color::Hex(0x27AE60), Color::Hex(0x9B6BDF)};
  for (int i = 0; i < 3; ++i) {
    // The middles are 3.3 apart and the sprites 3.2 wide, so the row ends at 4.9 on each side. The
    // camera sees 2.2 x 900 / 400, or 4.95, so a larger sprite would be cut off.
    SpriteRenderer& sprite = FlatSprite(*root, icons[i], {-3.3f + 3.3f * static_cast<float>(i), 0, 0},
                                        {3.2f, 3.2f}, PaddedIcon(icons[i], 160, 20), shared);
    SpriteGlow& outline = sprite.object().Add<SpriteGlow>();
    outline.GlowColor = colours[i];
    outline.OutlineWidth = 3;
    parade.outlines.emplace_back(outline);
  }
  SetLayerBelow(*root, kStageLayer);
}

// A paving stone in the yard's colours, drawn once; the tiling repeats it.
std::shared_ptr<const Texture> PavingTile() {
  if (!CanMakeTextures()) return nullptr;
  constexpr int kSize = 64;
  Bitmap tile(kSize, kSize);
  const Color stone = palette::kPavement, grout = Color::Hex(0xA9A294), dot = palette::kOrange;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Grout on two sides only. The next tile brings the other two, so the joints stay 3 pixels
      // wide instead of doubling to 6.
      const bool edge = x < 3 || y < 3;
      // The stone covers pixels 3 to 63, so its middle is at 33 and not at 32. The dot's radius of
      // 9 keeps it clear of the grout.
      const float d = glm::length(Vec2(x - 33, y - 33));
      Color c = edge ? grout : stone;
      if (d < 9) c = dot;
      std::uint8_t* p = tile.Row(y) + x * 4;
      const glm::u8vec4 packed = PackColor(c);
      p[0] = packed.r;
      p[1] = packed.g;
      p[2] = packed.b;
      p[3] = 255;
    }
  }
  return Texture::FromImage(tile, {.smooth = true});
}

// Stretches its tiled sprite back and forth, so the tiles are seen to repeat rather than stretch.
class TileBreath : public Component {
 public:
  Ref<SpriteTile> tile;

 protected:
  void Update() override {
    if (SpriteTile* t = tile.TryGet()) {
      const auto s = static_cast<float>(std::sin(engine().time().time * 0.8));
      // Runs from 1 to 8 stones across and 1 to 4 down, in steps of a half: a sine of 0.5 gives
      // 6.25, which rounds to 6.5. The count never reaches zero.
      t->tilesX = std::round((4.5f + 3.5f * s) * 2) / 2;
      t->tilesY = std::round((2.5f + 1.5f * s) * 2) / 2;
    }
  }
};

void SpriteTileCard(Object& page, CardMaker card) {
  Object& body = card(page, "SpriteTile", LocalizeUi("GallerySpriteTile"), 560);
  auto [root, camera] = MakeStage(body, 2, {0, -210}, {900, 400});
  FaceStage(*camera, 2.2f);
  camera->clearColor = palette::kGrass;
  // One world unit a stone: the sprite is a unit square, so its scale is the stone count.
  SpriteRenderer& sprite = FlatSprite(*root, "Paving", {0, 0, 0}, {1, 1}, PavingTile(),
                                      MakeMaterial(Shader::Find(fx::kSpriteTile), "Paving"));
  SpriteTile& tile = sprite.object().Add<SpriteTile>();
  // These counts hold only until the first update of TileBreath, which then sets them each frame.
  tile.tilesX = 4;
  tile.tilesY = 2;
  root->Add<TileBreath>().tile = tile;
  SetLayerBelow(*root, kStageLayer);
}

// Blurs the pictures in and out, and says how strong the blur is.
class BlurSweep : public Component {
 public:
  Ref<UIBlur> blur;
  Ref<Text> readout;

 protected:
  void Update() override {
    UIBlur* b = blur.TryGet();
    if (!b) return;
    // A little past both ends, so that the limits hold it still a moment.
    b->size = static_cast<float>(10 + 12 * std::sin(engine().time().time * 0.7));
    // The size itself swings from -2 to 22, so the readout is held to the blur's limits; -1.4 is
    // shown as 0.
    if (Text* r = readout.TryGet())
      r->SetText(Format(LocalizeUi("GalleryBlurReadout"),
                        static_cast<int>(std::lround(std::clamp(b->size, 0.f, UIBlur::kMaxSize)))));
  }
};

void BlurCard(Object& page, CardMaker card) {
  Object& body = card(page, "Blur", LocalizeUi("GalleryBlur"), 520);
  const std::shared_ptr<Material> shared = MakeMaterial(Shader::Find(fx::kUiBlur), "Blurred pictures");
  Object& back = Put(body, "Back", {0.5f, 1}, {0, -170}, {900, 320});
  Image& backImage = back.Add<Image>();
  backImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  backImage.SetType(Image::Type::Sliced);
  backImage.SetColor(Color::Hex(0xE9E2D3));
  // Remembers the first picture, which will carry the blur. The loop always runs, so it is set by
  // the time it is used.
  RawImage* first = nullptr;
  const char* icons[] = {"new_car", "gift", "coffee"};
  for (int i = 0; i < 3; ++i) {
    Object& holder =
        Put(back, icons[i], {0.5f, 0.5f}, {-290.f + 290.f * static_cast<float>(i), 0}, {260, 260});
    RawImage& picture = holder.Add<RawImage>();
    // Without a context, or when an icon is missing, the picture stays without a texture but keeps
    // its place and material.
    if (CanMakeTextures()) {
      if (const std::optional<std::string> svg = FindAsset(Format("sprites/{0}.svg", icons[i])))
        picture.SetTexture(Texture::FromSvg(*svg, 256, 256, {.mipmaps = true}));
    }
    picture.material = shared;
    if (!first) first = &picture;
  }
  Text& readout = gallery::Caption(body, "Readout", "", {0.5f, 0}, {0, 40}, {900, 60}, 32);
  // One picture drives the blur; the others share its material.
  UIBlur& blur = first->object().Add<UIBlur>();
  auto& sweep = body.Add<BlurSweep>();
  sweep.blur = blur;
  sweep.readout = readout;
}

// Letters the sign with the next yard's name on each tap.
class SignFlipper : public Component, public PointerClickHandler {
 public:
  Ref<Localized3dText> lettering;
  // The number of the yard now on the sign. It starts at 1 to agree with the Area1Name key that
  // WorldTextCard sets.
  int shown = 1;

  void OnPointerClick(PointerEvent& /*event*/) override {
    Localized3dText* sign = lettering.TryGet();
    if (!sign) return;
    // Goes round from 1 to 6 and never gives 0: 1 leads to 2, and 6 % 6 + 1 leads back to 1.
    shown = shown % kAreaCount + 1;
    sign->ChangeKey(Format("Area{0}Name", shown));
  }

  // Each number up to this one is made into a key, Area1Name to Area6Name, so the texts must have
  // them all.
  static constexpr int kAreaCount = 6;
};

void WorldTextCard(Object& page, CardMaker card) {
  Object& body = card(page, "WorldText", LocalizeUi("GalleryWorldText"), 640);
  gallery::Caption(body, "Note", LocalizeUi("GalleryWorldTextNote"), {0.5f, 0}, {0, 40}, {900, 60}, 32);
  auto [root, camera] = MakeStage(body, 3, {0, -215}, {900, 400});
  FaceStage(*camera, 2.2f);
  camera->clearColor = palette::kGrass;
  // A yard's sign on two posts: cream under a band of the first yard's colour, lettered in the world.
  MeshBuilder board;
  board.SetColor(palette::kInk);
  // The posts reach down to -2.6, below the picture's lower edge at -2.2, so their ends are not
  // seen.
  for (float x : {-3.2f, 3.2f}) board.Box({x, -1.4f, 0.2f}, {0.3f, 2.4f, 0.3f}, 0);
  board.SetColor(palette::kCream).Box({0, 0.2f, 0}, {8, 2.8f, 0.2f}, 0.06f);
  // The camera looks from negative z, so smaller is nearer. The band's front at -0.15 stands out
  // from the board's at -0.1.
  board.SetColor(palette::kOrange).Box({0, 1.4f, -0.12f}, {8, 0.45f, 0.06f}, 0);
  Object& sign = root->AddChild("Sign");
  // Unlit: the stage's camera faces the board's shaded side.
  sign.Add<MeshRenderer>(std::make_shared<Mesh>(board.Build()), Material::Unlit(kWhite));
  Object& letters = sign.AddChild("Lettering");
  // Just in front of the board's face at -0.1; at z 0 the letters would be inside the board.
  letters.transform().SetLocalPosition({0, 0.05f, -0.12f});
  TextMesh& text = letters.Add<TextMesh>();
  text.SetCharacterSize(1.3f);
  text.SetBox({7.2f, 2});
  // The names change with each tap and differ in length, so the text is fitted to its box, which
  // is narrower than the board.
  text.SetBestFit(true, 0.6f);
  text.SetColor(palette::kInk);
  Localized3dText& lettering = letters.Add<Localized3dText>();
  lettering.key = "Area1Name";
  // The tap lands on the card's picture and not on the sign far out in the scene, so the flipper
  // goes on the picture. EffectStage there gets the press too, but finds no glow on this stage.
  body.Find("Stage")->Add<SignFlipper>().lettering = lettering;
  SetLayerBelow(*root, kStageLayer);
}

}  // namespace

// The calls set the order in which the cards are made. The stage numbers are fixed inside each
// card, so the order can change without two stages meeting.
void EffectCards(Object& page, CardMaker card) {
  WorldTextCard(page, card);
  GlowCard(page, card);
  SpriteGlowCard(page, card);
  SpriteTileCard(page, card);
  BlurCard(page, card);
}

}  // namespace tarnbury::gallery
