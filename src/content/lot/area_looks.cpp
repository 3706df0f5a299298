#include "content/lot/area_looks.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "content/kit/kit.h"
#include "content/kit/overlay.h"
#include "content/kit/palette.h"
#include "content/lot/lot_models.h"
#include "content/lot/lot_plan.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "sim/yard/parking_space.h"
#include "ui/world_pin.h"

namespace tarnbury::lot {
namespace {

using namespace palette;

constexpr Color kWhiteLine = Color::Hex(0xFFFFFF);
// The trims of the first, second and third renovation: bronze, silver and gold, as on their flags.
constexpr std::array<Color, kFlagLooks> kTrims{Color::Hex(0xD08A3A), Color::Hex(0xC9CED6),
                                               Color::Hex(0xF7C843)};
// The floor lies just over the lot's asphalt; its paint just over the floor.
constexpr float kPaintTop = 0.12f;
// Depth of the bays' band across the row, and of the tinted bays inside it.
constexpr float kBandDepth = 10.6f;
constexpr float kBayDepth = 9.6f;
// The flag stands on the verge in front of the row's east end.
constexpr Vec3 kFlagFromOrigin{2, 0.15f, -6.8f};
constexpr float kPoleHeight = 9;
// The arrow floats over the middle of the row.
constexpr float kArrowHeight = 9;

Color Shade(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(Color c, float k) {
  return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// Flat paint on the ground casts no shadow: a shadow pass would draw it again for nothing.
enum class Shadow { Cast, None };

Object& Piece(Object& parent, std::string name, Mesh mesh, bool isStatic, Shadow shadow = Shadow::Cast) {
  Object& piece = parent.AddChild(std::move(name));
  auto& renderer = piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), LotMaterial());
  renderer.isStatic = isStatic;
  renderer.castShadows = shadow == Shadow::Cast;
  return piece;
}

// The x of the line between slots `slot - 1` and `slot` of a row starting at `origin`.
float BayEdge(Vec3 origin, int slot) {
  return origin.x + kSlotPitch / 2 - kSlotPitch * static_cast<float>(slot);
}

// A frame round the band in the colour of the latest renovation.
void RenovationTrim(MeshBuilder& m, int area, int renovations, float top) {
  if (renovations <= 0) return;
  const Vec3 o = Area(area).origin;
  const float west = BayEdge(o, kSlotsPerArea) - 1.2f, east = BayEdge(o, 0) + 1.2f;
  const Color trim = kTrims[static_cast<std::size_t>(std::min(renovations, kFlagLooks) - 1)];
  // The metal on a dark edge, so that it shows on every area's colour.
  for (const auto& [colour, width, lift] : {std::tuple{kInk, 1.0f, 0.f}, std::tuple{trim, 0.6f, 0.01f}}) {
    const float inset = (1.0f - width) / 2;
    m.SetColor(colour);
    for (float z : {o.z - kBandDepth / 2 + 0.5f, o.z + kBandDepth / 2 - 0.5f})
      m.Plane({(west + east) / 2, top + lift, z}, {east - west - 2 * inset, width});
    for (float x : {west + 0.5f, east - 0.5f}) m.Plane({x, top + lift, o.z}, {width, kBandDepth - 2 * inset});
  }
  // A stud per renovation at each end of the row.
  for (int i = 0; i < renovations; ++i) {
    const float dz = (static_cast<float>(i) - static_cast<float>(renovations - 1) / 2) * 1.6f;
    for (float x : {west + 0.4f, east - 0.4f}) m.Plane({x, top + 0.02f, o.z + dz}, {1.0f, 1.0f});
  }
}

// An arrow head on the floor, pointing towards -x.
void Chevron(MeshBuilder& m, Vec3 at, float size) {
  m.Triangle(at + Vec3{-size, 0, 0}, at + Vec3{0, 0, size}, at + Vec3{0, 0, -size}, Vec3{0, 1, 0});
}

}  // namespace

Mesh BayFloorMesh(int area, int renovations, bool upgraded) {
  MeshBuilder m;
  const AreaPlan& plan = Area(area);
  const Vec3 o = plan.origin;
  const float west = BayEdge(o, kSlotsPerArea), east = BayEdge(o, 0);
  const float middle = (west + east) / 2, length = east - west;
  // The band of the accent round the bays.
  m.SetColor(upgraded ? Shade(plan.accent, 0.8f) : plan.accent)
      .Plane({middle, kPaintTop, o.z}, {length + 2.4f, kBandDepth});
  if (!upgraded) {
    // Painted bays: a tint of the accent between white lines.
    m.SetColor(Shade(Tint(plan.accent, 0.25f), 0.85f))
        .Plane({middle, kPaintTop + 0.01f, o.z}, {length, kBayDepth});
    m.SetColor(kWhiteLine);
    for (int slot = 0; slot <= kSlotsPerArea; ++slot)
      m.Plane({BayEdge(o, slot), kPaintTop + 0.02f, o.z}, {0.25f, 9});
  } else {
    // A showroom floor: each bay a pale slab of the accent round a paler inlay, framed in white, with a
    // chevron that leads the car in.
    const Color light = Tint(plan.accent, 0.72f), dark = Tint(plan.accent, 0.45f);
    for (int slot = 0; slot < kSlotsPerArea; ++slot) {
      const Vec3 bay{SlotPosition(area, slot).x, kPaintTop + 0.01f, o.z};
      m.SetColor(slot % 2 == 0 ? dark : Shade(dark, 0.94f)).Plane(bay, {kSlotPitch, kBayDepth});
      m.SetColor(light).Plane(bay + Vec3{0, 0.01f, -0.6f}, {kSlotPitch - 1.4f, kBayDepth - 3.2f});
    }
    m.SetColor(kWhiteLine);
    for (int slot = 0; slot <= kSlotsPerArea; ++slot)
      m.Plane({BayEdge(o, slot), kPaintTop + 0.03f, o.z}, {0.45f, kBayDepth});
    m.Plane({middle, kPaintTop + 0.03f, o.z + kBayDepth / 2}, {length, 0.35f});
    m.SetColor(Shade(plan.accent, 0.9f));
    for (int slot = 0; slot < kSlotsPerArea; ++slot)
      Chevron(m, SlotPosition(area, slot) + Vec3{0.6f, kPaintTop + 0.03f, 2.6f}, 0.9f);
  }
  RenovationTrim(m, area, renovations, kPaintTop + 0.03f);
  return m.Build();
}

Mesh FlagPoleMesh(int area) {
  MeshBuilder m;
  const Vec3 at = Area(area).origin + kFlagFromOrigin;
  m.SetColor(kPavement).Box(at + Vec3{0, 0.2f, 0}, {1.6f, 0.4f, 1.6f});
  m.SetColor(kMarking).Cylinder(at + Vec3{0, kPoleHeight / 2, 0}, 0.16f, kPoleHeight,
                                {.segments = 6, .caps = false});
  m.SetColor(kYellow).Ball(at + Vec3{0, kPoleHeight + 0.2f, 0}, 0.35f, 2, 5);
  return m.Build();
}

Mesh FlagClothMesh(int area, int look) {
  MeshBuilder m;
  const Vec3 pole = Area(area).origin + kFlagFromOrigin + Vec3{0, kPoleHeight - 0.3f, 0.05f};
  const Color trim = kTrims[static_cast<std::size_t>(std::clamp(look, 0, kFlagLooks - 1))];
  const Color accent = Area(area).accent;
  // Each renovation's flag is bigger than the one before. The cloths hang from the pole's top, along -x.
  m.Place(pole, Euler(0, -90, 0), Vec3{1.2f + 0.15f * static_cast<float>(look)});
  switch (std::clamp(look, 0, kFlagLooks - 1)) {
    case 0: {
      // A swallow-tailed pennant in the accent with one bronze star.
      const std::vector<Vec2> cloth{{0, 0}, {0, -2.4f}, {3.6f, -2.4f}, {2.7f, -1.2f}, {3.6f, 0}};
      m.SetColor(accent).Extrude(cloth, 0.1f);
      const std::vector<Vec2> star{{1.0f, -0.5f}, {1.4f, -1.9f}, {1.9f, -0.5f}};
      m.SetColor(trim).Extrude(star, 0.16f);
      const std::vector<Vec2> bar{{0.8f, -0.9f}, {0.8f, -1.2f}, {2.1f, -1.2f}, {2.1f, -0.9f}};
      m.Extrude(bar, 0.16f);
      break;
    }
    case 1: {
      // A banner cut to a point, in the accent with a silver band and two stars.
      const std::vector<Vec2> cloth{{0, 0}, {0, -2.8f}, {2.2f, -3.6f}, {4.4f, -2.8f}, {4.4f, 0}};
      m.SetColor(accent).Extrude(cloth, 0.1f);
      const std::vector<Vec2> band{{0, -2.1f}, {0, -2.6f}, {4.4f, -2.6f}, {4.4f, -2.1f}};
      m.SetColor(trim).Extrude(band, 0.16f);
      m.SetColor(kCream);
      for (float x : {1.2f, 3.2f}) {
        const std::vector<Vec2> star{{x - 0.55f, -0.5f}, {x, -1.7f}, {x + 0.55f, -0.5f}};
        m.Extrude(star, 0.16f);
      }
      break;
    }
    default: {
      // A big red standard with a gold hem and a gold crown.
      const std::vector<Vec2> cloth{{0, 0}, {0, -3.6f}, {5.2f, -3.6f}, {5.2f, 0}};
      m.SetColor(kRed).Extrude(cloth, 0.1f);
      const std::vector<Vec2> hem{{0, -3.0f}, {0, -3.6f}, {5.2f, -3.6f}, {5.2f, -3.0f}};
      m.SetColor(trim).Extrude(hem, 0.16f);
      const std::vector<Vec2> crown{{1.4f, -2.4f}, {1.2f, -0.7f}, {2.0f, -1.4f}, {2.6f, -0.5f},
                                    {3.2f, -1.4f}, {4.0f, -0.7f}, {3.8f, -2.4f}};
      m.Extrude(crown, 0.16f);
      break;
    }
  }
  m.ResetTransform();
  return m.Build();
}

Mesh NextSpaceMarkerMesh(int area) {
  MeshBuilder m;
  // Dashes round a bay and a plus in its middle, around the object's own origin, which stands where the
  // space's car would.
  const float halfX = kSlotPitch / 2 - 0.5f, halfZ = kBayDepth / 2 - 0.6f;
  const float y = kPaintTop + 0.05f - Area(area).origin.y;
  m.SetColor(kWhiteLine);
  for (float z = -halfZ; z <= halfZ; z += 1.6f)
    for (float x : {-halfX, halfX}) m.Plane({x, y, z}, {0.3f, 0.9f});
  for (float x = -halfX + 0.8f; x < halfX; x += 1.6f)
    for (float z : {-halfZ, halfZ}) m.Plane({x, y, z}, {0.9f, 0.3f});
  m.SetColor(Area(area).accent);
  m.Box({0, y + 0.03f, 0}, {2.6f, 0.12f, 0.7f});
  m.Box({0, y + 0.03f, 0}, {0.7f, 0.12f, 2.6f});
  return m.Build();
}

Mesh UpgradeArrowMesh() {
  MeshBuilder m;
  // A red arrow with a white rim, pointing down, its face towards the camera (-z).
  const std::vector<Vec2> rim{{-1.0f, 3.2f}, {-1.0f, 1.6f}, {-2.0f, 1.6f}, {0, -0.3f},
                              {2.0f, 1.6f},  {1.0f, 1.6f},  {1.0f, 3.2f}};
  const std::vector<Vec2> face{{-0.6f, 2.9f},  {-0.6f, 1.25f}, {-1.15f, 1.25f}, {0, 0.2f},
                               {1.15f, 1.25f}, {0.6f, 1.25f},  {0.6f, 2.9f}};
  m.Place({0, 0, 0}, Euler(0, -90, 0));
  m.SetColor(kWhiteLine).Extrude(rim, 0.4f);
  m.Place({0, 0, -0.05f}, Euler(0, -90, 0));
  m.SetColor(kRed).Extrude(face, 0.44f);
  m.ResetTransform();
  return m.Build();
}

namespace {

// The arrow bobs over the row while it shows.
std::shared_ptr<const AnimatorController> ArrowBob() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    auto bob = std::make_shared<AnimationClip>();
    bob->name = "Bob";
    bob->loop = true;
    bob->length = 1;
    bob->transforms = {{.path = "Model",
                        .channel = AnimationClip::Channel::Position,
                        .keys = {Key{0, Vec3{0}, Ease::SineInOut},
                                 Key{0.5f, Vec3{0, 1.2f, 0}, Ease::SineInOut}, Key{1, Vec3{0}}}}};
    auto made = std::make_shared<AnimatorController>();
    made->states = {{.name = "Bob", .clip = bob}};
    made->defaultState = "Bob";
    return made;
  }();
  return controller;
}

