/*
 * Sends a commander to a tapped point and arranges its soldiers on a circle round that
 * destination. Player::Update casts a ray from the main camera through the tap, gives the hit
 * point to the commander's agent and hands out places from CircleFormer; Soldier::Update passes a
 * changed place to its own agent. Player::OnSpawn adds arriving soldiers to the list whose order
 * decides their places. The scene builder describes the same floor three times, as mesh, collider
 * and walkable surface, and these have to agree.
 */
#include "devtools/demo_scenes/commander_demo.h"

#include <fmt/format.h>
#include <cmath>

#include <memory>

#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace tarnbury {

Vec3 CircleFormer::Position(int index, Vec3 centre) const {
  // With `count` 8 and radius 2.5, index 2 is a quarter turn and lands at centre + {0, 0, 2.5}. An
  // index of `count` or more goes round again, so 8 shares the place of 0. A count of 0 is treated
  // as 1 to avoid dividing by zero.
  const float angle =
      2 * glm::pi<float>() * static_cast<float>(index) / static_cast<float>(std::max(count, 1));
  return centre + Vec3{std::cos(angle) * radius, 0, std::sin(angle) * radius};
}

void Soldier::Awake() { agent = object().Get<NavAgent>(); }

void Soldier::Update() {
  // Player sets the place every update, so the agent is told only when it differs from where it is
  // already heading.
  if (NavAgent* own = agent.TryGet(); own && own->destination() != destination)
    own->SetDestination(destination);
}

void Player::Awake() {
  ZorSpawner::Awake();
  agent = object().Get<NavAgent>();
  circleFormer = object().Get<CircleFormer>();
}

void Player::Update() {
  // The override replaces the spawner's own Update, so it has to be called here.
  ZorSpawner::Update();
  const Input& input = engine().Service<Input>();
  NavAgent* own = agent.TryGet();
  const CircleFormer* former = circleFormer.TryGet();
  if (!own || !former) return;
  const Touch* press = input.FindTouch(0);
  if (press && press->phase == TouchPhase::Began && !input.GetKey("left shift")) {
    Camera* camera = nullptr;
    for (Camera* candidate : engine().Service<Renderer>().cameras()) {
      // A camera with `target` set is passed over. The loop does not stop at a match, so the last
      // camera that fits is used.
      if (!candidate->target && candidate->object().CompareTag("MainCamera")) camera = candidate;
    }
    if (camera) {
      hit = engine().Service<Physics>().Raycast(camera->ScreenToWorldRay(press->position));
      // A ray that hits nothing leaves the commander on its present course.
      if (hit) own->SetDestination(hit->point);
    }
  }
  // Runs on every update, not just after a tap, so soldiers that spawn later join in. The circle
  // is laid round the commander's destination, which sends them straight to their final places. A
  // soldier that is gone keeps its slot in the list, so the others keep their numbers.
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    if (Soldier* soldier = soldiers[i].TryGet())
      soldier->SetDestination(former->Position(static_cast<int>(i), own->destination()));
  }
}

void Player::OnSpawn(Soldier* soldier) {
  ZorSpawner::OnSpawn(soldier);
  const CircleFormer* former = circleFormer.TryGet();
  if (!soldier || !former) return;
  // The size before adding is the newcomer's index, the same number Update will use for it; that
  // is why it joins the list last.
  const Vec3 at = former->Position(static_cast<int>(soldiers.size()), object().transform().position());
  if (NavAgent* walker = soldier->object().Get<NavAgent>()) walker->Warp(at);
  soldier->object().transform().SetPosition(at);
  // Matches the place it was just put at; otherwise its first Update could send it towards the
  // default {0, 0, 0}.
  soldier->SetDestination(at);
  soldiers.emplace_back(*soldier);
}

namespace {

void AddBox(Object& object, Vec3 centre, Vec3 size, Color color) {
  MeshBuilder builder;
  builder.SetColor(color).Box(centre, size, 0.06f);
  object.Add<MeshRenderer>(std::make_shared<Mesh>(builder.Build()), Material::Lit());
}

// Shared by the drawn floor, its collider and the walkable surface, so that a tap on the visible
// ground hits a spot agents can be sent to.
constexpr Vec2 kField{30, 30};

void BuildCommanderDemo(Scene& scene, Builder& b) {
  Object& ground = scene.CreateObject("Ground");
  AddBox(ground, {0, -0.1f, 0}, {kField.x, 0.2f, kField.y}, Color::Hex(0xCFE8C9));
  auto& floor = ground.Add<BoxCollider>();
  // Same box as the mesh: centred at -0.1 and 0.2 thick, its top is at height 0, where the
  // walkable ground is added.
  floor.SetCenter({0, -0.1f, 0});
  floor.SetSize({kField.x, 0.2f, kField.y});
  NavMeshSource surface;
  surface.AddGround({0, 0, 0}, kField);
  b.engine().Service<Navigation>().Build(surface);

  Object& rig = scene.CreateObject("CameraRig");
  AddLotCamera(rig, 12).object().SetTag("MainCamera");

  Object& commander = scene.CreateObject("Commander");
  AddBox(commander, {0, 0.8f, 0}, {1, 1.6f, 1}, Color::Hex(0xF25C5C));
  commander.Add<NavAgent>().speed = 6;
  commander.Add<CircleFormer>();
  Object& troop = scene.CreateObject("Soldiers");
  Object& soldier = troop.AddChild("Soldier");
  AddBox(soldier, {0, 0.5f, 0}, {0.7f, 1, 0.7f}, Color::Hex(0x3D9BF0));
  soldier.Add<NavAgent>().speed = 5;
  soldier.Add<Soldier>();
  soldier.SetActive(false);
  auto& player = commander.Add<Player>();
  player.rootTransform = troop;
  player.interval = 0.5;
  // Equal to CircleFormer's default `count`, so a full troop fills the circle once with no two
  // soldiers on one place.
  player.maxCount = 8;

  DevGui& gui = MakeDevGuiCanvas(scene);
  gui.AddWindow([player = Ref<Player>(player)](DevGui& ui) {
    const Player* now = player.TryGet();
    if (!now) return;
    ui.Label("Tap the ground: the commander goes there, the soldiers form a circle");
    ui.Label(fmt::format("{} soldiers; hold Left Shift to tap without moving", now->soldiers.size()));
  });
}

}  // namespace

TARNBURY_DEMO_SCENE("CommanderDemo", "A commander and its soldiers walking in a circle formation",
                    BuildCommanderDemo);

}  // namespace tarnbury
