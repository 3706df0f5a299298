#include "engine/motion/path.h"

#include <algorithm>

namespace tarnbury {
namespace {

// Enough that a curve's polyline is within a hair of the curve at the sizes of a lot, and that the speed
// along it is even.
constexpr int kPointsPerSmoothSegment = 16;
// Knots of waypoints that stand on each other are kept this far apart, so that the curve stays defined.
constexpr float kShortestKnot = 1e-4f;

// The centripetal form of the curve: its knots are spaced by the square root of the distance between
// waypoints, which keeps it from looping or overshooting where short and long segments meet.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float s) {
  auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(glm::distance(a, b)), kShortestKnot); };
  const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
  const float t = t1 + (t2 - t1) * s;
  auto mix = [t](Vec3 a, Vec3 b, float ta, float tb) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
  };
  const Vec3 a1 = mix(p0, p1, t0, t1), a2 = mix(p1, p2, t1, t2), a3 = mix(p2, p3, t2, t3);
  const Vec3 b1 = mix(a1, a2, t0, t2), b2 = mix(a2, a3, t1, t3);
  return mix(b1, b2, t1, t2);
}

}  // namespace

Path::Path(std::vector<Vec3> waypoints, PathShape shape, bool closed)
    : waypoints_(std::move(waypoints)), shape_(shape), closed_(closed && waypoints_.size() > 1) {
  Sample();
}

void Path::Sample() {
  const int count = waypointCount();
  const int segments = closed_ ? count : count - 1;
  waypointPoints_.assign(count, 0);
  if (count == 0) return;
  points_.push_back(waypoints_[0]);
  // Beyond an open end the curve's missing neighbour is mirrored, so the curve leaves the end straight.
  auto neighbour = [&](int index) {
    if (closed_) return waypoints_[(index % count + count) % count];
    if (index < 0) return 2.f * waypoints_[0] - waypoints_[std::min(1, count - 1)];
    if (index >= count) return 2.f * waypoints_[count - 1] - waypoints_[std::max(0, count - 2)];
    return waypoints_[index];
  };
  for (int segment = 0; segment < segments; ++segment) {
    const Vec3 from = neighbour(segment), to = neighbour(segment + 1);
    if (shape_ == PathShape::Smooth) {
      const Vec3 before = neighbour(segment - 1), after = neighbour(segment + 2);
      for (int step = 1; step < kPointsPerSmoothSegment; ++step) {
        points_.push_back(
            CatmullRom(before, from, to, after, static_cast<float>(step) / kPointsPerSmoothSegment));
      }
    }
    points_.push_back(to);
    if (segment + 1 < count) waypointPoints_[segment + 1] = static_cast<int>(points_.size()) - 1;
  }
  distances_.reserve(points_.size());
  distances_.push_back(0);
  for (std::size_t i = 1; i < points_.size(); ++i) {
    distances_.push_back(distances_.back() + glm::distance(points_[i - 1], points_[i]));
  }
}

float Path::WaypointDistance(int index) const {
  if (waypoints_.empty() || index <= 0) return 0;
  if (index >= waypointCount()) return length();
  return distances_[waypointPoints_[index]];
}

Path::Pose Path::At(float distance, int& hint) const {
  if (points_.size() < 2) return {points_.empty() ? Vec3{} : points_[0], Vec3{}};
  const float total = length();
  if (closed_ && total > 0) {
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
  }
  distance = std::clamp(distance, 0.f, total);
  const int last = static_cast<int>(points_.size()) - 2;
  int segment = std::clamp(hint, 0, last);
  // A walker moves a segment or so per frame: look beside the hint before searching the whole path.
  if (distance < distances_[segment] || distance > distances_[segment + 1]) {
    if (segment < last && distance >= distances_[segment + 1] && distance <= distances_[segment + 2]) {
      ++segment;
    } else {
      const auto above = std::upper_bound(distances_.begin(), distances_.end(), distance);
      segment = std::clamp(static_cast<int>(above - distances_.begin()) - 1, 0, last);
    }
  }
  hint = segment;
  const Vec3 from = points_[segment], to = points_[segment + 1];
  const float span = distances_[segment + 1] - distances_[segment];
  const float f = span > 0 ? (distance - distances_[segment]) / span : 0;
  return {from + (to - from) * f, span > 0 ? (to - from) / span : Vec3{}};
}

}  // namespace tarnbury