// A burst that plays when asked, never on its own.
ParticleSystem& Burst(Object& parent, std::string name, Vec3 at) {
  Object& holder = parent.AddChild(std::move(name));
  holder.transform().SetPosition(at);
  auto& ps = holder.Add<ParticleSystem>();
  ps.playOnEnable = false;
  ps.looping = false;
  ps.rate = 0;
  return ps;
}

// Where the count is written on the board, from its foot, and how big it is on the reference canvas.
constexpr Vec3 kBoardCountAt{1.1f, 4.4f, -0.3f};
constexpr Vec2 kBoardCountSize{120, 52};

}  // namespace

void BuildSpaceBoard(Scene& scene, Object& board) {
  auto& sign = board.Add<ParkingSpaceBoard>();
  for (int area = 1; area <= kAreaCount; ++area) {
    sign.dataKeys.push_back(fmt::format("ParkingSpacePriceArea{}", area));
    sign.unlockKeys.push_back(fmt::format("UnlockMoneyRequiredArea{}", area));
  }
  Object& canvasObject = scene.CreateObject("SpaceBoardCanvas");
  MakeCanvas(canvasObject).SetSortOrder(kit::kIndicatorSortOrder - 1);
  RectOf(canvasObject).Stretch();
  Object& count = AddUiChild(canvasObject, "Count");
  RectOf(count).Place({0.5f, 0.5f}, {0, 0}, kBoardCountSize);
  auto& pin = count.Add<WorldPin>();
  pin.target = board;
  pin.worldOffset = board.transform().localScale() * kBoardCountAt;
  Text& text = kit::Label(count, "Text", "0/0", {.size = 40, .color = kInk});
  text.raycastTarget = false;
  sign.infoText = text;
}

