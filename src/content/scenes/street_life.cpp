/*
 * Drives what moves in the street and builds the ground it walks on. A car gets its looped path
 * once, in Start, and its follower does the rest; a stroller is steered anew in Update, resting
 * between two ends. The navigation is built in Awake, ahead of the stroller's first destination in
 * Start.
 */
#include "content/scenes/street_life.h"

#include "engine/base/log.h"
#include "engine/motion/animator.h"
#include "engine/motion/path.h"
#include "engine/motion/path_follower.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {

void StreetCar::Start() {
  auto* follower = object().Get<PathFollower>();
  if (!follower || route.size() < 2) return;
  // A closed route runs from its first point: setting off elsewhere is the same route begun there.
  std::vector<Vec3> points;
  // With eight points and a first point of 4 the order is 4, 5, 6, 7, 0, 1, 2, 3.
  for (std::size_t i = 0; i < route.size(); ++i) points.push_back(route[(firstPoint + i) % route.size()]);
  auto path = std::make_shared<Path>(std::move(points), PathShape::Smooth, true);
  follower->speed = speed;
  follower->Follow(std::move(path), {.loop = PathLoop::Restart});
}

void Stroller::Start() {
  if (auto* agent = object().Get<NavAgent>()) {
    agent->Warp(from);
    agent->SetDestination(to);
  }
}

void Stroller::Update() {
  auto* agent = object().Get<NavAgent>();
  if (!agent) return;
  if (auto* animator = object().Get<Animator>()) {
    animator->SetBool("Walking", glm::length(agent->velocity()) > kWalkingSpeed);
  }
  if (!agent->arrived()) return;
  // Time counts just while the agent has arrived, so a walk does not use up the rest.
  resting_ += static_cast<float>(engine().time().deltaTime);
  if (resting_ < rest) return;
  resting_ = 0;
  headingTo_ = !headingTo_;
  agent->SetDestination(headingTo_ ? to : from);
}

void StreetGround::Awake() {
  NavMeshSource source;
  for (const Area& area : ground) source.AddGround(area.center, area.size);
  for (const OrientedBox& box : obstacles) source.AddObstacle(box);
  if (!engine().Service<Navigation>().Build(source)) LogWarning("The street's walkable ground did not build");
}

}  // namespace tarnbury
