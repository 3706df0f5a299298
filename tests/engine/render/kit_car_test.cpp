// Builds a small car and a corner of a lot with the modelling kit, to show that a car of a few hundred
// triangles takes a page of code, and to look at the result.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "test_device.h"

namespace tarnbury {
namespace {

constexpr Color kPaint = Color::Hex(0x4A90E2);
constexpr Color kGlass = Color::Hex(0x2B3A55);
constexpr Color kTyre = Color::Hex(0x2D3142);
constexpr Color kChrome = Color::Hex(0xD9D4C7);

// The outlines are (z, y) pairs extruded along x, so the car is long in z. The wheels' centre
// height equals their radius, which stands it on y = 0.
Mesh TestCar() {
  MeshBuilder car;
  // The body's side, wheel arches cut into its sill, extruded across and bevelled all round.
  const std::vector<Vec2> side{{-4.2f, 0.5f}, {-3.6f, 0.5f}, {-3.5f, 1.0f}, {-3.2f, 1.3f}, {-2.7f, 1.4f},
                               {-2.2f, 1.3f}, {-1.9f, 1.0f}, {-1.8f, 0.5f}, {1.8f, 0.5f},  {1.9f, 1.0f},
                               {2.2f, 1.3f},  {2.7f, 1.4f},  {3.2f, 1.3f},  {3.5f, 1.0f},  {3.6f, 0.5f},
                               {4.2f, 0.5f},  {4.3f, 1.2f},  {4.0f, 1.6f},  {1.6f, 1.8f},  {-3.4f, 1.85f},
                               {-4.2f, 1.6f}};
  car.SetColor(kPaint).Extrude(side, 3.8f, {.bevel = 0.15f});
  // The base at 1.8 lies just under the body's sloping top edge (1.8 to 1.85), so no gap opens
  // between them.
  const std::vector<Vec2> cabin{{-2.7f, 1.8f}, {1.5f, 1.8f}, {0.3f, 2.9f}, {-2.1f, 2.9f}};
  car.SetColor(kGlass).Extrude(cabin, 3.5f, {.bevel = 0.1f, .topInset = 0.35f});
  car.SetColor(kPaint).Box({0, 2.93f, -0.9f}, {2.7f, 0.1f, 2.3f});
  for (float z : {-2.7f, 2.7f}) {
    for (float x : {-1.75f, 1.75f}) {
      car.SetColor(kTyre).Cylinder({x, 0.75f, z}, 0.75f, 0.5f, {.segments = 10, .axis = Axis::X});
      // The hub is pushed outwards on either side: it spans 1.99 to 2.05 from the centre line
      // while the tyre ends at 2.0, so its face stands proud.
      car.SetColor(kChrome).Cylinder({x + (x > 0 ? 0.27f : -0.27f), 0.75f, z}, 0.4f, 0.06f,
                                     {.segments = 6, .axis = Axis::X});
    }
  }
  // A colour holds until the next SetColor, so the second box of each pair needs none.
  car.SetColor(Color::Hex(0xFFF8EC)).Box({-1.3f, 1.25f, 4.25f}, {0.6f, 0.25f, 0.1f});
  car.Box({1.3f, 1.25f, 4.25f}, {0.6f, 0.25f, 0.1f});
  car.SetColor(Color::Hex(0xEB5757)).Box({-1.4f, 1.4f, -4.22f}, {0.5f, 0.25f, 0.1f});
  car.Box({1.4f, 1.4f, -4.22f}, {0.5f, 0.25f, 0.1f});
  car.SetColor(kChrome).Box({0, 0.65f, 4.3f}, {3.9f, 0.35f, 0.35f}, 0.1f);
  car.Box({0, 0.65f, -4.3f}, {3.9f, 0.35f, 0.35f}, 0.1f);
  return car.Build();
}

TEST(ModellingKit, ACarFitsItsBudgetAndDrawsOnTheLot) {
  GraphicsDevice& device = testing::TestDevice();
  const Mesh carMesh = TestCar();
  EXPECT_GE(carMesh.triangleCount(), 300);
  EXPECT_LE(carMesh.triangleCount(), 600);
  // The hubs set the width, 2 x 2.05 = 4.1, and the bumpers the length, 2 x (4.3 + 0.175) = 8.95.
  EXPECT_NEAR(carMesh.bounds().size.x, 4.1f, 0.1f);
  EXPECT_NEAR(carMesh.bounds().size.z, 9.0f, 0.1f);

  Engine engine;
  Renderer& renderer = engine.Service<Renderer>();
  renderer.Attach(&device);
  device.Resize({270, 480});
  const auto lit = Material::Lit();
  // Each call copies the mesh, so the three cars are separate Mesh objects with equal contents
  // that share only the material.
  auto place = [&](const Mesh& mesh, Vec3 at, float turn, bool isStatic) {
    Object& object = engine.CreateObject("Piece");
    object.transform().SetLocal(at, Euler(0, turn, 0));
    object.Add<MeshRenderer>(std::make_shared<Mesh>(mesh), lit).isStatic = isStatic;
  };

  MeshBuilder lot;
  lot.SetColor(Color::Hex(0x8FD16A)).Box({0, -0.5f, 0}, {80, 1, 80});
  lot.SetColor(Color::Hex(0xD9D4C7)).Box({0, 0.1f, 0}, {30, 0.2f, 34}, 0.1f);
  // This slab's top is at 0.15 + 0.1 = 0.25, the height at which the cars are placed; the lines
  // reach 0.285 and so show above it.
  lot.SetColor(Color::Hex(0x59616F)).Box({0, 0.15f, 0}, {28, 0.2f, 32});
  lot.SetColor(Color::Hex(0xF4F1E8));
  for (float x : {-9.f, -3.f, 3.f, 9.f}) lot.Box({x, 0.26f, -4}, {0.25f, 0.05f, 10});
  place(lot.Build(), {}, 0, true);

  MeshBuilder tree;
  tree.SetColor(Color::Hex(0x8B5E3C)).Cylinder({0, 1, 0}, 0.35f, 2, {.segments = 6});
  // The ball's underside, 3.2 - 1.8 = 1.4, dips below the trunk's top at 2, which joins the two.
  tree.SetColor(Color::Hex(0x27AE60)).Ball({0, 3.2f, 0}, 1.8f, 4, 7);
  const Mesh treeMesh = tree.Build();
  for (Vec3 at : {Vec3{-16, 0, 6}, Vec3{-16, 0, -6}, Vec3{16, 0, 10}, Vec3{-6, 0, 18}})
    place(treeMesh, at, 0, true);

  place(carMesh, {0, 0.25f, -4}, 0, false);
  place(carMesh, {-6, 0.25f, -4}, 180, false);
  place(carMesh, {6, 0.25f, 6}, 90, false);

  Object& rig = engine.CreateObject("Rig");
  rig.transform().SetPosition({0, 0, 0});
  AddLotCamera(rig, 14);
  engine.Step(1.0 / 30);
  const RenderStats stats = renderer.Draw();
  ASSERT_TRUE(device.SavePng(::testing::TempDir() + "kit_lot.png"));
  // The cars share one draw; the ground, wider than a chunk, is cut up by chunk so that it culls.
  EXPECT_LE(stats.drawCalls, 16);
  EXPECT_LE(stats.triangles, 35000);
  // The device is shared between tests, and others work out their pixel positions for a 256 x 256
  // frame.
  device.Resize({256, 256});
}

}  // namespace
}  // namespace tarnbury
