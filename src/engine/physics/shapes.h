// The three collision shapes in world space, with ray tests, overlap tests and their bounding boxes.
#pragma once

#include <optional>
#include <variant>

#include "engine/base/math.h"

namespace tarnbury {

struct Sphere {
  Vec3 center;
  float radius = 0.5f;
};

// A box turned by `rotation` about its centre.
struct OrientedBox {
  Vec3 center;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  Quat rotation = kNoRotation;
};

// All points within `radius` of the segment from `a` to `b`.
struct Capsule {
  Vec3 a;
  Vec3 b;
  float radius = 0.5f;
};

using Shape = std::variant<Sphere, OrientedBox, Capsule>;

// Where a ray first meets a shape's surface; the point is `ray.At(distance)`.
struct ShapeHit {
  float distance = 0;
  Vec3 normal;
};

// The ray's direction must be a unit vector. A ray that starts inside a shape does not hit it, so a probe
// standing in a volume sees past it. Hits beyond `maxDistance` are left out.
std::optional<ShapeHit> RayTest(const Ray& ray, const Sphere& sphere, float maxDistance);
std::optional<ShapeHit> RayTest(const Ray& ray, const OrientedBox& box, float maxDistance);
std::optional<ShapeHit> RayTest(const Ray& ray, const Capsule& capsule, float maxDistance);
std::optional<ShapeHit> RayTest(const Ray& ray, const Shape& shape, float maxDistance);

// Touching counts as overlapping.
bool Overlaps(const Shape& a, const Shape& b);

Bounds BoundsOf(const Shape& shape);

// The point of the segment from `a` to `b` nearest to `p`.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);

}  // namespace tarnbury
