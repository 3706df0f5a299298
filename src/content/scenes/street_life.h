// What moves on the street corner: cars that drive round the road, people who stroll between two spots,
// and the walkable ground they stroll on.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace tarnbury {

// Drives its object round a closed route on the road with the PathFollower beside it.
class StreetCar : public Component {
 public:
  std::vector<Vec3> route;
  float speed = 9;
  // The point of the route it sets off from, so that cars on one route spread out.
  int firstPoint = 0;

 protected:
  void Start() override;
};

// Walks its NavAgent from one spot to the other and back, resting a moment at each, and tells its animator
// whether it is walking.
class Stroller : public Component {
 public:
  Vec3 from{0};
  Vec3 to{0};
  float rest = 1.2f;
  // Below this speed the figure stands rather than walks.
  static constexpr float kWalkingSpeed = 0.3f;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool headingTo_ = true;
  float resting_ = 0;
};

// Builds the walkable surface from its ground rectangles and obstacles when it wakes, before anyone starts.
class StreetGround : public Component {
 public:
  struct Area {
    Vec3 center;
    Vec2 size;
  };
  std::vector<Area> ground;
  std::vector<OrientedBox> obstacles;

 protected:
  void Awake() override;
};

}  // namespace tarnbury
