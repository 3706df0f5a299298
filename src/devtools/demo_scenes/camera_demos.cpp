/*
 * Moves two kinds of camera and steers a leader with its followers. CameraLogic eases towards a
 * place beside its current target, and Demo switches that target and sends triggers to the
 * animators it collected at Start. CameraController keeps a turning offset from its target, with
 * `lastPosition` carrying the camera's place from LateUpdate into the next Update. For the leader,
 * KeyAxes turns keys into two axes, General turns the axes into its body's velocity, and a
 * Sidekick reaches the leader through General::instance() to chase it.
 */
#include "devtools/demo_scenes/camera_demos.h"

#include <algorithm>
#include <cmath>

#include "devtools/imgui/dev_gui.h"
#include "engine/motion/animator.h"
#include "engine/physics/body_2d.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace tarnbury {

// ---- turning from character to character

void CameraLogic::SwitchTarget(int step) {
  if (m_targets.empty()) return;
  const int count = static_cast<int>(m_targets.size());
  m_currentIndex += step;
  // With three targets, a step of 1 from index 2 gives 3 and wraps to 0; a step of -1 from index 0
  // gives -1 and wraps to 2.
  if (m_currentIndex >= count) m_currentIndex = 0;
  if (m_currentIndex < 0) m_currentIndex = count - 1;
  m_currentTarget = m_targets[static_cast<std::size_t>(m_currentIndex)];
}

// The clamp guards this lookup against an index set outside the list; `m_currentIndex` itself
// keeps the value it was given.
void CameraLogic::Start() {
  if (!m_targets.empty())
    m_currentTarget =
        m_targets[static_cast<std::size_t>(std::clamp(m_currentIndex, 0, int(m_targets.size()) - 1))];
}

void CameraLogic::LateUpdate() {
  const Object* target = m_currentTarget.TryGet();
  if (!target) return;
  const float angle = glm::radians(m_lookAtAroundAngle);
  const Vec3 centre = target->transform().position();
  // Angle 0 puts the camera on the target's -z side. An angle of 20 with distance 7 and height 3.5
  // gives an offset of about {2.39, 3.5, -6.58}.
  const Vec3 place = centre + Vec3{std::sin(angle) * m_distance, m_height, -std::cos(angle) * m_distance};
  // Eases towards the new character rather than jumping.
  const Vec3 now = object().transform().position();
  // The share of the remaining way covered this frame: about 0.067 at 60 frames a second. The
  // clamp keeps a frame longer than a quarter of a second from overshooting.
  const float follow = std::clamp(static_cast<float>(engine().time().deltaTime) * 4, 0.f, 1.f);
  object().transform().SetPosition(now + (place - now) * follow);
  // Aimed one unit above the target's origin, and after the move, so that the direction is taken
  // from the new position.
  object().transform().LookAt(centre + Vec3{0, 1, 0});
}

void Demo::Start() {
  // Collected once, as plain pointers: an animator created later gets no triggers, and those in
  // the list must stay alive as long as Trigger can be called.
  m_animators = engine().FindAllByType<Animator>();
  DevGui* gui = engine().FindByType<DevGui>();
  if (!gui) return;
  Ref<Demo> self(*this);
  gui->AddWindow([self](DevGui& ui) {
    Demo* demo = self.TryGet();
    if (!demo) return;
    ui.BeginRow(2);
    // The button is called before the camera is checked, so it is drawn even when there is no
    // camera logic to act on.
    if (ui.Button("Previous character (Q)") && demo->m_cameraLogic) demo->m_cameraLogic->SwitchTarget(-1);
    if (ui.Button("Next character (E)") && demo->m_cameraLogic) demo->m_cameraLogic->SwitchTarget(1);
    ui.EndRow();
    ui.Space(16);
    // Rows end after the entry numbered n / 2 and after the last.
    const int count = static_cast<int>(demo->m_animations.size());
    // Five animations give split 2: a row of three, then one of two. The default two give split 1
    // and fit in the first row, so no second row is opened.
    const int split = count / 2;
    ui.BeginRow(split + 1);
    for (int i = 0; i < count; ++i) {
      const std::string& animation = demo->m_animations[static_cast<std::size_t>(i)];
      if (ui.Button(animation)) demo->Trigger(animation);
      if (i == split && i + 1 < count) {
        ui.EndRow();
        ui.BeginRow(std::max(count - split - 1, 1));
      }
    }
    ui.EndRow();
    ui.Space(16);
    const Color black{0, 0, 0, 1};
    ui.Label("WASD or arrows: Move", black);
    ui.Label("Left Shift: Walk", black);
    ui.Label("Space: Jump", black);
  });
}

void Demo::Trigger(const std::string& animation) {
  for (Animator* animator : m_animators) animator->SetTrigger(animation);
}

