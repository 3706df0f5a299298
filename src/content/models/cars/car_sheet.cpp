// A showroom of every catalog car in rows by type, then the special and the VIP cars: a scene for looking
// the models over side by side.
#include "content/kit/palette.h"
#include "content/models/cars/catalog_cars.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace tarnbury {
namespace {

// Twelve columns match the twelve ordinary models of a type, so each of the first six rows holds
// one type; the special and the VIP cars then fill a row each.
constexpr int kColumns = 12;
constexpr float kColumnPitch = 6;
constexpr float kRowPitch = 11;

void BuildCarSheet(Scene& scene, Builder& /*b*/) {
  const auto& prefabs = CatalogCarPrefabs();
  // Rounds up, so that a part-filled last row still gets its strip of floor: 96 names give (96 +
  // 11) / 12 = 8 rows, and a 97th would open a ninth.
  const int rows = (static_cast<int>(prefabs.size()) + kColumns - 1) / kColumns;
  const float width = kColumns * kColumnPitch;
  const float depth = static_cast<float>(rows) * kRowPitch;
  Object& world = scene.CreateObject("World");
  MeshBuilder floor;
  floor.SetColor(palette::kPavement).Box({0, -0.1f, 0}, {width + 8, 0.2f, depth + 8});
  // Each strip's underside rests on the floor's top at y = 0 and its own top is at 0.02, so the
  // two surfaces never share a plane. The strip is a unit shorter than the row pitch, which leaves
  // a line of pavement between rows.
  for (int r = 0; r < rows; ++r) {
    floor.SetColor(r % 2 == 0 ? palette::kAsphalt : palette::kKerb)
        .Box({0, 0.01f, (static_cast<float>(r) + 0.5f) * kRowPitch - depth / 2},
             {width + 4, 0.02f, kRowPitch - 1});
  }
  world.AddChild("Floor").Add<MeshRenderer>(std::make_shared<Mesh>(floor.Build()), Material::Lit());
  for (std::size_t i = 0; i < prefabs.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    Object& car = world.AddChild(prefabs[i]);
    car.Add<MeshRenderer>(std::make_shared<Mesh>(BuildCatalogCarMesh(LookOfCatalogCar(prefabs[i]))),
                          Material::Lit());
    // The grid is centred on the origin: with 8 rows the first car stands at x = 3 - 36 = -33 and
    // z = 5.5 - 44 = -38.5.
    car.transform().SetLocalPosition({(static_cast<float>(column) + 0.5f) * kColumnPitch - width / 2, 0,
                                      (static_cast<float>(row) + 0.5f) * kRowPitch - depth / 2});
  }
  Object& rig = scene.CreateObject("CameraRig");
  Camera& camera = AddLotCamera(rig, depth * 0.62f);
  camera.object().SetTag("MainCamera");
}

}  // namespace

TARNBURY_SCENE("CarSheet", BuildCarSheet);

}  // namespace tarnbury
