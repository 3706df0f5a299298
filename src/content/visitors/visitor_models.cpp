/*
 * Builds the visitors' shapes from boxes, cylinders and balls. Each function fills a local
 * builder, returns the mesh built from it and keeps no state between calls. A colour applies to
 * the pieces that follow it, so the order of colour and shape calls matters. Windows, stripes and
 * ribs stand slightly proud of the body behind them, since faces lying in one plane would flicker.
 */
#include "content/visitors/visitor_models.h"

#include "engine/base/color.h"
#include "engine/render/mesh_builder.h"

#include <cmath>

namespace tarnbury::visitors {
namespace {

constexpr Color kBusPaint = Color::Hex(0xF2B233);
constexpr Color kBusStripe = Color::Hex(0xE2563D);
constexpr Color kGlass = Color::Hex(0x9FD3F0);
constexpr Color kTyre = Color::Hex(0x2B2B30);
constexpr Color kHub = Color::Hex(0xC8CCD4);
constexpr Color kPlaneBody = Color::Hex(0xF4F6FA);
constexpr Color kPlaneTrim = Color::Hex(0x3D9BF0);
constexpr Color kContainer = Color::Hex(0xD9534F);
constexpr Color kContainerRib = Color::Hex(0xB33F3B);

// The sign of x picks the outer side for the hub. With a wheel at x = 2.2 the tyre ends at 2.6 and
// the hub reaches 2.66, so it shows by 0.06.
void Wheel(MeshBuilder& m, Vec3 at) {
  m.SetColor(kTyre).Cylinder(at, 1.1f, 0.8f, {.segments = 12, .axis = Axis::X});
  m.SetColor(kHub).Cylinder(at + Vec3{at.x > 0 ? 0.42f : -0.42f, 0, 0}, 0.5f, 0.08f,
                            {.segments = 10, .axis = Axis::X});
}

}  // namespace

Mesh BusMesh() {
  MeshBuilder m;
  constexpr float kLength = 16;
  constexpr float kWidth = 4.4f;
  m.SetColor(kBusPaint).Box({0, 3.1f, 0}, {kWidth, 4.6f, kLength}, 0.5f);
  m.SetColor(kBusStripe).Box({0, 1.9f, 0}, {kWidth + 0.08f, 0.6f, kLength - 0.6f});
  // A band of windows down each side and the windscreen at the front.
  for (float side : {-1.f, 1.f}) {
    for (int i = 0; i < 5; ++i) {
      // Window centres run from -5.6 to 4.8 in steps of 2.6; at 2.1 long, they leave 0.5 of paint
      // between neighbours.
      const float z = -kLength / 2 + 2.4f + static_cast<float>(i) * 2.6f;
      m.SetColor(kGlass).Box({side * (kWidth / 2 + 0.03f), 3.9f, z}, {0.06f, 1.5f, 2.1f});
    }
  }
  m.SetColor(kGlass).Box({0, 3.8f, kLength / 2 + 0.03f}, {kWidth - 0.6f, 1.8f, 0.06f});
  m.SetColor(kBusStripe).Box({0, 5.5f, 0}, {kWidth - 1, 0.3f, kLength - 3});
  for (float z : {-kLength / 2 + 3, kLength / 2 - 3})
    for (float x : {-kWidth / 2, kWidth / 2}) Wheel(m, {x, 1.1f, z});
  return m.Build();
}

Mesh AircraftMesh() {
  MeshBuilder m;
  m.SetColor(kPlaneBody).Cylinder({0, 0, 0}, 2.4f, 26, {.segments = 14, .axis = Axis::Z});
  m.SetColor(kPlaneBody)
      .Cylinder({0, 0, -15.5f}, 2.4f, 5, {.segments = 14, .axis = Axis::Z, .endRadius = 2.4f});
  m.SetColor(kPlaneBody).Ball({0, 0, -18}, 2.4f, 5, 14);
  // The tail cone starts at z = 13, where the 26 long body ends, and narrows towards z = 17.
  m.SetColor(kPlaneTrim)
      .Cylinder({0, 0.6f, 15}, 2.2f, 4, {.segments = 14, .axis = Axis::Z, .endRadius = 0.6f});
  m.SetColor(kGlass).Box({0, 1.2f, -17.2f}, {2.6f, 0.9f, 1.6f});
  // Wings, tailplane and fin.
  m.SetColor(kPlaneBody).Box({0, -0.4f, -1}, {34, 0.5f, 5}, 0.2f);
  m.SetColor(kPlaneTrim).Box({0, -0.35f, -1}, {34.2f, 0.3f, 1});
  m.SetColor(kPlaneBody).Box({0, 1, 14.5f}, {11, 0.4f, 2.6f}, 0.15f);
  m.SetColor(kPlaneTrim).Box({0, 4, 14.8f}, {0.5f, 6, 3}, 0.15f);
  for (float x : {-8.f, 8.f})
    m.SetColor(kHub).Cylinder({x, -1.8f, -2}, 1, 3.6f, {.segments = 10, .axis = Axis::Z});
  m.SetColor(kPlaneTrim).Box({0, -0.8f, 0}, {4.9f, 0.4f, 24});
  return m.Build();
}

Mesh UfoMesh() {
  MeshBuilder m;
  // The two discs meet at y = -0.6 with the same radius of 7, which gives the saucer its sharp
  // rim.
  m.SetColor(kHub).Cylinder({0, 0, 0}, 7, 1.2f, {.segments = 20, .endRadius = 4.5f});
  m.SetColor(Color::Hex(0x8E99A8)).Cylinder({0, -1, 0}, 5, 0.8f, {.segments = 20, .endRadius = 7});
  m.SetColor(kGlass).Ball({0, 1.2f, 0}, 3, 4, 14);
  for (int i = 0; i < 8; ++i) {
    // An eighth of a turn in radians, so eight lamps close the ring. The even count keeps the two
    // colours alternating across the seam.
    const float a = static_cast<float>(i) * 0.785398f;
    m.SetColor(i % 2 ? Color::Hex(0xF7C843) : Color::Hex(0x4CC15A))
        .Ball({6.2f * std::cos(a), -0.1f, 6.2f * std::sin(a)}, 0.45f, 3, 6);
  }
  return m.Build();
}

Mesh BeamMesh() {
  MeshBuilder m;
  // Reaches from y = 0 down to -15, which matches the hover height of 15 in the template; changing
  // one means changing the other.
  m.SetColor(Color{0.75f, 1.0f, 0.8f, 1})
      .Cylinder({0, -7.5f, 0}, 6, 15, {.segments = 16, .endRadius = 2.5f, .caps = false});
  return m.Build();
}

Mesh ContainerMesh() {
  MeshBuilder m;
  m.SetColor(kContainer).Box({0, 1.6f, 0}, {4.2f, 3.2f, 9}, 0.1f);
  for (int i = 0; i < 9; ++i) {
    const float z = -4 + static_cast<float>(i) * 1.0f;
    for (float x : {-2.13f, 2.13f}) m.SetColor(kContainerRib).Box({x, 1.6f, z}, {0.1f, 2.9f, 0.35f});
  }
  m.SetColor(kContainerRib).Box({0, 3.25f, 0}, {4.3f, 0.15f, 9.1f});
  return m.Build();
}

}  // namespace tarnbury::visitors
