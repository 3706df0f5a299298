// The camera demos' scenes: three characters that pick up and wave under a camera that turns between them,
// and a leader with its followers under a camera that follows it.
#include <fmt/format.h>

#include <memory>
#include <string>

#include "devtools/demo_scenes/camera_demos.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/physics/body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace tarnbury {
namespace {

// The box is baked into the mesh at `centre`, in the object's own space, and the transform is left
// alone. The object's origin therefore stays free to serve as the pivot that a clip turns it
// about.
void AddBox(Object& object, Vec3 centre, Vec3 size, Color color) {
  MeshBuilder builder;
  builder.SetColor(color).Box(centre, size, 0.08f);
  object.Add<MeshRenderer>(std::make_shared<Mesh>(builder.Build()), Material::Lit());
}

// A clip with a single rotation channel for the object at `path`. It goes from rest to `turn` at
// 0.4, eases back to 0.7 of it, returns to the full turn at 1 and is at rest again at 1.4: for the
// pickup's 60 about x that is 0, 60, 42, 60, 0. Ending on the starting value lets the return to
// "Idle" begin from the rest pose.
std::shared_ptr<AnimationClip> Clip(std::string name, std::string path, Vec3 turn) {
  using Key = AnimationClip::Key<Vec3>;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->transforms.push_back(
      {std::move(path),
       AnimationClip::Channel::Rotation,
       {Key{0, Vec3{0}, Ease::SineInOut}, Key{0.4f, turn, Ease::SineInOut},
        Key{0.7f, turn * 0.7f, Ease::SineInOut}, Key{1, turn, Ease::SineInOut}, Key{1.4f, Vec3{0}}}});
  return clip;
}

// Idle, and the two moves that a trigger of their name plays once.
std::shared_ptr<AnimatorController> CharacterMoves() {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Pickup", AnimatorParameter::Trigger}, {"Wave", AnimatorParameter::Trigger}};
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->loop = true;
  // This clip has no channels and so no keys to take a length from; the length is set by hand.
  idle->length = 1;
  controller->states = {{"Idle", idle},
                        {"Pickup", Clip("Pickup", "Body", {60, 0, 0})},
                        {"Wave", Clip("Wave", "Body/Arm", {0, 0, 150})}};
  // Two transitions for a move: one into it, conditioned on the trigger of the same name, and one
  // back to "Idle" that has no condition and carries 1.f where the first has nullopt. State,
  // trigger and `Demo::m_animations` entry share one string, so a new move needs the same spelling
  // in all three.
  for (const char* move : {"Pickup", "Wave"}) {
    controller->transitions.push_back({"", move, {{move}}, std::nullopt, 0.1f});
    controller->transitions.push_back({move, "Idle", {}, 1.f, 0.1f});
  }
  controller->defaultState = "Idle";
  return controller;
}

// Builds the tree that the clips address by path from the animator's object: "Body" and
// "Body/Arm". Renaming or moving either child would leave its clip without the object it names.
// Head and arm hang below the body, so the pickup's bend carries them along.
Object& Character(Scene& scene, std::string name, Vec3 at, Color color,
                  const std::shared_ptr<AnimatorController>& moves) {
  Object& root = scene.CreateObject(std::move(name));
  root.transform().SetPosition(at);
  Object& body = root.AddChild("Body");
  AddBox(body, {0, 1.1f, 0}, {1, 1.4f, 0.6f}, color);
  Object& head = body.AddChild("Head");
  // The body's box ends at 1.1 + 0.7 = 1.8 and the head's begins at 2.2 - 0.35 = 1.85, which
  // leaves a thin gap between them.
  AddBox(head, {0, 2.2f, 0}, Vec3{0.7f}, Color::Hex(0xF2C9A0));
  Object& arm = body.AddChild("Arm");
  // The arm's origin is its shoulder. The box below it is 0.9 high around y = -0.45, so its top
  // lies at the origin and the wave swings the arm from the shoulder rather than about its middle.
  arm.transform().SetLocalPosition({0.65f, 1.7f, 0});
  AddBox(arm, {0.1f, -0.45f, 0}, {0.25f, 0.9f, 0.25f}, color);
  auto& animator = root.Add<Animator>();
  animator.SetController(moves);
  // The moving parts are below the animator's object, which draws nothing itself.
  animator.alwaysAnimate = true;
  return root;
}

void Ground(Scene& scene, Vec3 centre, Vec3 size, Color color) {
  AddBox(scene.CreateObject("Ground"), centre, size, color);
}

void BuildCameraDemo(Scene& scene, Builder&) {
  // Centred at -0.1 and 0.2 thick, the slab has its top at height 0, the level the characters are
  // placed at.
  Ground(scene, {0, -0.1f, 0}, {30, 0.2f, 30}, Color::Hex(0xCFE8C9));
  const auto moves = CharacterMoves();
  Object& rig = scene.CreateObject("CameraRig");
  Camera& camera = AddLotCamera(rig, 4);
  camera.projection.orthographic = false;
  camera.object().SetTag("MainCamera");
  // Added to the camera's own object and not to the rig, because CameraLogic moves and turns the
  // object it sits on.
  auto& logic = camera.object().Add<CameraLogic>();
  logic.m_distance = 7;
  logic.m_height = 3.5f;
  logic.m_lookAtAroundAngle = 20;
  const Color colours[] = {Color::Hex(0x3D9BF0), Color::Hex(0xF25C5C), Color::Hex(0xFF9F2E)};
  // The characters stand at x = -4, 0 and 4 and share one controller. Index 1, set below, makes
  // the middle one the first target.
  for (int i = 0; i < 3; ++i)
    logic.m_targets.emplace_back(Character(scene, fmt::format("Character{}", i + 1),
                                           {static_cast<float>(i - 1) * 4, 0, 0}, colours[i], moves));
  logic.m_currentIndex = 1;
  // Demo::Start looks for a DevGui and adds no window when it finds none, so the scene has to
  // bring the canvas.
  MakeDevGuiCanvas(scene);
  scene.CreateObject("Demo").Add<Demo>().m_cameraLogic = logic;
}

void BuildLeaderDemo(Scene& scene, Builder&) {
  // A game in the plane the camera faces: the leader runs across it, the followers chase it.
  Ground(scene, {0, 0, 1}, {60, 60, 0.2f}, Color::Hex(0xDCE3EA));
  Object& leader = scene.CreateObject("General");
  // CameraController::Start finds the leader by this tag, since no target is assigned to the
  // camera here.
  leader.SetTag("Player");
  AddBox(leader, {0, 0, 0}, Vec3{1.4f}, Color::Hex(0xF7C843));
  // General::Awake looks for this body on its own object; without it the leader has no velocity to
  // set and stays put.
  leader.Add<RigidBody2D>();
  Object& followers = scene.CreateObject("Followers");
  Object& sidekick = followers.AddChild("Sidekick");
  AddBox(sidekick, {0, 0, 0}, Vec3{0.7f}, Color::Hex(0x4CC15A));
  sidekick.Add<RigidBody2D>();
  sidekick.Add<Sidekick>();
  // This sidekick is switched off and sits under the object handed to the spawner as its
  // `rootTransform` below.
  sidekick.SetActive(false);
  auto& general = leader.Add<General>();
  general.rootTransform = followers;
  general.interval = 1.5;
  general.maxCount = 6;
  // General reads the two axes that this component writes from the keys.
  leader.Add<KeyAxes>();

  Object& view = scene.CreateObject("FollowCamera");
  Camera& camera = view.Add<Camera>();
  camera.projection.size = 12;
  view.SetTag("MainCamera");
  auto& follow = view.Add<CameraController>();
  // With no height and a distance of 30 the camera starts at the leader's position plus {0, 0,
  // -30} and looks along +z, straight at the x-y plane of play. The ground, centred at z = 1, lies
  // behind the boxes.
  follow.offsetHeight = 0;
  follow.offsetDistance = 30;
  // CameraController applies this once per update, in degrees, so holding Q or E turns the view by
  // one degree an update.
  follow.rotateSpeed = 1;

  DevGui& gui = MakeDevGuiCanvas(scene);
  // The window holds Refs and looks them up on every draw, so it shows nothing once either
  // component is gone.
  gui.AddWindow([general = Ref<General>(general), follow = Ref<CameraController>(follow)](DevGui& ui) {
    const General* leaderNow = general.TryGet();
    const CameraController* camera = follow.TryGet();
    if (!leaderNow || !camera) return;
    ui.Label("WASD or arrows: lead the followers");
    ui.Label("F: follow or hold the camera; Q and E: turn it");
    ui.Label(
        fmt::format("{} followers, camera {}", leaderNow->count(), camera->following ? "following" : "held"));
  });
}

}  // namespace

TARNBURY_DEMO_SCENE("CameraDemo", "Three characters, a camera that turns between them, Pickup and Wave",
                    BuildCameraDemo);
TARNBURY_DEMO_SCENE("LeaderDemo", "A leader with followers that chase it, under a following camera",
                    BuildLeaderDemo);

}  // namespace tarnbury