void Demo::Update() {
  const Input& input = engine().Service<Input>();
  CameraLogic* camera = m_cameraLogic.TryGet();
  if (!camera) return;
  if (input.GetKeyDown("q")) camera->SwitchTarget(-1);
  if (input.GetKeyDown("e")) camera->SwitchTarget(1);
}

// ---- following the player

void CameraController::Start() {
  if (!cameraTarget) {
    for (Object* root : engine().activeScene().roots()) {
      root->ForEachInTree([this](Object& candidate) {
        // The walk goes on after a match, so the check for an empty `cameraTarget` is what makes
        // the first tagged object win.
        if (!cameraTarget && candidate.CompareTag("Player")) cameraTarget = candidate;
      });
    }
  }
  const Object* target = cameraTarget.TryGet();
  if (!target) return;
  lastPosition = target->transform().position() + Vec3{0, offsetHeight, -offsetDistance};
  // Update works from this offset alone; changing `offsetHeight` or `offsetDistance` after Start
  // has no effect on it.
  offset = lastPosition - target->transform().position();
  object().transform().SetPosition(lastPosition);
}

void CameraController::Update() {
  const Input& input = engine().Service<Input>();
  if (input.GetKeyDown("f")) following = !following;
  // Q wins when both keys are held.
  rotate = input.GetKey("q") ? -1.f : input.GetKey("e") ? 1.f : 0.f;
  const Object* target = cameraTarget.TryGet();
  if (!target) return;
  if (following) {
    // Turning the offset about the vertical axis keeps the camera's height and distance. While the
    // camera is held, the offset does not turn.
    offset = glm::angleAxis(glm::radians(rotate * rotateSpeed), Vec3{0, 1, 0}) * offset;
    const float t = std::clamp(smoothing * static_cast<float>(engine().time().deltaTime), 0.f, 1.f);
    const Vec3 goal = target->transform().position() + offset;
    object().transform().SetPosition(lastPosition + (goal - lastPosition) * t);
  } else {
    // A held camera stays in place but still turns to face the target below.
    object().transform().SetPosition(lastPosition);
  }
  object().transform().LookAt(target->transform().position());
}

// Records where the camera ended up, so a move made by other code after Update becomes the next
// starting point.
void CameraController::LateUpdate() { lastPosition = object().transform().position(); }

// ---- the leader and its followers

Vec2 General::velocity() const {
  const RigidBody2D* own = body.TryGet();
  return own ? own->velocity : Vec2{0};
}

void General::Awake() {
  ZorSpawner::Awake();
  body = object().Get<RigidBody2D>();
}

void General::FixedUpdate() {
  RigidBody2D* own = body.TryGet();
  if (!own) return;
  const Input& input = engine().Service<Input>();
  // The leader runs in the plane the camera looks at: "Vertical" is up the screen.
  const Vec2 wanted{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
  // Normalising keeps diagonals from being faster: {1, 1} becomes about 7.07 on each axis at speed
  // 10. The length check avoids normalising a zero vector, which would give NaN.
  own->velocity = glm::length(wanted) > 0 ? glm::normalize(wanted) * moveSpeed : Vec2{0};
}

void General::OnSpawn(Sidekick* follower) {
  ZorSpawner::OnSpawn(follower);
  if (follower) follower->object().transform().SetPosition(object().transform().position());
}

void Sidekick::Awake() { body = object().Get<RigidBody2D>(); }

void Sidekick::FixedUpdate() {
  RigidBody2D* own = body.TryGet();
  General* leader = General::instance();
  if (!own || !leader) return;
  const Vec3 towards = leader->object().transform().position() - object().transform().position();
  // Not normalised, so the wanted speed grows with distance: 2 units away at `moveSpeed` 5 asks
  // for 10. The velocity then closes just a small part of the difference per step, which makes
  // followers swing past the leader and back.
  const Vec2 wanted = Vec2{towards.x, towards.y} * moveSpeed;
  const float t = std::clamp(static_cast<float>(engine().time().fixedDeltaTime), 0.f, 1.f);
  own->velocity += (wanted - own->velocity) * t;
}

void KeyAxes::Update() {
  Input& input = engine().Service<Input>();
  // Opposite keys held together cancel to 0, and an axis falls back to 0 in the first update after
  // its keys are released.
  const auto held = [&input](const char* a, const char* b) { return input.GetKey(a) || input.GetKey(b); };
  input.SetAxis("Horizontal", (held("d", "right") ? 1.f : 0.f) - (held("a", "left") ? 1.f : 0.f));
  input.SetAxis("Vertical", (held("w", "up") ? 1.f : 0.f) - (held("s", "down") ? 1.f : 0.f));
}

}  // namespace tarnbury