void BuildAreaLooks(Object& areaRoot, ParkingSpaceManager& manager, int area) {
  const AreaPlan& plan = Area(area);
  const Vec3 middle = (SlotPosition(area, 0) + SlotPosition(area, kSlotsPerArea - 1)) / 2.f;

  Object& floors = areaRoot.AddChild("Floors");
  for (int r = 0; r < kFloorLooks; ++r) {
    const auto k = static_cast<std::size_t>(r);
    Object& plain =
        Piece(floors, fmt::format("Plain{}", r), BayFloorMesh(area, r, false), true, Shadow::None);
    Object& upgraded =
        Piece(floors, fmt::format("Upgraded{}", r), BayFloorMesh(area, r, true), true, Shadow::None);
    plain.SetActive(r == 0);
    upgraded.SetActive(false);
    manager.floor0[k] = plain;
    manager.floor1[k] = upgraded;
  }

  Object& flag = Piece(areaRoot, "Flag", FlagPoleMesh(area), true);
  flag.SetActive(false);
  manager.flag = flag;
  for (int look = 0; look < kFlagLooks; ++look) {
    Object& cloth = Piece(flag, fmt::format("Look{}", look + 1), FlagClothMesh(area, look), true);
    cloth.SetActive(false);
    manager.flagSprites.emplace_back(cloth);
  }

  if (Object* next = areaRoot.Find("Next"))
    Piece(*next, "Marker", NextSpaceMarkerMesh(area), false, Shadow::None);

  Object& arrow = areaRoot.AddChild("Arrow");
  arrow.transform().SetPosition(middle + Vec3{0, kArrowHeight, 0});
  Piece(arrow, "Model", UpgradeArrowMesh(), false).transform().SetLocalScale(Vec3{1.4f});
  arrow.Add<Animator>().SetController(ArrowBob());
  arrow.SetActive(false);
  manager.arrow = arrow;

  // Confetti of the area's colour over the row: the area opens, or its floor is first upgraded.
  ParticleSystem& opening = Burst(areaRoot, "OpeningBurst", middle + Vec3{0, 2, 0});
  opening.duration = 2;
  opening.bursts = {{0, 90}, {0.25f, 60}};
  opening.lifetime = {1.0f, 1.8f};
  opening.speed = {16, 26};
  opening.spread = 65;
  opening.size = {1.2f, 0.5f};
  // White sparks that take on the area's colour as they fall, so that they show over its own floor.
  opening.startColor = kWhiteLine;
  opening.endColor = plan.accent.WithAlpha(0.2f);
  opening.gravity = {0, -22, 0};
  opening.maxParticles = 160;
  manager.ps = opening;

  // Gold dust rising off the whole row after a renovation.
  ParticleSystem& renovation = Burst(areaRoot, "RenovationBurst", middle + Vec3{0, 0.5f, 0});
  renovation.duration = 2.5f;
  renovation.bursts = {{0, 120}};
  renovation.lifetime = {1.4f, 2.4f};
  renovation.speed = {6, 16};
  renovation.spread = 80;
  renovation.size = {1.8f, 0.4f};
  renovation.startColor = kTrims.back();
  renovation.endColor = kCream.WithAlpha(0);
  renovation.gravity = {0, -3, 0};
  renovation.maxParticles = 140;
  manager.reBuildeffect = renovation;
}

}  // namespace tarnbury::lot
