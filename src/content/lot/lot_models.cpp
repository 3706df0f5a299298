#include "content/lot/lot_models.h"

#include <cmath>
#include <vector>

#include "content/kit/palette.h"
#include "content/lot/lot_plan.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"

namespace tarnbury::lot {
namespace {

using namespace palette;

constexpr float kRoadTop = 0.06f;
constexpr float kPavementTop = 0.25f;
constexpr Color kSand = Color::Hex(0xE8C98A);
constexpr Color kWhiteLine = Color::Hex(0xFFFFFF);
constexpr Color kConcrete = Color::Hex(0xBDB7AA);
constexpr Color kSoil = Color::Hex(0x7A5A3A);
constexpr Color kWood = Color::Hex(0xB07A48);

Color Shade(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(Color c, float k) {
  return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

void Slab(MeshBuilder& m, Color color, float x0, float z0, float x1, float z1, float top,
          float depth = 0.2f) {
  m.SetColor(color).Box({(x0 + x1) / 2, top - depth / 2, (z0 + z1) / 2}, {x1 - x0, depth, z1 - z0});
}

void Tree(MeshBuilder& m, Vec3 at, float size = 1) {
  m.SetColor(kBark).Cylinder(at + Vec3{0, 1.1f * size, 0}, 0.35f * size, 2.2f * size, {.segments = 5});
  m.SetColor(kLeaves).Ball(at + Vec3{0, 3.4f * size, 0}, 1.9f * size, 3, 6);
  m.SetColor(kLeavesLight).Ball(at + Vec3{0.5f * size, 4.5f * size, -0.3f * size}, 1.2f * size, 3, 5);
}

void Lamp(MeshBuilder& m, Vec3 at, Vec3 towards) {
  m.SetColor(kInk).Cylinder(at + Vec3{0, 2.6f, 0}, 0.14f, 5.2f, {.segments = 5, .caps = false});
  m.SetColor(kHeadlight).Box(at + Vec3{0, 5.1f, 0} + towards * 0.8f, {0.7f, 0.3f, 0.7f});
  m.SetColor(kInk).Box(at + Vec3{0, 5.35f, 0} + towards * 0.4f, {0.9f, 0.2f, 0.9f});
}

void FenceRun(MeshBuilder& m, Vec3 from, Vec3 to, Color color = kWhiteLine, float height = 1.4f) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  if (length <= 0) return;
  const int posts = std::max(1, static_cast<int>(length / 3));
  m.SetColor(color);
  for (int i = 0; i <= posts; ++i)
    m.Box(from + along * (float(i) / float(posts)) + Vec3{0, height / 2, 0}, {0.3f, height, 0.3f});
  const Vec3 middle = (from + to) / 2.f;
  const bool alongX = std::abs(along.x) > std::abs(along.z);
  const Vec3 rail = alongX ? Vec3{length, 0.18f, 0.12f} : Vec3{0.12f, 0.18f, length};
  m.Box(middle + Vec3{0, height * 0.8f, 0}, rail);
  m.Box(middle + Vec3{0, height * 0.4f, 0}, rail);
}

void Hedge(MeshBuilder& m, Vec3 from, Vec3 to) {
  const Vec3 along = to - from;
  const bool alongX = std::abs(along.x) > std::abs(along.z);
  const Vec3 size = alongX ? Vec3{std::abs(along.x), 1.2f, 1.4f} : Vec3{1.4f, 1.2f, std::abs(along.z)};
  m.SetColor(kLeaves).Box((from + to) / 2.f + Vec3{0, 0.6f, 0}, size, 0.25f);
}

void FlowerBed(MeshBuilder& m, Vec3 at, float length) {
  m.SetColor(kKerb).Box(at + Vec3{0, 0.25f, 0}, {length, 0.5f, 1.8f});
  m.SetColor(kSoil).Box(at + Vec3{0, 0.5f, 0}, {length - 0.4f, 0.1f, 1.4f});
  const Color flowers[] = {kRed, kYellow, Color::Hex(0xF26D9A), kPurple, kWhiteLine};
  int n = 0;
  for (float x = -length / 2 + 0.8f; x < length / 2 - 0.4f; x += 1.3f) {
    const float dz = static_cast<float>(n % 2) * 0.4f - 0.2f;
    m.SetColor(flowers[n % 5]).Box(at + Vec3{x, 0.8f, dz}, {0.55f, 0.5f, 0.55f}, 0.12f);
    ++n;
  }
}

void Crossing(MeshBuilder& m, float x, float z0, float z1) {
  m.SetColor(kWhiteLine);
  for (float z = z0 + 0.7f; z < z1 - 0.3f; z += 1.4f) m.Box({x, kRoadTop + 0.02f, z}, {3.2f, 0.04f, 0.7f});
}

void Dashes(MeshBuilder& m, Vec3 from, Vec3 to) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  const Vec3 dir = along / length;
  const bool alongX = std::abs(dir.x) > std::abs(dir.z);
  m.SetColor(kMarking);
  for (float s = 2; s < length - 2; s += 6) {
    m.Box(from + dir * s + Vec3{0, 0.03f, 0}, alongX ? Vec3{3, 0.04f, 0.3f} : Vec3{0.3f, 0.04f, 3});
  }
}

}  // namespace

std::shared_ptr<const Material> LotMaterial() {
  static const std::shared_ptr<const Material> material = Material::Lit();
  return material;
}

Mesh GroundMesh() {
  MeshBuilder m;
  // Grass as far as any view reaches; water beyond the north quay.
  m.SetColor(kGrass).Box({0, -0.5f, -101.5f}, {520, 1, 237});
  m.SetColor(kWater).Box({0, -0.7f, 96}, {520, 1, 150});
  // The street with its pavements, kerbs and crossings.
  Slab(m, kAsphalt, -260, -106, 260, -94, kRoadTop);
  Dashes(m, {-258, kRoadTop, -100}, {258, kRoadTop, -100});
  Slab(m, kPavement, -260, -94, 260, -83, kPavementTop, 0.3f);
  Slab(m, kPavement, -260, -110, 260, -106, kPavementTop, 0.3f);
  for (float z : {-94.2f, -105.8f}) m.SetColor(kKerb).Box({0, 0.14f, z}, {520, 0.3f, 0.4f});
  for (float x : {48.f, -12.f, -110.f}) Crossing(m, x, -106, -94);
  // Drives across the pavement where the lot's roads meet the street.
  for (float x : {-83.f, -17.f, 60.f})
    Slab(m, kAsphalt, x - 4, -94.5f, x + 4, -82.5f, kPavementTop + 0.01f, 0.3f);
  // The lot: one asphalt yard from the front road to the north road.
  Slab(m, kAsphalt, -87, -83, 64, 17, kRoadTop + 0.02f);
  // The verge between the front road and the first row, and those between the rows.
  Slab(m, kPavement, -87, -74, 42, -68, kPavementTop, 0.3f);
  for (float z : {-42.5f, -16.5f}) Slab(m, kPavement, -87, z - 1.5f, 42, z + 1.5f, kPavementTop, 0.3f);
  Dashes(m, {-85, kRoadTop + 0.02f, -79}, {62, kRoadTop + 0.02f, -79});
  for (float x : {46.f, -17.f, -83.f, 60.f}) Dashes(m, {x, kRoadTop + 0.02f, -74}, {x, kRoadTop + 0.02f, 9});
  Crossing(m, 46, -83, -75);
  // The north road runs on both ways off the lot.
  Slab(m, kAsphalt, -260, 9, 260, 17, kRoadTop + 0.01f);
  Dashes(m, {-258, kRoadTop + 0.02f, 13}, {258, kRoadTop + 0.02f, 13});
  // The quay: a stone edge along the water.
  Slab(m, kConcrete, -260, 17, 260, 21, 0.35f, 1.2f);
  m.SetColor(Shade(kConcrete, 0.8f)).Box({0, 0.1f, 21.2f}, {520, 0.6f, 0.6f});
  // The side businesses' block east of the service road, and the shops' forecourt south of the street.
  Slab(m, kPavement, 64, -83, 110, 9, kPavementTop, 0.3f);
  Slab(m, kPavement, 50, -126, 100, -110, kPavementTop, 0.3f);
  return m.Build();
}

Mesh GreeneryMesh() {
  MeshBuilder m;
  // Trees along the street's far pavement and round the lot's edge.
  for (float x = -150; x <= 150; x += 14) {
    if (x > 44 && x < 104) continue;  // the shops
    Tree(m, {x, kPavementTop, -109}, 0.8f);
  }
  for (float z = -70; z <= 0; z += 14) {
    Tree(m, {-94, 0, z}, 1.1f);
    Tree(m, {116, 0, z + 7}, 1);
  }
  for (Vec3 at : {Vec3{-130, 0, -40}, Vec3{-122, 0, -8}, Vec3{-140, 0, -66}, Vec3{130, 0, -56},
                  Vec3{140, 0, -16}, Vec3{-60, 0, -140}, Vec3{-20, 0, -138}, Vec3{100, 0, -138},
                  Vec3{-110, 0, -128}, Vec3{8, 0, -126}, Vec3{30, 0, -132}})
    Tree(m, at, 1.2f);
  // Lamps along the street and the front road.
  for (float x = -140; x <= 140; x += 16) {
    Lamp(m, {x, kPavementTop, -84}, {0, 0, 1});
    Lamp(m, {x + 8, kPavementTop, -108}, {0, 0, 1});
  }
  for (float x = -80; x <= 40; x += 18) Lamp(m, {x, kPavementTop, -73.4f}, {0, 0, -1});
  // Flower beds on the verges, clear of the gold car's spot and the toll station.
  for (float x = -76; x <= 30; x += 18) {
    if (std::abs(x + 9 - kGoldCarSpot.x) < 8 || std::abs(x + 9 - kTollStation.x) < 8) continue;
    FlowerBed(m, {x + 9, kPavementTop, -71}, 5);
  }
  for (float z : {-42.5f, -16.5f}) {
    for (float x = -70; x <= 34; x += 26) FlowerBed(m, {x, kPavementTop, z}, 4);
  }
  // Hedges along the lot's west and east sides.
  Hedge(m, {-89, 0, -82}, {-89, 0, 8});
  Hedge(m, {112, 0, -82}, {112, 0, 8});
  return m.Build();
}

Mesh AreaFloorMesh(int area) {
  MeshBuilder m;
  const AreaPlan& plan = Area(area);
  const float top = kRoadTop + 0.06f;
  // The bays' own paint is the area's floor, which changes as the area grows; the stops and arrows stay.
  // Wheel stops at the bays' heads.
  m.SetColor(kConcrete);
  for (int slot = 0; slot < kSlotsPerArea; ++slot) {
    m.Box(SlotPosition(area, slot) + Vec3{0, 0.1f, -4.4f}, {2.6f, 0.2f, 0.4f});
  }
  // Arrows down the aisle, towards -x.
  const Segment aisle = Aisle(area);
  m.SetColor(kMarking);
  for (float x = aisle.start.x - 8; x > aisle.end.x + 4; x -= 14) {
    m.Box({x, top + 0.03f, aisle.start.z}, {2.4f, 0.04f, 0.3f});
    const std::vector<Vec2> head{{0, 0}, {0.9f, 0.8f}, {-0.9f, 0.8f}};
    m.Place({x - 1.6f, top + 0.05f, aisle.start.z}, Euler(90, -90, 0)).Extrude(head, 0.04f);
    m.ResetTransform();
  }
  // The showroom pavement in front of the next row.
  const Box2 room = Showroom(area);
  Slab(m, kPavement, room.min.x, room.min.z, room.max.x, room.max.z, kPavementTop, 0.3f);
  m.SetColor(Tint(plan.accent, 0.5f));
  for (float x = room.min.x + 1; x < room.max.x; x += 2) {
    m.Box({x, kPavementTop + 0.01f, room.center().z}, {0.9f, 0.03f, room.size().z - 0.8f});
  }
  return m.Build();
}

Mesh ShowroomMesh(int area) {
  MeshBuilder m;
  const AreaPlan& plan = Area(area);
  const Box2 room = Showroom(area);
  const Vec3 at{room.max.x - 3, kPavementTop, room.center().z};
  // A glass pavilion under an accent roof, with a sign on top.
  m.SetColor(kWhiteLine).Box(at + Vec3{0, 0.15f, 0}, {5.4f, 0.3f, 4.4f});
  m.SetColor(kGlass).Box(at + Vec3{0, 1.9f, 0}, {4.6f, 3.2f, 3.6f});
  m.SetColor(kWhiteLine);
  for (float x : {-2.3f, 2.3f}) m.Box(at + Vec3{x, 1.9f, -1.8f}, {0.3f, 3.2f, 0.3f});
  m.SetColor(plan.accent).Box(at + Vec3{0, 3.75f, 0}, {5.8f, 0.5f, 4.8f}, 0.1f);
  m.SetColor(Shade(plan.accent, 0.8f)).Box(at + Vec3{0, 4.6f, -1}, {3.6f, 1.2f, 0.3f}, 0.1f);
  m.SetColor(kWhiteLine).Box(at + Vec3{0, 4.6f, -1.2f}, {2.6f, 0.4f, 0.06f});
  // Flags along the pavement in the area's colour.
  for (float x = room.min.x + 2; x < room.max.x - 7; x += 8) {
    const Vec3 pole{x, kPavementTop, room.max.z - 0.5f};
    m.SetColor(kMarking).Cylinder(pole + Vec3{0, 2.4f, 0}, 0.1f, 4.8f, {.segments = 4, .caps = false});
    const std::vector<Vec2> pennant{{0, 4.7f}, {0, 3.6f}, {1.7f, 4.15f}};
    m.SetColor(plan.accent).Place(pole, Euler(0, 90, 0)).Extrude(pennant, 0.08f);
    m.ResetTransform();
  }
  return m.Build();
}

Mesh SiteMesh(int area) {
  MeshBuilder m;
  const Box2 site = Site(area);
  const Vec3 c = site.center();
  // Packed sand inside a site fence of orange and white boards.
  m.SetColor(kSand).Box({c.x, kRoadTop + 0.08f, c.z}, {site.size().x, 0.08f, site.size().z});
  const Color boards[] = {kOrange, kWhiteLine};
  int n = 0;
  auto run = [&](Vec3 from, Vec3 to) {
    const Vec3 along = to - from;
    const float length = glm::length(along);
    const int panels = std::max(1, static_cast<int>(length / 4));
    const bool alongX = std::abs(along.x) > std::abs(along.z);
    for (int i = 0; i < panels; ++i) {
      const Vec3 mid = from + along * ((float(i) + 0.5f) / float(panels));
      const float w = length / float(panels) - 0.2f;
      m.SetColor(boards[n++ % 2])
          .Box(mid + Vec3{0, 1.1f, 0}, alongX ? Vec3{w, 1.8f, 0.15f} : Vec3{0.15f, 1.8f, w});
    }
  };
  const float y = kRoadTop;
  run({site.min.x, y, site.min.z}, {site.max.x, y, site.min.z});
  run({site.min.x, y, site.max.z}, {site.max.x, y, site.max.z});
  run({site.min.x, y, site.min.z}, {site.min.x, y, site.max.z});
  run({site.max.x, y, site.min.z}, {site.max.x, y, site.max.z});
  // Heaps, a cement mixer, stacked pallets and a little crane.
  m.SetColor(Shade(kSand, 0.85f)).Ball({c.x - 14, 0.4f, c.z - 3}, 3, 3, 6);
  m.SetColor(Shade(kSand, 0.75f)).Ball({c.x + 12, 0.3f, c.z + 4}, 2.4f, 3, 6);
  m.SetColor(kWood);
  for (int i = 0; i < 3; ++i) m.Box({c.x + 2, 0.35f + 0.4f * float(i), c.z - 4}, {3, 0.3f, 2.4f});
  m.SetColor(kYellow).Box({c.x - 4, 1, c.z + 3}, {2.4f, 1.6f, 1.6f}, 0.1f);
  m.SetColor(kOrange).Cylinder({c.x - 4, 2.3f, c.z + 3}, 0.9f, 1.6f,
                               {.segments = 6, .axis = Axis::X, .endRadius = 0.5f});
  m.SetColor(kYellow).Box({c.x + 20, 5, c.z - 2}, {0.8f, 10, 0.8f});
  m.Box({c.x + 16, 10, c.z - 2}, {10, 0.6f, 0.6f});
  m.SetColor(kInk).Box({c.x + 12, 8.5f, c.z - 2}, {0.1f, 3, 0.1f});
  // A sign on two posts above the fence, under a band of the area's colour; its lettering is a world text
  // of its own.
  const Vec3 sign{c.x - 20, 0, site.min.z - 0.45f};
  m.SetColor(kInk);
  for (float dx : {-3.f, 3.f}) m.Box(sign + Vec3{dx, 2.3f, 0.1f}, {0.25f, 4.6f, 0.25f});
  m.SetColor(kCream).Box(sign + Vec3{0, 3.4f, 0}, {7, 2.4f, 0.15f}, 0.05f);
  m.SetColor(Area(area).accent).Box(sign + Vec3{0, 4.45f, -0.1f}, {7, 0.5f, 0.1f});
  return m.Build();
}

Vec3 SiteSignLettering(int area) {
  const Box2 site = Site(area);
  return {site.center().x - 20, 3.2f, site.min.z - 0.54f};
}

Mesh SiteBarrierMesh(int area) {
  MeshBuilder m;
  const Segment aisle = Aisle(area);
  // Striped barriers and cones across the aisle's entrance.
  const Vec3 at = aisle.start + Vec3{-2, 0, 0};
  for (float dz = -3; dz <= 3; dz += 1.5f) {
    m.SetColor(kOrange).Cylinder(at + Vec3{0, 0.5f, dz}, 0.4f, 1, {.segments = 6, .endRadius = 0.05f});
    m.SetColor(kWhiteLine).Box(at + Vec3{0, 0.05f, dz}, {0.9f, 0.1f, 0.9f});
  }
  m.SetColor(kRed).Box(at + Vec3{1, 1, 0}, {0.3f, 0.5f, 7});
  return m.Build();
}

Mesh TollStationMesh(int level) {
  MeshBuilder m;
  level = std::clamp(level, 1, kAreaCount);
  const Color accent = Area(level - 1).accent;
  // An island with a booth; each level adds to the canopy, the lights and the flags.
  m.SetColor(kConcrete).Box({0, 0.2f, 0}, {4, 0.4f, 4}, 0.1f);
  m.SetColor(kCream).Box({0, 1.7f, 0}, {2.6f, 2.6f, 2.6f}, 0.1f);
  m.SetColor(kGlass).Box({0, 2, -1.32f}, {2, 1.2f, 0.06f});
  m.Box({1.32f, 2, 0}, {0.06f, 1.2f, 2});
  m.SetColor(accent).Box({0, 3.2f, 0}, {3.2f, 0.4f, 3.2f}, 0.08f);
  // The barrier arm over the drive.
  m.SetColor(kInk).Box({2.2f, 0.8f, -1.4f}, {0.5f, 1.2f, 0.5f});
  m.SetColor(kWhiteLine).Box({5.2f, 1.3f, -1.4f}, {5.6f, 0.25f, 0.25f});
  m.SetColor(kRed);
  for (float x : {3.4f, 5.6f, 7.6f}) m.Box({x, 1.3f, -1.4f}, {0.8f, 0.27f, 0.27f});
  if (level >= 2) {
    // A canopy over the drive on two posts.
    m.SetColor(kWhiteLine);
    for (float x : {-1.5f, 8.f}) m.Box({x, 2.6f, 2.2f}, {0.4f, 5.2f, 0.4f});
    m.SetColor(accent).Box({3.2f, 5.4f, 0.4f}, {11, 0.5f, 4.6f}, 0.1f);
  }
  if (level >= 3) {
    m.SetColor(kHeadlight);
    for (float x : {0.f, 3.2f, 6.4f}) m.Box({x, 5.05f, -1.6f}, {1.2f, 0.2f, 0.6f});
  }
  if (level >= 4) {
    // A sign on the canopy.
    m.SetColor(kCream).Box({3.2f, 6.5f, -1.3f}, {7, 1.6f, 0.3f}, 0.1f);
    m.SetColor(accent).Box({3.2f, 6.5f, -1.5f}, {6, 0.5f, 0.1f});
  }
  if (level >= 5) {
    m.SetColor(kYellow);
    for (float x : {-0.6f, 7.f}) m.Ball({x, 7.6f, -1.3f}, 0.5f, 3, 6);
  }
  if (level >= 6) {
    // Flags of every area on the canopy's roof.
    for (int i = 0; i < kAreaCount; ++i) {
      const Vec3 pole{-1.2f + 1.9f * float(i), 5.6f, 2.4f};
      m.SetColor(kMarking).Box(pole + Vec3{0, 1.2f, 0}, {0.12f, 2.4f, 0.12f});
      m.SetColor(Area(i).accent).Box(pole + Vec3{0.5f, 2.1f, 0}, {0.9f, 0.6f, 0.06f});
    }
  }
  return m.Build();
}

Mesh RedPointMesh() {
  MeshBuilder m;
  // A red ball with a white mark on the side that faces the camera.
  m.SetColor(kRed).Ball({0, 0, 0}, 1.2f, 4, 8);
  m.SetColor(kWhiteLine).Box({-0.6f, 0.25f, 0.9f}, {0.3f, 0.9f, 0.3f});
  m.Box({-0.6f, -0.6f, 0.9f}, {0.3f, 0.3f, 0.3f});
  return m.Build();
}

Mesh BuyerBoothMesh() {
  MeshBuilder m;
  // A striped kiosk with an awning and a counter facing the street (+z).
  m.SetColor(kConcrete).Box({0, 0.15f, 0}, {7, 0.3f, 5}, 0.05f);
  m.SetColor(kCream).Box({0, 1.8f, 0}, {6, 3.2f, 4}, 0.1f);
  m.SetColor(kGlass).Box({0, 2.2f, 2.02f}, {4, 1.4f, 0.06f});
  m.SetColor(kWood).Box({0, 1.3f, 2.4f}, {5, 0.2f, 1});
  const Color stripes[] = {kGreen, kWhiteLine};
  for (int i = 0; i < 6; ++i) {
    m.SetColor(stripes[i % 2]).Wedge({-2.5f + float(i), 3.7f, 2.6f}, {1, 0.6f, 1.6f}, 0.3f);
  }
  m.SetColor(kGreen).Box({0, 3.6f, 0}, {6.4f, 0.3f, 4.4f}, 0.05f);
  m.SetColor(kYellow).Box({0, 4.5f, 0.6f}, {4.4f, 1.3f, 0.3f}, 0.1f);
  m.SetColor(kInk).Box({0, 4.5f, 0.8f}, {3.4f, 0.4f, 0.06f});
  return m.Build();
}

Mesh AdvertTabletMesh() {
  MeshBuilder m;
  // A billboard on two legs, its screen towards the street.
  m.SetColor(kInk);
  for (float x : {-1.8f, 1.8f}) m.Box({x, 1.5f, 0}, {0.3f, 3, 0.3f});
  m.SetColor(kInk).Box({0, 4.2f, 0}, {5.4f, 3.4f, 0.5f}, 0.12f);
  m.SetColor(kDiamond).Box({0, 4.2f, 0.27f}, {4.8f, 2.8f, 0.06f});
  m.SetColor(kYellow).Box({-0.8f, 4.6f, 0.32f}, {2.4f, 0.6f, 0.04f});
  m.SetColor(kWhiteLine).Box({1.4f, 3.6f, 0.32f}, {1, 1, 0.04f});
  m.SetColor(kRed).Box({1.4f, 3.6f, 0.35f}, {0.4f, 0.5f, 0.04f});
  return m.Build();
}

Mesh BusinessPlotMesh(int id) {
  MeshBuilder m;
  // A levelled plot with kerbs and a sign in the business's colour.
  const Color colors[] = {kBlue, kOrange, kRed, Color::Hex(0x8B5E3C), kYellow};
  const Color color = colors[std::clamp(id, 1, 5) - 1];
  m.SetColor(kConcrete).Box({0, 0.1f, 0}, {14, 0.2f, 14});
  m.SetColor(kSand).Box({0, 0.22f, 0}, {13, 0.06f, 13});
  FenceRun(m, {-7, 0, -7}, {7, 0, -7}, kOrange, 1);
  FenceRun(m, {-7, 0, 7}, {7, 0, 7}, kOrange, 1);
  FenceRun(m, {7, 0, -7}, {7, 0, 7}, kOrange, 1);
  m.SetColor(kInk).Box({-5, 1.4f, -7.6f}, {0.2f, 2.8f, 0.2f});
  m.SetColor(color).Box({-5, 3, -7.65f}, {3.6f, 1.8f, 0.2f}, 0.08f);
  m.SetColor(kWhiteLine).Box({-5, 3, -7.8f}, {2.4f, 0.5f, 0.05f});
  return m.Build();
}

Mesh WaterfrontMesh() {
  MeshBuilder m;
  const Box2 site = kWharfSite;
  const Vec3 c = site.center();
  // A timber pier into the water and its bollards; the wharf brings its own crane and boxes.
  m.SetColor(kWood).Box({c.x, 0.3f, 44}, {site.size().x, 0.4f, 14});
  m.SetColor(Shade(kWood, 0.7f));
  for (float x = site.min.x + 1; x <= site.max.x - 1; x += 5) {
    m.Box({x, -0.6f, 50.6f}, {0.5f, 1.6f, 0.5f});
  }
  m.SetColor(kInk);
  for (float x = site.min.x + 2; x <= site.max.x - 2; x += 8)
    m.Cylinder({x, 0.8f, 50.4f}, 0.35f, 0.6f, {.segments = 6});
  // Little boats on the water, moored and at sea, so no view of the water is empty.
  const std::vector<Vec2> hull{{-3, 0.9f}, {3.4f, 0.9f}, {2.4f, -0.3f}, {-2.6f, -0.3f}};
  struct Boat {
    Vec3 at;
    float turn;
    Color paint;
  };
  const Boat boats[] = {
      {{-60, 0, 28}, 90, kRed},    {{-40, 0, 29}, 90, kBlue},   {{40, 0, 28}, 90, kYellow},
      {{-110, 0, 60}, 40, kCream}, {{-20, 0, 78}, -30, kGreen}, {{70, 0, 66}, 120, kCream},
      {{130, 0, 40}, 80, kRed},    {{-150, 0, 36}, 10, kBlue},  {{20, 0, 110}, 60, kYellow}};
  for (const Boat& boat : boats) {
    m.SetColor(boat.paint).Place(boat.at, Euler(0, boat.turn, 0)).Extrude(hull, 2.4f, {.topInset = -0.3f});
    m.SetColor(kCream).Box({0, 1.5f, -0.4f}, {1.6f, 1.2f, 2});
    m.SetColor(kGlass).Box({0, 1.7f, 0.62f}, {1.4f, 0.5f, 0.05f});
  }
  m.ResetTransform();
  return m.Build();
}

Mesh HouseMesh(Color walls, Color roof) {
  MeshBuilder m;
  const Vec3 size{11, 6, 9};
  m.SetColor(walls).Box({0, size.y / 2, 0}, size);
  const float overhang = 0.6f;
  const std::vector<Vec2> gable{
      {-size.z / 2 - overhang, size.y - 0.2f}, {size.z / 2 + overhang, size.y - 0.2f}, {0, size.y + 3.6f}};
  m.SetColor(roof).Extrude(gable, size.x + 2 * overhang);
  m.SetColor(Color::Hex(0xA0522D)).Box({3, size.y + 2.6f, 1.5f}, {1.1f, 2.6f, 1.1f});
  m.SetColor(kGlass);
  for (float x : {-3.2f, 3.2f}) {
    for (float y : {1.9f, 4.4f}) m.Box({x, y, -size.z / 2 - 0.02f}, {1.8f, 1.4f, 0.1f});
  }
  m.SetColor(kBlue).Box({0, 1.3f, -size.z / 2 - 0.05f}, {1.5f, 2.6f, 0.12f});
  m.SetColor(kPavement).Box({0, 0.1f, -size.z / 2 - 2}, {2, 0.2f, 4});
  FenceRun(m, {-8, 0, -size.z / 2 - 4}, {-1.5f, 0, -size.z / 2 - 4});
  FenceRun(m, {1.5f, 0, -size.z / 2 - 4}, {8, 0, -size.z / 2 - 4});
  return m.Build();
}

Mesh BuyPointMarkerMesh() {
  MeshBuilder m;
  // A ring of gold studs round the waiting car.
  m.SetColor(kYellow);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / 12;
    m.Box({std::cos(a) * 6.2f, 0.12f, std::sin(a) * 3.8f}, {0.7f, 0.12f, 0.7f});
  }
  return m.Build();
}

