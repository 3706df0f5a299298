// The tween demos' scenes: cubes on a floor under the lot's camera, the demo's controls and the frame rate.
#include <memory>
#include <string>
#include <vector>

#include "content/kit/kit.h"
#include "devtools/demo_scenes/tween_demos.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace tarnbury {
namespace {

Object& Cube(Scene& scene, std::string name, Vec3 position, Color color) {
  Object& cube = scene.CreateObject(std::move(name));
  cube.transform().SetPosition(position);
  MeshBuilder builder;
  builder.Box({0, 0, 0}, Vec3{1.2f}, 0.1f);
  // A material of its own, so that a colour tween tints this cube alone.
  cube.Add<MeshRenderer>(std::make_shared<Mesh>(builder.Build()), Material::Lit(color, name));
  return cube;
}

// Just below the cubes, which stand at height 0 and above.
void Floor(Scene& scene, Vec3 centre) {
  Object& floor = scene.CreateObject("Floor");
  MeshBuilder builder;
  builder.SetColor(Color::Hex(0xDCE3EA)).Box({centre.x, -0.8f, centre.z}, {30, 0.2f, 30});
  floor.Add<MeshRenderer>(std::make_shared<Mesh>(builder.Build()), Material::Lit());
}

// The lot's camera over `centre`, the controls on the canvas and the frame rate in the lower corner.
DevGui& Stage(Scene& scene, Vec3 centre, float size) {
  Object& rig = scene.CreateObject("CameraRig");
  rig.transform().SetPosition(centre);
  AddLotCamera(rig, size).object().SetTag("MainCamera");
  Floor(scene, centre);
  DevGui& gui = MakeDevGuiCanvas(scene);
  Object& corner = AddUiChild(*gui.object().parent(), "FPS");
  RectOf(corner).Place({1, 0}, {-170, 60}, {300, 70});
  kit::LabelStyle style;
  style.size = 40;
  style.outline = 2;
  style.color = kit::kWhite;
  kit::Label(corner, "Text", "", style).object().Add<FPSHUD>();
  return gui;
}

void BuildPathTween(Scene& scene, Builder&) {
  Stage(scene, {2, 3, 3}, 6);
  Object& demo = scene.CreateObject("PathTween");
  auto& path = demo.Add<PathTweenGUI>();
  path.cube = Cube(scene, "Cube", {0, 1, 1}, kit::kDiamond);
  path.optionalLookTarget = Cube(scene, "LookTarget", {6, 1, 0}, kit::kCancel);
}

void BuildSimpleTween(Scene& scene, Builder&) {
  Stage(scene, {4.5f, 2, 0}, 6);
  scene.CreateObject("SimpleTween").Add<SimpleTween>().cube = Cube(scene, "Cube", {0, 0, 0}, kit::kCancel);
}

template <class D>
void BuildCubeRow(Scene& scene, const char* name) {
  Stage(scene, {3, 4, 0}, 7);
  auto& demo = scene.CreateObject(name).Add<D>();
  for (int i = 0; i < 4; ++i)
    demo.cubes.emplace_back(
        Cube(scene, "Cube" + std::to_string(i), {static_cast<float>(i) * 2, 0, 0}, kit::kBuy));
}

}  // namespace

TARNBURY_DEMO_SCENE("PathTweenDemo", "A cube along a path, looking at a target, back and forth",
                    BuildPathTween);
TARNBURY_DEMO_SCENE("SimpleTweenDemo", "A cube moving and turning green, back and forth", BuildSimpleTween);
TARNBURY_DEMO_SCENE("TweenChainDemo", "A chain of tweens playing cube after cube",
                    [](Scene& scene, Builder&) { BuildCubeRow<TweenChainGUI>(scene, "TweenChain"); });
TARNBURY_DEMO_SCENE("TweenFlowDemo", "A flow of overlapping tweens over a row of cubes",
                    [](Scene& scene, Builder&) { BuildCubeRow<TweenFlowGUI>(scene, "TweenFlow"); });

}  // namespace tarnbury
