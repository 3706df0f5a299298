// A walker on the navigation surface: given a destination, it moves its object along the shortest path
// round obstacles, speeding up, braking and turning to face where it goes.
#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace tarnbury {

// Follows the corners of its path one after the other, held on the surface at every step; agents do not
// steer round each other. Paths are found inside SetDestination, so none is ever pending.
class NavAgent : public Component {
 public:
  // Top speed in units a second, and how quickly it is reached and lost.
  float speed = 3.5f;
  float acceleration = 8;
  // Degrees a second.
  float angularSpeed = 360;
  // It stops this far short of the destination.
  float stoppingDistance = 0;
  // Kept for the surface's agent size; the surface itself keeps walkers that far from walls.
  float radius = 0.5f;
  // Slows down so as to stop at the destination instead of arriving at full speed.
  bool autoBraking = true;
  bool updateRotation = true;
  // Brakes to a halt and holds, keeping its path.
  bool isStopped = false;

  // Finds the way to the nearest point of the surface to `target`; false when the agent or the target is
  // off the surface, and then the old path is dropped.
  bool SetDestination(Vec3 target);
  void ResetPath();
  // Puts the agent on the surface at the point nearest `position`, dropping its path.
  bool Warp(Vec3 position);

  Vec3 destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  bool pathPending() const { return false; }
  // False when the destination cannot be reached and the path ends at the nearest point that can.
  bool pathComplete() const { return pathComplete_; }
  // Along the rest of the path; 0 without a path.
  float remainingDistance() const;
  // Within the stopping distance of the path's end and at rest.
  bool arrived() const;
  Vec3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return location_.has_value(); }
  // The corners still ahead, the last being the destination.
  std::vector<Vec3> pathCorners() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  // One frame's movement.
  void Step(const NavMesh& mesh, float deltaTime);
  // Finds the surface under the object when it has none, or when something else moved the object.
  bool Locate(const NavMesh& mesh);
  // The surface the agent stands on changed: everything it knew of the old one is void.
  void Forget();

  std::optional<NavPoint> location_;
  Vec3 placed_{0};
  Vec3 destination_{0};
  std::vector<Vec3> corners_;
  std::size_t next_ = 0;
  bool pathComplete_ = false;
  Vec3 velocity_{0};
};

}  // namespace tarnbury
