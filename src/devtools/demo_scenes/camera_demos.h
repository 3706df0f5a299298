// The camera demos and the leader demo: a camera that turns from character to character, a camera that
// follows the object tagged "Player" with a smoothed offset, and a leader whose followers chase it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "util/pool/zor_spawner.h"

namespace tarnbury {

class Animator;
class RigidBody2D;

class CameraLogic : public Component {
 public:
  Ref<Object> m_currentTarget;
  float m_distance = 6, m_height = 3, m_lookAtAroundAngle = 0;
  std::vector<Ref<Object>> m_targets;
  int m_currentIndex = 0;

  // Moves `step` targets on, wrapping at both ends; nothing without targets.
  void SwitchTarget(int step);

 protected:
  void Start() override;
  void LateUpdate() override;
};

class Demo : public Component {
 public:
  std::vector<std::string> m_animations{"Pickup", "Wave"};
  std::vector<Animator*> m_animators;
  Ref<CameraLogic> m_cameraLogic;

  // Sets the trigger on every animator of the scene.
  void Trigger(const std::string& animation);

 protected:
  void Start() override;
  void Update() override;
};

class CameraController : public Component {
 public:
  Ref<Object> cameraTarget;
  float rotateSpeed = 90, rotate = 0, offsetDistance = 10, offsetHeight = 8, smoothing = 3;
  Vec3 offset{0};
  bool following = true;
  Vec3 lastPosition{0};

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

class Sidekick;

// The leader: the axes "Horizontal" and "Vertical" drive its body; each follower starts where it stands.
class General : public ZorSpawner<Sidekick, General> {
 public:
  float moveSpeed = 10;
  Ref<RigidBody2D> body;
  Vec2 velocity() const;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnSpawn(Sidekick* follower) override;
};

class Sidekick : public Component {
 public:
  float moveSpeed = 5;
  Ref<RigidBody2D> body;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

// Writes the arrow keys and WASD into the axes "Horizontal" and "Vertical", for the demos that read them.
class KeyAxes : public Component {
 protected:
  void Update() override;
};

}  // namespace tarnbury
