// A sheet of the side businesses for judging their looks: the five buildings as bought and with their diamond
// trim, their building sites and their drones, on a strip of the lot's pavement.
#include <memory>

#include "content/kit/palette.h"
#include "content/models/business/business_models.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

constexpr float kPitch = 13;
constexpr float kRow = 14;
constexpr float kCameraSize = 44;
// The buildings' fronts face +z; the camera looks towards +z, so the sheet turns them round.
constexpr float kFacingCamera = 180;

void Put(Object& parent, Mesh mesh, Vec3 at, float turn = 0) {
  Object& piece = parent.AddChild("Piece");
  piece.transform().SetLocal(at, Euler(0, turn, 0));
  piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Material::Lit());
}

void BuildBusinessSheet(Scene& scene, Builder& /*b*/) {
  Object& world = scene.CreateObject("World");
  MeshBuilder ground;
  ground.SetColor(palette::kGrass).Box({0, -0.5f, 0}, {200, 1, 200});
  ground.SetColor(palette::kAsphalt).Box({0, 0.02f, -kRow * 0.5f}, {90, 0.04f, 3});
  Put(world, ground.Build(), {0, 0, 0});
  for (int i = 0; i < 5; ++i) {
    const auto kind = static_cast<BusinessKind>(i);
    const float x = (i - 2) * kPitch;
    Put(world, BuildBusinessMesh(kind, false), {x, 0, kRow}, kFacingCamera);
    Put(world, BuildBusinessMesh(kind, true), {x, 0, 0}, kFacingCamera);
    Put(world, BuildBusinessSiteMesh(), {x, 0, -kRow});
    Put(world, BuildDroneMesh(kind), {x + 4, 9, kRow + 3});
  }
  Object& rig = scene.CreateObject("CameraRig");
  AddLotCamera(rig, kCameraSize);
}

}  // namespace

TARNBURY_SCENE("BusinessSheet", BuildBusinessSheet);

}  // namespace tarnbury
