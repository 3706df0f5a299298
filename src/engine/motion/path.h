// A waypoint path that things move along at constant speed: straight between waypoints or smoothed through
// them.
#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace tarnbury {

enum class PathShape {
  Straight,
  // A Catmull-Rom curve (of the centripetal kind) through every waypoint.
  Smooth,
};

class Path {
 public:
  // Where and which way along the path a point lies; `direction` is zero on a segment of no length.
  struct Pose {
    Vec3 position;
    Vec3 direction;
  };

  Path() = default;
  explicit Path(std::vector<Vec3> waypoints, PathShape shape = PathShape::Straight, bool closed = false);

  std::span<const Vec3> waypoints() const { return waypoints_; }
  int waypointCount() const { return static_cast<int>(waypoints_.size()); }
  int lastWaypoint() const { return waypointCount() - 1; }
  PathShape shape() const { return shape_; }
  // A closed path runs on from its last waypoint back to its first.
  bool closed() const { return closed_; }
  float length() const { return distances_.empty() ? 0 : distances_.back(); }

  // The distance along the path from the first waypoint to `index`. On a closed path `waypointCount()` stands
  // for the first waypoint reached again, at `length()`.
  float WaypointDistance(int index) const;

  // The pose at `distance` along the path, clamped to its ends (wrapped, for a closed path). `hint` is the
  // caller's memory of the last segment it asked about, so that a steady walk along the path costs no search.
  Pose At(float distance, int& hint) const;
  Pose At(float distance) const {
    int hint = 0;
    return At(distance, hint);
  }

 private:
  void Sample();

  std::vector<Vec3> waypoints_;
  PathShape shape_ = PathShape::Straight;
  bool closed_ = false;
  // The path as a polyline: its points, the distance along the path to each, and the point of each waypoint.
  std::vector<Vec3> points_;
  std::vector<float> distances_;
  std::vector<int> waypointPoints_;
};

}  // namespace tarnbury
