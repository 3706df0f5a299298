// The commander demo: a tap on the ground sends the commander there over the walkable surface, and its
// soldiers take their places on a circle round the same spot.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "util/pool/zor_spawner.h"

namespace tarnbury {

class NavAgent;

// Places on a circle round a centre, numbered from 0, `count` to a full turn.
class CircleFormer : public Component {
 public:
  float radius = 2.5f;
  int count = 8;
  Vec3 Position(int index, Vec3 centre) const;
};

class Soldier : public Component {
 public:
  Ref<NavAgent> agent;
  Vec3 destination{0};
  void SetDestination(Vec3 v) { destination = v; }

 protected:
  void Awake() override;
  void Update() override;
};

class Player : public ZorSpawner<Soldier, Player> {
 public:
  Ref<CircleFormer> circleFormer;
  Ref<NavAgent> agent;
  std::optional<RaycastHit> hit;
  std::vector<Ref<Soldier>> soldiers;

 protected:
  void Awake() override;
  void Update() override;
  void OnSpawn(Soldier* soldier) override;
};

}  // namespace tarnbury