Mesh SpaceBoardMesh() {
  MeshBuilder m;
  // Two posts under a cream face, a blue band along its top and a parking sign at its left; the count is
  // written on the face's right part.
  m.SetColor(kInk);
  for (float x : {-2.4f, 2.4f}) m.Box({x, 1.8f, 0}, {0.3f, 3.6f, 0.3f});
  m.SetColor(kCream).Box({0, 4.4f, 0}, {6.6f, 2.8f, 0.3f}, 0.1f);
  m.SetColor(kBlue).Box({0, 5.55f, -0.17f}, {6.6f, 0.5f, 0.06f});
  m.SetColor(kBlue).Box({-2.2f, 4.15f, -0.18f}, {1.7f, 1.7f, 0.06f}, 0.05f);
  // A white P on the sign.
  m.SetColor(kWhiteLine).Box({-2.5f, 4.15f, -0.22f}, {0.3f, 1.3f, 0.04f});
  m.Box({-2.15f, 4.65f, -0.22f}, {0.7f, 0.28f, 0.04f});
  m.Box({-2.15f, 4.05f, -0.22f}, {0.7f, 0.28f, 0.04f});
  m.Box({-1.8f, 4.35f, -0.22f}, {0.28f, 0.86f, 0.04f});
  return m.Build();
}

}  // namespace tarnbury::lot
